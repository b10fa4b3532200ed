#pragma once
// Hand-built charts for the row builders of the analysis tables: cusps every
// 30 degrees, bodies where the test puts them, no ephemeris.
#include <memory>

#include "calc/chart_fixture.h"
#include "controllers/controller_fixture.h"
#include "models/calculation_result.h"

namespace test_support {

// A chart result from a hand-built chart, the Ascendant on the first cusp
// and the Midheaven on the tenth.
inline std::shared_ptr<nb::CalculationResult> resultOf(const Chart& c) {
    auto r = std::make_shared<nb::CalculationResult>();
    r->houses = c.houses;
    r->planets = c.planets;
    r->aspects = c.aspects;
    r->ASC = std::make_shared<nb::AstroObject>("n", c.houses[0].longitude, 0.0, 0.0, 0.0);
    r->MC = std::make_shared<nb::AstroObject>("o", c.houses[9].longitude, 0.0, 0.0, 0.0);
    return r;
}

// All twelve bodies, body i at 20 + 30 i degrees in house i + 1.
inline Chart everyBody() {
    Chart c;
    int i = 0;
    for (nb::Planet p : nb::allValues<nb::Planet>()) {
        c.add(p, 20.0 + 30.0 * i, i + 1);
        ++i;
    }
    return c;
}

}  // namespace test_support
