// Fitting and zooming the chart view: the fitted chart shows every text
// whole (fixed-star labels past the canvas included) at small, middle and
// large views, in both fit modes; zooming out never zooms in.
#include <gtkmm.h>

#include "chart_fixture.h"
#include "ui/painters/cairo_canvas.h"
#include "ui/widgets/astrogram.h"
#include "ui_fixture.h"

namespace nb::chart_test {
namespace {

// Shows computed charts in a real Astrogram widget and checks where its texts land and how far it
// zooms. show() hands the chart to the shared controller, builds the view and waits for its size;
// drawn() then repeats the painting on a recording canvas, whose text boxes are mapped back
// through canvasToView. The scale lives on the controller, which outlasts the test, so show() has
// to run before anything reads the view or its scale.
class ChartFit : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        ui_test::initGtk();
    }
    void TearDown() override {
        // Destroying the window destroys the managed view too, so `view` must not be used after
        // this. The loop is drained before the base class puts the default settings back.
        window.reset();
        pump();
        ChartTest::TearDown();
    }

    // A view of `size` x `size` pixels in an off-screen window, laid out.
    void show(const CalculationResultPtr& chart, int size, bool fitted = false) {
        controller().setResult(chart);
        // The controller is shared by the whole process, so the type is set each time rather than
        // taken as an earlier test left it.
        controller().setType(AstrogramType::radix);
        // In the tests that call show() in a loop, this assignment destroys the previous window
        // together with its view.
        window = std::make_unique<Gtk::OffscreenWindow>();
        view = Gtk::manage(new Astrogram(chart, controllerPtr(), fitted));
        view->set_size_request(size, size);
        window->add(*view);
        window->show_all();
        // Allocation happens in the main loop, so it is polled: at most 200 rounds of 2 ms, about
        // 0.4 s of sleep. The assertions below catch a view that never got its size.
        for (int i = 0; i < 200 && view->get_allocated_width() != size; ++i) {
            pump();
            g_usleep(2000);
        }
        ASSERT_EQ(view->get_allocated_width(), size);
        ASSERT_EQ(view->get_allocated_height(), size);
        // Only the unfitted view is fitted through the controller, below a 56-pixel strip at the
        // top: 600 pixels leave 544 for the chart.
        if (!fitted) controller().fitScreen({0, 56, 0, 0});
    }

    // Pixels of the view per canvas unit.
    double viewScale() const { return view->canvasToView({1, 0}).x - view->canvasToView({0, 0}).x; }
    // What the view draws: the painter on a recording canvas at the view's scale.
    RecordingCanvas drawn() const {
        RecordingCanvas rec(screenTextSize);
        // Set before painting, because the painter may lay out a small wheel differently, and
        // CompactChart::applies(rec) judges the recording by it.
        rec.viewScale = viewScale();
        view->painter()->paint(rec, {800, 800});
        return rec;
    }

    // Every text the view draws, its four corners in view coordinates, lies
    // inside the view below the 56-pixel inset.
    void expectEveryTextInside(int size) {
        const RecordingCanvas rec = drawn();
        // A lower bound on the number of texts, so that an empty drawing cannot pass the loop
        // below unnoticed.
        ASSERT_GT(rec.texts().size(), CompactChart::applies(rec) ? 20u : 40u);
        int stars = 0;
        for (const RecordedOp& t : rec.texts()) {
            // Star names are recognised by their style alone: size 14 in the text font.
            if (t.text.style.fontSize == 14 && t.text.style.fontFamily == kTextFont) ++stars;
            const Point tl = t.topLeft;
            const Point br{tl.x + t.text.width, tl.y + t.text.height};
            // All four corners are needed because the recorded transform may turn a text, and then
            // any corner can be the outermost.
            for (Point corner : {tl, Point{br.x, tl.y}, Point{tl.x, br.y}, br}) {
                const Point v = view->canvasToView(t.transform.apply(corner));
                EXPECT_GE(v.x, -1e-6) << t.text.text << " at " << size;
                EXPECT_LE(v.x, size + 1e-6) << t.text.text << " at " << size;
                EXPECT_GE(v.y, 56 - 1e-6) << t.text.text << " at " << size;
                EXPECT_LE(v.y, size + 1e-6) << t.text.text << " at " << size;
            }
        }
        if (CompactChart::applies(rec))
            EXPECT_EQ(stars, 0) << "a wheel drawn small leaves the star names out, at " << size;
        else
            EXPECT_GT(stars, 0) << "the chart writes fixed-star labels, at " << size;
    }

    std::unique_ptr<Gtk::OffscreenWindow> window;
    // Owned by the window as its managed child; valid only until the window is reset or replaced.
    Astrogram* view = nullptr;
};

TEST_F(ChartFit, TheFittedChartShowsEveryTextWholeAtEverySize) {
    for (const auto& chart : {ordinaryChart(), stelliumChart()}) {
        for (int size : {400, 900, 1600}) {
            for (bool fitted : {false, true}) {
                show(chart, size, fitted);
                expectEveryTextInside(size);
            }
        }
    }
}

// A small wheel gives up its star names to gain scale. The test checks the gain, the legibility of
// each text and that no sign or planet was lost on the way.
TEST_F(ChartFit, AWheelDrawnSmallKeepsWhatCanBeReadAndFillsItsView) {
    for (const auto& chart : {ordinaryChart(), stelliumChart()})
        for (int size : {250, 306, 400}) {
            show(chart, size);
            const double scale = viewScale();
            ASSERT_TRUE(CompactChart::applies(scale)) << size;
            // Larger than the whole content, star names included, would be.
            const Rect whole = view->painter()->contentBounds();
            // The quotient is the scale at which the full content would fit by height, and the
            // real one must beat it by 5 percent. With a box 800 units high and size 306 that is
            // 250 / 800 = 0.3125, so more than 0.328 is asked.
            EXPECT_GT(scale, (size - 56.0) / whole.height() * 1.05) << size;
            expectEveryTextInside(size);
            int glyphs = 0;
            for (const RecordedOp& t : drawn().texts()) {
                const double pixels = t.text.style.fontSize * scale;
                EXPECT_GE(pixels, CompactChart::kSmallestPixels - 1e-9) << t.text.text << " at " << size;
                if (t.text.style.fontFamily != kGlyphFont || t.text.style.fontSize < CompactChart::kGlyphSize) continue;
                // The planet and sign glyphs grown to the least legible size, as far as they may.
                ++glyphs;
                // The growth of a glyph is capped, so on a very small wheel the cap times the
                // scale may stay under the least legible size; the smaller of the two is what can
                // be asked.
                EXPECT_GE(pixels + 1e-9, std::min(CompactChart::kLeastGlyphPixels,
                                                  CompactChart::kGlyphSize * CompactChart::kMostGrowth * scale))
                    << t.text.text << " at " << size;
            }
            EXPECT_GE(glyphs, 12 + 10) << "the signs and the planets at " << size;
        }
}

TEST_F(ChartFit, AWheelOfTheUsualSizesIsDrawnAsAsked) {
    for (int size : {600, 900, 1600})
        for (bool fitted : {false, true}) {
            show(ordinaryChart(), size, fitted);
            ASSERT_FALSE(CompactChart::applies(viewScale())) << size;
            // This canvas is given no view scale, so it records the plain layout to compare with
            // the one drawn at the view's scale.
            RecordingCanvas asked(screenTextSize);
            view->painter()->paint(asked, {800, 800});
            const auto& a = asked.ops();
            const RecordingCanvas seen = drawn();
            // Has to stop the test on a mismatch, since the loop indexes both recordings with the
            // same i.
            ASSERT_EQ(seen.ops().size(), a.size()) << size;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (a[i].kind == RecordedOp::Kind::text) {
                    EXPECT_EQ(seen.ops()[i].text.text, a[i].text.text);
                    EXPECT_EQ(seen.ops()[i].text.style, a[i].text.style);
                }
        }
}

TEST_F(ChartFit, StarLabelsPastTheCanvasWidenTheFittedBox) {
    show(ordinaryChart(), 900);
    const Rect b = view->painter()->contentBounds();
    // "Caput Sagittarii" and its neighbours reach below the 800-pixel canvas.
    EXPECT_GT(b.bottom, 800);
    // The bare canvas would fit at 844 / 800 = 1.055; the labels below it make the box taller and
    // the scale smaller.
    EXPECT_LT(controller().scaleFactor, (900.0 - 56) / 800);
    App::settings.showFixedStars = false;
    // Shown again after the setting changed, so that a new view is built and fitted without the
    // stars.
    show(ordinaryChart(), 900);
    EXPECT_EQ(view->painter()->contentBounds(), (Rect{0, 0, 800, 800}));
    EXPECT_DOUBLE_EQ(controller().scaleFactor, (900.0 - 56) / 800);
}

TEST_F(ChartFit, GesturesZoomWithinTheRangeOfTheZoomButtons) {
    for (bool stars : {false, true}) {
        App::settings.showFixedStars = stars;
        show(ordinaryChart(), 600);
        const double fitted = controller().scaleFactor;
        if (!stars) {
            EXPECT_DOUBLE_EQ(fitted, 0.68);  // (600 - 56) / 800
        }
        // Below the fitted chart as far as the buttons go.
        view->zoomAbout({200, 200}, 1 / 1.1);
        // The view's matrix and the controller's factor are compared separately, because a gesture
        // has to move both together.
        EXPECT_NEAR(view->viewMatrix().scaleX(), fitted / 1.1, 1e-12);
        EXPECT_NEAR(controller().scaleFactor, fitted / 1.1, 1e-12);
        view->zoomAbout({200, 200}, 1.1);
        EXPECT_NEAR(view->viewMatrix().scaleX(), fitted, 1e-12);
        // From the fitted 0.68 of the starless chart this asks for 0.0068, far under the range, so
        // the result must be the limit itself.
        view->zoomAbout({200, 200}, 0.01);
        EXPECT_NEAR(view->viewMatrix().scaleX(), AstrogramController::MIN_SCALE, 1e-12);
        EXPECT_NEAR(controller().scaleFactor, AstrogramController::MIN_SCALE, 1e-12);
        view->zoomAbout({200, 200}, 1000);
        EXPECT_NEAR(view->viewMatrix().scaleX(), AstrogramController::MAX_SCALE, 1e-12);
    }
}

TEST_F(ChartFit, ZoomingOutAtTheLeastZoomStaysThere) {
    App::settings.showFixedStars = false;
    show(ordinaryChart(), 1600);  // fits at 1.93
    // Starts just above the floor: half of 0.06 would be 0.03, which is held at 0.05. The second
    // halving then starts from the floor and must change nothing.
    controller().scale(0.06, true);
    view->zoomAbout({800, 800}, 0.5);
    EXPECT_NEAR(view->viewMatrix().scaleX(), 0.05, 1e-12);
    view->zoomAbout({800, 800}, 0.5);
    EXPECT_NEAR(view->viewMatrix().scaleX(), 0.05, 1e-12);
    EXPECT_NEAR(controller().scaleFactor, 0.05, 1e-12);
}

}  // namespace
}  // namespace nb::chart_test
