#pragma once
// The charts drawn on the natal wheel of one chart: the solar ingress (the
// pairs of a solar return over its faded wheel), the tertiary directions
// (arrows over the faded natal wheel) and the decan chart (the planets
// regrouped by the sign of their decan, with a selectable sign).
#include <memory>
#include <vector>

#include "ui/painters/radix_painter.h"

namespace nb {

class SolarIngressResult;
class TertiaryDirectionResult;

// The faded wheel both prediction charts are drawn over: zodiac, degree
// scale, houses (when shown) and axes in the outline colour at alpha 51.
class AstrogramFadedWheelPainter : public AstrogramRadixPainter {
protected:
    AstrogramFadedWheelPainter(ThemeColors context, std::shared_ptr<CalculationResult> result,
                               std::shared_ptr<AstrogramPainterSettings> settings);
    // Empties the stack and adds the faded frame.
    void buildFadedFrame();
    // The planet ring, not selectable, filtered by the visible planets.
    void addPlanets();
};

class AstrogramSolarIngressPainter : public AstrogramFadedWheelPainter {
public:
    // `result` is the chart drawn (the solar return); the ingress result is
    // required (AppError without one).
    AstrogramSolarIngressPainter(ThemeColors context, std::shared_ptr<CalculationResult> result,
                                 std::shared_ptr<AstrogramPainterSettings> settings,
                                 std::shared_ptr<SolarIngressResult> solarIngress);

    std::shared_ptr<SolarIngressResult> solarIngress;
};

class AstrogramTertiaryPainter : public AstrogramFadedWheelPainter {
public:
    AstrogramTertiaryPainter(ThemeColors context, std::shared_ptr<CalculationResult> result,
                             std::shared_ptr<AstrogramPainterSettings> settings,
                             std::vector<std::shared_ptr<TertiaryDirectionResult>> tertiaryDirections);

    std::vector<std::shared_ptr<TertiaryDirectionResult>> tertiaryDirections;
};

// 0 Aries at 9 o'clock, no inner circle. A tap on a sign (or on its planets)
// toggles the selected decan in the painter's selection record and publishes
// the chart's change; a tap elsewhere clears it.
class AstrogramDecadesPainter : public AstrogramRadixPainter {
public:
    AstrogramDecadesPainter(ThemeColors context, std::shared_ptr<CalculationResult> result,
                            std::shared_ptr<AstrogramPainterSettings> settings = nullptr);
};

}  // namespace nb
