#include "ui/painters/chart_settings.h"

#include "core/app.h"
#include "models/settings.h"

namespace nb {

bool ChartSettings::planetShown(const std::string& glyph) const {
    auto it = record.showPlanets.find(glyph);
    return it == record.showPlanets.end() || it->second;
}

bool ChartSettings::aspectShown(const std::string& glyph) const {
    auto it = record.showAspects.find(glyph);
    return it == record.showAspects.end() || it->second;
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
    auto it = record.colors.aspects.find(a);
    return it != record.colors.aspects.end() ? it->second : defaultAspectColor(a);
}

Argb ChartSettings::elementColor(AstroElement e) const {
    auto it = record.colors.elements.find(e);
    return it != record.colors.elements.end() ? it->second : defaultElementColor(e);
}

Argb ChartSettings::planetColor(Planet p) const {
    auto it = record.colors.planets.find(p);
    return it != record.colors.planets.end() ? it->second : kDefaultPlanetColor;
}

double ChartSettings::cuspOrb(Cusp c) const {
    auto it = record.orbises.cusps.find(c);
    if (it != record.orbises.cusps.end()) return it->second;
    return c == Cusp::ANGULAR ? 5 : 3;
}

}  // namespace nb

namespace nb {

ChartSettings ChartSettings::live() { return ChartSettings{App::settings}; }

Argb ChartSettings::fixedStarColor() const { return record.colors.fixedStars; }

}  // namespace nb
