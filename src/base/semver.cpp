/*
 * Parses a version by cutting parts off its end: the build part at the first plus, then the
 * pre-release at the first dash, which leaves three dot-separated numbers. The plus goes first
 * because a build part may itself contain dashes. Comparison looks at the numbers, then at whether
 * a pre-release is present, then at its identifiers one by one.
 */
#include "base/semver.h"

#include <algorithm>
#include <charconv>

namespace nb {

namespace {

bool isIdentifier(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    });
}

bool isNumeric(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Empty pieces are kept: "1..2" gives three parts and "" gives one empty part. The callers rely on
// this to reject such texts.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

std::optional<long> number(std::string_view s) {
    // Nine digits at most keep the value within a 32-bit long, so from_chars cannot overflow
    // below.
    if (!isNumeric(s) || (s.size() > 1 && s[0] == '0') || s.size() > 9) return std::nullopt;
    long v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

}  // namespace

std::optional<SemVer> SemVer::parse(std::string_view text) {
    SemVer v;
    if (const auto plus = text.find('+'); plus != std::string_view::npos) {
        const std::string_view build = text.substr(plus + 1);
        for (auto id : split(build, '.'))
            if (!isIdentifier(id)) return std::nullopt;
        v.build = std::string(build);
        text = text.substr(0, plus);
    }
    if (const auto dash = text.find('-'); dash != std::string_view::npos) {
        for (auto id : split(text.substr(dash + 1), '.')) {
            // Leading zeros are refused only in purely numeric identifiers: "01" fails, while "0"
            // and "01a" pass. compare() depends on this.
            if (!isIdentifier(id) || (isNumeric(id) && id.size() > 1 && id[0] == '0')) return std::nullopt;
            v.preRelease.emplace_back(id);
        }
        text = text.substr(0, dash);
    }
    const auto core = split(text, '.');
    if (core.size() != 3) return std::nullopt;
    auto a = number(core[0]), b = number(core[1]), c = number(core[2]);
    if (!a || !b || !c) return std::nullopt;
    v.major = *a;
    v.minor = *b;
    v.patch = *c;
    return v;
}

int SemVer::compare(const SemVer& o) const {
    if (major != o.major) return major < o.major ? -1 : 1;
    if (minor != o.minor) return minor < o.minor ? -1 : 1;
    if (patch != o.patch) return patch < o.patch ? -1 : 1;
    // A pre-release precedes the release itself.
    if (preRelease.empty() != o.preRelease.empty()) return preRelease.empty() ? 1 : -1;
    for (std::size_t i = 0; i < std::min(preRelease.size(), o.preRelease.size()); ++i) {
        const std::string& x = preRelease[i];
        const std::string& y = o.preRelease[i];
        const bool xn = isNumeric(x), yn = isNumeric(y);
        if (xn && yn) {
            // Without leading zeros the longer digit string is the larger number, so beta.2
            // precedes beta.10, and numbers too long for an integer still compare correctly.
            if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
            if (x != y) return x < y ? -1 : 1;
        } else if (xn != yn) {
            return xn ? -1 : 1;  // numbers precede words
        } else if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    // The shared identifiers are all equal here, so the shorter list comes first: alpha precedes
    // alpha.1.
    if (preRelease.size() != o.preRelease.size()) return preRelease.size() < o.preRelease.size() ? -1 : 1;
    return 0;
}

}  // namespace nb
