// Speed of the vocabulary operations that run in bulk: the Hungarian
// collation (every sorted library query), angle texts (every table row) and
// glyph look-ups (every stored chart read).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/enums.h"
#include "extensions/number.h"
#include "extensions/string.h"

using namespace nb;

// Each turn pairs name i with name i + 3, both modulo 8: i = 0 meets "Óvári Olga", i = 6 wraps to
// index 1, "Kovacs Eva". The same eight pairs then repeat. DoNotOptimize keeps the compiler from
// dropping a result nobody reads.
static void BM_CompareToLocalized(benchmark::State& state) {
    const std::vector<std::string> names{"Kovács Éva", "Kovacs Eva", "Őri Ödön", "Óvári Olga",
                                         "Szűcs Ügyes", "Szucs Ugyes", "Ábel Béla", "ábel béla"};
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& a = names[i % names.size()];
        const std::string& b = names[(i + 3) % names.size()];
        benchmark::DoNotOptimize(StringExtension::compareToLocalized(a, b));
        ++i;
    }
}
BENCHMARK(BM_CompareToLocalized);

// Apart from case the two names differ in their last letter only, so the difference lies at the
// very end of the text.
static void BM_CollationIgnoringCase(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(StringExtension::compareLocalizedIgnoringCase("Kovács Éva", "KOVÁCS ÉVI"));
}
BENCHMARK(BM_CollationIgnoringCase);

static void BM_AngleString(benchmark::State& state) {
    double x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DoubleExtension::toAngleString(x));
        // After 492 steps x is about 359.70; the 493rd gives 360.43, which wraps to 0.43, so the
        // next round visits new angles.
        x += 0.7311;
        if (x > 360) x -= 360;
    }
}
BENCHMARK(BM_AngleString);

static void BM_ZodiacAngle(benchmark::State& state) {
    double x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumExtension::toZodiacAngle(x));
        x += 0.7311;
        if (x > 360) x -= 360;
    }
}
BENCHMARK(BM_ZodiacAngle);

static void BM_PlanetFromValue(benchmark::State& state) {
    const char* glyphs[] = {"A", "F", "L", "K"};
    std::size_t i = 0;
    // Four valid keys take turns, so no single look-up is repeated back to back.
    for (auto _ : state) benchmark::DoNotOptimize(fromValue<Planet>(glyphs[i++ % 4]));
}
BENCHMARK(BM_PlanetFromValue);
