// The ten-year ribbon of primary directions: its painter on a recording
// canvas, and the widget with its worker on a virtual display.
#include "ui/widgets/primary_directions_ribbon.h"

#include <gtkmm.h>

#include <cairo.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "chart_fixture.h"
#include "base/paths.h"
#include "models/radix_horoscope.h"
#include "ui/painters/cairo_canvas.h"
#include "ui/platform/startup.h"

namespace nb::chart_test {
namespace {

using Kind = RecordedOp::Kind;

// Checks the ribbon of ten years in two parts: the painter alone on a RecordingCanvas, then the
// widget with its background calculation in a real window. The painter tests fill a RibbonData by
// hand and compare the recorded lines and labels with positions worked out from the row height of
// 80 pixels. The widget tests change the year or the horoscope, then run the main loop until
// isLoading() turns false and look at which data arrived. At the end the ribbon is also saved as
// pictures, both through the widget and straight from the painter.
constexpr double kHeight = 875;  // rows of (875 - 75) / 10 = 80 pixels
// With a width of 200 the two vertical lines stand at 50 and 150, and the year labels and houses
// are centred between them at 100.
constexpr Size kSize{200, kHeight};

// The Julian day at a share of a calendar year (Gregorian).
double inYear(int year, double share) {
    // The length is taken between two New Years, so leap years come out right: a share of 0.5 in
    // 2024 is 183 days after 1 January, half of 366.
    const double j0 = Ephemeris::julDay(year, 1, 1, 0), j1 = Ephemeris::julDay(year + 1, 1, 1, 0);
    return j0 + share * (j1 - j0);
}

RibbonDirection at(double julianDay, Aspect aspect = Aspect::CONJUNCTION, Planet planet = Planet::SUN) {
    RibbonDirection d;
    // Start and end are the same day, so the middle of the direction, where its label belongs, is
    // that day itself.
    d.startJulianDay = d.endJulianDay = julianDay;
    d.aspect = aspect;
    d.planet = planet;
    return d;
}

class RibbonPainter : public ChartTest {
protected:
    // Shared with the painter, which sorts the columns and writes the positions into them; a test
    // can therefore read the layout back from here after painting.
    std::shared_ptr<RibbonData> data = std::make_shared<RibbonData>();
    RecordingCanvas paint(PrimaryDirectionsRibbonPainter& p) {
        RecordingCanvas c;
        p.paint(c, kSize);
        return c;
    }
};

TEST_F(RibbonPainter, RowsRunFromFourYearsBeforeToFiveAfterTheChosenYear) {
    PrimaryDirectionsRibbonPainter p(light, 2024, 1, nullptr);
    const auto c = paint(p);
    for (int k = 0; k < 10; ++k) {
        const auto label = c.texts(std::to_string(2020 + k));
        ASSERT_EQ(label.size(), 1u) << 2020 + k;
        // Row k starts at 20 + 80k, so the chosen year 2024 (k = 4) has its label at 340. The ten
        // rows end at 820, which leaves 55 of the 75 spare pixels at the bottom.
        expectNear(label[0].textCenter(), {100, 20 + 80.0 * k});
        const bool chosen = k == 4;
        EXPECT_EQ(label[0].text.style.fontSize, chosen ? 14 : 12);
        EXPECT_EQ(label[0].text.style.fontWeight, chosen ? 600 : 500);
        EXPECT_EQ(label[0].text.style.color, chosen ? 0xFFFF5252u : 0xFF757575u);
        EXPECT_EQ(label[0].text.style.fontFamily, "Poppins");
    }
    // Dark theme colours.
    PrimaryDirectionsRibbonPainter d(dark, 2024, 1, nullptr);
    const auto dc = paint(d);
    EXPECT_EQ(dc.texts("2024")[0].text.style.color, 0xFFFF5722u);
    EXPECT_EQ(dc.texts("2025")[0].text.style.color, 0xFF9E9E9Eu);
    EXPECT_EQ(dc.ops(Kind::segments)[0].paint.color, 0xFF212121u);
}

TEST_F(RibbonPainter, TheGridHasTwoLinesMonthTicksAndBrokenYearLines) {
    PrimaryDirectionsRibbonPainter p(light, 2024, 1, nullptr);
    const auto c = paint(p);
    const auto seg = c.ops(Kind::segments);
    ASSERT_EQ(seg.size(), 2u);
    const auto& grid = seg[0];
    EXPECT_EQ(grid.paint.strokeWidth, 0);
    EXPECT_FALSE(grid.paint.antiAlias);
    EXPECT_EQ(grid.paint.color, 0xFFBDBDBDu);
    // The two long lines take 4 points, and each of the 120 months has two ticks of 2 points each:
    // 4 + 480 = 484.
    ASSERT_EQ(grid.points.size(), 4u + 10 * 12 * 4);
    expectNear(grid.points[0], {50, 0});
    expectNear(grid.points[1], {50, kHeight});
    expectNear(grid.points[3], {150, kHeight});
    // March of 2021 (row 1): a tick right of the left line, one left of the right line.
    const std::size_t m = 4 + (1 * 12 + 2) * 4;
    // Row 1 and month 2, counted from 0, give index 4 + 14 * 4 = 60. The tick lies two twelfths of
    // a row below the year line at 100, at about 113.3.
    expectNear(grid.points[m], {50, 20 + 80 + 2 * 80.0 / 12});
    expectNear(grid.points[m + 1], {55, 20 + 80 + 2 * 80.0 / 12});
    expectNear(grid.points[m + 3], {145, 20 + 80 + 2 * 80.0 / 12});
    const auto& years = seg[1];
    EXPECT_EQ(years.paint.strokeWidth, 1);
    EXPECT_FALSE(years.paint.antiAlias);
    EXPECT_EQ(years.paint.color, 0xFF757575u);
    // Each of the ten year lines is two pieces, from 50 to 80 and from 120 to 150, leaving room
    // for the label between them. The last 2 points are the closing line at 820, which has no
    // label and so no gap.
    ASSERT_EQ(years.points.size(), 10u * 4 + 2);
    expectNear(years.points[4], {50, 100});
    expectNear(years.points[5], {80, 100});
    expectNear(years.points[6], {120, 100});
    expectNear(years.points[40], {50, kHeight - 55});
    expectNear(years.points[41], {150, kHeight - 55});
    // The headings hang from the top of their lines.
    const auto d = c.texts("D");
    ASSERT_EQ(d.size(), 1u);
    expectNear(d[0].topLeft, {50 - d[0].text.width / 2, 0});
    EXPECT_EQ(d[0].text.style.fontSize, 14);
    expectNear(c.texts("C")[0].topLeft, {150 - c.texts("C")[0].text.width / 2, 0});
}

TEST_F(RibbonPainter, ASolarReturnInJulyLiesHalfARowBelowItsYearLine) {
    const double july = Ephemeris::julDay(2022, 7, 1, 0);
    // Nine returns are only there to fill the ten rows. They have house 1, so the "X" of house 10
    // occurs once.
    data->solarReturns.assign(10, RibbonSolarReturn{1, inYear(2020, 0.1)});
    data->solarReturns[2] = {10, july};
    PrimaryDirectionsRibbonPainter p(light, 2024, 1, data);
    // 1 July is 181 days after New Year in 2022, which has 365 days, and 2022 is row 2. The ratio
    // of about 2.496 puts the return at about y = 219.7.
    EXPECT_NEAR(p.julianDayToRatio(july), 2 + 181.0 / 365, 1e-12);
    const auto c = paint(p);
    const double y = 20 + 80 * (2 + 181.0 / 365);
    const auto house = c.texts("X");
    ASSERT_EQ(house.size(), 1u);
    expectNear(house[0].textCenter(), {100, y}, 1e-9);
    EXPECT_EQ(house[0].text.style.color, light.primary);
    EXPECT_EQ(house[0].text.style.fontSize, 12);
    EXPECT_EQ(house[0].text.style.fontWeight, 500);
    // The dashed lines on either side of the house, dash 5 and gap 2.
    std::vector<RecordedOp> dashes;
    for (const auto& op : c.ops(Kind::segments))
        if (op.paint.color == light.primary) dashes.push_back(op);
    // Two dashed lines for each of the ten returns, left before right, so the third return has
    // numbers 4 and 5.
    ASSERT_EQ(dashes.size(), 20u);
    const auto& left = dashes[4].points;
    expectNear(left[0], {45, y}, 1e-9);
    expectNear(left[1], {50, y}, 1e-9);
    expectNear(left[2], {52, y}, 1e-9);
    // Each dash starts 7 pixels after the one before: the seventh runs from 87 to 92, which is 8
    // pixels short of the middle. The right line mirrors this, from 108 to 155.
    expectNear(left.back(), {92, y}, 1e-9);
    expectNear(dashes[5].points[0], {108, y}, 1e-9);
    expectNear(dashes[5].points.back(), {155, y}, 1e-9);
    EXPECT_FALSE(dashes[4].paint.antiAlias);
}

TEST_F(RibbonPainter, CrowdedLabelsAreSpreadTwentyTwoPixelsApart) {
    // Middles at 0, 5 and 10 pixels: three quarters of the year before the
    // first row and the same plus 1/16 and 1/8 of a year.
    auto& column = data->column(RibbonColumn::directMC);
    // Given out of order on purpose, as the painter has to sort them. The share 0.75 of 2019 is a
    // quarter of a row above the first year line, 20 - 80 / 4 = 0; each further sixteenth of a
    // year adds 5 pixels.
    column = {at(inYear(2019, 0.875), Aspect::SQUARE), at(inYear(2019, 0.75)), at(inYear(2019, 0.8125), Aspect::TRINE)};
    PrimaryDirectionsRibbonPainter p(light, 2024, 1, data);
    const auto c = paint(p);
    ASSERT_EQ(column.size(), 3u);
    // In order along the line, each label moved off its true place.
    const double want[] = {-16.03125, 5.96875, 25.0625};
    for (int i = 0; i < 3; ++i) {
        // position keeps the true place and plotPosition the place of the label after spreading.
        // The first two labels end 22 pixels apart and the last two 19.09375, so each value is
        // checked on its own.
        EXPECT_NEAR(column[i].position, 5.0 * i, 1e-6);
        EXPECT_NEAR(column[i].plotPosition, want[i], 1e-6);
    }
    EXPECT_EQ(column[2].aspect, Aspect::SQUARE);
    // The leader slants from the true place on the line to the label.
    const auto leaders = c.ops(Kind::line);
    ASSERT_EQ(leaders.size(), 3u);
    // The leader starts on the left line at the true place and ends 10 pixels to the right at the
    // label's height, so the date stays readable although the label has moved.
    expectNear(leaders[0].points[0], {50, column[0].position});
    expectNear(leaders[0].points[1], {60, column[0].plotPosition});
    EXPECT_EQ(leaders[0].paint.strokeWidth, 0);
    EXPECT_TRUE(leaders[0].paint.antiAlias);
    EXPECT_EQ(leaders[0].paint.color, ColorExtension::withAlpha(light.bodyTextOr(0), 128));
    const auto label = c.texts(value(Aspect::SQUARE) + value(Planet::SUN));
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].text.style.fontFamily, "Nembra");
    EXPECT_EQ(label[0].text.style.fontSize, 15);
}

TEST_F(RibbonPainter, ConverseDirectionsStandOnTheRightLineAndDirectOnesOnTheLeft) {
    const double mid = inYear(2024, 0.5);
    data->column(RibbonColumn::converseASC) = {at(mid, Aspect::CONJUNCTION, Planet::SUN)};
    data->column(RibbonColumn::converseMC) = {at(mid, Aspect::CONJUNCTION, Planet::MOON)};
    data->column(RibbonColumn::directASC) = {at(mid, Aspect::CONJUNCTION, Planet::MARS)};
    data->column(RibbonColumn::directMC) = {at(mid, Aspect::CONJUNCTION, Planet::VENUS)};
    PrimaryDirectionsRibbonPainter p(light, 2024, 1, data);
    const auto c = paint(p);
    const std::string conj = value(Aspect::CONJUNCTION);
    // A different planet in each column makes every label text unique, so it can be found by its
    // text. side is -1 for the ASC columns, left of their line, and 1 for the MC columns, right of
    // it.
    struct Case {
        Planet planet;
        double line;
        int side;
    } cases[] = {{Planet::SUN, 150, -1}, {Planet::MOON, 150, 1}, {Planet::MARS, 50, -1}, {Planet::VENUS, 50, 1}};
    const double y = 20 + 80 * 4.5;
    for (const auto& k : cases) {
        const auto label = c.texts(conj + value(k.planet));
        ASSERT_EQ(label.size(), 1u);
        // The four anchors are 140, 160, 40 and 60. A single label in a column has nothing to
        // avoid and keeps its true height, 20 + 80 * 4.5 = 380.
        const double anchor = k.line + 10 * k.side;
        // Left of the line: the label ends at the anchor; right of it: it starts there.
        const double edge = k.side < 0 ? label[0].topLeft.x + label[0].text.width : label[0].topLeft.x;
        EXPECT_NEAR(edge, anchor, 1e-9) << value(k.planet);
        EXPECT_NEAR(label[0].textCenter().y, y, 1e-6);
    }
}

TEST_F(RibbonPainter, AYearWithoutDirectionsStillHasItsLineTicksAndReturn) {
    data->solarReturns.clear();
    // The houses run from 1 to 10, one for each year, so each numeral is expected once.
    for (int k = 0; k < 10; ++k) data->solarReturns.push_back({k + 1, inYear(2020 + k, 0.45)});
    PrimaryDirectionsRibbonPainter p(light, 2024, 1, data);
    const auto c = paint(p);
    // Single lines are the leaders of directions; the grid and the returns are recorded as
    // segments.
    EXPECT_TRUE(c.ops(Kind::line).empty());
    EXPECT_EQ(countTexts(c, "IV"), 1);
    EXPECT_EQ(countTexts(c, "2027"), 1);
    // Without any data the time line alone.
    PrimaryDirectionsRibbonPainter bare(light, 2024, 1, nullptr);
    const auto b = paint(bare);
    EXPECT_EQ(b.texts().size(), 12u);  // ten years and the two headings
}

// ------------------------------------------------------------------ widget

constexpr double kBirth = 2448058.0;  // 1990-06-15 12:00 UT, Budapest

// Only the calculated chart follows julianDay; the stated birth time stays the same, so two calls
// can differ in the result alone. Mind the order of the coordinates: GeoPosition takes the
// longitude first, Calc::radix the latitude.
std::shared_ptr<RadixHoroscope> budapest(double julianDay = kBirth) {
    RadixHoroscopeArgs args;
    args.location.position = GeoPosition(19.0404, 47.4984);
    args.houseSystem = 80;
    auto h = std::make_shared<RadixHoroscope>(DateTime::utc(1990, 6, 15, 14, 0), args);
    h->result = Calc::radix(47.4984, 19.0404, 'P', julianDay);
    return h;
}

class Ribbon : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        // Runs once for the whole process, at the first widget test. The ephemeris path has to be
        // set before budapest() below calculates a chart.
        static const bool ready = [] {
            gtk_init_check(nullptr, nullptr);
            Gtk::Main::init_gtkmm_internals();
            Startup::registerFonts();
            Ephemeris::setPath(Paths::assetsDir() / "sweph");
            return true;
        }();
        (void)ready;
        horoscope = budapest();
    }
    void TearDown() override {
        // The window goes first and takes the managed ribbon with it. The ribbon's callbacks point
        // into this fixture, so they must be gone, and pending events handled, before the fixture
        // is taken down.
        window.reset();
        pump();
        ChartTest::TearDown();
    }
    PrimaryDirectionsRibbon& show(int year, bool isDark = false) {
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(220, 900);
        const ThemeColors theme = isDark ? dark : light;
        // The theme is copied into its callback because the local variable ends with show(). The
        // horoscope is read through the fixture at each call, so a test can exchange it and then
        // call refresh().
        ribbon = Gtk::manage(new PrimaryDirectionsRibbon(year, [theme] { return theme; }, [this] { return horoscope; }));
        window->add(*ribbon);
        window->show_all();
        return *ribbon;
    }
    // Runs the loop until the ribbon has its data.
    bool settle(int milliseconds = 20000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        // Pumps at least once, even if nothing is loading. The short sleep leaves the worker time
        // to calculate, and the deadline turns a worker that never finishes into a false result
        // instead of a hang.
        do {
            pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (ribbon->isLoading() && std::chrono::steady_clock::now() < end);
        pump();
        return !ribbon->isLoading();
    }
    static Gtk::Widget* named(Gtk::Widget& root, const std::string& name) {
        // Searches depth first, the root included, and returns null if no widget has the name.
        if (root.get_name() == name) return &root;
        if (auto* c = dynamic_cast<Gtk::Container*>(&root))
            for (auto* child : c->get_children())
                if (auto* w = named(*child, name)) return w;
        return nullptr;
    }

    std::shared_ptr<RadixHoroscope> horoscope;
    std::unique_ptr<Gtk::Window> window;
    // Owned by the window, so it is valid only from show() until the window is reset.
    PrimaryDirectionsRibbon* ribbon = nullptr;
};

TEST_F(Ribbon, ShowsThatItIsLoadingAndDrawsWhenTheResultArrives) {
    auto& r = show(2024);
    // The loop has not run since show(), so the result cannot have been delivered yet and the
    // loading state is certain to be seen.
    EXPECT_TRUE(r.isLoading());
    EXPECT_FALSE(r.data());
    auto* spinner = dynamic_cast<Gtk::Spinner*>(named(r, "primary-directions-ribbon-spinner"));
    ASSERT_TRUE(spinner);
    EXPECT_TRUE(spinner->get_visible());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(r.data());
    EXPECT_EQ(r.data()->year, 2024);
    EXPECT_EQ(r.data()->solarReturns.size(), 10u);
    EXPECT_FALSE(spinner->get_visible());
    auto* canvas = named(r, "primary-directions-ribbon-canvas");
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->get_allocated_width(), 220);
    // The same year and horoscope again: nothing to recalculate.
    r.update(2024);
    EXPECT_FALSE(r.isLoading());
}

TEST_F(Ribbon, AResultForAYearNoLongerShownIsDropped) {
    auto& r = show(2024);
    // Asks for another year while the first calculation is still to be delivered, so a result for
    // 2024 may yet turn up.
    r.update(2031);
    bool sawOld = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // This loop replaces settle() because the data must be looked at after each pump: a result for
    // 2024 that was shown briefly and then replaced would not be seen at the end.
    while (r.isLoading() && std::chrono::steady_clock::now() < end) {
        pump();
        if (r.data() && r.data()->year != 2031) sawOld = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(sawOld);
    ASSERT_TRUE(r.data());
    EXPECT_EQ(r.data()->year, 2031);
}

TEST_F(Ribbon, ANewHoroscopeOrARecalculatedChartIsCalculatedAgain) {
    auto& r = show(2024);
    ASSERT_TRUE(settle());
    // Holding the old data keeps their address in use, so a different pointer later does prove a
    // new result.
    const auto first = r.data();
    // Another horoscope.
    horoscope = budapest(kBirth + 0.5);
    r.refresh();
    EXPECT_TRUE(r.isLoading());
    ASSERT_TRUE(settle());
    EXPECT_NE(r.data(), first);
    const auto second = r.data();
    // The same horoscope with a recalculated chart (its birth time edited).
    horoscope->result = Calc::radix(47.4984, 19.0404, 'P', kBirth + 1);
    // The horoscope object is the same as before and only its result was replaced, so comparing
    // horoscopes alone would miss this change.
    r.refresh();
    EXPECT_TRUE(r.isLoading());
    ASSERT_TRUE(settle());
    EXPECT_NE(r.data(), second);
    // No horoscope: the bare time line, nothing running.
    horoscope.reset();
    r.refresh();
    EXPECT_FALSE(r.isLoading());
    EXPECT_FALSE(r.data());
}

TEST_F(Ribbon, ZoomStaysWithinItsLimitsAboutThePointer) {
    auto& r = show(2024);
    // Both requests go far past the limits, so what is read back is the limit itself.
    r.zoomAbout({100, 400}, 10);
    EXPECT_DOUBLE_EQ(r.zoom(), PrimaryDirectionsRibbon::kMaxZoom);
    r.zoomAbout({100, 400}, 0.01);
    EXPECT_DOUBLE_EQ(r.zoom(), PrimaryDirectionsRibbon::kMinZoom);
}

// The painter is taken by value so that a temporary can be passed in and still be painted with.
void saveRibbon(PrimaryDirectionsRibbonPainter painter, const ThemeColors& theme, const std::string& name) {
    const std::filesystem::path dir = NEMBRASKY_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    const int w = 220, h = 900;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, ColorExtension::red(theme.surface) / 255.0, ColorExtension::green(theme.surface) / 255.0,
                         ColorExtension::blue(theme.surface) / 255.0);
    cairo_paint(cr);
    // The painter draws from x = 0 in its own width, so the inset that the widget leaves at its
    // side is added here.
    cairo_translate(cr, PrimaryDirectionsRibbon::kInset, 0);
    {
        // The inner block ends the canvas before the cairo context it draws on is destroyed.
        CairoCanvas canvas(cr);
        painter.paint(canvas, {PrimaryDirectionsRibbonPainter::kWidth, double(h)});
    }
    cairo_destroy(cr);
    EXPECT_EQ(cairo_surface_write_to_png(s, (dir / name).c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
}

// The widget as drawn now, into an image.
void saveWidget(Gtk::Widget& w, const std::string& name) {
    const int width = w.get_allocated_width(), height = w.get_allocated_height();
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    gtk_widget_draw(GTK_WIDGET(w.gobj()), cr);
    cairo_destroy(cr);
    EXPECT_EQ(cairo_surface_write_to_png(s, (std::filesystem::path(NEMBRASKY_SCREENSHOT_DIR) / name).c_str()),
              CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
}

TEST_F(Ribbon, SavesPicturesOfTheRibbon) {
    auto& r = show(2024);
    // The widget while its data are calculated (once it is laid out), then with them.
    for (int i = 0; i < 400 && r.isLoading() && r.canvas().get_allocated_height() < 900; ++i) {
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fast worker may be done before the layout is. The loading picture is then left out, and
    // the test does not fail for it.
    if (r.isLoading()) saveWidget(*window, "ribbon-loading.png");
    ASSERT_TRUE(settle());
    EXPECT_EQ(r.canvas().get_allocated_height(), 900);
    saveWidget(*window, "ribbon-view.png");
    saveRibbon(PrimaryDirectionsRibbonPainter(light, 2024, 1, r.data()), light, "ribbon-light.png");
    saveRibbon(PrimaryDirectionsRibbonPainter(dark, 2024, 1, r.data()), dark, "ribbon-dark.png");
}

}  // namespace
}  // namespace nb::chart_test
