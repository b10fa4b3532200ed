#pragma once
// Texts the analysis tables share: a longitude as a sign glyph with degrees,
// minutes and seconds within the sign (or as a plain angle), the glyph a
// planet is shown with under the node setting, house texts and deviations.
#include <string>

#include "controllers/rich_text.h"
#include "base/enums.h"

namespace nb {

namespace TableTexts {

struct PositionOptions {
    bool showSign = true;    // the sign glyph and the angle within the sign
    bool showDecan = false;  // a space and the decan sign's glyph, in green
    double size = 0;         // 0: the surrounding size
};

// The sign's glyph and a space in the glyph font, then "-" for a negative
// value and the degrees, two-digit minutes and seconds within the sign
// (30 reads the Taurus glyph and 0° 00' 00"). Without the sign: the plain
// angle with zero parts left out.
RichText position(double longitude, PositionOptions options = {});

// The letter a planet is shown with: "y" and "z" for the nodes under true
// nodes; keys and look-ups keep "K" and "L".
std::string planetGlyph(Planet planet, MoonNodeType nodes);
// A planet's name in the language in use ("Nap" / "Sun").
std::string planetName(Planet planet);
// The node setting of the live settings.
MoonNodeType liveNodeType();

// "IV. ház" / "IV. house".
std::string houseText(int house);
// "nincs" / "none".
std::string none();

// Two decimals, a tie away from zero: 0.365 reads "0.37".
std::string deviation(double degrees);

// The shortest decimal text that reads back as the same double, with at
// least one digit after the point ("2451545.0", "2448029.1041666665").
std::string shortestDecimal(double value);

}  // namespace TableTexts
}  // namespace nb
