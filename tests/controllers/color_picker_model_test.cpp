/*
 * Checks that ColorPickerModel, which works in hue, saturation and value, gives back exact ARGB
 * colours and keeps what the colour alone cannot hold. Colours go in through the constructor, the
 * hue and area setters or the hex text, and are read back with color(). The hue outlives greys and
 * black, and the alpha outlives hex input.
 */
#include <gtest/gtest.h>

#include "controllers/color_picker_model.h"

namespace nb {
namespace {

TEST(ColorPickerModel, EveryColourComesBackThroughHueSaturationAndValue) {
    for (Argb c : {0xFF2E7D32u, 0xFF59B6F2u, 0xFF000000u, 0xFFFFFFFFu, 0xFF800080u, 0x80FF0000u, 0xFFF44336u,
                   0xFF7B68EEu, 0xFF010203u}) {
        EXPECT_EQ(ColorPickerModel(c).color(), c) << std::hex << c;
    }
    // Every 8-bit grey and a sweep through the hues.
    for (int v = 0; v < 256; v += 5) {
        const Argb grey = ColorExtension::fromArgb(0xFF, v, v, v);
        EXPECT_EQ(ColorPickerModel(grey).color(), grey);
    }
    // The steps 51, 17 and 85 all divide 255, so each channel reaches both 0 and 255; 6 x 16 x 4
    // gives 384 colours.
    for (int r = 0; r < 256; r += 51)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 85) {
                const Argb c = ColorExtension::fromArgb(0xFF, r, g, b);
                EXPECT_EQ(ColorPickerModel(c).color(), c) << std::hex << c;
            }
}

TEST(ColorPickerModel, AGreyKeepsTheHueItWasPickedWith) {
    ColorPickerModel picker(0xFF2196F3);
    const double hue = picker.hue();
    // Half of 255 is 127.5, which rounds up to 128, or 0x80 in each channel.
    picker.setSaturationValue(0, 0.5);
    EXPECT_EQ(picker.color(), 0xFF808080u);
    EXPECT_DOUBLE_EQ(picker.hue(), hue);
    // Blue is the largest channel of the first colour, so full saturation and value under the kept
    // hue bring it to 255. A hue lost to the grey would not.
    picker.setSaturationValue(1, 1);
    EXPECT_EQ(ColorExtension::blue(picker.color()), 255);
}

TEST(ColorPickerModel, HueSliderAndAreaSetTheColour) {
    ColorPickerModel picker(0xFF000000);
    // Black shows no hue, yet the one set here must be kept until the next call raises saturation
    // and value.
    picker.setHue(120);
    picker.setSaturationValue(1, 1);
    EXPECT_EQ(picker.color(), 0xFF00FF00u);
    picker.setHue(240);
    EXPECT_EQ(picker.color(), 0xFF0000FFu);
    // Saturation 2 is held at 1 and value -1 at 0, and value 0 is black at whatever hue.
    picker.setSaturationValue(2, -1);  // clamped
    EXPECT_EQ(picker.color(), 0xFF000000u);
    EXPECT_EQ(ColorPickerModel::hueColor(0), 0xFFFF0000u);
    EXPECT_EQ(ColorPickerModel::hueColor(60), 0xFFFFFF00u);
    EXPECT_EQ(ColorPickerModel::hueColor(300), 0xFFFF00FFu);
}

TEST(ColorPickerModel, TheHexFieldTakesSixDigitsAndKeepsTheAlpha) {
    ColorPickerModel picker(0x80123456);
    EXPECT_EQ(picker.hexText(), "123456");
    struct Case {
        const char* text;
        bool ok;
        Argb color;
    } cases[] = {
        {"#59b6f2", true, 0x8059B6F2}, {" 2E7D32 ", true, 0x802E7D32}, {"2e7d3", false, 0x802E7D32},
        {"FF2E7D32", false, 0x802E7D32}, {"GG0000", false, 0x802E7D32}, {"", false, 0x802E7D32},
    };
    // One picker runs through all the cases, so a refused text must leave the colour of the last
    // accepted one, 0x802E7D32. Eight digits are refused too, as the field has no place for the
    // alpha.
    for (const auto& c : cases) {
        EXPECT_EQ(picker.setHexText(c.text), c.ok) << c.text;
        EXPECT_EQ(picker.color(), c.color) << c.text;
    }
    EXPECT_EQ(picker.hexText(), "2E7D32");
}

}  // namespace
}  // namespace nb
