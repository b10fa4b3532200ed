/*
 * Turns longitudes, planets, houses and numbers into the texts that tables show. The functions are
 * independent of one another and keep no state; the wording comes from the texts in use, and only
 * liveNodeType() reads the settings. Callers pass its result to planetGlyph() themselves, which
 * keeps that function dependent on its arguments alone.
 */
#include "controllers/table_texts.h"

#include <charconv>
#include <cmath>

#include "models/app.h"
#include "base/dms.h"
#include "base/texts.h"
#include "extensions/number.h"

namespace nb::TableTexts {

RichText position(double longitude, PositionOptions options) {
    RichText r;
    if (options.showSign) {
        // The glyph and the angle are separate runs because only the glyph is marked for the glyph
        // font.
        r.add({.text = value(NumExtension::toZodiac(longitude)) + " ", .glyph = true, .size = options.size});
        r.add({.text = std::string(longitude < 0 ? "-" : "") + NumExtension::toZodiacAngle(longitude).toString(),
               .size = options.size});
    } else {
        r.add({.text = DoubleExtension::toAngleString(longitude), .size = options.size});
    }
    if (options.showDecan) {
        r.plain(" ");
        // Unlike the other runs, this one does not take options.size.
        r.add({.text = value(NumExtension::toDecade(longitude)), .glyph = true, .tone = TextTone::decan});
    }
    return r;
}

std::string planetName(Planet planet) {
    const auto& t = Texts::get();
    // There is no default case, so an unlisted value leaves the switch and reaches the fallback
    // below.
    switch (planet) {
        case Planet::SUN: return t.lblGlyphSun();
        case Planet::MOON: return t.lblGlyphMoon();
        case Planet::MERCURY: return t.lblGlyphMercury();
        case Planet::VENUS: return t.lblGlyphVenus();
        case Planet::MARS: return t.lblGlyphMars();
        case Planet::JUPITER: return t.lblGlyphJupiter();
        case Planet::SATURN: return t.lblGlyphSaturn();
        case Planet::URANUS: return t.lblGlyphUranus();
        case Planet::NEPTUNE: return t.lblGlyphNeptune();
        case Planet::PLUTO: return t.lblGlyphPluto();
        case Planet::MOON_ASC_NODE: return t.lblGlyphAscendingNode();
        case Planet::MOON_DESC_NODE: return t.lblPlanetDescendingNode();
    }
    // Only a value outside the enumeration comes here: its number.
    return std::string(enumName<Planet>()) + " " + std::to_string(index(planet));
}

std::string planetGlyph(Planet planet, MoonNodeType nodes) {
    if (nodes == MoonNodeType::TRUE_NODE) {
        if (planet == Planet::MOON_ASC_NODE) return "y";
        if (planet == Planet::MOON_DESC_NODE) return "z";
    }
    return value(planet);
}

MoonNodeType liveNodeType() { return App::settings.moonNodeType; }

std::string houseText(int house) {
    return Texts::get().lblHouseOf(NumExtension::toHouseString(house));
}

std::string none() { return Texts::get().tblNone(); }

std::string deviation(double degrees) { return DoubleExtension::toStringAsFixed(degrees, 2); }

std::string shortestDecimal(double value) {
    // Handled first because to_chars would write "inf" or "nan", and the step below would make
    // "inf.0" of it. NaN is the one value that differs from itself.
    if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    // Fixed notation writes out all the zeros: the largest doubles have 309 digits before the
    // point, and the smallest need some 325 characters, so 400 leaves room.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text = error == std::errc() ? std::string(buffer, end) : std::string();
    // Whole numbers come without a point: 3.0 is written as "3" and becomes "3.0".
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

}  // namespace nb::TableTexts
