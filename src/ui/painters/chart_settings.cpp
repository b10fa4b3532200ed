/*
 * Answers what the chart layers ask about visibility, colours and orbs by looking each key up in
 * the settings record and choosing a fallback when the key is absent. Glyphs absent from the show
 * maps count as shown, and absent colours come from default tables built on first use. live()
 * binds App::settings by reference, so a view reads the record as it stands at each call.
 */
#include "ui/painters/chart_settings.h"

#include "models/app.h"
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

// The defaults are those of a new colour record.
Argb ChartSettings::defaultAspectColor(Aspect a) {
    static const auto defaults = UIColors::defaultAspects();
    auto it = defaults.find(a);
    // An aspect without a default of its own takes the opposition's colour; at() throws only if
    // that entry is absent too.
    return it != defaults.end() ? it->second : defaults.at(Aspect::OPPOSITION);
}

Argb ChartSettings::defaultElementColor(AstroElement e) {
    static const auto defaults = UIColors::defaultElements();
    return defaults.at(e);
}

Argb ChartSettings::defaultPlanetColor(Planet p) {
    static const auto defaults = UIColors::defaultPlanets();
    return defaults.at(p);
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
    return it != record.colors.planets.end() ? it->second : defaultPlanetColor(p);
}

double ChartSettings::cuspOrb(Cusp c) const {
    auto it = record.orbises.cusps.find(c);
    if (it != record.orbises.cusps.end()) return it->second;
    // A stored orb wins even when it is 0, because the key's presence is tested and not its value.
    return c == Cusp::ANGULAR ? 5 : 3;
}

}  // namespace nb

namespace nb {

ChartSettings ChartSettings::live() { return ChartSettings{App::settings}; }

Argb ChartSettings::fixedStarColor() const { return record.colors.fixedStars; }

}  // namespace nb
