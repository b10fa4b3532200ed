#pragma once
// Hand-made charts and helpers for the tests of the chart layers.
#include <gtest/gtest.h>
#include <cairo.h>
#include <glib.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>
#include <vector>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "controllers/astrogram_controller.h"
#include "models/app.h"
#include "session/horoscope_manager.h"
#include "base/paths.h"
#include "extensions/canvas_recording.h"
#include "models/calculation_result.h"
#include "models/settings.h"
#include "ui/painters/cairo_canvas.h"
#include "ui/painters/radix_painter.h"
#include "ui/themes/themes.h"

namespace nb::chart_test {

constexpr Point kCentre{400, 400};

inline Point at(double start, double longitude, double radius, Point c = kCentre) {
    return ChartGeometry::pointAt(c, start, longitude, radius);
}

inline void expectNear(Point got, Point want, double eps = 1e-9) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
}

inline PlanetInfoPtr planet(Planet p, double longitude, double speed = 1, int house = 1) {
    return std::make_shared<PlanetInfo>(p, house, longitude, speed, 0, 0);
}

inline AspectInfo aspect(Aspect kind, const AstroObjectPtr& a, const AstroObjectPtr& b, double ratio,
                         AspectDirection dir = AspectDirection::APPROACHING) {
    AspectInfo i;
    i.first = a;
    i.second = b;
    i.aspect = kind;
    i.ratio = ratio;
    i.isExact = ratio >= 1;
    i.pairUpper = i.upper = a;
    i.pairLower = i.lower = b;
    i.direction = dir;
    return i;
}

// A chart with Ascendant `asc`, Midheaven asc + 270 (a quadrant wheel of
// thirty-degree houses, cusp 1 on the Ascendant, cusp 10 on the Midheaven)
// and the given planets; every house matches the mundane correction.
inline CalculationResultPtr chart(double asc = 100, std::vector<PlanetInfoPtr> planets = {}) {
    auto r = std::make_shared<CalculationResult>();
    r->ASC = std::make_shared<AstroObject>("n", asc, 0, 0, 360);
    r->MC = std::make_shared<AstroObject>("o", std::fmod(asc + 270, 360), 0, 0, 360);
    for (int h = 1; h <= 12; ++h)
        r->houses.push_back(HouseCuspInfo{h, std::fmod(asc + 30.0 * (h - 1), 360), 0});
    r->planets = std::move(planets);
    for (int h = 1; h <= 12; ++h) {
        auto s = std::make_shared<MundaneCorrectionHouseSummary>();
        s->matches = true;
        r->mundaneCorrection.houses.emplace_back(h, s);
    }
    r->mundaneCorrection.allHousesMatch = true;
    r->mundaneCorrection.anyAxisMatches = true;
    return r;
}

// A chart computed with the ephemeris (Placidus) for a moment in universal
// time at a place.
inline CalculationResultPtr computedChart(double latitude, double longitude, int year, int month, int day,
                                          double hourUt) {
    static const bool ready = [] {
        Ephemeris::setPath(Paths::assetsDir() / "sweph");
        return true;
    }();
    (void)ready;
    return Calc::radix(latitude, longitude, 'P', Ephemeris::julDay(year, month, day, hourUt));
}

// Budapest, 1990-06-15 12:00 UT: an ordinary chart.
inline CalculationResultPtr ordinaryChart() { return computedChart(47.4984, 19.0404, 1990, 6, 15, 12); }
// Budapest, 1994-01-11 18:00 UT: Mars, Moon, Venus, Neptune, Sun, Uranus and
// Mercury within nine degrees of Capricorn.
inline CalculationResultPtr stelliumChart() { return computedChart(47.4984, 19.0404, 1994, 1, 11, 18); }
// 66 degrees north, 1990-06-15 02:00 UT: the 1st, 2nd and 3rd houses (and
// the 7th to 9th) between 4.6 and 10.8 degrees wide.
inline CalculationResultPtr northernChart() { return computedChart(66, 19.0404, 1990, 6, 15, 2); }

// Text sizes as the screen lays them out (for a RecordingCanvas).
inline Size screenTextSize(const std::string& text, const TextStyle& style) {
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    static cairo_t* cr = cairo_create(surface);
    CairoCanvas canvas(cr);
    const TextLayout l = canvas.layoutText(text, style);
    return {l.width, l.height};
}

// The box of a recorded text's digits: its laid-out width, and 0.7 of its
// size about the middle of its line (canvas coordinates, unturned texts).
inline Rect digitBox(const RecordedOp& t) {
    const Point m = t.textCenter();
    return Rect::fromCenter(m, t.text.width, 0.7 * t.text.style.fontSize);
}

inline bool overlap(const Rect& a, const Rect& b, double tolerance = 0.01) {
    return a.left < b.right - tolerance && b.left < a.right - tolerance && a.top < b.bottom - tolerance &&
           b.top < a.bottom - tolerance;
}

// Runs what the main loop has ready (deliveries of the event bus).
inline void pump() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

// The layer types of a painter from the bottom up, to compare with types<...>().
template <class... L>
std::vector<const std::type_info*> types() {
    return {&typeid(L)...};
}

inline std::vector<const std::type_info*> stack(const AstrogramPainter& p) {
    std::vector<const std::type_info*> v;
    for (const auto& l : p.layers) v.push_back(&typeid(*l));
    return v;
}

inline int countTexts(const RecordingCanvas& c, const std::string& text) {
    return static_cast<int>(c.texts(text).size());
}

// Fresh default settings around every test; the process's one chart
// controller is made once and its selection cleared.
class ChartTest : public testing::Test {
protected:
    void SetUp() override {
        App::settings = Settings{};
        if (!HoroscopeManager::astrogram())
            HoroscopeManager::setAstrogram(std::make_shared<AstrogramController>(
                AstrogramPainters::context([] { return LightTheme::colors(); })));
        controller().setCanHighlight(true);
        *controller().painterSettings = AstrogramPainterSettings{};
    }
    void TearDown() override { App::settings = Settings{}; }
    static std::shared_ptr<AstrogramController> controllerPtr() { return HoroscopeManager::astrogram(); }
    static AstrogramController& controller() { return *controllerPtr(); }

    ThemeColors light = LightTheme::colors();
    ThemeColors dark = DarkTheme::colors();
};

}  // namespace nb::chart_test
