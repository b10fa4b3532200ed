/*
 * Turns a theme mode into a dark-or-light decision, a style sheet and a notice to listeners. The
 * state lives in the anonymous namespace: install() sets the mode, apply() derives the dark flag
 * and then the sheet from it, and the broadcast goes out last. setMode() puts install() between
 * the write to the live settings and the save to the key storage.
 */
#include "ui/themes/theme_mode_service.h"

#include <giomm/settings.h>
#include <giomm/settingsschemasource.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/settings.h>
#include <gtkmm/stylecontext.h>

#include <cstdlib>
#include <iostream>

#include "models/app.h"
#include "ui/themes/theme_css.h"

namespace nb {

namespace {
ThemeMode activeMode = ThemeMode::system;
bool activeDark = false;
std::string activeCss;
Glib::RefPtr<Gtk::CssProvider>& provider() {
    static Glib::RefPtr<Gtk::CssProvider> p;
    return p;
}

// The unsigned char cast is needed because std::tolower is undefined for negative char values.
// "Adwaita-dark" and "Adwaita:DARK" both give true, "Adwaita" gives false.
bool endsWithDark(std::string name) {
    for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return name.size() >= 4 && (name.ends_with("-dark") || name.ends_with(":dark") || name.ends_with("dark"));
}

// The dark flag has to be set first, since theme() picks its table by it. The desktop is asked
// only in mode system.
void apply() {
    activeDark = ThemeModeService::resolveDark(activeMode, activeMode == ThemeMode::system && ThemeModeService::systemPrefersDark());
    activeCss = ThemeCss::generate(ThemeModeService::theme());
    auto screen = Gdk::Screen::get_default();
    if (!screen) return;  // no display: the roles are still known
    if (auto settings = Gtk::Settings::get_default())
        settings->property_gtk_application_prefer_dark_theme() = activeDark;
    // Created and registered once; later calls load new text into the same provider, so sheets do
    // not pile up on the screen.
    if (!provider()) {
        provider() = Gtk::CssProvider::create();
        Gtk::StyleContext::add_provider_for_screen(screen, provider(), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    try {
        provider()->load_from_data(activeCss);
    } catch (const Glib::Error& e) {
        std::cerr << "Theme style sheet: " << e.what() << std::endl;
    }
}
}  // namespace

std::string ThemeModeService::toText(ThemeMode mode) {
    switch (mode) {
        case ThemeMode::light: return "light";
        case ThemeMode::dark: return "dark";
        case ThemeMode::system: break;
    }
    return "system";
}

std::optional<ThemeMode> ThemeModeService::fromText(const std::string& text) {
    if (text == "light") return ThemeMode::light;
    if (text == "dark") return ThemeMode::dark;
    if (text == "system") return ThemeMode::system;
    return std::nullopt;
}

std::optional<ThemeMode> ThemeModeService::savedMode() {
    if (!App::hasKeyStorage()) return std::nullopt;
    try {
        auto text = App::keyStorage().getString(KEY);
        return text ? fromText(*text) : std::nullopt;
    } catch (const std::exception& e) {
        std::cerr << "Saved theme mode: " << e.what() << std::endl;
        return std::nullopt;
    }
}

void ThemeModeService::install(ThemeMode mode) {
    activeMode = mode;
    apply();
    // Listeners run after apply(), so isDark(), theme() and css() already answer for the new
    // theme.
    changes().add(activeDark);
}

void ThemeModeService::setMode(ThemeMode mode) {
    // Written before install(), so that a listener reading the live settings already finds the new
    // mode.
    App::settings.themeMode = mode;
    install(mode);
    if (App::hasKeyStorage()) App::keyStorage().setString(KEY, toText(mode));
}

ThemeMode ThemeModeService::mode() { return activeMode; }
bool ThemeModeService::isDark() { return activeDark; }
const ThemeData& ThemeModeService::theme() { return activeDark ? DarkTheme::data() : LightTheme::data(); }
ThemeColors ThemeModeService::colors() { return theme().colors; }
const std::string& ThemeModeService::css() { return activeCss; }

bool ThemeModeService::systemPrefersDark() {
    if (const char* env = std::getenv("GTK_THEME"); env && endsWithDark(env)) return true;
    try {
        auto source = Gio::SettingsSchemaSource::get_default();
        // Gio::Settings ends the program when a schema is not installed or a key does not exist,
        // so both are looked up before they are read.
        if (source && source->lookup("org.gnome.desktop.interface", true)) {
            auto s = Gio::Settings::create("org.gnome.desktop.interface");
            auto keys = s->list_keys();
            for (const auto& k : keys)
                if (k == "color-scheme" && s->get_string("color-scheme") == "prefer-dark") return true;
        }
    } catch (const Glib::Error&) {
    }
    if (auto settings = Gtk::Settings::get_default()) {
        Glib::ustring name = settings->property_gtk_theme_name().get_value();
        if (endsWithDark(name)) return true;
    }
    return false;
}

Broadcast<bool>& ThemeModeService::changes() {
    static Broadcast<bool> b;
    return b;
}

}  // namespace nb
