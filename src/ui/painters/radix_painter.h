#pragma once
// The painter of the single natal chart and the painter factory by chart type.
#include <functional>
#include <memory>

#include "controllers/astrogram_controller.h"
#include "controllers/astrogram_painter.h"

namespace nb {

class AstrogramRadixPainter : public AstrogramPainter {
public:
    // The chart needs an Ascendant; AppError otherwise.
    // `selection`: the owner's answer to taps on the planet glyphs.
    AstrogramRadixPainter(ThemeColors context, std::shared_ptr<CalculationResult> result,
                          std::shared_ptr<AstrogramPainterSettings> settings = nullptr,
                          PlanetSelection selection = {});

    void paint(Canvas& canvas, Size size) override;

    std::shared_ptr<CalculationResult> result;
    Argb lineColor;
    Argb textColor;
    ChartStartPoint startPoint = ChartStartPoint::ASC;
    bool showInnerCircle = true;

protected:
    // The wheel's start longitude: the Ascendant's, or 0 from Aries.
    double startLongitude() const;
    // Scale colour n: the outline variant darkened by n per cent.
    Argb scaleColor(int percent) const;
    // Paints disc, inner circle and layers of the radix family.
    void paintWheel(Canvas& canvas);
};

// Builds the painter of a request's chart type. The comparison and derived
// painters register here as they come; a type without a painter raises
// AppError.
class AstrogramPainters {
public:
    AstrogramPainters() = delete;
    using Builder = std::function<std::shared_ptr<AstrogramPainter>(const AstrogramPainterRequest&)>;

    static std::shared_ptr<AstrogramPainter> build(const AstrogramPainterRequest& request);
    // Replaces the builder of one chart type.
    static void registerBuilder(AstrogramType type, Builder builder);
    static bool has(AstrogramType type);

    // The build context of the chart controller: the current theme, this
    // factory and the measure of what a painter draws.
    static AstrogramContext context(std::function<ThemeColors()> theme);

    // The box of everything the painter draws, in its canvas coordinates,
    // texts measured with the screen's fonts (the canvas when it draws
    // nothing), drawn at that view scale (0: as asked).
    static Rect measure(AstrogramPainter& painter, double viewScale = 0);
};

}  // namespace nb
