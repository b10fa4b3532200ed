#pragma once
// What the chart layers read of the live settings, taken at the moment of
// use. Colours missing from a partial stored colour map fall back to the
// default chart colours instead of failing the chart.
#include <map>
#include <string>

#include "base/enums.h"
#include "extensions/color.h"
#include "models/settings.h"

namespace nb {

struct ChartSettings {
    // This thread's live settings record; a view is made for one build or
    // paint and never kept, so a changed record takes effect at the next.
    const Settings& record;

    // A view of the live settings of this thread.
    static ChartSettings live();

    bool planetShown(const std::string& glyph) const;
    bool aspectShown(const std::string& glyph) const;
    Argb aspectColor(Aspect a) const;
    Argb elementColor(AstroElement e) const;
    Argb planetColor(Planet p) const;
    double cuspOrb(Cusp c) const;
    Argb fixedStarColor() const;

    // The default chart colours.
    static Argb defaultAspectColor(Aspect a);
    static Argb defaultElementColor(AstroElement e);
    static Argb defaultPlanetColor(Planet p);
};

}  // namespace nb
