// The role tables of the two themes and the style sheet made from them.
#include "ui/themes/themes.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui/themes/theme_css.h"

namespace nb {
namespace {

// Checks the colours and numbers of the light and dark themes against literal values, and the CSS
// text written from them. Each row of the role table pairs a getter with the colour expected in
// either theme, and one parameterised test body runs once per row. The plain tests further down
// cover the numbers, the swatches and the nested colour scheme, then the format of a single colour
// and a few rules of the generated style sheet. A deliberate change to a listed theme value has to
// be made here as well.
struct Role {
    const char* name;
    std::function<Argb(const ThemeData&)> get;
    // Packed as 0xAARRGGBB, so 0x8A000000 is black with an alpha of 0x8A, not an opaque colour.
    Argb light, dark;
};

class ThemeRoles : public testing::TestWithParam<Role> {};

TEST_P(ThemeRoles, HoldTheirValueInBothThemes) {
    const Role& r = GetParam();
    // EXPECT rather than ASSERT, so a wrong light value still lets the dark one be checked in the
    // same run.
    EXPECT_EQ(r.get(LightTheme::data()), r.light) << r.name << " light";
    EXPECT_EQ(r.get(DarkTheme::data()), r.dark) << r.name << " dark";
}

// The one token gives both the printed name and the member that is read, so the two can't drift
// apart, and a field renamed in ThemeData stops the build here.
#define ROLE(field, light, dark) Role{#field, [](const ThemeData& t) { return t.field; }, light, dark}

// The lambda at the end names each test after its field. GoogleTest needs those names to be
// unique, so a field may have only one row.
INSTANTIATE_TEST_SUITE_P(
    Table, ThemeRoles,
    testing::Values(ROLE(text, 0xFF333333, 0xFFBDBDBD), ROLE(primary, 0xFF59B6F2, 0xFF008080),
                    ROLE(secondary, 0xFF59B6F2, 0xFF008080), ROLE(surface, 0xFFF2F2F2, 0xFF303030),
                    ROLE(onSurface, 0x0A000000, 0x1F000000), ROLE(tertiary, 0xFFEEEEEE, 0xFF616161),
                    ROLE(onTertiary, 0xFF333333, 0xFFEEEEEE), ROLE(tertiaryContainer, 0xFFFAFAFA, 0xFF353535),
                    ROLE(surfaceContainerHighest, 0xFFEEEEEE, 0xFF424242),
                    ROLE(onSurfaceVariant, 0xFF333333, 0xFFBDBDBD), ROLE(outline, 0xFF000000, 0xFFBDBDBD),
                    ROLE(outlineVariant, 0xFF424242, 0xFFE0E0E0), ROLE(divider, 0x1F000000, 0x1F000000),
                    ROLE(dividerLine, 0x199E9E9E, 0x1F000000), ROLE(hint, 0xFF9E9E9E, 0xFF9E9E9E),
                    ROLE(disabled, 0xFFE0E0E0, 0xFF616161), ROLE(highlight, 0xFF2196F3, 0xFF009688),
                    ROLE(card, 0xFFFBFBFB, 0xFF424242), ROLE(cardSurface, 0xFFFAFAFA, 0xFF424242),
                    ROLE(windowBackground, 0xFFF2F2F2, 0xFF303030), ROLE(dialogBackground, 0xFFFBFBFB, 0xFF424242),
                    ROLE(appBarBackground, 0xFFFBFBFB, 0xFF424242), ROLE(appBarForeground, 0xFFFFFFFF, 0xFFBDBDBD),
                    ROLE(appBarTitle, 0xFF333333, 0xFFBDBDBD), ROLE(snackBarBackground, 0xFF323232, 0xFF303030),
                    ROLE(snackBarText, 0xFFFFFFFF, 0xFFBDBDBD), ROLE(banner, 0xFF59B6F2, 0xFF008080),
                    ROLE(floatingButton, 0xFFACDBF9, 0xFF008080), ROLE(inputFill, 0x0A000000, 0x26000000),
                    ROLE(inputLabel, 0x8A000000, 0xFF757575), ROLE(inputUnderline, 0x1F000000, 0x1F000000),
                    ROLE(tableHeading, 0x0A262626, 0x1F262626), ROLE(tableSelectedRow, 0x8059B6F2, 0x80008080),
                    ROLE(tableHeadingText, 0xFF000000, 0xFFBDBDBD), ROLE(toggleText, 0xFF9E9E9E, 0xFF9E9E9E),
                    ROLE(toggleSelectedText, 0xFFFFFFFF, 0xFFFFFFFF), ROLE(toggleFill, 0xBF59B6F2, 0xBF008080),
                    ROLE(toggleFocus, 0x2659B6F2, 0x26008080), ROLE(toggleHighlight, 0xBF59B6F2, 0x26008080),
                    ROLE(toggleHover, 0x1A59B6F2, 0x1A008080), ROLE(toggleBorder, 0x1F000000, 0x1F000000),
                    ROLE(toggleSelectedBorder, 0xBF59B6F2, 0xBF008080),
                    ROLE(tooltipBackground, 0xE6616161, 0xFF212121), ROLE(tooltipText, 0xFFFFFFFF, 0xFFBDBDBD),
                    ROLE(menuBackground, 0xFFF2F2F2, 0xFF303030), ROLE(chip, 0x8059B6F2, 0x80008080),
                    ROLE(chipSelected, 0xFF59B6F2, 0xFF008080), ROLE(toastSuccess, 0xFF32BC32, 0xFF32BC32),
                    ROLE(toastError, 0xFFFF3A30, 0xFFFF3A30)),
    [](const testing::TestParamInfo<Role>& info) { return std::string(info.param.name); });

TEST(Themes, NumbersAndFontOfBothThemes) {
    // Both themes share these values; one that comes to differ between them has to move out of the
    // loop.
    for (const ThemeData* t : {&LightTheme::data(), &DarkTheme::data()}) {
        EXPECT_EQ(t->fontFamily, "Poppins");
        EXPECT_EQ(t->cardRadius, 10);
        EXPECT_EQ(t->dialogRadius, 5);
        EXPECT_EQ(t->tooltipRadius, 3);
        EXPECT_EQ(t->tooltipDelayMs, 500);
        EXPECT_EQ(t->tableHeadingWeight, 500);
        EXPECT_EQ(t->toggleTextSize, 13);
        EXPECT_EQ(t->toggleTextWeight, 300);
        EXPECT_EQ(t->tabIndicator, 3);
        EXPECT_EQ(t->dividerSpace, 5);
    }
    EXPECT_FALSE(LightTheme::data().dark);
    EXPECT_TRUE(DarkTheme::data().dark);
    // The primary swatches: from the light primary's number, and from the dark scheme's primary.
    EXPECT_EQ(LightTheme::data().primarySwatch, CustomMaterialColor::fromHex(0xFF59B6F2));
    // The dark swatch's 500 shade has alpha 0x99, while the dark primary role in the table above
    // is the same colour fully opaque.
    EXPECT_EQ(DarkTheme::data().primarySwatch[500], 0x99008080u);
    // The chart's roles come with each theme.
    EXPECT_EQ(LightTheme::data().colors.surface, 0xFFF2F2F2u);
    // The same number as the tertiaryContainer row of the table: the nested scheme and the flat
    // role have to agree.
    EXPECT_EQ(DarkTheme::data().colors.tertiaryContainer, 0xFF353535u);
}

TEST(ThemeCss, WritesColoursWithoutTheCLocale) {
    EXPECT_EQ(ThemeCss::color(0xFF59B6F2), "#59b6f2");
    // An alpha below 0xFF switches from hex to rgba() with three decimals: 0x8A is 138, and 138 /
    // 255 = 0.541. The separator must be a point, since a comma would split the number into two
    // arguments.
    EXPECT_EQ(ThemeCss::color(0x8A000000), "rgba(0,0,0,0.541)");
    // Full transparency keeps its colour channels and its three decimals.
    EXPECT_EQ(ThemeCss::color(0x00FFFFFF), "rgba(255,255,255,0.000)");
    EXPECT_EQ(ThemeCss::color(0xE6616161), "rgba(97,97,97,0.902)");
}

TEST(ThemeCss, TheStyleSheetCarriesTheThemesFontAndRoles) {
    const std::string light = ThemeCss::generate(LightTheme::data());
    const std::string dark = ThemeCss::generate(DarkTheme::data());
    EXPECT_NE(light.find("font-family: \"Poppins\""), std::string::npos);
    EXPECT_NE(light.find(".nb-tooltip"), std::string::npos);
    EXPECT_NE(light.find("rgba(97,97,97,0.902)"), std::string::npos);  // light tooltip
    EXPECT_NE(dark.find("#212121"), std::string::npos);                // dark tooltip
    // Many dark roles are #424242, so the selector is part of the searched text. The match is
    // literal: spacing and the background's place as first property count too.
    EXPECT_NE(dark.find(".nb-dialog { background-color: #424242"), std::string::npos);
    EXPECT_NE(light.find(".nb-dialog { background-color: #fbfbfb"), std::string::npos);
}

}  // namespace
}  // namespace nb
