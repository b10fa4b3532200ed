#pragma once
// The theme-mode service: holds the theme mode (light, dark or the
// system's), stores it under a preference key of its own, installs the
// style sheet of the matching theme as the one screen-wide provider and
// restyles everything when the mode changes.
#include <optional>
#include <string>

#include "base/events.h"
#include "models/settings.h"
#include "ui/themes/themes.h"

namespace nb {

class ThemeModeService {
public:
    ThemeModeService() = delete;

    // The preference key of the saved mode ("light", "dark" or "system").
    static constexpr const char* KEY = "themeMode";

    // The saved mode; none when nothing (or something unreadable) is saved
    // or the preference store is not open.
    static std::optional<ThemeMode> savedMode();
    static std::string toText(ThemeMode mode);
    static std::optional<ThemeMode> fromText(const std::string& text);

    // Makes `mode` the active mode and restyles the screen, without saving
    // it (the root view's start).
    static void install(ThemeMode mode);
    // Makes `mode` the active mode, restyles, saves it for the next start
    // and writes it into the live settings' themeMode (the settings dialog's
    // OK).
    static void setMode(ThemeMode mode);
    static ThemeMode mode();

    // Whether the active theme is the dark one, and the theme itself.
    static bool isDark();
    static const ThemeData& theme();
    // The chart's roles of the active theme (the chart controller's theme
    // function).
    static ThemeColors colors();
    // The style sheet in force (empty before the first install).
    static const std::string& css();

    // Whether the desktop asks for dark colours (GTK_THEME, the toolkit's
    // theme name, the desktop's colour scheme). `dark` for the mode system.
    static bool systemPrefersDark();
    // The theme a mode gives with the desktop's preference.
    static bool resolveDark(ThemeMode mode, bool systemDark) {
        return mode == ThemeMode::dark || (mode == ThemeMode::system && systemDark);
    }

    // After each restyle: whether the new theme is dark. Widgets that paint
    // with theme colours themselves (the chart) redraw on it.
    static Broadcast<bool>& changes();
};

}  // namespace nb
