#pragma once
// The houses inside the disc: cusp lines, house numbers, scopes, cusp
// degrees and the mundane-correction marks; and the two axes.
#include <map>
#include <optional>
#include <string>

#include "controllers/astrogram_painter.h"

namespace nb {

struct CuspsLayerOptions {
    std::optional<Argb> color;              // none: the theme's outline colour
    std::optional<Argb> foregroundColor;    // none: body text, else FF808080
    std::optional<Argb> positionTextColor;  // none: body text, else FF909090
    bool showMundaneErrors = true;
    // House number -> the house in which its lord stands (filled from the
    // house-lord calculation); a house without an entry shows "-".
    std::map<int, int> ruledHouses;
};

// Where the degree labels of the axes and cusps stand on their ring at
// radius 90 (display longitudes): the Ascendant's and the Midheaven's beside
// their axis lines, on the side away from the nearest planet, so that no
// digit stands on the thick line; the cusps' on their cusps; all of them
// spread apart where they would touch (small houses).
struct DegreeLabelRing {
    std::optional<double> ascendant;
    std::optional<double> midheaven;
    std::map<int, double> cusps;  // house number -> display longitude
};

// `axisLabels`: the axes layer writes the labels of the axes the settings
// show; `cuspLabels`: the cusps layer writes those of the cusps 10 to 3
// (less the 1st and 10th where their axes are shown). Texts are measured on
// `measure`.
DegreeLabelRing placeDegreeLabels(Canvas& measure, const CalculationResult& result, double startLongitude,
                                  bool axisLabels, bool cuspLabels);

// The ink box of a degree label (drawPosition) about its anchor: the
// degrees centred on it, the raised minutes to their right.
Rect degreeLabelBox(Canvas& measure, double longitude);

class CuspsLayer : public Layer {
public:
    CuspsLayer(ThemeColors context, std::shared_ptr<CalculationResult> result, bool showHousePositions,
               bool showRuledHouses, CuspsLayerOptions options = {})
        : Layer(context, std::move(result)),
          showHousePositions(showHousePositions),
          showRuledHouses(showRuledHouses),
          options(std::move(options)) {}
    void paint(Canvas& canvas, double chartDiameter, double width, double height,
               double startLongitude, Point centerOffset = {}) override;
    // Twelve cusps, an Ascendant and a Midheaven, all finite.
    std::optional<std::string> problem() const override;

    bool showHousePositions;
    bool showRuledHouses;
    CuspsLayerOptions options;
};

struct AxesLayerOptions {
    std::optional<Argb> color;              // none: the theme's outline colour
    std::optional<Argb> foregroundColor;    // accepted; not drawn
    std::optional<Argb> positionTextColor;  // none: body text, else FF909090
};

class AxesLayer : public Layer {
public:
    AxesLayer(ThemeColors context, std::shared_ptr<CalculationResult> result, bool showHousePositions,
              AxesLayerOptions options = {})
        : Layer(context, std::move(result)), showHousePositions(showHousePositions), options(options) {}
    void paint(Canvas& canvas, double chartDiameter, double width, double height,
               double startLongitude, Point centerOffset = {}) override;
    // An Ascendant and a Midheaven, finite.
    std::optional<std::string> problem() const override;

    bool showHousePositions;
    AxesLayerOptions options;
};

}  // namespace nb
