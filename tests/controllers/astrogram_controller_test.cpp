/*
 * Drives the chart controller without a window, using painters that draw nothing and only supply a
 * canvas size and touchable areas. Zooming combines that canvas size with the view size into one
 * transformation, so both must be set first. Changing the chart type or paint mode needs a result,
 * and the controller then asks a painter factory for a new painter, which the tests replace to see
 * the request. Points are looked up in the painter's layers, while planet selections go into the
 * shared painter settings and are announced later from the main loop.
 */
#include "controllers/astrogram_controller.h"

#include <gtest/gtest.h>

#include "controllers/controller_fixture.h"
#include "base/error.h"
#include "base/event_names.h"
#include "base/events.h"
#include "models/calculation_result.h"

namespace nb {
namespace {

// Stands in for a real painter where only the canvas size matters. Its layer list starts empty and
// tests may fill it.
class SizedPainter : public AstrogramPainter {
public:
    SizedPainter(double w, double h) : AstrogramPainter({}, nullptr), w_(w), h_(h) {}
    void paint(Canvas&, Size) override {}
    double width() const override { return w_; }
    double height() const override { return h_; }

private:
    double w_, h_;
};

// A layer made only of touchable rectangles, for looking up points without drawing.
class AreaLayer : public Layer {
public:
    explicit AreaLayer(std::vector<Rect> rects) : Layer({}, nullptr) {
        int i = 0;
        // The area's object is its position as an int, the type the lookup must cast back to.
        // Counting restarts at 0 in each layer, so the number alone does not name the layer.
        for (auto r : rects) touchableAreas.push_back(TouchableArea{r, nullptr, i++});
    }
    void paint(Canvas&, double, double, double, double, Point) override {}
};

// A controller with an 800 by 800 painter in a view of w by h.
struct ControllerWithView : AstrogramController {
    // The view size is assigned directly instead of through setViewportSize, so building the
    // controller runs none of the code that reacts to a resize.
    ControllerWithView(double w, double h) : AstrogramController({}) {
        setPainter(std::make_shared<SizedPainter>(800, 800));
        viewportSize = Size{w, h};
    }
};

TEST(AstrogramController, StartsWithItsInitialValues) {
    AstrogramController c({});
    EXPECT_EQ(c.type(), AstrogramType::radix);
    EXPECT_EQ(c.synastryPaintMode(), SynastryPaintMode::innerOuter);
    EXPECT_TRUE(c.canHighlight());
    EXPECT_EQ(c.scaleFactor, 1);
    EXPECT_EQ(c.imageWidth, 800);
    EXPECT_FALSE(c.painter());
    EXPECT_FALSE(c.viewportSize);
    EXPECT_FALSE(c.painterSettings->highlightedPlanets);
    EXPECT_EQ(c.transformationController->value(), Matrix4::identity());
}

TEST(AstrogramController, ScaleClampsTheFactor) {
    ControllerWithView c(1000, 800);
    // Out-of-range factors are held at the limits and not refused: 0.01 becomes 0.05, and 20
    // becomes 10.
    c.scale(0.01);
    EXPECT_EQ(c.scaleFactor, 0.05);
    c.scale(20);
    EXPECT_EQ(c.scaleFactor, 10);
}

TEST(AstrogramController, CentredScaleShowsTheCanvasMiddleInTheViewMiddle) {
    ControllerWithView c(1000, 800);
    // The canvas middle (400, 400) lies at (800, 800) when doubled. Bringing it to the view middle
    // (500, 400) takes a shift of 500 - 800 = -300 across and 400 - 800 = -400 down.
    c.scale(2, true);
    const Matrix4& m = c.transformationController->value();
    EXPECT_DOUBLE_EQ(m.scaleX(), 2);
    EXPECT_DOUBLE_EQ(m.translateX(), -300);
    EXPECT_DOUBLE_EQ(m.translateY(), -400);
}

TEST(AstrogramController, ScaleWithoutCenteringKeepsThePointUnderTheOffset) {
    ControllerWithView c(1000, 800);
    // Puts canvas point (400, 400) at view point (500, 400) with factor 1, which is a shift of 100
    // to the right and none down.
    c.transformationController->setValue(composeMatrix(400, 400, 1, 500, 400));
    // The canvas point under (600, 500) is (500, 500); it moves to the view centre.
    c.scale(3, false, Point{600, 500});
    const auto v = c.transformationController->value().transform(500, 500);
    EXPECT_DOUBLE_EQ(v[0], 500);
    EXPECT_DOUBLE_EQ(v[1], 400);
}

TEST(AstrogramController, FitScreenCentresTheCanvasBelowTheInset) {
    ControllerWithView c(1000, 856);
    int notified = 0;
    c.addListener([&] { ++notified; });
    // The 56 is the top inset, leaving 856 - 56 = 800 of height. The factor is the smaller of 1000
    // / 800 and 800 / 800, hence 1.
    c.fitScreen({0, 56, 0, 0});
    EXPECT_DOUBLE_EQ(c.scaleFactor, 1);
    const Matrix4& m = c.transformationController->value();
    // The canvas centre is in the middle of the 1000 x 800 area under the inset...
    const auto mid = m.transform(400, 400);
    EXPECT_DOUBLE_EQ(mid[0], 500);
    // Half of the free 800 below the inset: 56 + 400 = 456.
    EXPECT_DOUBLE_EQ(mid[1], 456);
    // ...so the whole canvas shows, from the inset to the bottom edge.
    EXPECT_DOUBLE_EQ(m.transform(0, 0)[1], 56);
    EXPECT_DOUBLE_EQ(m.transform(800, 800)[1], 856);
    EXPECT_EQ(notified, 1);
    // This factor leaves the inset out: the smaller of 1000 / 800 = 1.25 and 856 / 800 = 1.07. It
    // therefore differs from the 1 just applied.
    EXPECT_NEAR(c.getFitScreenScaleFactor(), 1.07, 1e-12);
}

TEST(AstrogramController, ZoomWithoutALaidOutViewFailsAndChangesNothing) {
    AstrogramController c({});
    c.setPainter(std::make_shared<SizedPainter>(800, 800));
    // The missing view is noticed before anything is stored, so the factor and the transformation
    // both stay at their initial values.
    EXPECT_THROW(c.scale(4), AppError);
    EXPECT_EQ(c.scaleFactor, 1);
    EXPECT_EQ(c.transformationController->value(), Matrix4::identity());
    EXPECT_THROW(c.fitScreen({0, 56, 0, 0}), AppError);
    EXPECT_THROW(c.getFitScreenScaleFactor(), AppError);
    // The other half of the precondition: a view size is there but no painter, so there is no
    // canvas to fit.
    AstrogramController noPainter({});
    noPainter.viewportSize = Size{100, 100};
    EXPECT_THROW(noPainter.fitScreen({}), AppError);
}

TEST(AstrogramController, AFittedChartIsFittedAgainWhenItsBoxChangesSize) {
    // Fitted into the whole width, then shown beside a result page.
    ControllerWithView c(1600, 856);
    c.fitScreen({0, 56, 0, 0});
    // The new size is fitted with the inset remembered from fitScreen, since none is passed here.
    // The factor is 1 in both boxes, as the height of 800 decides; only the left margin changes,
    // from (1600 - 800) / 2 = 400 to (900 - 800) / 2 = 50.
    c.setViewportSize(Size{900, 856});
    ControllerWithView expected(900, 856);
    expected.fitScreen({0, 56, 0, 0});
    EXPECT_EQ(c.transformationController->value(), expected.transformationController->value());
    EXPECT_DOUBLE_EQ(c.scaleFactor, expected.scaleFactor);
    EXPECT_EQ(*c.viewportSize, (Size{900, 856}));
}

TEST(AstrogramController, AZoomedOrNeverFittedChartKeepsItsViewWhenItsBoxChangesSize) {
    ControllerWithView zoomed(1600, 856);
    zoomed.fitScreen({0, 56, 0, 0});
    // A zoom of the user's own ends the fitted state, so the later resize must not throw that view
    // away.
    zoomed.scale(2);
    const Matrix4 kept = zoomed.transformationController->value();
    zoomed.setViewportSize(Size{900, 856});
    EXPECT_EQ(zoomed.transformationController->value(), kept);
    EXPECT_EQ(*zoomed.viewportSize, (Size{900, 856}));

    // Without an earlier fitScreen a resize only records the size; the transformation stays the
    // identity.
    ControllerWithView never(1600, 856);
    never.setViewportSize(Size{900, 856});
    EXPECT_EQ(never.transformationController->value(), Matrix4::identity());
}

TEST(AstrogramController, SettingTypeWithoutAResultFailsAndChangesNothing) {
    int built = 0;
    // The factory counts its calls, which shows that a refused change does not even get as far as
    // building a painter.
    AstrogramController c({nullptr, [&](const AstrogramPainterRequest&) {
                               ++built;
                               return std::make_shared<SizedPainter>(1024, 1024);
                           }});
    // Its width of 800 differs from the factory's 1024, so a replaced painter would also show in
    // the image width.
    auto before = std::make_shared<SizedPainter>(800, 800);
    c.setPainter(before);
    EXPECT_THROW(c.setType(AstrogramType::synastry), AppError);
    EXPECT_EQ(c.type(), AstrogramType::radix);
    EXPECT_EQ(c.painter(), before);
    EXPECT_EQ(c.imageWidth, 800);
    EXPECT_EQ(built, 0);
    EXPECT_THROW(c.setSynastryPaintMode(SynastryPaintMode::separated), AppError);
    EXPECT_EQ(c.synastryPaintMode(), SynastryPaintMode::innerOuter);
}

TEST(AstrogramController, ComparisonWithoutSecondChartDrawsBothWheelsFromTheFirst) {
    // Keeps a copy of the latest request, so it can be examined after the factory has returned.
    AstrogramPainterRequest seen;
    AstrogramController c({nullptr, [&](const AstrogramPainterRequest& r) {
                               seen = r;
                               return std::make_shared<SizedPainter>(1024, 1024);
                           }});
    auto first = std::make_shared<CalculationResult>();
    // The result has to be set before the type, because setType throws without one.
    c.setResult(first);
    c.setType(AstrogramType::synastry);
    EXPECT_EQ(c.type(), AstrogramType::synastry);
    EXPECT_EQ(seen.type, AstrogramType::synastry);
    EXPECT_EQ(seen.result, first);
    // The outer wheel falls back to the first chart when no second one is set; the request does
    // not carry null.
    EXPECT_EQ(seen.outerResult, first);
    EXPECT_EQ(seen.settings, c.painterSettings);
    EXPECT_EQ(c.imageWidth, 1024);
    // The solar-ingress chart needs its ingress.
    EXPECT_THROW(c.setType(AstrogramType::solarIngress), AppError);
    // The refused type leaves the last working one in place.
    EXPECT_EQ(c.type(), AstrogramType::synastry);
}

TEST(AstrogramController, CurrentResultFollowsThePaintMode) {
    AstrogramController c({nullptr, [](const AstrogramPainterRequest&) {
                               return std::make_shared<SizedPainter>(800, 800);
                           }});
    auto inner = std::make_shared<CalculationResult>();
    c.setResult(inner);
    EXPECT_EQ(c.currentResult(), inner);
    // In this mode the outer chart is the current one. There is no fallback to the inner chart
    // here, unlike in the painter's request.
    c.setSynastryPaintMode(SynastryPaintMode::outerInner);
    EXPECT_EQ(c.currentResult(), nullptr);  // no second chart, no current horoscope
    auto outer = std::make_shared<CalculationResult>();
    c.setOuterResult(outer);
    EXPECT_EQ(c.currentResult(), outer);
}

TEST(AstrogramController, PainterSetterTakesTheImageSize) {
    AstrogramController c({});
    // Width and height differ so that mixing them up would be noticed.
    c.setPainter(std::make_shared<SizedPainter>(1600, 1000));
    EXPECT_EQ(c.imageWidth, 1600);
    EXPECT_EQ(c.imageHeight, 1000);
}

TEST(AstrogramController, TitleNullGivesTheDefault) {
    AstrogramController c({});
    c.setTitle("X");
    EXPECT_EQ(c.title(), "X");
    // No value means going back to the default title, not showing an empty one.
    c.setTitle(std::nullopt);
    EXPECT_EQ(c.title(), AstrogramController::defaultTitle());
}

TEST(AstrogramController, LayerElementFromPointUsesHalfOpenRectanglesAndTheFirstMatch) {
    AstrogramController c({});
    // With no painter there is nothing to search, and the answer is null, not an error.
    EXPECT_EQ(c.layerElementFromPoint({1, 1}), nullptr);
    auto p = std::make_shared<SizedPainter>(800, 800);
    // The rectangles are given as left, top, right, bottom, and these two overlap between 20 and
    // 40. The layer added next covers both, so it answers only where the first layer has no match.
    p->layers.push_back(std::make_unique<AreaLayer>(std::vector<Rect>{{10, 10, 40, 40}, {20, 20, 60, 60}}));
    p->layers.push_back(std::make_unique<AreaLayer>(std::vector<Rect>{{0, 0, 100, 100}}));
    c.setPainter(p);
    auto idOf = [&](Point pt) {
        const TouchableArea* a = c.layerElementFromPoint(pt);
        // Numbering starts at 0, so -1 can stand for no area found.
        return a ? std::any_cast<int>(a->object) : -1;
    };
    EXPECT_EQ(idOf({10, 10}), 0);   // left/top edge holds
    EXPECT_EQ(idOf({30, 30}), 0);   // overlap: earlier area wins
    EXPECT_EQ(idOf({40, 30}), 1);   // right edge of the first does not
    EXPECT_EQ(idOf({60, 30}), 0);   // right edge of the second: next layer's area
    EXPECT_EQ(idOf({100, 50}), -1);
    // The painter's own hit test follows the same rule: 99.9 is still inside and 100 is not.
    EXPECT_TRUE(p->hitTest({99.9, 99.9}));
    EXPECT_FALSE(p->hitTest({100, 50}));
}

TEST(AstrogramController, OwnsThePlanetSelectionItsLayersAskFor) {
    AstrogramController c({});
    int published = 0;
    auto sub = AstrogramController::onChanged([&](const AstrogramChange&) { ++published; });
    // The hooks are taken once and used throughout. They act on the controller's state at the time
    // of each call, as the changes of setCanHighlight below show.
    const PlanetSelection hooks = c.planetSelection();
    hooks.select(Planet::MARS, {Planet::MARS, Planet::SUN});
    EXPECT_EQ(c.painterSettings->selectedPlanet, Planet::MARS);
    EXPECT_EQ(c.painterSettings->highlightedPlanets, (std::vector<Planet>{Planet::MARS, Planet::SUN}));
    EXPECT_EQ(published, 0) << "published later, never inside the tap";
    test_support::pumpMainLoop();
    EXPECT_EQ(published, 1);
    c.setCanHighlight(false);
    // While highlighting is off, clear reports false and leaves the selected planet alone. After
    // it is switched on again the same hook clears both the planet and the highlight.
    EXPECT_FALSE(hooks.clear());
    EXPECT_EQ(c.painterSettings->selectedPlanet, Planet::MARS);
    c.setCanHighlight(true);
    EXPECT_TRUE(hooks.clear());
    EXPECT_FALSE(c.painterSettings->selectedPlanet);
    EXPECT_FALSE(c.painterSettings->highlightedPlanets);
    // The request of every painter carries them.
    c.setResult(std::make_shared<CalculationResult>());
    EXPECT_TRUE(c.request(AstrogramType::radix).planetSelection.select);
}

}  // namespace
}  // namespace nb
