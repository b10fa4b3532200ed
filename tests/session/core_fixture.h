#pragma once
// What the tests of the horoscope library and the manager share: a library
// database in the test home, the ephemeris and the time zones, and charts to
// open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "calc/ephemeris.h"
#include "session/db.h"
#include "session/horoscope_manager.h"
#include "base/main_loop.h"
#include "base/paths.h"
#include "base/sqlite.h"
#include "models/geo_location.h"
#include "models/radix_horoscope.h"

namespace test_support {

class CoreFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool ready = false;
        if (ready) return;
        ready = true;
        nb::Ephemeris::setPath(nb::Paths::assetsDir() / "sweph");
        // The library tests never read the place database: an empty file
        // stands for it, so start-up does not copy the whole asset.
        std::filesystem::create_directories(nb::Paths::appSupportDir());
        std::ofstream(nb::Paths::appSupportDir() / nb::DB::GEONAMES_DB, std::ios::app).close();
        nb::DB::init();
    }
    void SetUp() override {
        clearLibrary();
        resetManager();
    }
    void TearDown() override {
        pumpMainLoop();
        nb::HoroscopeManager::resetForTests();
    }
    static void resetManager() {
        pumpMainLoop();
        nb::HoroscopeManager::resetForTests();
        nb::HoroscopeManager::init();
        pumpMainLoop();
    }
    static void clearLibrary() {
        auto db = nb::DB::open("horoscopes.db");
        db.exec(
            "DELETE FROM horoscopes; DELETE FROM tags; DELETE FROM life_events; DELETE FROM house_positions; "
            "DELETE FROM planet_positions; DELETE FROM aspects; DELETE FROM aspect_patterns; "
            "DELETE FROM house_lord_positions;");
    }
    static long long count(const std::string& table) {
        auto db = nb::DB::open("horoscopes.db");
        auto st = db.prepare("SELECT COUNT(*) FROM " + table);
        st.step();
        return st.getInt64(0);
    }
};

// A chart born in Budapest at the given reading (default 1990-05-17 14:30).
inline std::shared_ptr<nb::RadixHoroscope> budapestChart(const std::string& name,
                                                         nb::DateTime reading = nb::DateTime::utc(1990, 5, 17, 14, 30)) {
    auto h = std::make_shared<nb::RadixHoroscope>(reading);
    h->name = name;
    h->location = nb::GeoLocation("Budapest", "Magyarország", nb::GeoPosition(19.0408, 47.4979), "Europe/Budapest");
    return h;
}

}  // namespace test_support
