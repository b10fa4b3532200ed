#pragma once
// One line of the ephemeris library's fixed-star catalogue, as the settings
// editor lists the stars for selection.
#include <optional>
#include <string>
#include <string_view>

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
};

}  // namespace nb
