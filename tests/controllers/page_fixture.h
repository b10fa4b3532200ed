#pragma once
// What the tests of the result pages' models share: the home controller
// over a recording view (so the chart follows the open horoscopes as on
// screen), a Budapest horoscope opened and current, a fixed present moment,
// and waiting for a page's worker.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "calc/ephemeris.h"
#include "controller_fixture.h"
#include "controllers/date_boxes.h"
#include "base/main_loop.h"
#include "models/synastry_horoscope.h"
#include "models/time_zone_info.h"

namespace test_support {

class PageFixture : public HomeFixture {
protected:
    // 2024-03-30 12:00 universal time.
    static nb::DateTime presentInstant() { return nb::DateTime::utc(2024, 3, 30, 12, 0, 0); }

    void SetUp() override {
        HomeFixture::SetUp();
        nb::DateBoxes::setClockForTests([] { return presentInstant(); });
        natal = open("Budapest 1990");
    }
    void TearDown() override {
        nb::DateBoxes::setClockForTests(nullptr);
        HomeFixture::TearDown();
    }

    // Opens (and makes current) a Budapest chart born at the reading.
    std::shared_ptr<nb::RadixHoroscope> open(const std::string& name,
                                             nb::DateTime reading = nb::DateTime::utc(1990, 5, 17, 14, 30)) {
        auto h = budapestChart(name, reading);
        nb::HoroscopeManager::open(h);
        pumpMainLoop();
        return h;
    }
    // Runs the loop until the condition holds (at most 20 s).
    static bool waitUntil(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            pumpMainLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        pumpMainLoop();
        return true;
    }
    template <class Model>
    static bool settled(Model& model) {
        return waitUntil([&] { return !model.isBusy(); });
    }

    nb::AstrogramController& chart() { return *nb::HoroscopeManager::astrogram(); }
    static double julianDayOf(const nb::DateTime& utc) { return nb::DateTimeExtension::toJulianDay(utc); }

    std::shared_ptr<nb::RadixHoroscope> natal;
};

}  // namespace test_support
