/*
 * Copies a radix horoscope's birth data into an input of its own, turns it into ten solar returns
 * and four columns of primary directions, and runs that work on a worker. Control goes from
 * RibbonInput::of, which needs a calculated chart, through RibbonCalculation::request to
 * RibbonData::calculate. The finished data then reach the listener through a closure handed back
 * to the worker. The job shares no planet object with the horoscope.
 */
#include "controllers/primary_directions_ribbon_data.h"

#include "calc/calc.h"
#include "calc/directions.h"
#include "calc/ephemeris.h"
#include "base/error.h"
#include "models/calculation_result.h"
#include "models/radix_horoscope.h"
#include "models/time_zone_info.h"

namespace nb {

// ------------------------------------------------------------------ input

RibbonInput RibbonInput::of(const RadixHoroscope& h, int year) {
    if (!h.result) throw AppError("The horoscope has no calculated chart for the directions ribbon");
    RibbonInput in;
    in.birth = h.dateTime;
    in.calendarType = h.calendarType;
    in.position = h.location.position;
    in.houseSystem = h.houseSystem;
    in.natalJulianDay = h.result->julianDay;
    in.planets.reserve(h.result->planets.size());
    // Empty planet slots are skipped, so the vector can be shorter than the chart's and an index
    // here need not match one there.
    for (const auto& p : h.result->planets)
        if (p) in.planets.push_back(std::make_shared<PlanetInfo>(*p));
    in.year = year;
    return in;
}

// ------------------------------------------------------------------ data

bool RibbonData::isLeapYear(int year, int calendarType) {
    // Calendar 0 follows the plain four-year rule, so 1900 is a leap year in it; below, 1900 is
    // not one but 2000 is.
    if (calendarType == 0) return year % 4 == 0;
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

double RibbonData::birthdayJulianDay(const DateTime& birth, int year, int calendarType) {
    DateTime d = birth;
    d.year = year;
    // A birth on 29 February 2000 gives 1 March for 2023 but keeps its day for 2024.
    if (d.month == 2 && d.day == 29 && !isLeapYear(year, calendarType)) {
        d.month = 3;
        d.day = 1;
    }
    return DateTimeExtension::toJulianDay(d, calendarType);
}

char RibbonData::directionHouseSystem(int code) { return Ephemeris::houseSystemLetter(code).value_or('O'); }

RibbonData RibbonData::calculate(const RibbonInput& in) {
    RibbonData data;
    data.year = in.year;
    data.calendarType = in.calendarType;
    const double lat = in.position.latitude, lon = in.position.longitude;
    data.solarReturns.reserve(10);
    // For 2024 this runs from 2020 to 2029, oldest first.
    for (int y = in.year - 4; y <= in.year + 5; ++y) {
        const RevolutionResult r =
            Calc::solarRevolution(in.natalJulianDay, birthdayJulianDay(in.birth, y, in.calendarType), lat, lon);
        data.solarReturns.push_back({r.house, r.julianDay});
    }
    // The span must match the loop above, or returns and directions would cover different years.
    // The birth position fills both place arguments.
    const PrimaryDirectionYearMap map =
        Directions::allPrimaryForYear(in.year - 4, in.position, in.position, in.planets,
                                      directionHouseSystem(in.houseSystem), in.natalJulianDay, in.year + 5);
    auto add = [](std::vector<RibbonDirection>& column, const std::vector<PrimaryDirectionListItem>& items) {
        for (const auto& item : items)
            column.push_back({item.startJulianDay, item.endJulianDay, item.aspect, item.planet, 0, 0});
    };
    for (const auto& [day, entry] : map) {
        const PrimaryDirectionList& d = entry.direction.directions;
        add(data.column(RibbonColumn::converseASC), d.converseASC);
        add(data.column(RibbonColumn::converseMC), d.converseMC);
        add(data.column(RibbonColumn::directASC), d.directASC);
        add(data.column(RibbonColumn::directMC), d.directMC);
    }
    return data;
}

// ------------------------------------------------------------------ worker

RibbonCalculation::RibbonCalculation(Listener onResult, ErrorListener onError)
    : onResult_(std::move(onResult)), worker_(std::move(onError)) {}

void RibbonCalculation::request(RibbonInput input) {
    worker_.request([this, input = std::move(input)]() -> PageWorker::Apply {
        // The calculation runs here, in the job; the closure returned below only hands over the
        // data, so the listener is not called from the calculation itself.
        auto data = std::make_shared<RibbonData>(RibbonData::calculate(input));
        return [this, data] {
            if (onResult_) onResult_(data);
        };
    });
}

}  // namespace nb
