/*
 * Reads the environment afresh on each call, without caching, and splits off the language by a
 * plain search that keeps the letter case.
 */
#include "l10n/locale.h"

#include <cstdlib>

namespace nb {

std::string systemLocaleName() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v != nullptr && *v != '\0') return v;
    }
    return "en";
}

std::string languageOfLocaleName(std::string_view localeName) {
    return std::string(localeName.substr(0, localeName.find_first_of("-_")));
}

}  // namespace nb
