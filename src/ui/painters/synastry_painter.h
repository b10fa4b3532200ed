#pragma once
// The comparison of two charts (synastry, returns, transits, lunations): the
// first chart inside with the second on rings around it (inner/outer, or
// outer/inner with the roles swapped), or two whole wheels side by side; and
// the royal transit, the natal chart inside with the transit planets and the
// transit moment's fixed stars outside.
#include <memory>
#include <string>
#include <vector>

#include "controllers/astrogram_painter.h"
#include "base/enums.h"

namespace nb {

class PlanetInfo;
class FixedStarObject;

struct SynastryPainterOptions {
    std::shared_ptr<AstrogramPainterSettings> settings;
    SynastryPaintMode mode = SynastryPaintMode::innerOuter;
    std::string innerName;  // written over the left wheel of the separated mode
    std::string outerName;  // over the right wheel
    PlanetSelection planetSelection = {};  // the owner's answer to taps on the inner planets
};

class AstrogramSynastryPainter : public AstrogramPainter {
public:
    // Both charts need an Ascendant (callers pass the first chart again when
    // there is no second); AppError otherwise. `outerPlanets` are the planets
    // of the outer ring: the caller passes the first chart's planets in the
    // outer/inner mode.
    AstrogramSynastryPainter(ThemeColors context, std::shared_ptr<CalculationResult> result,
                             std::shared_ptr<CalculationResult> outerResult,
                             std::vector<std::shared_ptr<PlanetInfo>> outerPlanets,
                             SynastryPainterOptions options = {});

    void paint(Canvas& canvas, Size size) override;
    double width() const override;
    double height() const override;

    // The chart drawn inside (and whose Ascendant starts the wheel) and the
    // one on the outer rings, by the mode.
    const std::shared_ptr<CalculationResult>& innerChart() const;
    const std::shared_ptr<CalculationResult>& outerChart() const;

    // The wheel centres of the separated mode lie this far left and right
    // of the canvas centre.
    static constexpr double kSeparation = 380;

    std::shared_ptr<CalculationResult> result;
    std::shared_ptr<CalculationResult> outerResult;
    std::vector<std::shared_ptr<PlanetInfo>> outerPlanets;
    Argb lineColor;
    Argb textColor;
    std::string innerName;
    std::string outerName;
    SynastryPaintMode mode;
    PlanetSelection planetSelection;

protected:
    // The fields only, with an empty stack: for a subclass that builds its own.
    struct EmptyStack {};
    AstrogramSynastryPainter(EmptyStack, ThemeColors context, std::shared_ptr<CalculationResult> result,
                             std::shared_ptr<CalculationResult> outerResult,
                             std::vector<std::shared_ptr<PlanetInfo>> outerPlanets, SynastryPainterOptions options);
    Argb scaleColor(int percent) const;
    // The discs and rings of the one-wheel layouts, then the layers.
    void paintOneWheel(Canvas& canvas, double startLongitude);

private:
    void buildOneWheel();
    void buildSeparated();
    void paintSeparated(Canvas& canvas);
};

class AstrogramRoyalTransitPainter : public AstrogramSynastryPainter {
public:
    AstrogramRoyalTransitPainter(ThemeColors context, std::shared_ptr<CalculationResult> result,
                                 std::shared_ptr<CalculationResult> outerResult,
                                 std::vector<std::shared_ptr<FixedStarObject>> outerFixedStars,
                                 std::vector<std::shared_ptr<PlanetInfo>> outerPlanets,
                                 std::shared_ptr<AstrogramPainterSettings> settings = nullptr);

    void paint(Canvas& canvas, Size size) override;
    double width() const override { return 900; }
    double height() const override { return 900; }

    static constexpr Argb kTransitStarColor = 0xFFFF5252;

    std::vector<std::shared_ptr<FixedStarObject>> outerFixedStars;
};

}  // namespace nb
