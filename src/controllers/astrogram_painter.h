#pragma once
// What every chart painter and chart layer shares: the selection record
// handed to every painter, the layer base with its touchable areas, and the
// painter base that the canvas host calls. The painters and layers
// themselves live with the user interface (ui/painters).
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/enums.h"
#include "extensions/canvas.h"
#include "extensions/color.h"
#include "models/touchable_area.h"

namespace nb {

class CalculationResult;

// The chart selection; one instance lives in the chart controller and is
// handed to every painter, so a selection survives the replacement of
// painters.
struct AstrogramPainterSettings {
    std::optional<std::vector<Planet>> visiblePlanets;      // none: all
    std::optional<std::vector<Planet>> highlightedPlanets;  // none: nothing dimmed
    std::optional<Planet> selectedPlanet;
    std::optional<int> selectedDecade;  // 1 to 12
};

// What a tap on a planet asks of the chart's owner (the chart controller):
// `select` makes the planet the selected one and `highlighted` the
// highlighted planets, and has the chart drawn again; `clear`, after a tap
// outside every glyph, clears both and answers whether it did (not while
// highlighting is off). A layer given none selects nothing.
struct PlanetSelection {
    std::function<void(Planet selected, const std::vector<Planet>& highlighted)> select;
    std::function<bool()> clear;
};

// One kind of thing drawn on the wheel.
class Layer {
public:
    Layer(ThemeColors context, std::shared_ptr<CalculationResult> result)
        : context(context), result(std::move(result)) {}
    virtual ~Layer() = default;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // Draws the layer for a canvas of width x height; the wheel centre is the
    // canvas centre shifted by centerOffset.
    virtual void paint(Canvas& canvas, double chartDiameter, double width, double height,
                       double startLongitude, Point centerOffset = {}) = 0;
    // The chart was tapped outside every touchable area.
    virtual void onTapOutside() {}
    // Why the layer cannot draw its part of this chart whole (a chart
    // without the bodies or cusps it needs); none when it can.
    virtual std::optional<std::string> problem() const { return std::nullopt; }

    ThemeColors context;
    std::shared_ptr<CalculationResult> result;
    std::vector<TouchableArea> touchableAreas;
};

// Paints a chart as a stack of layers onto a canvas of its own size.
class AstrogramPainter {
public:
    AstrogramPainter(ThemeColors context, std::shared_ptr<AstrogramPainterSettings> settings)
        : context(context),
          settings(settings ? std::move(settings) : std::make_shared<AstrogramPainterSettings>()) {}
    virtual ~AstrogramPainter() = default;
    AstrogramPainter(const AstrogramPainter&) = delete;
    AstrogramPainter& operator=(const AstrogramPainter&) = delete;

    // Draws the chart; the given size is not read, the painter draws for its
    // own canvas size.
    virtual void paint(Canvas& canvas, Size size) = 0;
    virtual double width() const { return 800; }
    virtual double height() const { return 800; }
    // The box a view fits: the canvas, widened by whatever is drawn past it
    // (fixed-star labels, outer glyphs) once the painter has been measured,
    // with kContentMargin to spare so that no label touches the view's edge.
    Rect contentBounds() const {
        Rect r{0, 0, width(), height()};
        if (drawnBounds) {
            r.left = std::min(r.left, drawnBounds->left - kContentMargin);
            r.top = std::min(r.top, drawnBounds->top - kContentMargin);
            r.right = std::max(r.right, drawnBounds->right + kContentMargin);
            r.bottom = std::max(r.bottom, drawnBounds->bottom + kContentMargin);
        }
        return r;
    }
    static constexpr double kContentMargin = 8;
    // How the painter fits an area of w by h: the zoom and the box it shows.
    // Where the whole content would be drawn small (CompactChart), the wheel
    // drawn small leaves out what lies past its canvas, so the canvas is
    // fitted instead, up to the zoom at which the chart is no longer small.
    struct Fit {
        double scale = 1;
        Rect bounds;
    };
    Fit fitInto(double w, double h) const {
        const Rect whole = contentBounds();
        const double s = std::min(w / whole.width(), h / whole.height());
        if (!CompactChart::applies(s)) return {s, whole};
        const Rect wheel = compactBounds();
        return {std::min({w / wheel.width(), h / wheel.height(), CompactChart::kScale}), wheel};
    }
    // What the chart drawn small reaches (its glyphs grown all they may),
    // with kContentMargin to spare; the canvas until measured.
    Rect compactBounds() const {
        if (!compactDrawnBounds) return {0, 0, width(), height()};
        const Rect& d = *compactDrawnBounds;
        return {d.left - kContentMargin, d.top - kContentMargin, d.right + kContentMargin, d.bottom + kContentMargin};
    }

    // Whether a point lies in a touchable area of any layer.
    bool hitTest(Point p) const {
        for (const auto& layer : layers)
            for (const auto& area : layer->touchableAreas)
                if (area.rect.contains(p)) return true;
        return false;
    }
    // The first touchable area holding the point, in layer order and, within
    // a layer, in area order; none when no area does.
    const TouchableArea* areaAt(Point p) const {
        for (const auto& layer : layers)
            for (const auto& area : layer->touchableAreas)
                if (area.rect.contains(p)) return &area;
        return nullptr;
    }
    // Why the chart cannot be drawn whole: the first problem of a layer, or
    // the painter's own; none when it can. A chart with a problem is not
    // drawn at all (never half), and the reason is written to the log once.
    virtual std::optional<std::string> problem() const {
        for (const auto& layer : layers)
            if (auto why = layer->problem()) return why;
        return std::nullopt;
    }
    // Writes the problem to the log, once per painter; true when there is one.
    bool reportProblem() const;
    // A replacement painter never asks for a repaint by itself; hosts redraw
    // when they rebuild.
    bool shouldRepaint(const AstrogramPainter& old) const { return old.repaintFlag != repaintFlag; }

    ThemeColors context;
    std::shared_ptr<AstrogramPainterSettings> settings;
    double chartDiameter = 600;
    std::vector<std::unique_ptr<Layer>> layers;
    bool repaintFlag = false;
    // What the painter draws, measured in canvas coordinates; none until
    // measured (the chart controller measures every painter it is given).
    std::optional<Rect> drawnBounds;
    // The same for the chart drawn small (CompactChart), at any small scale.
    std::optional<Rect> compactDrawnBounds;

private:
    mutable bool problemReported_ = false;
};

}  // namespace nb
