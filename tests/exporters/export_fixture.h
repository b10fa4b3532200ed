#pragma once
// Results of the four exported families, computed for one natal chart (born
// in Budapest on 17 May 1990 at 14:30), and the language switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/ephemeris_fixture.h"
#include "calc/personars.h"
#include "calc/revolutions.h"
#include "calc/royal_transit.h"
#include "calc/transits.h"
#include "models/app.h"
#include "base/texts.h"
#include "models/geo_location.h"
#include "models/radix_horoscope.h"
#include "support/test_home.h"

namespace test_support {

inline void useLanguage(const char* code) {
    nb::App::language = code;
    nb::Texts::init();
}

inline const nb::GeoLocation& budapest() {
    static const nb::GeoLocation place("Budapest", "Magyarország", nb::GeoPosition(19.0408, 47.4979),
                                       "Europe/Budapest");
    return place;
}

// 20 March 2024, 12:00 universal time (13:00 in Budapest).
constexpr double TRANSIT_DAY = 2460390.0;

class ExportFixture : public EphemerisTest {
protected:
    void SetUp() override {
        EphemerisTest::SetUp();
        useLanguage("en");
        natal = nb::RadixHoroscope(nb::DateTime::utc(1990, 5, 17, 14, 30));
        natal.location = budapest();
        natal.result = nb::Calc::radixFromHoroscope(natal);
        folder = freshDirectory("export");
    }
    void TearDown() override { useLanguage("en"); }

    // Natal Mercury (stationary, house 8) to the transit Moon first; natal
    // Uranus (retrograde, house 4) among the later rows.
    nb::TransitsResult transits() const {
        nb::CuspCollection cusps;
        cusps.houses = natal.result->houses;
        cusps.ASC = natal.result->ASC;
        cusps.MC = natal.result->MC;
        return nb::getTransits(cusps, nb::DateTime::utc(2024, 3, 20, 13, 0), natal.houseSystem,
                               natal.result->planets, budapest(), TRANSIT_DAY, &natal);
    }

    // The natal Sun moved among three stars of Virgo (Benetnash, Zavijava and
    // Labrum, 176.6 to 177.0 degrees) and the transit moment at which the Sun
    // squares that point: the first item has three natal stars and none of
    // the transit.
    nb::RoyalTransitResult royalTransit() const {
        auto planets = natal.result->planets;
        planets[0] = std::make_shared<nb::PlanetInfo>(*planets[0]);
        planets[0]->longitude = 176.8;
        const double day = nb::Calc::planetReturn(266.8, 2460310.5);
        return nb::getRoyalTransit(natal.result->fixedStars, planets, day);
    }

    // The solar return of 1850 at Budapest, then three from 1999 on.
    std::vector<nb::RevolutionResult> revolutions() const {
        const double start1850 = 2396909.5;  // 1 June 1850
        auto results = nb::calcRevolutions(nb::Planet::SUN, budapest().position, 1, -1,
                                           natal.result->julianDay, start1850);
        for (const auto& r : nb::calcRevolutions(nb::Planet::SUN, budapest().position, 3, +1,
                                                 natal.result->julianDay, 2451179.5))
            results.push_back(r);
        for (auto& r : results) r.location = std::make_shared<nb::GeoLocation>(budapest());
        return results;
    }

    nb::PersonarMap personars() const {
        const auto& p = natal.location.position;
        return nb::calcPersonars(natal.result->planets, natal.result->ASC->longitude,
                                 natal.result->MC->longitude, natal.result->julianDay, p.latitude,
                                 p.longitude);
    }

    nb::RadixHoroscope natal{nb::DateTime::utc(1990, 5, 17, 14, 30)};
    std::filesystem::path folder;
};

}  // namespace test_support
