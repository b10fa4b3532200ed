// Start-up of the application and of calculation workers, and the window
// title.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <utility>

#include "calc/ephemeris.h"
#include "models/app.h"
#include "session/db.h"
#include "base/error.h"
#include "session/horoscope_manager.h"
#include "base/paths.h"
#include "base/preferences.h"
#include "extensions/string.h"
#include "base/texts.h"
#include "base/time_zones.h"
#include "l10n/app_localizations.h"
#include "l10n/locale.h"

namespace nb {
namespace {

bool desktop = false;
std::string lastTitle;
std::function<void(const std::string&)>& titleHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

constexpr const char* PRODUCT = "Nembrasky";

// The texts of the start: the active catalogue once it is loaded, before
// that the one of the system's language.
std::string zoneFolder() {
    const char* dir = std::getenv("TZDIR");
    return dir && *dir ? dir : "/usr/share/zoneinfo";
}

}  // namespace

bool App::isDesktop() { return desktop; }

void App::init(const std::function<void()>& startWindow) {
    if (desktop) throw AppError("The application is already started");
    desktop = true;
    // The window-control ready step goes on by itself; a failure there is
    // reported and does not stop the start.
    if (startWindow) {
        try {
            startWindow();
        } catch (const std::exception& e) {
            std::cerr << "Window set-up failed: " << e.what() << std::endl;
        }
    }
    try {
        openKeyStorage();
    } catch (const AppError& e) {
        throw AppError(App::startTexts().errPreferencesFile(Preferences::defaultFile().string(), e.what()));
    }
    loadSettings();
    loadFixedStars();
    language = settings.languageCode ? *settings.languageCode : languageOfLocaleName(systemLocaleName());
    Texts::init();
    // Prints "Sweph init", installs the missing data files in
    // getEpheFilesPath() and sets the library's data path.
    Ephemeris::setUp();
    try {
        TimeZones::init();
    } catch (const AppError& e) {
        throw AppError(Texts::get().errTimeZoneData(zoneFolder(), e.what()));
    }
    DB::init();
    HoroscopeManager::init();
}

void App::initIsolate() {
    // The data folder is the process's, chosen at start; the worker only
    // brings up its own library state on it.
    Ephemeris::setUpThread();
    TimeZones::init();
    // The store is shared by the whole process (it is thread-safe); the
    // settings record is this thread's own.
    if (!hasKeyStorage()) openKeyStorage();
    loadSettings();
}

const std::string& App::title() { return lastTitle; }

std::string App::windowTitle() { return lastTitle + " :: " + PRODUCT; }

void App::title(const std::string& text) {
    // A name read from elsewhere may hold bytes that are not UTF-8; the
    // window shows them as U+FFFD.
    lastTitle = StringExtension::repairUtf8(text);
    if (auto& handler = titleHandler()) {
        try {
            handler(windowTitle());
        } catch (const std::exception& e) {
            std::cerr << "Window title: " << e.what() << std::endl;
        }
    }
}

void App::setWindowTitleHandler(std::function<void(const std::string&)> handler) {
    titleHandler() = std::move(handler);
}

}  // namespace nb
