#pragma once
// A colour swatch that opens the colour picker: a square button of 35 by 35
// filled with its colour. Its picker dialog shows the button's colour beside
// the colour being picked, and OK hands the pick to the button's callback.
// The pick is remembered while the button lives, through a Cancel too, so
// the picker opens again on the colour last picked.
//
//   auto* b = Gtk::manage(new ColorpickerButton(colors.fixedStars, [this](Argb c) { ... }));
#include <gtkmm/button.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <memory>

#include "extensions/color.h"
#include "ui/dialogs/abstract_dialog.h"
#include "ui/widgets/color_picker.h"

namespace nb {

class ColorpickerButton : public Gtk::Button {
public:
    using OnPicked = std::function<void(Argb)>;

    ColorpickerButton(Argb color, OnPicked onPicked);
    ~ColorpickerButton() override;

    Argb color() const { return color_; }
    // Shows another colour; the remembered pick stays.
    void setColor(Argb color);
    // Who gets the colour of the picker's OK (called while the button lives).
    void setOnPicked(OnPicked onPicked) { shared_->onPicked = std::move(onPicked); }
    // The colour the picker opens on.
    Argb selectedColor() const;

    void openColorPickerDialog();

    // What the button and its open dialog share (the dialog may outlive
    // neither, but must not reach a button that is gone).
    struct Shared {
        Argb selected = 0;
        OnPicked onPicked;
    };

private:
    Argb color_;
    std::shared_ptr<Shared> shared_;
    Gtk::DrawingArea swatch_;
};

// The picker dialog: the two strips (the button's colour, the selected one),
// the picker, Cancel and OK.
class ColorPickerDialog : public AbstractDialog {
public:
    ColorPickerDialog(Argb buttonColor, std::shared_ptr<ColorpickerButton::Shared> shared);

    ColorPicker& picker() { return picker_; }
    void refresh() override;
    void availableSizeChanged(int width, int height) override;

private:
    Argb buttonColor_;
    std::shared_ptr<ColorpickerButton::Shared> shared_;
    Gtk::ScrolledWindow scroller_;
    Gtk::Box content_{Gtk::ORIENTATION_VERTICAL, 12};
    Gtk::Box strips_{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::DrawingArea before_, after_;
    ColorPicker picker_;
    Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button cancel_, ok_;
};

}  // namespace nb
