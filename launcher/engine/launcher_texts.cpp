/*
 * Decides once per run whether the launcher speaks Hungarian, and puts arguments into message
 * patterns. The saved language code wins; without one the first of the system's language names is
 * used, and both are cut to the bare language before the comparison. The message functions
 * generated in the header call hungarian() to pick a pattern and fill() to complete it.
 */
#include "engine/launcher_texts.h"

#include <glib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

namespace nb::launcher_texts {
namespace {

// "settings" -> "languageCode" of the application's preference file
// ($XDG_CONFIG_HOME/nembrasky/preferences.json); empty when there is none.
std::string savedLanguage() {
    g_autofree gchar* file = g_build_filename(g_get_user_config_dir(), "nembrasky", "preferences.json", nullptr);
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    try {
        auto prefs = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        // The value of "settings" is a string that itself holds JSON, hence the second parse.
        auto settings = nlohmann::json::parse(prefs.at("settings").get<std::string>());
        return settings.at("languageCode").get<std::string>();
    } catch (const std::exception&) {
        // Malformed text, a missing key or a wrong type all end here and count as no saved
        // language.
        return {};
    }
}

std::string languageOf(std::string name) {
    // "hu_HU.UTF-8" and "hu-HU" both become "hu".
    const auto cut = name.find_first_of("-_.@");
    return cut == std::string::npos ? name : name.substr(0, cut);
}

}  // namespace

bool hungarian() {
    static const bool hu = [] {
        std::string language = savedLanguage();
        if (language.empty()) {
            const gchar* const* names = g_get_language_names();
            language = names && names[0] ? names[0] : "";
        }
        return languageOf(language) == "hu";
    }();
    return hu;
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only a single digit in braces with a matching argument is replaced: with two arguments
        // "{1}" is filled and "{2}" stays as written. Inserted text is not scanned again.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9' && static_cast<std::size_t>(pattern[i + 1] - '0') < args.size()) {
            out += *(args.begin() + (pattern[i + 1] - '0'));
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace nb::launcher_texts
