#include "ui/painters/chart_settings.h"

#include "core/app.h"
#include "models/settings.h"

namespace nb {

bool ChartSettings::planetShown(const std::string& glyph) const {
    auto it = showPlanets.find(glyph);
    return it == showPlanets.end() || it->second;
}

bool ChartSettings::aspectShown(const std::string& glyph) const {
    auto it = showAspects.find(glyph);
    return it == showAspects.end() || it->second;
}

Argb ChartSettings::defaultAspectColor(Aspect a) {
    switch (a) {
        case Aspect::CONJUNCTION: return 0xFF800080;
        case Aspect::SEMISEXTILE: return 0xFF7B68EE;
        case Aspect::SEXTILE:
        case Aspect::TRINE: return 0xFF2196F3;
        case Aspect::QUINCUNX: return 0xFFCD5C5C;
        case Aspect::SEMISQUARE:
        case Aspect::SQUARE:
        case Aspect::SESQUISQUARE:
        case Aspect::OPPOSITION:
        case Aspect::NONE: break;
    }
    return 0xFFF44336;
}

Argb ChartSettings::defaultElementColor(AstroElement e) {
    switch (e) {
        case AstroElement::FIRE: return 0xFFEF9A9A;
        case AstroElement::EARTH: return 0xFFA5D6A7;
        case AstroElement::AIR: return 0xFFFFF59D;
        case AstroElement::WATER: break;
    }
    return 0xFF81D4FA;
}

Argb ChartSettings::aspectColor(Aspect a) const {
    auto it = aspectColors.find(a);
    return it != aspectColors.end() ? it->second : defaultAspectColor(a);
}

Argb ChartSettings::elementColor(AstroElement e) const {
    auto it = elementColors.find(e);
    return it != elementColors.end() ? it->second : defaultElementColor(e);
}

Argb ChartSettings::planetColor(Planet p) const {
    auto it = planetColors.find(p);
    return it != planetColors.end() ? it->second : kDefaultPlanetColor;
}

double ChartSettings::cuspOrb(Cusp c) const {
    auto it = cuspOrbs.find(c);
    if (it != cuspOrbs.end()) return it->second;
    return c == Cusp::ANGULAR ? 5 : 3;
}

}  // namespace nb

namespace nb {

ChartSettings ChartSettings::live() {
    const Settings& a = App::settings;
    ChartSettings s;
    s.showZodiacLords = a.showZodiacLords;
    s.showPolarities = a.showPolarities;
    s.showElementColors = a.showElementColors;
    s.showFixedStars = a.showFixedStars;
    s.showPlanetPositions = a.showPlanetPositions;
    s.showAscDesc = a.showAscDesc;
    s.showMcIc = a.showMcIc;
    s.showHouses = a.showHouses;
    s.showHousePositions = a.showHousePositions;
    s.showHouseScopes = a.showHouseScopes;
    s.showRuledHouses = a.showRuledHouses;
    s.showPlanetScope = a.showPlanetScope;
    s.showPlanets = a.showPlanets;
    s.showAspects = a.showAspects;
    s.moonNodeType = a.moonNodeType;
    s.aspectLineDesign = a.aspectLineDesign;
    s.aspectColors = a.colors.aspects;
    s.elementColors = a.colors.elements;
    s.planetColors = a.colors.planets;
    s.fixedStarColor = a.colors.fixedStars;
    for (const auto& [cusp, orb] : a.orbises.cusps) s.cuspOrbs[cusp] = orb;
    return s;
}

}  // namespace nb
