// The letter index of the library's list view.
#include "ui/widgets/index_bar.h"

#include <pangomm/layout.h>

#include <algorithm>
#include <cmath>

#include "ui/guard.h"
#include "ui/themes/theme_mode_service.h"

namespace nb {

namespace {
// Cairo takes each channel from 0 to 1, so the 0 to 255 channels are divided by 255: 0xFFFFFFFF
// becomes opaque white.
void setSource(const Cairo::RefPtr<Cairo::Context>& cr, Argb c) {
    cr->set_source_rgba(ColorExtension::red(c) / 255.0, ColorExtension::green(c) / 255.0,
                        ColorExtension::blue(c) / 255.0, ColorExtension::alpha(c) / 255.0);
}
}  // namespace

IndexBar::IndexBar() {
    set_name("index-bar");
    set_size_request(WIDTH, -1);
    // With this mask motion arrives only while the left button is held, so the motion handler can
    // pick without testing a button.
    add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON1_MOTION_MASK);
}

void IndexBar::setLetters(std::vector<std::string> letters) {
    if (letters == letters_) return;
    letters_ = std::move(letters);
    // An index that still fits is kept, even if another letter now stands there, until the next
    // setCurrent; one past the new end is dropped.
    if (current_ && *current_ >= letters_.size()) current_.reset();
    queue_draw();
}

void IndexBar::setCurrent(std::optional<std::size_t> group) {
    if (group == current_) return;
    current_ = group;
    queue_draw();
}

double IndexBar::cellHeight() const {
    if (letters_.empty()) return 0;
    // In a bar 600 high, 26 letters give 600 / 26 - 5, about 18; 3 letters give 195, cut to 25.
    // The lower bound keeps the height above zero, which groupAt needs to divide by it.
    const double h = static_cast<double>(get_allocated_height()) / static_cast<double>(letters_.size()) - 5;
    return std::clamp(h, 4.0, 25.0);
}

double IndexBar::cellTop(std::size_t group) const {
    const double cell = cellHeight();
    const double used = cell * static_cast<double>(letters_.size());
    // The cells are centred as one block: 10 cells of 25 in a bar 600 high start at 175. When the
    // minimum height makes them longer than the bar, they start at 0.
    const double top = std::max(0.0, (get_allocated_height() - used) / 2);
    return top + cell * static_cast<double>(group);
}

std::optional<std::size_t> IndexBar::groupAt(double y) const {
    if (letters_.empty()) return std::nullopt;
    const double cell = cellHeight();
    // The floor comes before the cast: a point just above the first cell gives -1 and is rejected,
    // where a plain cast would round it to 0 and pick the first group.
    const double index = std::floor((y - cellTop(0)) / cell);
    if (index < 0 || index >= static_cast<double>(letters_.size())) return std::nullopt;
    return static_cast<std::size_t>(index);
}

bool IndexBar::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    return guard("index bar draw", false, [&] {
        const ThemeData& theme = ThemeModeService::theme();
        const double cell = cellHeight();
        if (cell <= 0) return true;
        const double letterSize = std::min(cell / 2, 12.5);
        Pango::FontDescription font(theme.fontFamily);
        font.set_weight(Pango::WEIGHT_MEDIUM);
        font.set_absolute_size(letterSize * PANGO_SCALE);
        auto layout = create_pango_layout("");
        layout->set_font_description(font);
        for (std::size_t i = 0; i < letters_.size(); ++i) {
            const double top = cellTop(i);
            const double cx = WIDTH / 2.0, cy = top + cell / 2;
            const bool current = current_ && *current_ == i;
            if (current) {
                setSource(cr, theme.primary);
                cr->arc(cx, cy, std::min(cell, static_cast<double>(WIDTH)) / 2 - 1, 0, 2 * M_PI);
                cr->fill();
            }
            layout->set_text(letters_[i]);
            int w = 0, h = 0;
            layout->get_pixel_size(w, h);
            setSource(cr, current ? 0xFFFFFFFF : theme.primary);
            cr->move_to(cx - w / 2.0, cy - h / 2.0);
            layout->show_in_cairo_context(cr);
        }
        return true;
    });
}

void IndexBar::pick(double y) {
    // The bar does not mark the picked group itself; current_ changes only through setCurrent,
    // which is left to the owner.
    if (auto g = groupAt(y); g && onPicked) onPicked(*g);
}

bool IndexBar::on_button_press_event(GdkEventButton* event) {
    return guard("index bar press", false, [&] {
        if (event->button != 1) return false;
        pick(event->y);
        return true;
    });
}

bool IndexBar::on_motion_notify_event(GdkEventMotion* event) {
    return guard("index bar drag", false, [&] {
        pick(event->y);
        return true;
    });
}

}  // namespace nb
