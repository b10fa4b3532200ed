#pragma once
// The one shared state of the chart drawing: which chart is shown, the data
// it is drawn from, its title, the selection, whether taps select, the
// painter that draws it and the zoom and pan state of the chart view.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/astrogram_painter.h"
#include "controllers/change_notifier.h"
#include "session/chart_mode_source.h"
#include "base/enums.h"
#include "base/events.h"
#include "base/matrix.h"
#include "extensions/canvas.h"
#include "extensions/color.h"

namespace nb {

class CalculationResult;
class PlanetInfo;
class FixedStarObject;
class TertiaryDirectionResult;
class SolarIngressResult;

// Everything a painter of any chart type is built from.
struct AstrogramPainterRequest {
    AstrogramType type = AstrogramType::radix;
    ThemeColors theme;
    std::shared_ptr<CalculationResult> result;
    std::shared_ptr<CalculationResult> outerResult;
    std::vector<std::shared_ptr<PlanetInfo>> outerPlanets;
    std::vector<std::shared_ptr<FixedStarObject>> outerFixedStars;
    std::vector<std::shared_ptr<TertiaryDirectionResult>> tertiaryDirections;
    std::shared_ptr<SolarIngressResult> solarIngress;
    SynastryPaintMode synastryPaintMode = SynastryPaintMode::innerOuter;
    std::shared_ptr<AstrogramPainterSettings> settings;
    PlanetSelection planetSelection;  // handed to the selectable planet rings
    std::string innerName;
    std::string outerName;
};

// The build context of the chart: where painters get their theme and how a
// painter of a chart type is made (the user interface provides both).
struct AstrogramContext {
    std::function<ThemeColors()> theme;
    std::function<std::shared_ptr<AstrogramPainter>(const AstrogramPainterRequest&)> buildPainter;
    // The box of everything a painter draws, in its canvas coordinates
    // (with the fonts of the screen), drawn at that view scale (0: as
    // asked, see Canvas::viewScale); none leaves the canvas as the box.
    std::function<Rect(AstrogramPainter&, double viewScale)> measure = nullptr;
};

// One item of the chart's change stream. `silent`: a page recalculated the
// chart of its own accord (a transit page's new moment), not at a tap.
struct AstrogramChange {
    bool silent = false;
};

struct EdgeInsets {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Two ways to follow it: the ChangeNotifier listeners run synchronously in
// every setter (the controller's own data), and the change stream tells the
// views, later, that the chart as a whole must be drawn again.
class AstrogramController : public ChangeNotifier, public ChartModeSource {
public:
    explicit AstrogramController(AstrogramContext context);

    // ---- data (plain setters notify; none builds a painter: set `type` last)
    const std::shared_ptr<CalculationResult>& result() const { return result_; }
    void setResult(std::shared_ptr<CalculationResult> r);
    const std::shared_ptr<CalculationResult>& outerResult() const { return outerResult_; }
    void setOuterResult(std::shared_ptr<CalculationResult> r);
    const std::vector<std::shared_ptr<PlanetInfo>>& outerPlanets() const { return outerPlanets_; }
    void setOuterPlanets(std::vector<std::shared_ptr<PlanetInfo>> p);
    const std::vector<std::shared_ptr<FixedStarObject>>& outerFixedStars() const { return outerFixedStars_; }
    void setOuterFixedStars(std::vector<std::shared_ptr<FixedStarObject>> s);
    const std::vector<std::shared_ptr<TertiaryDirectionResult>>& tertiaryDirections() const {
        return tertiaryDirections_;
    }
    void setTertiaryDirections(std::vector<std::shared_ptr<TertiaryDirectionResult>> t);
    const std::shared_ptr<SolarIngressResult>& solarIngress() const { return solarIngress_; }
    void setSolarIngress(std::shared_ptr<SolarIngressResult> s);
    bool canHighlight() const { return canHighlight_; }
    void setCanHighlight(bool v);

    // ---- title: none stores the default (KÖRDIAGRAM / RADIX by the language)
    // The default follows a language switch (it is read at each call).
    std::string title() const { return title_ ? *title_ : defaultTitle(); }
    void setTitle(std::optional<std::string> t);
    static std::string defaultTitle();

    // ---- chart type and mode
    AstrogramType type() const { return type_; }
    // Builds the painter of the type from the data. Without the data the
    // type needs it raises AppError and changes nothing.
    void setType(AstrogramType t);
    SynastryPaintMode synastryPaintMode() const override { return synastryPaintMode_; }
    void setSynastryPaintMode(SynastryPaintMode m);

    // ---- painter
    const std::shared_ptr<AstrogramPainter>& painter() const { return painter_; }
    void setPainter(std::shared_ptr<AstrogramPainter> p);

    // The main chart of the present mode, else the current radix horoscope's.
    std::shared_ptr<CalculationResult> currentResult() const;

    // ---- zoom
    // The one zoom range of the chart: the zoom buttons, the wheel, the
    // pinch and the fit all stay within it.
    static constexpr double MIN_SCALE = 0.05;
    static constexpr double MAX_SCALE = 10;
    // Clamps the factor to [MIN_SCALE, MAX_SCALE]; centering shows the canvas middle
    // (shifted by the offset) in the middle of the view, otherwise the canvas
    // point now at the view point `offset` (or the view centre). Needs the
    // viewport size; without it raises AppError and changes nothing.
    void scale(double factor, bool centering = false, std::optional<Point> offset = std::nullopt);
    // Fits the whole chart (the painter's content bounds: its canvas and
    // whatever is drawn past it) into the view less the insets and centres
    // it in the area the insets leave.
    void fitScreen(EdgeInsets insets);
    // The view's box changed size. A chart still as the last fit left it
    // (nobody zoomed or moved it since) is fitted again, with the same insets,
    // into the new box: a chart fitted while its tab was hidden, or before the
    // window was resized, still shows whole.
    void setViewportSize(Size size);
    // The zoom fitScreen would set for these insets; changes nothing.
    double fittedScale(EdgeInsets insets) const;
    // The zoom at which the chart just fits the whole view, without insets.
    double getFitScreenScaleFactor() const;
    // The touchable area under a canvas point; none without a painter.
    const TouchableArea* layerElementFromPoint(Point p) const;

    // ---- the planet selection of the chart's layers
    // A tap on a planet: it becomes the selected planet and `highlighted`
    // the highlighted ones in painterSettings; publishes a change, on which
    // the views build painters that show it.
    void selectPlanet(Planet selected, std::vector<Planet> highlighted);
    // A tap outside: clears both while highlighting is on; true when it did.
    bool clearPlanetSelection();
    // The two as callbacks for the layers (inert once the controller is gone).
    PlanetSelection planetSelection() const;

    // ---- the change stream
    // The chart's data, painter, mode or selection changed: every view of
    // the chart (the chart widget, the tables, the switchers, the home
    // screen) reads it again. There is one chart for the run, so the stream
    // belongs to the class: a page publishes whether or not the home screen
    // has made the controller yet. Delivered later, on the main loop, in
    // publishing order with every other stream (base/events.h).
    static void publishChange(AstrogramChange change = {});
    static Subscription onChanged(std::function<void(const AstrogramChange&)> handler);
    // The live subscriptions to the stream (tests: nothing is left listening).
    static std::size_t changeListenerCount();

    std::shared_ptr<AstrogramPainterSettings> painterSettings = std::make_shared<AstrogramPainterSettings>();
    std::shared_ptr<TransformationController> transformationController =
        std::make_shared<TransformationController>();
    double scaleFactor = 1;
    double imageWidth = 800;
    double imageHeight = 800;
    // The present painter's content bounds (the canvas until measured).
    Rect contentBounds{0, 0, 800, 800};
    std::optional<Size> viewportSize;
    AstrogramContext context;

    // Builds the painter of a request through the context.
    std::shared_ptr<AstrogramPainter> buildPainter(AstrogramPainterRequest request) const;
    // A request for the present type filled from the controller's data.
    AstrogramPainterRequest request(AstrogramType t) const;

private:
    void notify() { notifyListeners(); }
    void setImageSize();

    // The last fit's insets and the matrix it set.
    struct HeldFit {
        EdgeInsets insets;
        Matrix4 matrix;
    };
    std::optional<HeldFit> heldFit_;

    AstrogramType type_ = AstrogramType::radix;
    std::shared_ptr<CalculationResult> result_;
    std::shared_ptr<CalculationResult> outerResult_;
    std::vector<std::shared_ptr<PlanetInfo>> outerPlanets_;
    std::vector<std::shared_ptr<FixedStarObject>> outerFixedStars_;
    std::vector<std::shared_ptr<TertiaryDirectionResult>> tertiaryDirections_;
    std::shared_ptr<SolarIngressResult> solarIngress_;
    SynastryPaintMode synastryPaintMode_ = SynastryPaintMode::innerOuter;
    std::optional<std::string> title_;  // none: the default
    std::shared_ptr<AstrogramPainter> painter_;
    bool canHighlight_ = true;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nb
