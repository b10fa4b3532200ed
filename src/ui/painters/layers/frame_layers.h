#pragma once
// The fixed frame of the wheel around the disc of radius 300: the element
// ring, the zodiac ring with polarities and rulers, and the degree scale.
#include <optional>

#include "controllers/astrogram_painter.h"
#include "base/enums.h"

namespace nb {

// Twelve segments between radius 300 and 310 in the element colours.
class ElementColorsLayer : public Layer {
public:
    ElementColorsLayer(ThemeColors context, std::shared_ptr<CalculationResult> result)
        : Layer(context, std::move(result)) {}
    void paint(Canvas& canvas, double chartDiameter, double width, double height,
               double startLongitude, Point centerOffset = {}) override;
};

struct ZodiacsLayerOptions {
    double fontSize = 25;
    double offset = 35;       // sign glyphs at radius 300 + offset
    double lordsOffset = 30;  // rulers at radius 300 + lordsOffset
    bool showElementColors = true;
    bool showLords = true;
    bool showPolarities = true;
};

// The twelve sign glyphs, with their polarity signs and rulers on request.
class ZodiacsLayer : public Layer {
public:
    // A missing colour is the theme's body text colour, black without one.
    ZodiacsLayer(std::optional<Argb> color, ThemeColors context, std::shared_ptr<CalculationResult> result,
                 ZodiacsLayerOptions options = {})
        : Layer(context, std::move(result)), color(color), options(options) {}
    void paint(Canvas& canvas, double chartDiameter, double width, double height,
               double startLongitude, Point centerOffset = {}) override;

    std::optional<Argb> color;
    ZodiacsLayerOptions options;
};

struct UnitsLayerOptions {
    bool showSteps = true;    // 1-, 5- and 10-degree ticks; without: sign boundaries only
    double thickness = 20;    // outer circle at 300 + thickness / 2
    UnitType type = UnitType::SINGLE;
};

// The degree scale: two circles and a tick for every degree.
class UnitsLayer : public Layer {
public:
    UnitsLayer(Argb color, ThemeColors context, std::shared_ptr<CalculationResult> result,
               UnitsLayerOptions options = {})
        : Layer(context, std::move(result)), color(color), options(options) {}
    void paint(Canvas& canvas, double chartDiameter, double width, double height,
               double startLongitude, Point centerOffset = {}) override;

    Argb color;
    UnitsLayerOptions options;
};

}  // namespace nb
