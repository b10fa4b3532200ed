// Speed of the chart: one full natal chart (every layer, fixed stars on)
// painted onto a 900 x 900 image surface as the chart view paints it (its
// frame cache: frames after the first composite what did not change), the
// first frame of a painter without a kept picture, and the painter's
// construction and measure, which run at every rebuild of the chart view.
// Targets: a frame under 5 ms, a first frame under 8 ms.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include "bench_paint.h"
#include "bench_support.h"
#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "models/app.h"
#include "base/fonts.h"
#include "base/paths.h"
#include "models/calculation_result.h"
#include "ui/painters/cairo_canvas.h"
#include "ui/painters/frame_cache.h"
#include "ui/painters/radix_painter.h"
#include "ui/themes/themes.h"

using namespace nb;

namespace {

CalculationResultPtr chart() {
    static CalculationResultPtr r = [] {
        Ephemeris::setPath(Paths::assetsDir() / "sweph");
        Fonts::registerAll();
        App::settings.showElementColors = true;
        App::settings.showHouses = true;
        App::settings.showFixedStars = true;
        App::settings.showRuledHouses = true;
        return Calc::radix(47.4984, 19.0404, 'P', 2448058.0);
    }();
    return r;
}

}  // namespace

static void BM_PaintNatalChart(benchmark::State& state) {
    auto result = chart();
    AstrogramRadixPainter painter(LightTheme::colors(), result);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 900, 900);
    FrameCache frames;
    for (auto _ : state) bench::paintFrame(surface, painter, &frames, {50, 50}, {800, 800});
    cairo_surface_destroy(surface);
    state.counters["layers"] = static_cast<double>(painter.layers.size());
    state.counters["fixedStarsOnChart"] = static_cast<double>(result->fixedStars.size());
}
BENCHMARK(BM_PaintNatalChart)->Unit(benchmark::kMillisecond)->Repetitions(3)->ComputeStatistics("min", bench::smallest);

// A frame with nothing kept: the first of a painter, or after a zoom.
static void BM_PaintNatalChartFirstFrame(benchmark::State& state) {
    auto result = chart();
    AstrogramRadixPainter painter(LightTheme::colors(), result);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 900, 900);
    for (auto _ : state) bench::paintFrame(surface, painter, nullptr, {50, 50}, {800, 800});
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_PaintNatalChartFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->ComputeStatistics("min", bench::smallest);

static void BM_BuildNatalPainter(benchmark::State& state) {
    auto result = chart();
    for (auto _ : state) {
        AstrogramRadixPainter painter(LightTheme::colors(), result);
        benchmark::DoNotOptimize(painter.layers.data());
    }
}
BENCHMARK(BM_BuildNatalPainter)->Unit(benchmark::kMicrosecond);

// The measure of everything the painter draws (for fitting the view), run
// once for every painter the chart controller is given.
static void BM_MeasureNatalPainter(benchmark::State& state) {
    auto result = chart();
    AstrogramRadixPainter painter(LightTheme::colors(), result);
    for (auto _ : state) benchmark::DoNotOptimize(AstrogramPainters::measure(painter));
}
BENCHMARK(BM_MeasureNatalPainter)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    const auto& summary = bench::run(argc, argv);
    bench::heading("Natal chart figures, 900 x 900");
    bench::line("natal frame (chart view, kept pictures)", summary.at("BM_PaintNatalChart"), "ms", 5);
    bench::line("natal first frame (nothing kept)", summary.at("BM_PaintNatalChartFirstFrame"), "ms", 8);
    return 0;
}
