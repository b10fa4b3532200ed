// The chart view on a virtual display, with a computed chart: taps select
// and clear, double taps toggle fitted and zoomed, hover shows the tooltip,
// zoom and pan keep hit testing exact. Saves pictures of the chart.
#include "ui/widgets/astrogram.h"

#include <gtkmm.h>

#include <filesystem>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "chart_view_fixture.h"
#include "base/events.h"
#include "base/paths.h"
#include "extensions/number.h"
#include "ui/painters/cairo_canvas.h"
#include "ui/painters/layers/body_layers.h"

namespace nb::chart_test {
namespace {

// 1990-06-15 12:00 UT in Budapest, Placidus.
CalculationResultPtr computedChart() {
    // The initialiser of a static local runs once, so the ephemeris path is set before the first
    // chart and not again for later tests.
    static const bool ready = [] {
        Ephemeris::setPath(Paths::assetsDir() / "sweph");
        return true;
    }();
    (void)ready;
    // Julian days turn at noon, so the whole number 2448058.0 is 12:00 UT, and the midnight before
    // it is 2448057.5.
    return Calc::radix(47.4984, 19.0404, 'P', 2448058.0);
}

// Gives a test the computed chart in a live view, 1000 by 856 pixels with the top 56 kept free
// when fitted. Planets are found through the painter's touchable areas, so clicks go where the
// chart was really drawn.
class ChartView : public ChartViewTest {
protected:
    void SetUp() override {
        ChartViewTest::SetUp();
        result = computedChart();
        controller().setResult(result);
        controller().setType(AstrogramType::radix);
        showView(result, 150);
    }

    void scroll(Point p, GdkScrollDirection dir) {
        GdkEvent* ev = gdk_event_new(GDK_SCROLL);
        // The event holds a reference to its window, and gdk_event_free drops it. Without the
        // extra ref the view's own window would lose one.
        ev->scroll.window = GDK_WINDOW(g_object_ref(view->get_window()->gobj()));
        ev->scroll.x = p.x;
        ev->scroll.y = p.y;
        ev->scroll.direction = dir;
        // gdk_event_new leaves the device unset, so the seat's pointer is filled in by hand.
        gdk_event_set_device(ev, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
        gtk_widget_event(GTK_WIDGET(view->gobj()), ev);
        gdk_event_free(ev);
    }
    // Looks the layer up afresh on each call. A selection rebuilds the painter, so a reference
    // kept across settle() could point into the old one.
    const PlanetsLayer& planetsLayer() {
        const auto* l = dynamic_cast<const PlanetsLayer*>(view->painter()->layers.back().get());
        EXPECT_TRUE(l);
        return *l;
    }
    // The view point of a planet's glyph.
    Point glyphOf(Planet p) {
        // The rectangles are in chart coordinates, and canvasToView applies the current zoom and
        // pan. A point taken here is out of date once the view has moved.
        for (const auto& a : planetsLayer().touchableAreas)
            if (std::any_cast<PlanetInfoPtr>(a.object)->planet == p) return view->canvasToView(a.rect.center());
        // Records the failure and lets the test go on with the point (0, 0).
        ADD_FAILURE() << "no glyph";
        return {};
    }
    // Works out the expected highlight from the chart itself: the planet first, then the other end
    // of its aspects in the order the chart lists them. The order matters, as the vectors are
    // compared whole.
    std::vector<Planet> partnersOf(Planet p) {
        std::vector<Planet> v{p};
        PlanetInfoPtr tapped;
        for (const auto& pl : result->planets)
            if (pl->planet == p) tapped = pl;
        for (const auto& a : result->aspects) {
            // Gives the end that is not the tapped planet, or null for an aspect between two
            // others. The dynamic_cast below then turns away null and also the angles, which are
            // no planets.
            AstroObject* other = a.pairUpper == tapped ? a.pairLower.get() : a.pairLower == tapped ? a.pairUpper.get() : nullptr;
            if (auto* op = dynamic_cast<PlanetInfo*>(other)) v.push_back(op->planet);
        }
        return v;
    }

    CalculationResultPtr result;
};

TEST_F(ChartView, TapOnAGlyphHighlightsItsAspectPartnersAndTapOutsideClears) {
    const Point sun = glyphOf(Planet::SUN);
    click(sun);
    // The selection is written at once; the painter is rebuilt after the bus delivers.
    EXPECT_EQ(controller().painterSettings->selectedPlanet, Planet::SUN);
    settle();
    const auto want = partnersOf(Planet::SUN);
    // The Sun must have at least one partner in this chart, or the comparison below would only
    // show it highlighting itself.
    EXPECT_GT(want.size(), 1u);
    EXPECT_EQ(planetsLayer().highlightedPlanets, want);
    EXPECT_EQ(planetsLayer().selectedPlanet, Planet::SUN);

    // A tap on empty chart space (the middle of the wheel) clears.
    click(view->canvasToView({400, 400}));
    settle();
    EXPECT_FALSE(controller().painterSettings->selectedPlanet);
    EXPECT_FALSE(planetsLayer().highlightedPlanets);
}

TEST_F(ChartView, DoubleTapTogglesFittedAndZoomedWithoutActingAsATap) {
    // A selection is planted so that it can be lost: both clicks of the double tap land on empty
    // space and would clear it if taken as taps.
    controller().painterSettings->selectedPlanet = Planet::MOON;
    controller().painterSettings->highlightedPlanets = std::vector<Planet>{Planet::MOON};
    // Two scales are in play: f is asked for without an inset, fitted leaves 56 pixels free at the
    // top. Zoomed means twice the first, not twice the second.
    const double f = controller().getFitScreenScaleFactor();
    const double fitted = controller().fittedScale({0, 56, 0, 0});
    EXPECT_DOUBLE_EQ(controller().scaleFactor, fitted);
    const Point empty = view->canvasToView({400, 380});
    click(empty);
    click(empty);
    settle();
    EXPECT_NEAR(controller().scaleFactor, 2 * f, 1e-12);
    // The tapped point of the chart came to the middle of the view.
    const Point mid = view->canvasToView({400, 380});
    // The middle of a view 1000 wide and 856 high: 1000 / 2 = 500 and 856 / 2 = 428.
    EXPECT_NEAR(mid.x, 500, 1e-6);
    EXPECT_NEAR(mid.y, 428, 1e-6);
    EXPECT_EQ(controller().painterSettings->selectedPlanet, Planet::MOON) << "the double tap was also a tap";
    // The empty chart point is now under the middle, so the second double tap meets empty space
    // again.
    click({500, 428});
    click({500, 428});
    settle();
    EXPECT_DOUBLE_EQ(controller().scaleFactor, fitted);
    EXPECT_EQ(controller().painterSettings->selectedPlanet, Planet::MOON);
}

TEST_F(ChartView, HoverShowsHouseSignAndDegreeOfThePlanet) {
    PlanetInfoPtr sun;
    for (const auto& p : result->planets)
        if (p->planet == Planet::SUN) sun = p;
    // A corner point with no glyph under it, so the tooltip that follows is known to come from the
    // Sun.
    send(GDK_MOTION_NOTIFY, {5, 5});
    EXPECT_FALSE(view->isTooltipShown());
    send(GDK_MOTION_NOTIFY, glyphOf(Planet::SUN));
    ASSERT_TRUE(view->isTooltipShown());
    const std::string& m = view->tooltipMarkup();
    EXPECT_EQ(m, Astrogram::tooltipMarkupFor(*sun));
    EXPECT_NE(m.find(NumExtension::toHouseString(sun->house) + ". house\n"), std::string::npos) << m;
    // The angle is escaped before the search, because its minute and second signs stand as
    // entities in the markup.
    EXPECT_NE(m.find(Glib::Markup::escape_text(NumExtension::toZodiacAngle(sun->longitude).toString()).raw()),
              std::string::npos)
        << m;
    EXPECT_NE(m.find("#43A047"), std::string::npos);
    EXPECT_TRUE(view->isClickCursor());
    send(GDK_MOTION_NOTIFY, view->canvasToView({400, 400}));
    EXPECT_FALSE(view->isTooltipShown());
    EXPECT_FALSE(view->isClickCursor());
}

TEST_F(ChartView, TooltipOfAPlanetWithoutHouseHasTheSignLineOnly) {
    // Leo begins at 4 * 30 = 120, so 135.5 lies 15.5 degrees into it, which is 15 degrees 30
    // minutes.
    PlanetInfo p(Planet::MARS, 0, 135.5, 0.5, 0, 0);  // Leo 15 30
    const std::string m = Astrogram::tooltipMarkupFor(p);
    EXPECT_EQ(m.find("house"), std::string::npos);
    EXPECT_EQ(m, "<span font_family=\"Nembra\">e</span> 15° 30&apos; 00&quot; "
                 "<span font_family=\"Nembra\" foreground=\"#43A047\">i</span>");
}

TEST_F(ChartView, AfterZoomAndPanATapStillSelectsTheGlyphUnderThePointer) {
    const Point before = glyphOf(Planet::VENUS);
    scroll(before, GDK_SCROLL_UP);
    scroll(before, GDK_SCROLL_UP);
    // Two scroll steps of 1.1 each: 1.1 * 1.1 = 1.21 times the fitted scale.
    EXPECT_NEAR(controller().scaleFactor, 1.21 * controller().fittedScale({0, 56, 0, 0}), 1e-9);
    // Zoom keeps the point under the pointer in place.
    EXPECT_NEAR(glyphOf(Planet::VENUS).x, before.x, 1e-6);
    // Drag to pan by (-120, 40).
    send(GDK_BUTTON_PRESS, {600, 300});
    // The drag goes through a point in between. The whole way counts, 480 - 600 = -120 and 340 -
    // 300 = 40, with nothing lost before the drag is recognised.
    send(GDK_MOTION_NOTIFY, {560, 320});
    send(GDK_MOTION_NOTIFY, {480, 340});
    send(GDK_BUTTON_RELEASE, {480, 340});
    const Point after = glyphOf(Planet::VENUS);
    EXPECT_NEAR(after.x, before.x - 120, 1e-6);
    EXPECT_NEAR(after.y, before.y + 40, 1e-6);
    settle();
    EXPECT_FALSE(controller().painterSettings->selectedPlanet) << "a drag is not a tap";
    // Uses the point read after the pan; at the old one, 120 pixels away, the glyph is no longer
    // there.
    click(after);
    settle();
    EXPECT_EQ(controller().painterSettings->selectedPlanet, Planet::VENUS);
    EXPECT_EQ(planetsLayer().highlightedPlanets, partnersOf(Planet::VENUS));
}

TEST_F(ChartView, WithHighlightingOffATapOnAPlanetCountsAsATapOutside) {
    controller().painterSettings->selectedPlanet = Planet::MOON;
    controller().painterSettings->highlightedPlanets = std::vector<Planet>{Planet::MOON};
    controller().setCanHighlight(false);
    int published = 0;
    // The handle is declared after the counter its callback refers to, so it goes out of scope
    // first.
    auto sub = AstrogramController::onChanged([&](const AstrogramChange&) { ++published; });
    const Point sun = glyphOf(Planet::SUN);
    send(GDK_MOTION_NOTIFY, sun);
    EXPECT_FALSE(view->isClickCursor());
    EXPECT_TRUE(view->isTooltipShown());  // hover still works
    click(sun);
    settle();
    // The tap still publishes one change, as a tap outside does, but the Moon stays selected
    // because a tap outside clears nothing while highlighting is off.
    EXPECT_EQ(published, 1);
    EXPECT_EQ(controller().painterSettings->selectedPlanet, Planet::MOON);
    controller().setCanHighlight(true);
}

TEST_F(ChartView, FittedViewHasNoDoubleTapAndIgnoresTapsOnEmptySpace) {
    view->update(result, controllerPtr(), true);
    settle();
    int published = 0;
    auto sub = AstrogramController::onChanged([&](const AstrogramChange&) { ++published; });
    // Fitted below the 56-pixel inset: the middle of the chart (its star
    // labels included) in the middle of the rest, the whole chart inside.
    const Rect b = view->painter()->contentBounds();
    const Point mid = view->canvasToView(b.center());
    EXPECT_NEAR(mid.x, 500, 1e-9);
    // Below the inset 856 - 56 = 800 pixels remain, so the middle lies at 56 + 400.
    EXPECT_NEAR(mid.y, 56 + 400, 1e-9);
    const Point topLeft = view->canvasToView({b.left, b.top});
    const Point bottomRight = view->canvasToView({b.right, b.bottom});
    // The slack of 1e-9 is for rounding only; the bounds may touch the edges of the view.
    EXPECT_GE(topLeft.x, -1e-9);
    EXPECT_GE(topLeft.y, 56 - 1e-9);
    EXPECT_LE(bottomRight.x, 1000 + 1e-9);
    EXPECT_LE(bottomRight.y, 856 + 1e-9);
    const double before = controller().scaleFactor;
    click(mid);
    click(mid);
    settle();
    // Two clicks on empty space count for nothing here, neither as a tap that publishes nor as a
    // double tap that changes the scale. The click on the Sun below shows that taps on a glyph
    // still work.
    EXPECT_EQ(published, 0);
    EXPECT_EQ(controller().scaleFactor, before);
    click(glyphOf(Planet::SUN));
    settle();
    EXPECT_EQ(controller().painterSettings->selectedPlanet, Planet::SUN);
    EXPECT_EQ(published, 1);
}

TEST_F(ChartView, PinchZoomsAboutTheMiddleOfTheTouchesWithinTheViewportLimits) {
    const Point centre = glyphOf(Planet::MARS);
    view->pinchBegin();
    view->pinchTo(1.5, centre);
    // Scales count from pinchBegin, so 1.5 followed by 3.0 ends at 3.0 and not at 4.5.
    view->pinchTo(3.0, centre);  // twice the previous update
    const double fitted = controller().fittedScale({0, 56, 0, 0});
    EXPECT_NEAR(controller().scaleFactor, 3.0 * fitted, 1e-9);
    EXPECT_NEAR(view->viewMatrix().scaleX(), 3.0 * fitted, 1e-9);
    const Point after = glyphOf(Planet::MARS);
    EXPECT_NEAR(after.x, centre.x, 1e-6);
    EXPECT_NEAR(after.y, centre.y, 1e-6);
    view->pinchBegin();
    // A new pinch starts from the scale reached so far, and 100 times that is past the limit. The
    // view's matrix and the controller both have to stop at 10.
    view->pinchTo(100, centre);  // the viewport stops at 10
    EXPECT_NEAR(view->viewMatrix().scaleX(), 10, 1e-9);
    EXPECT_NEAR(controller().scaleFactor, 10, 1e-9);
    // After the pinch a tap still hits the glyph under the finger.
    click(glyphOf(Planet::MARS));
    settle();
    EXPECT_EQ(controller().painterSettings->selectedPlanet, Planet::MARS);
}

TEST_F(ChartView, MissingChartDataDrawsAnEmptyView) {
    // Managed, so the window below owns the widget. With no result there is no painter, and
    // showing the view must still work.
    auto* empty = Gtk::manage(new Astrogram(nullptr, controllerPtr()));
    Gtk::Window w;
    w.set_default_size(300, 300);
    w.add(*empty);
    w.show_all();
    settle();
    EXPECT_FALSE(empty->painter());
    click({10, 10});  // nothing to hit, nothing thrown
}

void savePng(AstrogramPainter& painter, const std::string& name) {
    const std::filesystem::path dir = NEMBRASKY_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    // The chart is 800 square; the 900 image and the shift by 50 leave an equal margin for what is
    // drawn outside the square.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 900, 900);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, 50, 50);
    {
        // The block ends the canvas before cairo_destroy gives up the context it draws on.
        CairoCanvas canvas(cr);
        painter.paint(canvas, {800, 800});
    }
    cairo_destroy(cr);
    EXPECT_EQ(cairo_surface_write_to_png(s, (dir / name).c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
}

TEST_F(ChartView, SavesPicturesOfTheChart) {
    AstrogramRadixPainter light(LightTheme::colors(), result);
    savePng(light, "chart-light.png");
    AstrogramRadixPainter dark(DarkTheme::colors(), result);
    savePng(dark, "chart-dark.png");
    click(glyphOf(Planet::SUN));
    settle();
    // Only this painter is given the controller's settings, which carry the selection made by the
    // click; the two above draw without one.
    AstrogramRadixPainter selected(LightTheme::colors(), result, controller().painterSettings);
    savePng(selected, "chart-light-sun-selected.png");
    // The window itself, fitted below the top inset.
    auto pixbuf = Gdk::Pixbuf::create(view->get_window(), 0, 0, 1000, 856);
    ASSERT_TRUE(pixbuf);
    pixbuf->save(std::string(NEMBRASKY_SCREENSHOT_DIR) + "/chart-view.png", "png");
}

}  // namespace
}  // namespace nb::chart_test
