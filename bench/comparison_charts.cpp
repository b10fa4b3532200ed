// Speed of the comparison and derived charts: each variant painted onto an
// image surface of its canvas size (every display option on) as the chart
// view paints it (its frame cache), its first frame with nothing kept, a
// step of a transit ring (the outer chart of a synastry at the next day,
// a new painter, painted after the one before), and the painters'
// construction, which runs at every rebuild of the chart view. Targets:
// the synastries' frames and a transit step under 8 ms.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <functional>
#include <memory>

#include "bench_paint.h"
#include "bench_support.h"
#include "calc/calc.h"
#include "calc/directions.h"
#include "calc/ephemeris.h"
#include "models/royal_transit_result.h"
#include "models/solar_ingress_result.h"
#include "calc/royal_transit.h"
#include "calc/solar_ingress.h"
#include "models/app.h"
#include "base/fonts.h"
#include "base/paths.h"
#include "extensions/number.h"
#include "models/calculation_result.h"
#include "models/geo_location.h"
#include "ui/painters/cairo_canvas.h"
#include "ui/painters/derived_painters.h"
#include "ui/painters/frame_cache.h"
#include "ui/painters/synastry_painter.h"
#include "ui/themes/themes.h"

using namespace nb;

namespace {

constexpr double kNatal = 2448058.0;     // 1990-06-15 12:00 UT, Budapest
constexpr double kPartner = 2447468.77;  // 1988-11-03 06:30 UT, Szeged
constexpr double kTransit = 2460400.5;   // 2024-03-30

// The inputs that the variants' painters draw from. One static copy lives in charts(), so painters
// and factories share its pointers and take its lists by reference.
struct Charts {
    CalculationResultPtr natal, partner, transit;
    RoyalTransitResult royal;
    std::shared_ptr<SolarIngressResult> ingress;
    std::vector<std::shared_ptr<TertiaryDirectionResult>> tertiary;
};

// The initialiser runs once, at the first call, and its order matters: the ephemeris path, fonts
// and display options are set before the first chart is calculated and before a painter exists.
// The benchmarks call this outside their timed loops, so none of this work enters a figure.
const Charts& charts() {
    static const Charts c = [] {
        Ephemeris::setPath(Paths::assetsDir() / "sweph");
        Fonts::registerAll();
        App::settings.showElementColors = true;
        App::settings.showHouses = true;
        App::settings.showFixedStars = true;
        App::settings.showRuledHouses = true;
        Charts r;
        r.natal = Calc::radix(47.4984, 19.0404, 'P', kNatal);
        r.partner = Calc::radix(46.253, 20.1414, 'P', kPartner);
        r.transit = Calc::radix(47.4984, 19.0404, 'P', kTransit);
        // Works from the natal chart's stars and planets, so it has to follow the natal
        // calculation.
        r.royal = getRoyalTransit(r.natal->fixedStars, r.natal->planets, kTransit);
        const GeoLocation budapest("Budapest", "HU", GeoPosition(19.0404, 47.4984), std::string("Europe/Budapest"));
        r.ingress = std::make_shared<SolarIngressResult>(solarIngress(budapest, 80, kNatal, kTransit + 171));
        // Each direction is copied into a shared object of its own, because the tertiary painter
        // is given a list of shared pointers that must outlive this loop.
        for (auto& d : Directions::tertiary(r.natal->planets, kNatal, kTransit + 3360))
            r.tertiary.push_back(std::make_shared<TertiaryDirectionResult>(d));
        return r;
    }();
    return c;
}

using Make = std::function<std::unique_ptr<AstrogramPainter>()>;

// Returns a factory instead of a painter, so that one benchmark can build once and paint many
// times while another times the building itself. The factories hold the charts by reference, which
// stays valid because charts() keeps them in a static, and the theme colours by value, because t
// is a local here.
Make variant(int which) {
    const Charts& c = charts();
    const ThemeColors t = LightTheme::colors();
    switch (which) {
        case 0:
        case 1:
        case 2:
            return [&c, t, which] {
                SynastryPainterOptions o;
                o.mode = which == 0 ? SynastryPaintMode::innerOuter
                         : which == 1 ? SynastryPaintMode::outerInner
                                      : SynastryPaintMode::separated;
                o.innerName = "Anna";
                o.outerName = "Béla";
                // The outer ring's planets follow the mode: variant 1 (outerInner) passes the
                // natal planets, while 0 and 2 pass the partner's. The two charts themselves go in
                // the same order in all three.
                const auto& outer = which == 1 ? c.natal->planets : c.partner->planets;
                return std::make_unique<AstrogramSynastryPainter>(t, c.natal, c.partner, outer, o);
            };
        case 3:
            return [&c, t] {
                return std::make_unique<AstrogramRoyalTransitPainter>(t, c.natal, c.transit, c.royal.fixedStars,
                                                                      c.royal.planets);
            };
        case 4:
            return [&c, t] {
                return std::make_unique<AstrogramSolarIngressPainter>(t, c.ingress->chart, nullptr, c.ingress);
            };
        case 5:
            return [&c, t] { return std::make_unique<AstrogramTertiaryPainter>(t, c.natal, nullptr, c.tertiary); };
        default:
            return [&c, t] {
                // The selection is the decade the natal Sun stands in. The stored number is the
                // decade's index plus one, so index 0 is selected as 1.
                auto sel = std::make_shared<AstrogramPainterSettings>();
                for (const auto& p : c.natal->planets)
                    if (p->planet == Planet::SUN) sel->selectedDecade = index(NumExtension::toDecade(p->longitude)) + 1;
                return std::make_unique<AstrogramDecadesPainter>(t, c.natal, sel);
            };
    }
}

// Indexed by the same number as the switch in variant(), so the order must match it. main() also
// relies on the three synastries coming first.
const char* kNames[] = {"synastry inner/outer", "synastry outer/inner", "synastry separated", "royal transit",
                        "solar ingress", "tertiary directions", "decans with a selection"};

// With keep, one frame cache serves all iterations of a run: the first fills it and later ones can
// reuse its pictures. Without it paintFrame gets null and draws straight onto the canvas, so each
// iteration costs a full first frame.
void paintVariant(benchmark::State& state, bool keep) {
    const int which = static_cast<int>(state.range(0));
    state.SetLabel(kNames[which]);
    auto painter = variant(which)();
    // The surface takes the painter's own size, cut to whole pixels. paintFrame is given no size
    // below and falls back to the same width and height.
    const int w = static_cast<int>(painter->width()), h = static_cast<int>(painter->height());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    FrameCache frames;
    for (auto _ : state) bench::paintFrame(surface, *painter, keep ? &frames : nullptr);
    cairo_surface_destroy(surface);
    state.counters["layers"] = static_cast<double>(painter->layers.size());
}

void BM_PaintVariant(benchmark::State& state) { paintVariant(state, true); }
void BM_PaintVariantFirstFrame(benchmark::State& state) { paintVariant(state, false); }

// A synastry of the natal chart with the transits of consecutive days: each
// step paints a new painter (the view rebuilds it after the time change)
// after the one of the day before.
void BM_TransitRingStep(benchmark::State& state) {
    const Charts& c = charts();
    const ThemeColors t = LightTheme::colors();
    // Sixteen consecutive days are calculated and their painters built before the loop, so the
    // figure holds the painting of a step without the chart calculation or the construction.
    std::vector<std::unique_ptr<AstrogramPainter>> days;
    for (int d = 0; d < 16; ++d) {
        auto transit = Calc::radix(47.4984, 19.0404, 'P', kTransit + d);
        SynastryPainterOptions o;
        o.mode = SynastryPaintMode::innerOuter;
        days.push_back(std::make_unique<AstrogramSynastryPainter>(t, c.natal, transit, transit->planets, o));
    }
    const int w = static_cast<int>(days[0]->width()), h = static_cast<int>(days[0]->height());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    FrameCache frames;
    std::size_t day = 0;
    // All days share one cache, so each frame meets the pictures left by the painter before it.
    // The index wraps: iteration 15 paints day 15 and iteration 16 paints day 0 again, a jump back
    // once in sixteen steps.
    for (auto _ : state) bench::paintFrame(surface, *days[day++ % days.size()], &frames);
    cairo_surface_destroy(surface);
}

// Making the factory prepares the charts ahead of the loop. Each iteration then times the factory
// call, options included, and the painter's destruction at the end of the loop body.
void BM_BuildVariant(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    state.SetLabel(kNames[which]);
    const Make make = variant(which);
    for (auto _ : state) {
        auto painter = make();
        benchmark::DoNotOptimize(painter->layers.data());
    }
}

}  // namespace

// DenseRange includes both ends, giving seven benchmarks named BM_PaintVariant/0 to
// BM_PaintVariant/6. main() looks the results up by these names, so renaming a function breaks its
// line in the summary.
BENCHMARK(BM_PaintVariant)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Repetitions(3)->ComputeStatistics("min", bench::smallest);
BENCHMARK(BM_PaintVariantFirstFrame)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Repetitions(3)->ComputeStatistics("min", bench::smallest);
BENCHMARK(BM_TransitRingStep)->Unit(benchmark::kMillisecond)->Repetitions(3)->ComputeStatistics("min", bench::smallest);
BENCHMARK(BM_BuildVariant)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    const auto& summary = bench::run(argc, argv);
    bench::heading("Comparison chart figures");
    // Just the synastries (0 to 2) have a target for kept frames; the first frames below are
    // checked for all seven variants. A benchmark filtered out on the command line yields -1 from
    // at() and prints as "not run". A missed target does not change the exit code.
    for (int i = 0; i < 3; ++i)
        bench::line(std::string(kNames[i]) + " frame", summary.at("BM_PaintVariant/" + std::to_string(i)), "ms", 8);
    bench::line("transit ring step (synastry, next day)", summary.at("BM_TransitRingStep"), "ms", 8);
    for (int i = 0; i < 7; ++i)
        bench::line(std::string(kNames[i]) + " first frame", summary.at("BM_PaintVariantFirstFrame/" + std::to_string(i)),
                    "ms", 10);
    return 0;
}
