#pragma once
// Semantic versions ("2.0.3", "2.1.0-beta.2", "2.0.3+pre4"): parsing and
// precedence. Build metadata (after "+") never counts, so "2.0.3" and
// "2.0.3+pre4" are the same version.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

struct SemVer {
    long major = 0, minor = 0, patch = 0;
    std::vector<std::string> preRelease;  // dot-separated identifiers after "-"
    std::string build;                    // after "+", ignored in comparisons

    // None unless the text is a version of three numbers with optional
    // pre-release and build parts of [0-9A-Za-z-] identifiers (so it can
    // never hold a path separator).
    static std::optional<SemVer> parse(std::string_view text);

    // Negative, zero or positive as this version precedes, equals or
    // follows the other one.
    int compare(const SemVer& other) const;
    bool operator<(const SemVer& o) const { return compare(o) < 0; }
    bool operator==(const SemVer& o) const { return compare(o) == 0; }
};

}  // namespace nb
