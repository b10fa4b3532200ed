#pragma once
// The colour picker control: a picking area of saturation (left to right)
// and value (bottom to top) for the chosen hue, a hue slider below it and a
// field for the colour as six hexadecimal digits. No alpha control: a
// colour keeps the alpha it came with. Every change is told through
// onChanged.
#include <gtkmm/box.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <functional>

#include "controllers/color_picker_model.h"

namespace nb {

class ColorPicker : public Gtk::Box {
public:
    // `width`: of the area and the slider; the area is 0.8 of it high.
    explicit ColorPicker(Argb color, int width = 300);

    Argb color() const { return model_.color(); }
    // Shows another colour (not told through onChanged).
    void setColor(Argb color);

    std::function<void(Argb)> onChanged;

    // The parts, for tests.
    Gtk::DrawingArea& area() { return area_; }
    Gtk::DrawingArea& hueSlider() { return hue_; }
    Gtk::Entry& hexField() { return hex_; }
    // A press or drag at a point of the area or the slider, in its pixels.
    void pickInArea(double x, double y);
    void pickHue(double x);

private:
    bool drawArea(const Cairo::RefPtr<Cairo::Context>& cr);
    bool drawHue(const Cairo::RefPtr<Cairo::Context>& cr);
    bool areaKey(GdkEventKey* event);
    bool hueKey(GdkEventKey* event);
    void changed(bool fromField);

    ColorPickerModel model_;
    int width_;
    bool quiet_ = false;
    Gtk::DrawingArea area_, hue_;
    Gtk::Box hexRow_{Gtk::ORIENTATION_HORIZONTAL, 6};
    Gtk::Label hash_{"#"};
    Gtk::Entry hex_;
};

}  // namespace nb
