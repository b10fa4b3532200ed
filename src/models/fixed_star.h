#pragma once
// The ephemeris library's fixed-star catalogue ("sefstars.txt", one star a
// line: "name,designation,ICRS,hh,mm,ss.s,dd,mm,ss.s,...,magnitude,..."), as
// the settings editor lists the stars for selection.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

struct FixedStar {
    std::string name;         // traditional name (first field), trimmed
    std::string designation;  // second field, trimmed; "" with fewer than 4 fields
    double rightAscension = 0;  // hours
    double declination = 0;     // degrees
    double magnitude = 0;

    // A catalogue line ("name,designation,ICRS,hh,mm,ss.s,dd,mm,ss.s,..."); none
    // for comments, blank lines and lines whose numbers cannot be read.
    static std::optional<FixedStar> parseLine(std::string_view line);

    bool operator==(const FixedStar&) const = default;
};

// One star of the catalogue with the key under which the fixed-star table
// selects it.
struct CatalogueStar {
    std::string key;
    FixedStar star;

    bool operator==(const CatalogueStar&) const = default;
};

class FixedStarCatalogue {
public:
    FixedStarCatalogue() = delete;

    // The key of a catalogue star: its trimmed name, or for a star without
    // one ", " and its trimmed designation ("" when it has neither). The
    // ephemeris library finds a star by either form.
    static std::string keyOf(std::string_view name, std::string_view designation);

    // Every star of a catalogue text, in file order. Comments ("#") and lines
    // without a key are skipped, and so are lines with fewer than the 14
    // fields of the format. A number field that is not a number counts as 0.
    // The declination is negative exactly when its degree field begins with
    // "-", so "-00" degrees stay south of the equator.
    static std::vector<CatalogueStar> parse(std::string_view text);

    // A magnitude as the list shows it: the shortest decimal that reads back
    // as the same number, with at least one digit after the point and "+"
    // before a positive one ("+1.0", "+0.86", "-1.46", "0.0").
    static std::string magnitudeText(double magnitude);
};

}  // namespace nb
