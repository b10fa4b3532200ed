#pragma once
// The application's light and dark themes: every colour role a screen, a
// table or the chart reads, as plain data. The screen's style sheet is
// generated from these tables (theme_css.h); the chart painters read the
// subset in ThemeColors. No toolkit types here.
#include <string>

#include "extensions/color.h"

namespace nb {

struct ThemeData {
    bool dark = false;
    std::string fontFamily = "Poppins";

    // Body and display texts, icons, unselected tabs and radio buttons,
    // menu entries.
    Argb text = 0xFF333333;
    Argb primary = 0xFF59B6F2;
    MaterialSwatch primarySwatch;

    // The colour scheme.
    Argb secondary = 0xFF59B6F2;
    Argb surface = 0xFFF2F2F2;
    Argb onSurface = 0x0A000000;
    Argb tertiary = 0xFFEEEEEE;
    Argb onTertiary = 0xFF333333;
    Argb tertiaryContainer = 0xFFFAFAFA;
    Argb surfaceContainerHighest = 0xFFEEEEEE;
    Argb onSurfaceVariant = 0xFF333333;
    Argb outline = 0xFF000000;
    Argb outlineVariant = 0xFF424242;
    Argb onPrimary = 0xFFFFFFFF;
    Argb error = 0xFFB00020;

    Argb divider = 0x1F000000;
    Argb dividerLine = 0x199E9E9E;  // divider lines: 5 of space, hairline
    int dividerSpace = 5;
    Argb hint = 0xFF9E9E9E;
    Argb disabled = 0xFFE0E0E0;
    Argb highlight = 0xFF2196F3;
    Argb card = 0xFFFBFBFB;
    Argb cardSurface = 0xFFFAFAFA;  // cards: elevation 2, corners 10
    int cardRadius = 10;
    Argb windowBackground = 0xFFF2F2F2;
    Argb dialogBackground = 0xFFFBFBFB;  // dialogs: elevation 0, corners 5
    int dialogRadius = 5;
    Argb appBarBackground = 0xFFFBFBFB;
    Argb appBarForeground = 0xFFFFFFFF;
    Argb appBarTitle = 0xFF333333;  // icons and titles of the app bar
    Argb snackBarBackground = 0xFF323232;
    Argb snackBarText = 0xFFFFFFFF;
    Argb banner = 0xFF59B6F2;
    Argb floatingButton = 0xFFACDBF9;
    int tabIndicator = 3;  // a primary line under the selected tab's label
    int scrollbarInset = 3;

    Argb inputFill = 0x0A000000;
    Argb inputLabel = 0x8A000000;
    Argb inputUnderline = 0x1F000000;

    Argb tableHeading = 0x0A262626;
    Argb tableSelectedRow = 0x8059B6F2;
    Argb tableHeadingText = 0xFF000000;
    int tableHeadingWeight = 500;

    int toggleTextSize = 13;
    int toggleTextWeight = 300;
    Argb toggleText = 0xFF9E9E9E;
    Argb toggleSelectedText = 0xFFFFFFFF;
    Argb toggleFill = 0xBF59B6F2;
    Argb toggleFocus = 0x2659B6F2;
    Argb toggleHighlight = 0xBF59B6F2;
    Argb toggleHover = 0x1A59B6F2;
    Argb toggleBorder = 0x1F000000;
    Argb toggleSelectedBorder = 0xBF59B6F2;
    Argb segmentedBorder = 0x1F000000;

    Argb tooltipBackground = 0xE6616161;
    Argb tooltipText = 0xFFFFFFFF;
    int tooltipRadius = 3;
    int tooltipDelayMs = 500;

    Argb menuBackground = 0xFFF2F2F2;
    Argb menuSeparator = 0x1F000000;
    Argb chip = 0x8059B6F2;
    Argb chipSelected = 0xFF59B6F2;

    // The success toast's icon (its card is the primary colour); the error
    // toast's card is the error colour. toastError is the error mark's red
    // where it stands on another fill.
    Argb toastSuccess = 0xFF32BC32;
    Argb toastError = 0xFFFF3A30;

    // The roles the chart painters read.
    ThemeColors colors;
};

class LightTheme {
public:
    LightTheme() = delete;
    static ThemeColors colors();
    static const ThemeData& data();
};

class DarkTheme {
public:
    DarkTheme() = delete;
    static ThemeColors colors();
    static const ThemeData& data();
};

}  // namespace nb
