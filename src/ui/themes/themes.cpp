// The role tables of the two themes. Where the dark theme keeps the
// toolkit's default, the value is the default of the classic material dark
// palette (cards and dialogs 0xFF424242, window 0xFF303030).
#include "ui/themes/themes.h"

namespace nb {

using ColorExtension::darken;
using ColorExtension::lighten;
using ColorExtension::withAlpha;

// The chart's subset, which light() copies into its colors member. Roles that both structs have
// are written out in each, so a change to primary, for example, has to be made here and in
// light().
ThemeColors LightTheme::colors() {
    ThemeColors t;
    t.dark = false;
    t.onBackground = 0xFF000000;
    t.outline = 0xFF000000;
    t.outlineVariant = 0xFF424242;
    t.primary = 0xFF59B6F2;
    t.tertiaryContainer = 0xFFFAFAFA;
    t.surface = 0xFFF2F2F2;
    // The first byte is the alpha: 0x0A is 10 of 255, so this is black at about 4 % and takes its
    // shade from what lies under it.
    t.onSurface = 0x0A000000;
    t.onSurfaceVariant = 0xFF333333;
    t.highlight = 0xFF2196F3;
    t.bodyText = 0xFF333333;
    t.tooltipBackground = 0xE6616161;
    t.tooltipText = 0xFFFFFFFF;
    return t;
}

ThemeColors DarkTheme::colors() {
    ThemeColors t;
    t.dark = true;
    t.onBackground = 0xFFFFFFFF;
    t.outline = 0xFFBDBDBD;
    t.outlineVariant = 0xFFE0E0E0;
    t.primary = 0xFF008080;
    // Each channel loses 20 %: 0x42 is 66, and 66 * 0.8 = 52.8 rounds to 53 or 0x35.
    t.tertiaryContainer = darken(0xFF424242, 20);  // 0xFF353535
    t.surface = 0xFF303030;
    t.onSurface = 0x1F000000;
    t.onSurfaceVariant = 0xFFBDBDBD;
    t.highlight = 0xFF009688;
    t.bodyText = 0xFFBDBDBD;
    t.tooltipBackground = 0xFF212121;
    t.tooltipText = 0xFFBDBDBD;
    return t;
}

namespace {

// The primary-derived roles shared by both themes.
void primaryRoles(ThemeData& t) {
    // t.primary must hold the theme's own colour before the call; otherwise these roles are
    // derived from the light default in ThemeData.
    const Argb p = t.primary;
    t.secondary = p;
    t.banner = p;
    // 128 of 255 is half opaque: the light theme's 0xFF59B6F2 becomes 0x8059B6F2. In the same way
    // 191 gives about 75 %, 38 about 15 % and 26 about 10 %.
    t.tableSelectedRow = withAlpha(p, 128);
    t.toggleFill = withAlpha(p, 191);
    t.toggleFocus = withAlpha(p, 38);
    t.toggleHighlight = withAlpha(p, 191);
    t.toggleHover = withAlpha(p, 26);
    t.toggleSelectedBorder = withAlpha(p, 191);
    t.chip = withAlpha(p, 128);
    t.chipSelected = p;
}

ThemeData light() {
    ThemeData t;
    t.dark = false;
    t.text = 0xFF333333;
    t.primary = 0xFF59B6F2;
    t.primarySwatch = CustomMaterialColor::fromHex(0xFF59B6F2);
    primaryRoles(t);
    t.surface = 0xFFF2F2F2;
    t.onSurface = 0x0A000000;
    t.tertiary = 0xFFEEEEEE;
    t.onTertiary = 0xFF333333;
    t.tertiaryContainer = 0xFFFAFAFA;
    t.surfaceContainerHighest = 0xFFEEEEEE;
    t.onSurfaceVariant = 0xFF333333;
    t.outline = 0xFF000000;
    t.outlineVariant = 0xFF424242;
    t.divider = 0x1F000000;
    t.dividerLine = 0x199E9E9E;
    t.hint = 0xFF9E9E9E;
    t.disabled = 0xFFE0E0E0;
    t.highlight = 0xFF2196F3;
    t.card = 0xFFFBFBFB;
    t.cardSurface = 0xFFFAFAFA;
    t.windowBackground = 0xFFF2F2F2;
    t.dialogBackground = 0xFFFBFBFB;
    t.appBarBackground = 0xFFFBFBFB;
    t.appBarForeground = 0xFFFFFFFF;
    t.appBarTitle = 0xFF333333;
    t.snackBarBackground = 0xFF323232;
    t.snackBarText = 0xFFFFFFFF;
    // Halfway to white: 0x59 is 89, and 89 + (255 - 89) / 2 = 172 or 0xAC.
    t.floatingButton = lighten(t.primary, 50);  // 0xFFACDBF9
    t.inputFill = 0x0A000000;
    t.inputLabel = 0x8A000000;
    t.inputUnderline = 0x1F000000;
    // Lightening moves the colour channels and keeps the alpha: 15 % of 255 is 38 or 0x26, still
    // at alpha 0x0A.
    t.tableHeading = lighten(t.onSurface, 15);  // 0x0A262626
    t.tableHeadingText = 0xFF000000;
    t.toggleText = 0xFF9E9E9E;
    t.toggleBorder = 0x1F000000;
    t.segmentedBorder = 0x1F000000;
    t.tooltipBackground = 0xE6616161;
    t.tooltipText = 0xFFFFFFFF;
    t.menuBackground = t.surface;
    t.colors = LightTheme::colors();
    return t;
}

// A role not assigned here keeps its default from ThemeData, which holds the light theme's values;
// toggleSelectedText and the toast colours stay that way.
ThemeData dark() {
    ThemeData t;
    t.dark = true;
    t.text = 0xFFBDBDBD;
    t.primary = 0xFF008080;
    t.primarySwatch = CustomMaterialColor::fromColor(0xFF008080);
    primaryRoles(t);
    // Has to follow primaryRoles(), which sets alpha 191; the dark theme takes the fainter 38,
    // giving 0x26008080.
    t.toggleHighlight = withAlpha(t.primary, 38);
    t.surface = 0xFF303030;
    t.onSurface = 0x1F000000;
    t.tertiary = 0xFF616161;
    t.onTertiary = 0xFFEEEEEE;
    t.tertiaryContainer = darken(0xFF424242, 20);  // 0xFF353535
    t.surfaceContainerHighest = 0xFF424242;
    t.onSurfaceVariant = 0xFFBDBDBD;
    t.outline = 0xFFBDBDBD;
    t.outlineVariant = 0xFFE0E0E0;
    t.onPrimary = 0xFFFFFFFF;
    t.error = 0xFFCF6679;
    t.divider = 0x1F000000;
    t.dividerLine = 0x1F000000;
    t.hint = 0xFF9E9E9E;
    t.disabled = 0xFF616161;
    t.highlight = 0xFF009688;
    t.card = 0xFF424242;
    t.cardSurface = 0xFF424242;
    t.windowBackground = 0xFF303030;
    t.dialogBackground = 0xFF424242;
    t.appBarBackground = 0xFF424242;
    t.appBarForeground = 0xFFBDBDBD;
    t.appBarTitle = 0xFFBDBDBD;
    t.snackBarBackground = t.surface;
    t.snackBarText = 0xFFBDBDBD;
    t.floatingButton = t.primary;
    t.inputFill = 0x26000000;
    t.inputLabel = 0xFF757575;
    t.inputUnderline = 0x1F000000;
    t.tableHeading = lighten(t.onSurface, 15);  // 0x1F262626
    t.tableHeadingText = 0xFFBDBDBD;
    t.toggleText = 0xFF9E9E9E;
    t.toggleBorder = 0x1F000000;
    t.segmentedBorder = 0x1FFFFFFF;
    t.tooltipBackground = 0xFF212121;
    t.tooltipText = 0xFFBDBDBD;
    t.menuBackground = t.surface;
    t.menuSeparator = 0x1F000000;
    t.colors = DarkTheme::colors();
    return t;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference; the
// language lets only one thread run the initialisation.
const ThemeData& LightTheme::data() {
    static const ThemeData t = light();
    return t;
}

const ThemeData& DarkTheme::data() {
    static const ThemeData t = dark();
    return t;
}

}  // namespace nb
