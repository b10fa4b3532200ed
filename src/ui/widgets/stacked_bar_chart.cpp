/*
 * Draws bars made of stacked coloured parts and animates from one set of data to the next. setData
 * freezes what is drawn in from_ and stores the wanted bars in target_; onTick blends the two into
 * shown_, which painting and hit testing both read. The layout is computed anew from shown_ and
 * the current size at each use, so a tap is tested against the bars as they stand at that moment.
 * A bar is chosen when press and release hit the same one.
 */
#include "ui/widgets/stacked_bar_chart.h"

#include <algorithm>
#include <cmath>

#include "controllers/rich_text.h"
#include "ui/guard.h"
#include "ui/themes/theme_mode_service.h"
#include "ui/widgets/tick_callback.h"

namespace nb {

namespace {

void setColour(const Cairo::RefPtr<Cairo::Context>& cr, Argb c) {
    // Cairo wants channels from 0 to 1: 51 becomes 0.2.
    cr->set_source_rgba(ColorExtension::red(c) / 255.0, ColorExtension::green(c) / 255.0,
                        ColorExtension::blue(c) / 255.0, ColorExtension::alpha(c) / 255.0);
}

void fill(const Cairo::RefPtr<Cairo::Context>& cr, const ChartRect& r, Argb c) {
    if (r.height <= 0 || r.width <= 0) return;
    setColour(cr, c);
    cr->rectangle(r.x, r.y, r.width, r.height);
    cr->fill();
}

}  // namespace

StackedBarChart::StackedBarChart(ThemeSource theme) : theme_(std::move(theme)) {
    set_name("stacked-bar-chart");
    add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK);
    set_has_tooltip(true);
    signal_query_tooltip().connect(
        [this](int x, int y, bool keyboard, const Glib::RefPtr<Gtk::Tooltip>& tooltip) {
            return guard("bar chart tooltip", false, [&] {
                // A tooltip asked for with the keyboard has no pointer position to look up.
                if (keyboard) return false;
                const std::string markup = tooltipAt(x, y);
                if (markup.empty()) return false;
                tooltip->set_markup(markup);
                return true;
            });
        },
        false);
    themeChanges_ = RefreshOn::follow("stacked bars", [this] { queue_draw(); }, RefreshOn::THEME);
}

StackedBarChart::~StackedBarChart() { removeTickCallback(GTK_WIDGET(gobj()), tick_); }

const ThemeData& StackedBarChart::theme() const { return theme_ ? theme_() : ThemeModeService::theme(); }

void StackedBarChart::setData(StackedBarChartData data) {
    if (data == target_) return;
    // Starting from the drawn bars and not from the old target avoids a jump when new data comes
    // during an animation.
    from_ = shown_;
    target_ = std::move(data);
    if (!get_mapped()) {
        // Nothing is drawn: no animation to run.
        removeTickCallback(GTK_WIDGET(gobj()), tick_);
        shown_ = target_;
        queue_resize();
        return;
    }
    // A callback that is still running carries on with the new ends and the new start time, so one
    // is added just when none runs.
    animationStart_ = g_get_monotonic_time();
    if (!tick_)
        tick_ = add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>&) {
            return guard("bar chart animation", false, [&] { return onTick(); });
        });
    queue_draw();
}

// Returning false makes GTK drop the callback. tick_ is cleared together with it, which ends
// isAnimating and lets the next setData add a new callback.
bool StackedBarChart::onTick() {
    const double t = (g_get_monotonic_time() - animationStart_) / 1000.0 / ANIMATION_MS;
    // Ease in and out.
    const double eased = t >= 1 ? 1 : (t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2);
    shown_ = interpolate(from_, target_, eased);
    queue_draw();
    if (t >= 1) {
        // The exact target replaces the blended bars, so no trace of the interpolation stays in
        // shown_.
        shown_ = target_;
        tick_ = 0;
        return false;
    }
    return true;
}

void StackedBarChart::setAspectRatio(double ratio) {
    // ratio_ divides the width in the height requests, so it has to stay above zero.
    if (ratio <= 0 || ratio == ratio_) return;
    ratio_ = ratio;
    queue_resize();
}

std::optional<int> StackedBarChart::barAt(double x, double y) const {
    return StackedBarChartLayout(shown_, get_allocated_width(), get_allocated_height()).hit(x, y);
}

std::string StackedBarChart::tooltipAt(double x, double y) const {
    const auto i = barAt(x, y);
    if (!i) return {};
    const StackedBar& bar = target_.bars.at(static_cast<std::size_t>(*i));
    RichText text;
    text.add({.text = bar.tooltipTitle, .size = 14, .tone = TextTone::colour, .colour = 0xFFFFFFFF});
    text.add({.text = "\n" + bar.tooltipText, .size = 12, .tone = TextTone::hint});
    ToneColours tones;
    tones.hint = theme().hint;
    return "<span>" + text.markup(tones) + "</span>";
}

bool StackedBarChart::on_button_press_event(GdkEventButton* event) {
    return guard("bar chart press", false, [&] {
        if (event->button != 1) return false;
        pressed_ = barAt(event->x, event->y);
        // A press beside the bars is not consumed and goes on to the parent widgets.
        return pressed_.has_value();
    });
}

bool StackedBarChart::on_button_release_event(GdkEventButton* event) {
    return guard("bar chart release", false, [&] {
        const auto pressed = pressed_;
        // Cleared before the test, so each press serves one release, whatever comes of it.
        pressed_.reset();
        const auto released = barAt(event->x, event->y);
        // A release outside the bars is empty and differs from any pressed bar, so past this line
        // released holds an index.
        if (!pressed || pressed != released) return false;
        barChosen_.emit(*released);
        return true;
    });
}

Gtk::SizeRequestMode StackedBarChart::get_request_mode_vfunc() const { return Gtk::SIZE_REQUEST_HEIGHT_FOR_WIDTH; }

void StackedBarChart::get_preferred_width_vfunc(int& minimum, int& natural) const {
    minimum = 100;
    natural = 400;
}

void StackedBarChart::get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const {
    // With a ratio of 4 a width of 400 gives 100; a width of 200 would give 50 and is raised to
    // 60.
    minimum = natural = std::max(60, static_cast<int>(std::lround(width / ratio_)));
}

void StackedBarChart::get_preferred_height_vfunc(int& minimum, int& natural) const {
    // Without a width to go by, the natural width of 400 is used.
    minimum = natural = std::max(60, static_cast<int>(std::lround(400 / ratio_)));
}

bool StackedBarChart::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    guard("bar chart", [&] { paint(cr, get_allocated_width(), get_allocated_height()); });
    return true;
}

void StackedBarChart::paint(const Cairo::RefPtr<Cairo::Context>& cr, double width, double height) {
    const ThemeData& t = theme();
    const StackedBarChartLayout layout(shown_, width, height);
    const ChartRect& plot = layout.plot();
    // Draws one line of text centred vertically on y. xalign is the share of the text that lies
    // left of x: 0 starts it there, 0.5 centres it, 1 ends it there.
    auto text = [&](const std::string& s, double size, Argb colour, double x, double y, double xalign) {
        auto pango = create_pango_layout(s);
        Pango::FontDescription font(t.fontFamily);
        // An absolute size is in pixels, so the font resolution setting doesn't change it.
        font.set_absolute_size(size * PANGO_SCALE);
        pango->set_font_description(font);
        int w = 0, h = 0;
        pango->get_pixel_size(w, h);
        // Keeps the text inside the chart: 40 wide and centred on 395 in a width of 400, it starts
        // at 360 and not at 375. Text wider than the chart starts at 0.
        const double left = std::clamp(x - w * xalign, 0.0, std::max(0.0, width - w));
        setColour(cr, colour);
        cr->move_to(left, y - h / 2.0);
        pango->show_in_cairo_context(cr);
    };

    // The axis: a faint dashed line at each whole value, its value at the left.
    cr->save();
    cr->set_line_width(1);
    cr->set_dash(std::vector<double>{4, 4}, 0);
    for (int value : shown_.gridLines) {
        // The half puts a line one unit wide on a single pixel row instead of smearing it over
        // two: 37.3 becomes 37.5.
        const double y = std::round(layout.yOf(value)) + 0.5;
        setColour(cr, ColorExtension::withAlpha(t.hint, 90));
        cr->move_to(plot.x, y);
        cr->line_to(plot.x + plot.width, y);
        cr->stroke();
    }
    cr->restore();
    const int axisTop = static_cast<int>(std::ceil(shown_.axisMax));
    // An axisMax of 3.2 tries 0 to 4. Zero gets its label even without a grid line; the other
    // values need one.
    for (int value = 0; value <= axisTop; ++value)
        if (value == 0 || std::find(shown_.gridLines.begin(), shown_.gridLines.end(), value) != shown_.gridLines.end())
            text(std::to_string(value), 11, t.hint, StackedBarChartLayout::AXIS_WIDTH - 6, layout.yOf(value), 1);

    for (std::size_t i = 0; i < shown_.bars.size(); ++i) {
        const StackedBar& bar = shown_.bars[i];
        const int index = static_cast<int>(i);
        // The whole bar goes down first in its own colour, which stays visible wherever the parts
        // don't cover it.
        fill(cr, layout.barUpTo(index, bar.total), bar.colour);
        double top = 0;
        for (std::size_t k = 0; k < bar.parts.size(); ++k) {
            const double bottom = top;
            top += bar.parts[k];
            if (bar.parts[k] <= 0) continue;
            ChartRect part = layout.barUpTo(index, top);
            // barUpTo gives the bar up to the top of this part, so its height is cut off where the
            // part below ends. With parts 2 and 3, the second is drawn from 5 down to 2.
            part.height = layout.yOf(bottom) - part.y;
            fill(cr, part, k < bar.partColours.size() ? bar.partColours[k] : bar.colour);
        }
        if (!bar.label.empty())
            text(bar.label, 10, t.text, layout.xCentre(index), plot.y + plot.height + StackedBarChartLayout::LABEL_HEIGHT / 2,
                 0.5);
    }
}

}  // namespace nb
