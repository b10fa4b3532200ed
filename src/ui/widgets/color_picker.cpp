/*
 * Turns presses, drags, arrow keys and typed digits into changes of one ColorPickerModel, and
 * paints the area and the slider from it. Pointer and key handlers write to the model and then
 * call changed, which updates the field, queues both repaints and calls onChanged; typing takes
 * the same way but leaves the field alone. quiet_ is set while the code itself writes the field,
 * so that such a write is not taken for typing.
 */
#include "ui/widgets/color_picker.h"

#include <algorithm>
#include <cmath>

#include "ui/guard.h"

namespace nb {

namespace {
constexpr int HUE_HEIGHT = 18;

void setSource(const Cairo::RefPtr<Cairo::Context>& cr, Argb c) {
    using namespace ColorExtension;
    cr->set_source_rgba(red(c) / 255.0, green(c) / 255.0, blue(c) / 255.0, 1.0);
}

// The ring that marks the picked point: white with a dark edge, seen on any colour.
void marker(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double r) {
    cr->arc(x, y, r, 0, 2 * M_PI);
    cr->set_source_rgba(0, 0, 0, 0.6);
    cr->set_line_width(3);
    // The path is kept and stroked again: white 1.5 wide over dark 3 wide leaves a dark edge of
    // 0.75 on both sides.
    cr->stroke_preserve();
    cr->set_source_rgb(1, 1, 1);
    cr->set_line_width(1.5);
    cr->stroke();
}
}  // namespace

ColorPicker::ColorPicker(Argb color, int width)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 12), model_(color), width_(width) {
    set_name("color-picker");
    set_halign(Gtk::ALIGN_CENTER);
    const int areaHeight = static_cast<int>(std::lround(width * 0.8));
    for (auto* d : {&area_, &hue_}) {
        d->set_can_focus(true);
        // BUTTON1_MOTION_MASK reports motion only while the first button is held, so the motion
        // handlers need no check of their own.
        d->add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON1_MOTION_MASK | Gdk::KEY_PRESS_MASK);
    }
    area_.set_name("color-picker-area");
    area_.set_size_request(width, areaHeight);
    hue_.set_name("color-picker-hue");
    hue_.set_size_request(width, HUE_HEIGHT);

    area_.signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) {
        return guard("colour area draw", false, [&] { return drawArea(cr); });
    });
    hue_.signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) {
        return guard("hue slider draw", false, [&] { return drawHue(cr); });
    });
    area_.signal_button_press_event().connect(guardedEvent<GdkEventButton>("colour area", [this](GdkEventButton* e) {
        area_.grab_focus();
        pickInArea(e->x, e->y);
        return true;
    }));
    area_.signal_motion_notify_event().connect(guardedEvent<GdkEventMotion>("colour area", [this](GdkEventMotion* e) {
        pickInArea(e->x, e->y);
        return true;
    }));
    hue_.signal_button_press_event().connect(guardedEvent<GdkEventButton>("hue slider", [this](GdkEventButton* e) {
        hue_.grab_focus();
        pickHue(e->x);
        return true;
    }));
    hue_.signal_motion_notify_event().connect(guardedEvent<GdkEventMotion>("hue slider", [this](GdkEventMotion* e) {
        pickHue(e->x);
        return true;
    }));
    area_.signal_key_press_event().connect(
        guardedEvent<GdkEventKey>("colour area key", [this](GdkEventKey* e) { return areaKey(e); }), false);
    hue_.signal_key_press_event().connect(
        guardedEvent<GdkEventKey>("hue slider key", [this](GdkEventKey* e) { return hueKey(e); }), false);

    hex_.set_name("color-picker-hex");
    hex_.get_style_context()->add_class("nb-input");
    hex_.set_max_length(7);
    hex_.set_width_chars(8);
    hex_.set_text(model_.hexText());
    hex_.signal_changed().connect(guarded("colour field", [this] {
        if (quiet_) return;
        // Text the model refuses changes nothing. After accepted text the field is not rewritten,
        // as set_text could move the cursor under the user's typing.
        if (model_.setHexText(hex_.get_text().raw())) changed(true);
    }));
    // Leaving the field with an unfinished text shows the colour held.
    hex_.signal_focus_out_event().connect(guardedEvent<GdkEventFocus>("colour field", [this](GdkEventFocus*) {
        quiet_ = true;
        hex_.set_text(model_.hexText());
        quiet_ = false;
        return false;
    }));
    hash_.get_style_context()->add_class("nb-hint");
    hexRow_.pack_start(hash_, Gtk::PACK_SHRINK);
    hexRow_.pack_start(hex_, Gtk::PACK_SHRINK);

    pack_start(area_, Gtk::PACK_SHRINK);
    pack_start(hue_, Gtk::PACK_SHRINK);
    pack_start(hexRow_, Gtk::PACK_SHRINK);
    show_all_children();
}

// Does the refreshing of changed(false) by itself, because changed would also call onChanged.
void ColorPicker::setColor(Argb color) {
    model_.setColor(color);
    quiet_ = true;
    hex_.set_text(model_.hexText());
    quiet_ = false;
    area_.queue_draw();
    hue_.queue_draw();
}

void ColorPicker::pickInArea(double x, double y) {
    const double w = std::max(1, area_.get_allocated_width()), h = std::max(1, area_.get_allocated_height());
    // Pixels count downwards but value grows upwards: in an area of 300 by 240 the point (75, 60)
    // gives saturation 0.25 and value 0.75. A drag can run past the edges, and the ratios are not
    // limited here.
    model_.setSaturationValue(x / w, 1 - y / h);
    changed(false);
}

void ColorPicker::pickHue(double x) {
    const double w = std::max(1, hue_.get_allocated_width());
    // Limited to the slider's ends, so a drag beyond them stays at 0 or 360; x = 150 of 300 gives
    // 180 degrees.
    model_.setHue(std::clamp(x / w, 0.0, 1.0) * 360.0);
    changed(false);
}

bool ColorPicker::areaKey(GdkEventKey* e) {
    const double step = 0.01;
    double s = model_.saturation(), v = model_.value();
    switch (e->keyval) {
        case GDK_KEY_Left: s -= step; break;
        case GDK_KEY_Right: s += step; break;
        case GDK_KEY_Up: v += step; break;
        case GDK_KEY_Down: v -= step; break;
        // Other keys, Tab among them, are passed on. Returning true for an arrow keeps the window
        // from moving the focus with it.
        default: return false;
    }
    model_.setSaturationValue(s, v);
    changed(false);
    return true;
}

bool ColorPicker::hueKey(GdkEventKey* e) {
    double h = model_.hue();
    switch (e->keyval) {
        case GDK_KEY_Left: case GDK_KEY_Down: h -= 1; break;
        case GDK_KEY_Right: case GDK_KEY_Up: h += 1; break;
        default: return false;
    }
    model_.setHue(h);
    changed(false);
    return true;
}

// The last step of every change made by the user: the model must already hold the new colour.
// onChanged comes last, when the field and the model agree.
void ColorPicker::changed(bool fromField) {
    if (!fromField) {
        quiet_ = true;
        hex_.set_text(model_.hexText());
        quiet_ = false;
    }
    area_.queue_draw();
    hue_.queue_draw();
    if (onChanged) onChanged(model_.color());
}

bool ColorPicker::drawArea(const Cairo::RefPtr<Cairo::Context>& cr) {
    const double w = area_.get_allocated_width(), h = area_.get_allocated_height();
    // White fading to the right over the pure hue gives saturation, and black growing downwards
    // gives value: each pixel is (hue * s + white * (1 - s)) * v. Black has to go on last, or
    // white would cover the dark lower left corner.
    setSource(cr, ColorPickerModel::hueColor(model_.hue()));
    cr->rectangle(0, 0, w, h);
    cr->fill();
    auto white = Cairo::LinearGradient::create(0, 0, w, 0);
    white->add_color_stop_rgba(0, 1, 1, 1, 1);
    white->add_color_stop_rgba(1, 1, 1, 1, 0);
    cr->set_source(white);
    cr->rectangle(0, 0, w, h);
    cr->fill();
    auto black = Cairo::LinearGradient::create(0, 0, 0, h);
    black->add_color_stop_rgba(0, 0, 0, 0, 0);
    black->add_color_stop_rgba(1, 0, 0, 0, 1);
    cr->set_source(black);
    cr->rectangle(0, 0, w, h);
    cr->fill();
    marker(cr, model_.saturation() * w, (1 - model_.value()) * h, area_.has_focus() ? 8 : 7);
    return true;
}

bool ColorPicker::drawHue(const Cairo::RefPtr<Cairo::Context>& cr) {
    const double w = hue_.get_allocated_width(), h = hue_.get_allocated_height();
    auto gradient = Cairo::LinearGradient::create(0, 0, w, 0);
    // Within 60 degrees of hue only one RGB channel changes, and it does so linearly, so seven
    // stops with cairo's blending between them give the whole circle.
    for (int i = 0; i <= 6; ++i) {
        const Argb c = ColorPickerModel::hueColor(i * 60.0);
        using namespace ColorExtension;
        gradient->add_color_stop_rgb(i / 6.0, red(c) / 255.0, green(c) / 255.0, blue(c) / 255.0);
    }
    const double r = h / 2;
    cr->arc(r, r, r, M_PI / 2, 3 * M_PI / 2);
    cr->arc(w - r, r, r, -M_PI / 2, M_PI / 2);
    cr->close_path();
    cr->set_source(gradient);
    cr->fill();
    // The marker stays a radius away from the rounded ends: in a slider of 300 by 18 its centre
    // runs from 9 to 291, so hues below 10.8 degrees share one place.
    marker(cr, std::clamp(model_.hue() / 360.0 * w, r, w - r), r, hue_.has_focus() ? r : r - 2);
    return true;
}

}  // namespace nb
