/*
 * Reads comma-separated star lines into records and formats magnitudes for display. Both readers
 * split a line into views of the caller's text and copy what they keep into strings. They differ
 * in strictness: parseLine gives nothing when one of the numbers it needs is unreadable, while
 * parse keeps the star with 0 in that place but demands a key from keyOf. Right ascension stays in
 * hours in both.
 */
#include "models/fixed_star.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "base/num.h"

namespace nb {

namespace {

std::string_view trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The fields of a line split at every comma, untrimmed (no quoting).
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    // A trailing comma yields a last empty field and an empty line yields one empty field, so the
    // result is never empty and fields[0] can be read unchecked.
    while (true) {
        const auto comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string_view::npos ? line.npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

constexpr std::size_t FIELD_COUNT = 14;

}  // namespace

std::optional<FixedStar> FixedStar::parseLine(std::string_view line) {
    const auto t = trim(line);
    if (t.empty() || t.front() == '#') return std::nullopt;
    std::vector<std::string_view> fields = splitFields(t);
    for (auto& f : fields) f = trim(f);
    if (fields.size() < FIELD_COUNT) return std::nullopt;
    FixedStar s;
    s.name = std::string(fields[0]);
    s.designation = std::string(fields[1]);
    auto number = [&](size_t i) { return num::parseDouble(fields[i]); };
    const auto rh = number(3), rm = number(4), rs = number(5);
    const auto dd = number(6), dm = number(7), ds = number(8), mag = number(13);
    if (!rh || !rm || !rs || !dd || !dm || !ds || !mag) return std::nullopt;
    s.rightAscension = *rh + *rm / 60.0 + *rs / 3600.0;
    // The sign comes from the text because "-00" parses to a zero that does not compare below 0.
    // The parts are added as sizes first: -16, 42, 58 gives 16 + 0.7 + 0.0161 = 16.7161, then
    // -16.7161.
    const bool south = !fields[6].empty() && fields[6].front() == '-';
    s.declination = std::fabs(*dd) + *dm / 60.0 + *ds / 3600.0;
    if (south) s.declination = -s.declination;
    s.magnitude = *mag;
    return s;
}

std::string FixedStarCatalogue::keyOf(std::string_view name, std::string_view designation) {
    const auto n = trim(name);
    if (!n.empty()) return std::string(n);
    const auto d = trim(designation);
    if (d.empty()) return {};
    return ", " + std::string(d);
}

std::vector<CatalogueStar> FixedStarCatalogue::parse(std::string_view text) {
    std::vector<CatalogueStar> stars;
    size_t start = 0;
    // Runs once more when the text ends in a newline; that empty line has no key and is skipped.
    // Setting start to size + 1 ends the loop.
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        const auto line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;

        if (trim(line).starts_with('#')) continue;
        const auto fields = splitFields(line);
        const std::string key = keyOf(fields[0], fields.size() >= 2 ? fields[1] : std::string_view{});
        if (key.empty() || fields.size() < FIELD_COUNT) continue;

        // A field that is not a finite number counts as 0.
        auto number = [&](size_t i) {
            const auto v = num::parseDouble(fields[i]);
            return v && std::isfinite(*v) ? *v : 0.0;
        };
        CatalogueStar entry;
        entry.key = key;
        FixedStar& s = entry.star;
        s.name = std::string(trim(fields[0]));
        s.designation = std::string(trim(fields[1]));
        s.rightAscension = number(3) + number(4) / 60.0 + number(5) / 3600.0;
        const bool south = trim(fields[6]).starts_with('-');
        s.declination = std::fabs(number(6)) + number(7) / 60.0 + number(8) / 3600.0;
        if (south) s.declination = -s.declination;
        s.magnitude = number(13);
        stars.push_back(std::move(entry));
    }
    return stars;
}

std::string FixedStarCatalogue::magnitudeText(double magnitude) {
    // Also catches -0.0, which would otherwise print with a minus sign.
    if (magnitude == 0 || !std::isfinite(magnitude)) return "0.0";
    char buf[64];
    // Fixed notation with the fewest digits that read back as the same number.
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed);
    std::string text(buf, res.ptr);
    // to_chars writes a whole number such as 2 without a point, so "2" becomes "2.0" and then
    // "+2.0".
    if (text.find('.') == std::string::npos) text += ".0";
    return magnitude > 0 ? "+" + text : text;
}

}  // namespace nb
