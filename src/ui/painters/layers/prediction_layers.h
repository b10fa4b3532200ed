#pragma once
// The results of two predictive techniques drawn over a faded wheel as
// coloured brackets on arcs that start at the rim of the disc (radius 300)
// and step outward by 4 per item drawn: the solar-ingress pairs of a solar
// return (with the aspect line of a pair that forms one) and the tertiary
// directions of a natal chart (an arrow from the directed planet back
// through the zodiac to the natal point it reaches).
#include <array>
#include <vector>

#include "controllers/astrogram_painter.h"

namespace nb {

class SolarIngressItem;
class TertiaryDirectionResult;

// The bracket colours; item i takes colour i modulo 5, counting skipped
// items too.
inline constexpr std::array<Argb, 5> kPredictionPalette{0xFF2196F3, 0xFFF44336, 0xFF006400, 0xFF7B68EE,
                                                        0xFF800080};

class SolarIngressLayer : public Layer {
public:
    SolarIngressLayer(ThemeColors context, std::vector<SolarIngressItem> items,
                      std::shared_ptr<CalculationResult> result);
    void paint(Canvas& canvas, double chartDiameter, double width, double height,
               double startLongitude, Point centerOffset = {}) override;

    std::vector<SolarIngressItem> items;
    std::array<Argb, 5> palette = kPredictionPalette;
};

class TertiaryDirectionsLayer : public Layer {
public:
    TertiaryDirectionsLayer(ThemeColors context, std::shared_ptr<CalculationResult> result,
                            std::vector<std::shared_ptr<TertiaryDirectionResult>> tertiaryDirections);
    void paint(Canvas& canvas, double chartDiameter, double width, double height,
               double startLongitude, Point centerOffset = {}) override;

    std::vector<std::shared_ptr<TertiaryDirectionResult>> tertiaryDirections;
    std::array<Argb, 5> palette = kPredictionPalette;
};

}  // namespace nb
