// Pictures of every comparison and derived chart, light and dark, from
// computed charts, saved to the screenshot folder for a look.
#include <gtkmm.h>

#include <cairo.h>

#include <filesystem>

#include "calc/calc.h"
#include "calc/directions.h"
#include "calc/ephemeris.h"
#include "models/royal_transit_result.h"
#include "models/solar_ingress_result.h"
#include "calc/royal_transit.h"
#include "calc/solar_ingress.h"
#include "chart_fixture.h"
#include "base/paths.h"
#include "extensions/number.h"
#include "models/geo_location.h"
#include "ui/painters/cairo_canvas.h"
#include "ui/painters/derived_painters.h"
#include "ui/painters/synastry_painter.h"
#include "ui/platform/startup.h"

namespace nb::chart_test {
namespace {

// Computes charts from the ephemeris and renders the comparison and derived painters to PNG files,
// with a few counts and one measured box checked on the way. SetUp() makes the natal and partner
// charts for each test. A test passes a factory to both(), which calls it once per theme and hands
// the painter to save() for drawing and writing. The moments are Julian days in universal time,
// the form in which Calc::radix takes them.
constexpr double kNatal = 2448058.0;    // 1990-06-15 12:00 UT
constexpr double kPartner = 2447468.77;  // 1988-11-03 06:30 UT
constexpr double kTransit = 2460400.5;  // 2024-03-30 00:00 UT
// Dates with several solar-ingress pairs and tertiary directions.
constexpr double kIngressDate = kTransit + 171;
// The ingress and tertiary test expects exactly four items and three directions, so moving either
// date means working out those counts again.
constexpr double kTertiaryDate = kTransit + 3360;

class ChartPictures : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        // The static initialiser runs once per process, before the first chart is computed,
        // because Calc::radix needs the ephemeris path. gtk_init_check reports a missing display
        // instead of ending the program, and the pictures are drawn on image surfaces that need no
        // window.
        static const bool ready = [] {
            gtk_init_check(nullptr, nullptr);
            Startup::registerFonts();
            Ephemeris::setPath(Paths::assetsDir() / "sweph");
            return true;
        }();
        (void)ready;
        natal = Calc::radix(47.4984, 19.0404, 'P', kNatal);
        partner = Calc::radix(46.253, 20.1414, 'P', kPartner);
    }

    // The painter on its theme's surface, with a margin for what reaches past
    // the canvas.
    static void save(AstrogramPainter& painter, const ThemeColors& theme, const std::string& name) {
        const std::filesystem::path dir = NEMBRASKY_SCREENSHOT_DIR;
        std::filesystem::create_directories(dir);
        const int margin = 40;
        // The margin is added on both sides: a canvas 1024 wide gives a picture 1104 pixels wide.
        const int w = static_cast<int>(painter.width()) + 2 * margin;
        const int h = static_cast<int>(painter.height()) + 2 * margin;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(s);
        const Argb bg = theme.surface;
        cairo_set_source_rgb(cr, ColorExtension::red(bg) / 255.0, ColorExtension::green(bg) / 255.0,
                             ColorExtension::blue(bg) / 255.0);
        cairo_paint(cr);
        // Moves the canvas origin 40 pixels in, so drawing at coordinates down to -40 still lands
        // on the picture.
        cairo_translate(cr, margin, margin);
        {
            // The inner block ends the canvas's life before the cairo context it draws on is
            // released.
            CairoCanvas canvas(cr);
            painter.paint(canvas, {painter.width(), painter.height()});
        }
        // The surface holds its own reference and outlives the context; it is released only after
        // the PNG has been written.
        cairo_destroy(cr);
        EXPECT_EQ(cairo_surface_write_to_png(s, (dir / name).c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(s);
    }

    // Make is called with the theme colours and returns an owning pointer to a new painter, so the
    // two themes share no painter.
    template <class Make>
    void both(const std::string& name, Make make) {
        for (const bool isDark : {false, true}) {
            // A local copy declared before the painter, so it outlives it.
            const ThemeColors theme = isDark ? dark : light;
            auto painter = make(theme);
            save(*painter, theme, name + (isDark ? "-dark.png" : "-light.png"));
        }
    }

    CalculationResultPtr natal, partner;
};

TEST_F(ChartPictures, Comparisons) {
    for (auto mode : {SynastryPaintMode::innerOuter, SynastryPaintMode::outerInner}) {
        both(std::string("synastry-") + (mode == SynastryPaintMode::innerOuter ? "inner-outer" : "outer-inner"),
             [&](const ThemeColors& t) {
                 SynastryPainterOptions o;
                 o.mode = mode;
                 // The painter gets natal and partner in the same order in both modes; only the
                 // planets for the outer ring are swapped, to the natal ones in outerInner.
                 const auto& outerPlanets = mode == SynastryPaintMode::outerInner ? natal->planets : partner->planets;
                 return std::make_unique<AstrogramSynastryPainter>(t, natal, partner, outerPlanets, o);
             });
    }
    both("synastry-separated", [&](const ThemeColors& t) {
        SynastryPainterOptions o;
        o.mode = SynastryPaintMode::separated;
        o.innerName = "Anna Kovács";
        o.outerName = "Béla Szabó";
        // The list of outer planets is empty because this mode draws two whole wheels instead of a
        // ring around one.
        return std::make_unique<AstrogramSynastryPainter>(t, natal, partner, std::vector<PlanetInfoPtr>{}, o);
    });
}

TEST_F(ChartPictures, WhatIsDrawnPastTheCanvasIsMeasuredForTheFit) {
    // A chart compared with itself has the outer Ascendant at 9 o'clock: its
    // glyph at radius 510 reaches past the left edge of the 1024 canvas. The
    // chart view fits the measured box, so nothing is cut off.
    AstrogramSynastryPainter self(light, natal, natal, natal->planets);
    const Rect drawn = AstrogramPainters::measure(self);
    // The glyph must cross the left edge, but by less than 30 units, which also keeps it within
    // the 40-pixel margin of save().
    EXPECT_LT(drawn.left, 0);
    EXPECT_GT(drawn.left, -30);
}

TEST_F(ChartPictures, RoyalTransit) {
    const RoyalTransitResult royal = getRoyalTransit(natal->fixedStars, natal->planets, kTransit);
    // The transit chart is cast for the natal place, so only the moment differs.
    auto transit = Calc::radix(47.4984, 19.0404, 'P', kTransit);
    both("royal-transit", [&](const ThemeColors& t) {
        return std::make_unique<AstrogramRoyalTransitPainter>(t, natal, transit, royal.fixedStars, royal.planets);
    });
}

TEST_F(ChartPictures, SolarIngressAndTertiaryDirections) {
    const GeoLocation budapest("Budapest", "HU", GeoPosition(19.0404, 47.4984), std::string("Europe/Budapest"));
    auto ingress = std::make_shared<SolarIngressResult>(solarIngress(budapest, 80, kNatal, kIngressDate));
    // Stops here when there is no ingress chart, since the factory below passes it on as the
    // painter's main chart.
    ASSERT_TRUE(ingress->chart);
    EXPECT_EQ(ingress->items.size(), 4u);
    both("solar-ingress", [&](const ThemeColors& t) {
        return std::make_unique<AstrogramSolarIngressPainter>(t, ingress->chart, nullptr, ingress);
    });
    std::vector<std::shared_ptr<TertiaryDirectionResult>> tertiary;
    // Each direction is copied into a shared object, the form the painter takes.
    for (auto& d : Directions::tertiary(natal->planets, kNatal, kTertiaryDate))
        tertiary.push_back(std::make_shared<TertiaryDirectionResult>(d));
    both("tertiary", [&](const ThemeColors& t) {
        return std::make_unique<AstrogramTertiaryPainter>(t, natal, nullptr, tertiary);
    });
    EXPECT_EQ(tertiary.size(), 3u);
}

TEST_F(ChartPictures, DecansWithASelection) {
    std::optional<int> sunDecan;
    // The selected number is the decan's index plus one. Without a Sun in the chart the optional
    // stays empty and no decan would be selected.
    for (const auto& p : natal->planets)
        if (p->planet == Planet::SUN) sunDecan = index(NumExtension::toDecade(p->longitude)) + 1;
    // A settings object of its own, so the selection does not touch the one held by the shared
    // controller.
    auto sel = std::make_shared<AstrogramPainterSettings>();
    sel->selectedDecade = sunDecan;
    both("decans-selected", [&](const ThemeColors& t) {
        return std::make_unique<AstrogramDecadesPainter>(t, natal, sel);
    });
}

}  // namespace
}  // namespace nb::chart_test
