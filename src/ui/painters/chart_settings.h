#pragma once
// What the chart layers read of the live settings, taken at the moment of
// use. Colours missing from a partial stored colour map fall back to the
// default chart colours instead of failing the chart.
#include <map>
#include <string>

#include "core/enums.h"
#include "extensions/color.h"

namespace nb {

struct ChartSettings {
    bool showZodiacLords = true;
    bool showPolarities = true;
    bool showElementColors = true;
    bool showFixedStars = true;
    bool showPlanetPositions = true;
    bool showAscDesc = true;
    bool showMcIc = true;
    bool showHouses = true;
    bool showHousePositions = true;
    bool showHouseScopes = true;
    bool showRuledHouses = false;
    bool showPlanetScope = true;
    std::map<std::string, bool> showPlanets;  // glyph letter -> shown; missing: shown
    std::map<std::string, bool> showAspects;  // glyph letter -> shown; missing: shown
    MoonNodeType moonNodeType = MoonNodeType::MEAN;
    AspectLineDesign aspectLineDesign = AspectLineDesign::OPACITY;
    std::map<Aspect, Argb> aspectColors;
    std::map<AstroElement, Argb> elementColors;
    std::map<Planet, Argb> planetColors;
    Argb fixedStarColor = 0xFF2E7D32;
    std::map<Cusp, double> cuspOrbs{{Cusp::ANGULAR, 5}, {Cusp::INTERMEDIATE, 3}};

    // The live settings of this thread, converted.
    static ChartSettings live();

    bool planetShown(const std::string& glyph) const;
    bool aspectShown(const std::string& glyph) const;
    Argb aspectColor(Aspect a) const;
    Argb elementColor(AstroElement e) const;
    Argb planetColor(Planet p) const;
    double cuspOrb(Cusp c) const;

    // The default chart colours.
    static Argb defaultAspectColor(Aspect a);
    static Argb defaultElementColor(AstroElement e);
    static constexpr Argb kDefaultPlanetColor = 0xFF2E7D32;
};

}  // namespace nb
