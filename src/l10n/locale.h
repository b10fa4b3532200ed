#pragma once
// The system's locale, for the language in use when the settings name none.
#include <string>
#include <string_view>

namespace nb {

// The locale name of the system's messages ("hu_HU.UTF-8"), from LC_ALL,
// LC_MESSAGES or LANG, the first that is set and not empty; "en" when none is.
std::string systemLocaleName();

// The language part of a locale name: the text before the first "-" or "_"
// ("hu_HU.UTF-8" -> "hu", "en-GB" -> "en", "C" -> "C").
std::string languageOfLocaleName(std::string_view localeName);

}  // namespace nb
