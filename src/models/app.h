#pragma once
// Process-wide application state and start-up. Each member that a worker
// thread needs its own copy of is thread_local.
#include <functional>
#include <optional>
#include <string>

#include "base/constants.h"
#include "base/preferences.h"
#include "models/settings.h"

namespace nb {

class AppLocalizations;

class App {
public:
    App() = delete;

    // The language code in use ("hu" or "en"); empty while unset (the worker
    // of the birth-time search never sets it).
    static thread_local std::string language;

    // ---- settings and preferences (app_settings.cpp)

    // The live settings record of this thread. The user-interface thread's
    // record is loaded at start-up (loadSettings) and replaced by
    // applySettings; a worker of the birth-time search loads its own.
    static thread_local Settings settings;

    // Opens the process-wide preference store (empty key prefix) at
    // Preferences::defaultFile(), or at `file`. Opening it twice raises
    // AppError. The store is thread-safe: workers use the same store.
    static void openKeyStorage(std::optional<std::filesystem::path> file = std::nullopt);
    static bool hasKeyStorage();
    // The store; AppError before openKeyStorage.
    static Preferences& keyStorage();

    // The preference key of the settings document.
    static constexpr const char* SETTINGS_KEY = "settings";
    // Where an unreadable settings document is kept ("settings.unreadable",
    // then "settings.unreadable.2", ... when that already holds another).
    static constexpr const char* UNREADABLE_SETTINGS_KEY = "settings.unreadable";
    // The fixed-star selection of the settings editor.
    static constexpr const char* FIXED_STARS_KEY = "fixedStars.selection";

    // The settings stored in `prefs`, or the defaults when there are none. A
    // document that cannot be read in full does not stop the start: what can
    // be read is used, every bad key takes its default, the stored text is
    // copied to UNREADABLE_SETTINGS_KEY and one warning goes to standard
    // error.
    static Settings readStoredSettings(Preferences& prefs);
    // This thread's App::settings := readStoredSettings(keyStorage()).
    static void loadSettings();
    // Makes `record` (when given) the live record of this thread, then
    // writes the document of the live record under "settings". A failed
    // write raises AppError; the live record is replaced all the same.
    static void applySettings(std::optional<Settings> record = std::nullopt);

    // The fixed-star selection of the settings editor: replaces this
    // thread's FIXED_STARS and stores it, so the next start has it again.
    static void applyFixedStars(FixedStarTable stars);
    // At start: FIXED_STARS := the stored selection, when there is one. An
    // unreadable selection keeps the built-in stars, its text is kept under
    // FIXED_STARS_KEY + ".unreadable" and a warning is printed.
    static void loadFixedStars();
    // The stored form of a selection: [{"lookupName": ..., "names": [...]}].
    static Json fixedStarsToJson(const FixedStarTable& stars);
    static FixedStarTable fixedStarsFromJson(const Json& list);

    // ---- start-up, window title (app_init.cpp)

    // Brings up the process-wide services in their fixed order: desktop
    // flag; the window (startWindow, when given, starts the window-control
    // ready step and returns without waiting for it); preference store,
    // settings and fixed-star selection; language and texts; ephemeris; time
    // zones; databases; manager of open horoscopes. Called once, by the entry
    // point, before the window shows anything; throws on any failure (a
    // second call too).
    static void init(const std::function<void()>& startWindow = {});
    // The start of a calculation worker thread: its own ephemeris state on
    // the process's data folder (Ephemeris::setUpThread), time zones, the
    // preference store (opened when this process has none yet) and the
    // thread's own settings. Nothing process-wide is set again, and no other
    // thread's state changes. No window, language, texts, database or manager.
    static void initIsolate();
    // Whether init has run: the program is the desktop application.
    static bool isDesktop();

    // "ephe_files" under the application-support directory, created with
    // its parents when missing.
    static std::string getEpheFilesPath();
    // The texts of start-up messages: the loaded catalogue, else the one of
    // the system's language.
    static const AppLocalizations& startTexts();

    // The last title given to the window (without the product suffix).
    static const std::string& title();
    // Stores the title and asks the window to show it followed by
    // " :: Nembrasky".
    static void title(const std::string& text);
    // The text the window shows for title(): title() + " :: Nembrasky".
    static std::string windowTitle();
    // The window-control client installs the function that sets the window's
    // title; it receives the full text. Without one the title is only stored.
    static void setWindowTitleHandler(std::function<void(const std::string&)> handler);
};

}  // namespace nb
