#pragma once
// Strength and injury of the two lights, judged by the native's gender.
#include <string>

namespace nb {

struct InjuredModelResult {
    bool sunStrong = false;
    bool moonStrong = false;
    bool sunInjured = false;
    bool moonInjured = false;

    // Glyph text: "+A" / "-A" for the Sun, then " +B" / " -B" for the Moon,
    // trimmed ("+A -B", "-B", "").
    std::string toString() const;
};

}  // namespace nb
