/*
 * Turns message patterns and numbers into finished texts and picks the catalogue for a locale.
 * Both languages send the numbers of their age and duration texts through compactNumber; the two
 * versions share one scaling routine and differ only in decimal separator and suffixes. Locale
 * names go through normalizedLanguageCode before being compared, so the lookup and the support
 * test agree on the code. The two catalogues are function-local statics, built on the first lookup
 * and handed out by reference.
 */
#include "l10n/app_localizations.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/num.h"

namespace nb {

// Works in one pass from left to right and never rescans inserted text, so an argument that itself
// contains "{1}" stays literal. A brace group that is empty, not a number or out of range is
// copied unchanged: "{0} {1}" with the single argument "x" gives "x {1}".
std::string AppLocalizations::fill(std::string_view pattern,
                                   std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            std::size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                auto n = num::parseInt(pattern.substr(i + 1, close - i - 1));
                if (n && *n >= 0 && static_cast<std::size_t>(*n) < args.size()) {
                    out += *(args.begin() + *n);
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

namespace {

// Compact short form: plain digits below a thousand; above, the value scaled
// to thousands, millions, ... with one decimal while below ten.
std::string compact(long long n, char decimalSeparator, const std::array<const char*, 4>& suffixes) {
    long long a = n < 0 ? -n : n;
    std::string sign = n < 0 ? "-" : "";
    if (a < 1000) return sign + num::toText(a);
    double scaled = static_cast<double>(a);
    std::size_t unit = 0;
    // Runs at least once, because smaller values have already returned, so unit - 1 below is a
    // valid index. It stops at the last suffix, and larger values just get more digits there.
    while (scaled >= 1000 && unit < suffixes.size()) {
        scaled /= 1000;
        ++unit;
    }
    std::string digits;
    double oneDecimal = std::round(scaled * 10) / 10;
    // Tests the rounded value, so 9960 (9.96, rounded to 10.0) prints as "10K" and 2000 as "2K",
    // while 1250 becomes "1.3K".
    if (oneDecimal < 10 && std::fmod(oneDecimal, 1.0) != 0) {
        digits = num::toFixed(oneDecimal, 1);
        for (char& c : digits)
            if (c == '.') c = decimalSeparator;
    } else {
        digits = num::toText(static_cast<long long>(std::round(scaled)));
    }
    return sign + digits + suffixes[unit - 1];
}

}  // namespace

std::string AppLocalizationsHu::compactNumber(long long n) const {
    return compact(n, ',', {"\u00a0E", "\u00a0M", "\u00a0Mrd", "\u00a0B"});
}

std::string AppLocalizationsEn::compactNumber(long long n) const {
    return compact(n, '.', {"K", "M", "B", "T"});
}

std::string AppLocalizationsHu::lblAge(long long years) const {
    return compactNumber(years) + " év";
}

std::string AppLocalizationsHu::lblDuration(long long years, long long months, long long days) const {
    return compactNumber(years) + " év " + compactNumber(months) + " hónap " +
           compactNumber(days) + " nap";
}

namespace {
// English plural rule of these messages: the singular for 0 and 1.
std::string counted(const std::string& number, long long n, const char* singular, const char* plural) {
    return number + ((n == 0 || n == 1) ? singular : plural);
}
}  // namespace

std::string AppLocalizationsEn::lblAge(long long years) const {
    return counted(compactNumber(years), years, " year", " years");
}

std::string AppLocalizationsEn::lblDuration(long long years, long long months, long long days) const {
    return counted(compactNumber(years), years, " year", " years") + " " +
           counted(compactNumber(months), months, " month", " months") + " " +
           counted(compactNumber(days), days, " day", " days");
}

std::string normalizedLanguageCode(std::string_view locale) {
    // Without a separator the search gives npos, and substr then takes the whole name.
    std::size_t end = locale.find_first_of("-_.@");
    std::string code(locale.substr(0, end));
    for (char& c : code)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Deprecated language codes and their current replacements.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> replaced{{
        {"in", "id"}, {"iw", "he"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"},
    }};
    // Compared after lower-casing, so "IW-IL" also becomes "he".
    for (const auto& [old, current] : replaced)
        if (code == old) return std::string(current);
    return code;
}

bool isSupportedLocale(std::string_view locale) {
    std::string code = normalizedLanguageCode(locale);
    return code == "hu" || code == "en";
}

const AppLocalizations& lookupAppLocalizations(std::string_view locale) {
    static const AppLocalizationsHu hu;
    static const AppLocalizationsEn en;
    if (normalizedLanguageCode(locale) == "hu") return hu;
    return en;
}

}  // namespace nb
