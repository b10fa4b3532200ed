#pragma once
// The rows of the two fixed-star tables: each star of the fixed-star table
// at the chart's moment with its names, designation, zodiac position, right
// ascension and declination; and each star crossed with the Ascendant, the
// Midheaven, the Sun to Pluto and the ascending node, with the aspect's
// glyph and deviation where there is one.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calc/calc.h"
#include "controllers/rich_text.h"
#include "base/enums.h"

namespace nb {

class CalculationResult;

// The first cell of both tables: the display name and, below it, the other
// names (empty when there are none).
struct StarCell {
    std::string name;
    std::string otherNames;  // joined by ", "
};

struct StarPositionRow {
    StarCell star;
    std::string designation;
    RichText position;        // sign, angle within the sign and decan
    std::string rightAscension;
    std::string declination;  // "-" in front of southern values
};

// A body column of the aspects table: the key its aspects are found by and
// the glyph it is titled with.
struct StarAspectColumn {
    std::string key;    // "n", "o", "A" ... "J", "K"
    std::string title;  // the key; "y" for the node under true nodes
};

struct StarAspectCell {
    bool hasAspect = false;
    std::string aspectGlyph;
    Argb colour = 0;        // the aspect's colour of the settings
    std::string deviation;  // "0.37"
    // "-", or the glyph and the deviation below it (deviation at size 9).
    RichText text() const;
};

struct StarAspectRow {
    StarCell star;
    std::vector<StarAspectCell> cells;  // one per column
};

class FixedStarsTableModel {
public:
    FixedStarsTableModel() = delete;

    // The stars of the fixed-star table at the chart's moment: the chart's
    // own when they are of that moment and table, else computed now.
    static std::vector<FixedStarObjectPtr> stars(const CalculationResult& chart);
    static std::vector<StarPositionRow> positionRows(const std::vector<FixedStarObjectPtr>& stars);

    // Every star with its aspects, reusing the chart's star objects.
    static std::vector<std::pair<FixedStarObjectPtr, FixedStarAspects>> aspects(const CalculationResult& chart);
    static std::vector<StarAspectColumn> aspectColumns(MoonNodeType nodes);
    static std::vector<StarAspectRow> aspectRows(
        const std::vector<std::pair<FixedStarObjectPtr, FixedStarAspects>>& aspects,
        const std::map<Aspect, Argb>& colours);

    static StarCell starCell(const FixedStarObject& star);
};

}  // namespace nb
