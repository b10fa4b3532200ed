// The live settings record, the preference store and the stored fixed-star
// selection.
#include <iostream>
#include <memory>
#include <mutex>

#include "models/app.h"
#include "base/error.h"

namespace nb {

// Each thread begins with a default-constructed record, which stays until loadSettings or
// applySettings runs on that thread.
thread_local Settings App::settings;

namespace {
// Guards the pointer, not the preferences behind it: keyStorage hands out a reference that is used
// after the lock is released. That reference stays valid because the store is never replaced once
// it is open.
std::mutex storeMutex;
std::unique_ptr<Preferences> store;

// Keeps a text that could not be read under `key`, or under "key.2",
// "key.3", ... when `key` already keeps another one; a text already kept is
// not kept twice. Returns the key that holds it.
std::string keepUnreadable(Preferences& prefs, const std::string& key, const std::string& text) {
    // Ends at the first name that is free or already holds this very text, so the same bad
    // document met at every start adds no new entries. If "settings.unreadable" holds text A, text
    // B goes to "settings.unreadable.2", and a later call with B finds it there.
    for (int n = 1;; ++n) {
        std::string k = n == 1 ? key : key + "." + std::to_string(n);
        std::optional<std::string> held;
        try {
            held = prefs.getString(k);
        } catch (const AppError&) {
            continue;  // holds something else; try the next name
        }
        // An empty optional never equals a text, so a free name falls through to the next test.
        if (held == text) return k;
        if (!held) {
            prefs.setString(k, text);
            return k;
        }
    }
}
}  // namespace

void App::openKeyStorage(std::optional<std::filesystem::path> file) {
    std::lock_guard lock(storeMutex);
    // Check and creation share one lock, so two threads cannot both open the store. If the
    // constructor throws, the pointer stays null and opening can be tried again.
    if (store) throw AppError("The preference store is already open");
    store = std::make_unique<Preferences>(file ? *file : Preferences::defaultFile(), "");
}

bool App::hasKeyStorage() {
    std::lock_guard lock(storeMutex);
    return store != nullptr;
}

Preferences& App::keyStorage() {
    std::lock_guard lock(storeMutex);
    if (!store) throw AppError("The preference store is not open");
    return *store;
}

Settings App::readStoredSettings(Preferences& prefs) {
    std::optional<std::string> text;
    try {
        text = prefs.getString(SETTINGS_KEY);
    } catch (const AppError& e) {
        std::cerr << "Warning: the stored settings are not a text (" << e.what()
                  << "); the default settings are used." << std::endl;
        // There is no text to copy in this case, so nothing is put under the unreadable key.
        return Settings::fromMap(Json::object());
    }
    if (!text) return Settings::fromMap(Json::object());

    std::vector<Settings::ReadProblem> problems;
    Settings result;
    try {
        result = Settings::fromMapTolerant(Json::parse(*text), problems);
    } catch (const Json::exception& e) {
        // The empty key marks a problem of the whole document; the warning below then prints the
        // message without a key name.
        problems.push_back({"", std::string("the text is not JSON: ") + e.what()});
        result = Settings::fromMapTolerant(Json::object(), problems);
    }
    if (problems.empty()) return result;

    std::string where;
    // The copy is made here because the next applySettings overwrites the text under "settings". A
    // failure to copy only changes the wording of the warning, and the settings read so far are
    // still returned.
    try {
        where = "; the stored text is kept under \"" + keepUnreadable(prefs, UNREADABLE_SETTINGS_KEY, *text) + "\"";
    } catch (const std::exception& e) {
        where = "; the stored text could not be kept elsewhere (" + std::string(e.what()) +
                ") and stays under \"settings\" until the settings are saved";
    }
    std::string detail;
    for (const auto& p : problems) {
        if (!detail.empty()) detail += "; ";
        detail += p.key.empty() ? p.message : "\"" + p.key + "\": " + p.message;
    }
    std::cerr << "Warning: the stored settings could not be read in full (" << detail
              << "); the defaults are used for what could not be read" << where << "." << std::endl;
    return result;
}

void App::loadSettings() { settings = readStoredSettings(keyStorage()); }

void App::applySettings(std::optional<Settings> record) {
    if (record) settings = std::move(*record);
    // Writes the whole live record, so a call without an argument saves changes made directly to
    // App::settings.
    keyStorage().setString(SETTINGS_KEY, settings.toMap().dump());
}

// ------------------------------------------------------------ fixed stars

Json App::fixedStarsToJson(const FixedStarTable& stars) {
    Json list = Json::array();
    for (const auto& s : stars) list.push_back(Json{{"lookupName", s.lookupName}, {"names", s.names}});
    return list;
}

// One malformed entry rejects the whole list, so callers never get a partial selection. Names that
// are missing, null or an empty list are accepted and replaced by the lookup name.
FixedStarTable App::fixedStarsFromJson(const Json& list) {
    if (!list.is_array()) throw AppError("The fixed-star selection is not a list");
    FixedStarTable out;
    for (const auto& item : list) {
        // The order matters: indexing a const JSON object with a missing key is undefined, so
        // contains must be tested first.
        if (!item.is_object() || !item.contains("lookupName") || !item["lookupName"].is_string())
            throw AppError("A fixed star of the selection has no lookup name");
        FixedStarEntry e;
        e.lookupName = item["lookupName"].get<std::string>();
        if (auto it = item.find("names"); it != item.end() && !it->is_null()) {
            if (!it->is_array()) throw AppError("The names of the fixed star \"" + e.lookupName + "\" are not a list");
            for (const auto& n : *it) {
                if (!n.is_string()) throw AppError("A name of the fixed star \"" + e.lookupName + "\" is not a text");
                e.names.push_back(n.get<std::string>());
            }
        }
        // A star is always shown under some name.
        if (e.names.empty()) e.names.push_back(e.lookupName);
        out.push_back(std::move(e));
    }
    return out;
}

void App::applyFixedStars(FixedStarTable stars) {
    FIXED_STARS = std::move(stars);
    // Serialises FIXED_STARS because the parameter has been moved from. If the write throws, this
    // thread keeps the new selection all the same.
    keyStorage().setString(FIXED_STARS_KEY, fixedStarsToJson(FIXED_STARS).dump());
}

void App::loadFixedStars() {
    Preferences& prefs = keyStorage();
    std::string text;
    try {
        auto stored = prefs.getString(FIXED_STARS_KEY);
        if (!stored) return;
        // Copied outside the try block's scope before parsing, so that the handler can keep it.
        // When getString itself throws, the text is still empty and nothing is kept.
        text = *stored;
        // Parsing and checking finish before the assignment, so a failure leaves the table as it
        // was.
        FIXED_STARS = fixedStarsFromJson(Json::parse(text));
    } catch (const std::exception& e) {
        std::string where;
        if (!text.empty()) {
            // If keeping the text fails too, `where` stays empty and the warning simply leaves
            // that part out.
            try {
                where = "; the stored text is kept under \"" +
                        keepUnreadable(prefs, std::string(FIXED_STARS_KEY) + ".unreadable", text) + "\"";
            } catch (const std::exception&) {
            }
        }
        std::cerr << "Warning: the stored fixed-star selection cannot be read (" << e.what()
                  << "); the built-in fixed stars are used" << where << "." << std::endl;
    }
}

}  // namespace nb
