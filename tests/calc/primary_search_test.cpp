#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "calc/ephemeris_fixture.h"
#include "calc/primary_correction.h"
#include "calc/directions.h"
#include "core/app.h"

using namespace nb;

namespace {

constexpr double kLat = 47.4979, kLon = 19.0402;  // Budapest

LifeEventInput event(int priority, int year, int month, int day, std::vector<int> analogies,
                     std::vector<Planet> determines = {}) {
    LifeEventInput e;
    e.priority = priority;
    e.julianDay = Ephemeris::julDay(year, month, day, 10.0);
    e.latitude = kLat;
    e.longitude = kLon;
    e.analogies = std::move(analogies);
    e.determines = std::move(determines);
    return e;
}

class BirthTimeSearch : public test_support::EphemerisTest {
protected:
    GeoPosition place{kLon, kLat};
    double birth = Ephemeris::julDay(1975, 3, 8, 6.25);
    std::vector<LifeEventInput> events{
        event(1, 1994, 6, 2, {7}, {Planet::VENUS}), event(1, 2001, 9, 14, {4, 10}),
        event(2, 1999, 2, 20, {5}), event(3, 2010, 11, 3, {6, 12}, {Planet::SATURN})};
};

}  // namespace

TEST_F(BirthTimeSearch, MomentCost) {
    auto t0 = std::chrono::steady_clock::now();
    int n = 200;
    for (int i = 0; i < n; ++i)
        PrimaryCorrection::getDirections(place, 'P', events, PrimaryCorrectionSearchMode::all, birth + i / 86400.0);
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("per moment: %.3f ms\n", ms / n);
}

TEST_F(BirthTimeSearch, PieceCost) {
    auto time = [](auto f, int n) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) f(i);
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / n;
    };
    RadixOptions o; o.doCalcFixedStars = false; o.doCalcMundaneCorrection = false;
    std::printf("radix: %.1f us\n", time([&](int i) { Calc::radix(place, 'P', birth + i / 86400.0, o); }, 200));
    std::printf("solar return: %.1f us\n", time([&](int i) { Calc::solarRevolution(birth + i / 86400.0, events[0].julianDay, kLat, kLon); }, 200));
    auto chart = Calc::radix(place, 'P', birth, o);
    std::printf("directions: %.1f us\n", time([&](int i) { Directions::primary(kLat, kLon, chart->planets, birth + i / 86400.0, events[0].julianDay); }, 200));
    std::printf("sun calc: %.1f us\n", time([&](int i) { Ephemeris::calcUt(birth + i, 0, 258); }, 2000));
}
