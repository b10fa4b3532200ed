/*
 * Checks the colour arithmetic on 0xAARRGGBB values: darkening and lightening by percent,
 * replacing the alpha, building a swatch of shades, and measuring and enforcing contrast. Expected
 * values are exact apart from the contrast ratios, so the rounding of each channel is part of what
 * is fixed here. The contrast cases check the shaded colour with the same ratio function that an
 * earlier test compares with reference figures.
 */
#include "extensions/color.h"

#include <gtest/gtest.h>

#include "base/error.h"

namespace nb {
namespace {

// The flag dark picks darken over lighten for the row.
struct ColorCase {
    Argb in;
    int percent;
    bool dark;
    Argb out;
};

class ColorExtensionTable : public testing::TestWithParam<ColorCase> {};

TEST_P(ColorExtensionTable, ChangesRedGreenBlueAndKeepsAlpha) {
    const auto& c = GetParam();
    const Argb got = c.dark ? ColorExtension::darken(c.in, c.percent)
                            : ColorExtension::lighten(c.in, c.percent);
    EXPECT_EQ(got, c.out) << std::hex << c.in << " " << c.percent;
}

// Darkening scales a channel towards 0: 0x42 is 66, 80 % of it is 52.8, rounded to 53 or 0x35.
// Lightening adds a share of the distance to 255: 0x59 is 89, half of the remaining 166 is 83,
// giving 172 or 0xAC.
INSTANTIATE_TEST_SUITE_P(
    Examples, ColorExtensionTable,
    testing::Values(ColorCase{0xFF424242, 20, true, 0xFF353535},
                    ColorCase{0xFF59B6F2, 50, false, 0xFFACDBF9},  // 36.5 rounds up to 37
                    ColorCase{0x0A000000, 15, false, 0x0A262626},
                    ColorCase{0xFFFFFFFF, 10, true, 0xFFE6E6E6},
                    ColorCase{0x80123456, 0, true, 0x80123456},
                    ColorCase{0x80123456, 0, false, 0x80123456},
                    ColorCase{0x80123456, 100, true, 0x80000000},
                    ColorCase{0x80123456, 100, false, 0x80FFFFFF},
                    ColorCase{0xFF424242, 70, true, 0xFF141414},
                    ColorCase{0xFF000000, 50, false, 0xFF808080}));

TEST(ColorExtension, DarkenDefaultsToTenPercent) {
    EXPECT_EQ(ColorExtension::darken(0xFFFFFFFF), 0xFFE6E6E6u);
}

TEST(ColorExtension, WithAlphaReplacesOnlyTheAlpha) {
    // 25 is an alpha on the 0 to 255 scale, 0x19, not a percentage.
    EXPECT_EQ(ColorExtension::withAlpha(0xFF2E7D32, 25), 0x192E7D32u);
    EXPECT_EQ(ColorExtension::alpha(0x192E7D32), 25);
}

}  // namespace
}  // namespace nb

namespace nb {
namespace {

TEST(CustomMaterialColor, ShadesRiseInOpacityWithHalvesRoundedUp) {
    const MaterialSwatch s = CustomMaterialColor(0x59, 0xB6, 0xF2).mdColor();
    EXPECT_EQ(s.color, 0xFF59B6F2u);
    // Entry i is (i + 1) tenths of 255: the first is 25.5, rounded up to 26 or 0x1A, and the third
    // 76.5, rounded up to 77 or 0x4D.
    const Argb alphas[] = {0x1A, 0x33, 0x4D, 0x66, 0x80, 0x99, 0xB3, 0xCC, 0xE6, 0xFF};
    for (std::size_t i = 0; i < MaterialSwatch::KEYS.size(); ++i)
        EXPECT_EQ(s[MaterialSwatch::KEYS[i]], (alphas[i] << 24) | 0x59B6F2u) << MaterialSwatch::KEYS[i];
    // Shade 500 has opacity 0.6, not 0.5; shade 900 is opaque.
    EXPECT_EQ(ColorExtension::alpha(s[500]), 0x99);
    EXPECT_EQ(ColorExtension::alpha(s[900]), 0xFF);
    // A shade that is not among the keys throws; it is not interpolated from its neighbours.
    EXPECT_THROW(s[550], AppError);
}

TEST(CustomMaterialColor, IgnoresTheAlphaOfItsSource) {
    EXPECT_EQ(CustomMaterialColor::fromHex(0x8059B6F2), CustomMaterialColor::fromHex(0xFF59B6F2));
    EXPECT_EQ(ColorExtension::toMaterialColor(0x80008080), CustomMaterialColor::fromColor(0xFF008080));
}

TEST(ColorContrast, RatiosFollowTheRelativeLuminanceOfTheSrgbChannels) {
    // Reference figures of the WCAG contrast formula, to two decimals.
    struct Case {
        Argb a, b;
        double ratio;
    } cases[] = {
        {0xFF000000, 0xFFFFFFFF, 21.0},
        {0xFFFFFFFF, 0xFF000000, 21.0},
        {0xFF777777, 0xFFFFFFFF, 4.48},
        {0xFF008000, 0xFF000000, 4.09},
        {0xFF59B6F2, 0xFF59B6F2, 1.0},
    };
    // The first two rows swap their colours, so the ratio must not depend on the argument order.
    for (const auto& c : cases) EXPECT_NEAR(ColorExtension::contrastRatio(c.a, c.b), c.ratio, 0.01) << std::hex << c.a;
}

TEST(ColorContrast, AFaintColourIsShadedAwayFromItsBackgroundUntilItStandsOut) {
    using namespace ColorExtension;
    struct Case {
        Argb colour, background;
    } cases[] = {
        {0xFF006400, 0xFF121212},  // dark green on a dark disc: lightened
        {0xFFF9A825, 0xFF59B6F2},  // amber on light blue: darkened
        {0xFFFFEB3B, 0xFFFFFFFF},  // yellow on white: darkened
        {0x80FFFFFF, 0xFFFFFFFF},  // white on white
    };
    for (const auto& c : cases) {
        const Argb shaded = withContrast(c.colour, c.background, 3.0);
        EXPECT_GE(contrastRatio(shaded, c.background), 3.0) << std::hex << c.colour;
        EXPECT_EQ(alpha(shaded), alpha(c.colour));
    }
    EXPECT_EQ(withContrast(0xFF000000, 0xFFFFFFFF, 3.0), 0xFF000000u) << "enough already: kept";
    // White on white: darkened in steps of 5 % to the first grey that reaches 3:1, alpha kept.
    EXPECT_EQ(withContrast(0x80FFFFFF, 0xFFFFFFFF, 3.0), 0x808C8C8Cu);
    // Lightening by 35 % gives 0x59 at a ratio of about 2.998, just short of 3, so the next step,
    // 40 % or 0x66, is taken.
    EXPECT_EQ(withContrast(0xFF000000, 0xFF000000, 3.0), 0xFF666666u) << "black on black: lightened";
}

}  // namespace
}  // namespace nb
