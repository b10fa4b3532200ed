#pragma once
// The two blocks of the astro zig-zag table: Saturn with Neptune, Uranus
// with Jupiter and the Sun with Pluto, once as the sign of the first beside
// the house of the second (positive experience) and once as the house of
// the first beside the sign of the second (negative experience).
#include <array>
#include <optional>

#include "controllers/rich_text.h"
#include "base/enums.h"

namespace nb {

class CalculationResult;
class PlanetInfo;

struct ZigZagPair {
    Planet left = Planet::SATURN;
    Planet right = Planet::NEPTUNE;
    RichText leftText;
    RichText rightText;
};

struct ZigZagBlock {
    bool positive = true;
    std::array<ZigZagPair, 3> pairs{};
};

class ZigZagTableModel {
public:
    ZigZagTableModel() = delete;
    static constexpr double kCellSize = 18;

    // The positive block and the negative block; none when the chart lacks
    // one of the six planets.
    static std::optional<std::array<ZigZagBlock, 2>> blocks(const CalculationResult& chart);

    // The sign's glyph and the planet's glyph ("j" and "G": Saturn in
    // Capricorn), in the glyph font.
    static RichText signCell(const PlanetInfo& planet);
    // The house label and "." in the interface font, then the planet's glyph
    // ("X." and "I": Neptune in the tenth house).
    static RichText houseCell(const PlanetInfo& planet);
};

}  // namespace nb
