#include "ui/themes/themes.h"

namespace nb {

ThemeColors LightTheme::colors() {
    ThemeColors t;
    t.dark = false;
    t.onBackground = 0xFF000000;
    t.outline = 0xFF000000;
    t.outlineVariant = 0xFF424242;
    t.primary = 0xFF59B6F2;
    t.tertiaryContainer = 0xFFFAFAFA;
    t.surface = 0xFFF2F2F2;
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
    t.tertiaryContainer = ColorExtension::darken(0xFF424242, 20);  // 0xFF353535
    t.surface = 0xFF303030;
    t.onSurface = 0x1F000000;
    t.onSurfaceVariant = 0xFFBDBDBD;
    t.highlight = 0xFF009688;
    t.bodyText = 0xFFBDBDBD;
    t.tooltipBackground = 0xFF212121;
    t.tooltipText = 0xFFBDBDBD;
    return t;
}

}  // namespace nb
