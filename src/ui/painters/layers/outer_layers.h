#pragma once
// The rings of a second chart drawn around the first beyond the disc: its
// house cusps, house numbers, cusp degrees and axes (a house ring between
// radius 435 and 455, axis glyphs at 510), and its planets in red at radius
// 375. The first chart keeps the ordinary layers inside radius 300.
#include <optional>
#include <vector>

#include "controllers/astrogram_painter.h"
#include "base/enums.h"
#include "models/cusp_collection.h"

namespace nb {

class PlanetInfo;

// The second chart's houses and axes. `result` is the inner chart: a cusp
// lying exactly on one of its shown axes gets no scope band.
class OuterCuspsLayer : public Layer {
public:
    OuterCuspsLayer(ThemeColors context, CuspCollection cusps, std::shared_ptr<CalculationResult> result,
                    bool showHousePositions);
    void paint(Canvas& canvas, double chartDiameter, double width, double height,
               double startLongitude, Point centerOffset = {}) override;

    CuspCollection cusps;
    bool showHousePositions;
    Argb lineColor;      // circles, cusp lines, axes, arrowheads, axis glyphs, scope bands
    Argb labelColor;     // house numbers
    Argb positionColor;  // cusp degrees
};

// The second chart's planets: red glyphs at radius 375, spread 8 degrees
// apart, each tied to its true longitude across the degree band. Planets
// outside `visiblePlanets` are dimmed, not hidden; they keep their hover
// area. Outer planets cannot be selected.
class OuterPlanetsLayer : public Layer {
public:
    // `result` is the inner chart, whose Ascendant starts the wheel.
    OuterPlanetsLayer(ThemeColors context, std::vector<std::shared_ptr<PlanetInfo>> planets,
                      std::shared_ptr<CalculationResult> result, bool showPlanetPositions,
                      std::optional<std::vector<Planet>> visiblePlanets, double height = 800,
                      double width = 800);
    void paint(Canvas& canvas, double chartDiameter, double width, double height,
               double startLongitude, Point centerOffset = {}) override;

    static constexpr Argb kColor = 0xFFFF5252;
    static constexpr int kDimmedAlpha = 26;

    std::vector<std::shared_ptr<PlanetInfo>> planets;  // by longitude
    // The display longitude of each planet, as spread for this ring. The
    // spreading also writes it into the planets, but the same records may be
    // spread again by another ring of the same wheel (a chart compared with
    // itself), so the ring draws from its own copy.
    std::vector<double> plotted;
    std::optional<std::vector<Planet>> visiblePlanets;
    bool showPlanetPositions;
    double width, height;
    Argb textColor;
};

}  // namespace nb
