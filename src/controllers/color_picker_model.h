#pragma once
// The colour picker without its widgets: a colour held as hue, saturation
// and value (so that the hue survives a pick of grey or black), its alpha
// kept as it came, and the hexadecimal text of its field.
//
//   ColorPickerModel picker(0xFF2E7D32);
//   picker.setSaturationValue(0.5, 0.8);   // a press in the picking area
//   picker.setHue(200);                     // the hue slider
//   picker.setHexText("#59b6f2");           // the field; false when not a colour
//   picker.color();
#include <string>
#include <string_view>

#include "extensions/color.h"

namespace nb {

class ColorPickerModel {
public:
    explicit ColorPickerModel(Argb color = 0xFF000000) { setColor(color); }

    Argb color() const;
    // Takes a colour: its hue (kept as it was for a grey), saturation, value
    // and alpha.
    void setColor(Argb color);

    double hue() const { return hue_; }                // 0 up to 360
    double saturation() const { return saturation_; }  // 0 to 1
    double value() const { return value_; }            // 0 to 1
    // Each clamped to its range.
    void setHue(double degrees);
    void setSaturationValue(double saturation, double value);

    // "RRGGBB" in upper case, without alpha.
    std::string hexText() const;
    // Six hexadecimal digits, with or without a leading "#" and blanks
    // around: the colour with the alpha kept. Anything else changes nothing
    // and gives false.
    bool setHexText(std::string_view text);

    // The fully saturated, fully bright colour of a hue (the slider's and the
    // area's top right corner).
    static Argb hueColor(double degrees);
    // Hue, saturation and value to an opaque colour, and back.
    static Argb fromHsv(double hue, double saturation, double value, int alpha = 0xFF);

private:
    double hue_ = 0, saturation_ = 0, value_ = 0;
    int alpha_ = 0xFF;
};

}  // namespace nb
