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

    // The arrowhead of an axis at `longitude` with its tip at `tipRadius`:
    // 15 back and a degree to each side, notched 10 back.
    static Path arrowHead(Point centre, double startLongitude, double longitude, double tipRadius);

    bool showHousePositions;
    AxesLayerOptions options;
};

}  // namespace nb
