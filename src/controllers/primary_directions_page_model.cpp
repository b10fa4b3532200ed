/*
 * Calculates the primary directions of one year for the current horoscope and turns them into
 * table rows. A new year or a new horoscope runs calculate at once on the calling thread, which
 * replaces results_ and sorts it by date; rowsOf then keeps the order it is given. The year is
 * announced as an event so that listeners can follow it, and it stays the same when the horoscope
 * changes.
 */
#include "controllers/primary_directions_page_model.h"

#include <algorithm>

#include "controllers/date_boxes.h"
#include "controllers/primary_directions_ribbon_data.h"
#include "controllers/result_pages.h"
#include "base/event_names.h"
#include "base/events.h"
#include "extensions/number.h"

namespace nb {

namespace {

// Returns a reference into the given lists, which must outlive its use. The columns must be paired
// here as in longitudeOf, or a cell would show one column's directions beside another's position.
const std::vector<PrimaryDirectionListItem>& listOf(const PrimaryDirectionList& d,
                                                   PrimaryDirectionsPageModel::Column c) {
    using C = PrimaryDirectionsPageModel::Column;
    switch (c) {
        case C::directASC: return d.directASC;
        case C::directMC: return d.directMC;
        case C::converseASC: return d.converseASC;
        case C::converseMC: return d.converseMC;
    }
    return d.directASC;
}

double longitudeOf(const PrimaryDirectionResult& r, PrimaryDirectionsPageModel::Column c) {
    using C = PrimaryDirectionsPageModel::Column;
    switch (c) {
        case C::directASC: return r.directAsc;
        case C::directMC: return r.directMC;
        case C::converseASC: return r.converseAsc;
        case C::converseMC: return r.converseMC;
    }
    return r.directAsc;
}

// A Julian day as a Gregorian date in universal time, whatever the
// horoscope's calendar.
std::string gregorianDay(double julianDay) { return DateTimeExtension::YYMMDD(DoubleExtension::toDateTime(julianDay, 1)); }

}  // namespace

std::string PrimaryDirectionsPageModel::headingGlyphs(Column column) {
    switch (column) {
        case Column::directASC: return "un";
        case Column::directMC: return "uo";
        case Column::converseASC: return "Zn";
        case Column::converseMC: return "Zo";
    }
    return {};
}

char PrimaryDirectionsPageModel::houseSystemLetter(int code) { return RibbonData::directionHouseSystem(code); }

PrimaryDirectionsPageModel::PrimaryDirectionsPageModel() : year_(DateBoxes::now().year) {
    // The place must be read first, because calculate uses place_ beside the birth place.
    readPlace();
    listen();
    publishYear();
    calculate();
}

void PrimaryDirectionsPageModel::publishYear() const { Events::trigger(EventNames::YEAR_CHANGED, EventNames::YearChangedData{year_}); }

void PrimaryDirectionsPageModel::setYear(int year) {
    year_ = year;
    // Calculated before the year is announced, so a listener that reads the page finds the results
    // of the new year.
    calculate();
    publishYear();
}

void PrimaryDirectionsPageModel::setToCurrentYear() { setYear(DateBoxes::now().year); }

void PrimaryDirectionsPageModel::horoscopeChanged() {
    // Read again before calculating, so that the new horoscope is not combined with the place read
    // for the previous one.
    readPlace();
    calculate();
    publishYear();
}

void PrimaryDirectionsPageModel::calculate() {
    const RadixHoroscope& h = *horoscope_;
    results_ = Directions::allPrimaryForYear(year_, h.location.position, place_.position, h.result->planets,
                                             houseSystemLetter(h.houseSystem), h.result->julianDay);
    // The engine files each run under its middle day as the runs are found,
    // so a long run can land behind a shorter one that begins later; the
    // list reads by date.
    std::stable_sort(results_.begin(), results_.end(), [](const auto& a, const auto& b) {
        return a.first.millisecondsSinceEpoch() < b.first.millisecondsSinceEpoch();
    });
    changed();
}

std::vector<PrimaryDirectionsPageModel::Row> PrimaryDirectionsPageModel::rowsOf(const PrimaryDirectionYearMap& results) {
    std::vector<Row> out;
    out.reserve(results.size());
    for (const auto& [day, entry] : results) {
        Row r;
        r.date = DateTimeExtension::YYMMDD(day);
        r.solar.push_back(NumExtension::toHouseString(entry.startSolar.house));
        // A second house is added only when it differs: a solar point going from house 3 to house
        // 4 gives two entries, one staying in house 3 gives a single entry.
        if (entry.endSolar.house != entry.startSolar.house)
            r.solar.push_back(NumExtension::toHouseString(entry.endSolar.house));
        for (Column c : COLUMNS) {
            // The column's numeric value is the index of its cell, so the enum's values must stay
            // within the bounds of cells.
            Cell& cell = r.cells[static_cast<std::size_t>(c)];
            // A column may have several directions in one entry or none; the sign and position
            // below are filled in either way.
            for (const PrimaryDirectionListItem& item : listOf(entry.direction.directions, c))
                cell.directions.push_back({item.aspect, ResultPages::shownGlyph(value(item.planet)),
                                           gregorianDay(item.startJulianDay) + " - " + gregorianDay(item.endJulianDay)});
            const double longitude = longitudeOf(entry.direction, c);
            cell.signGlyph = value(NumExtension::toZodiac(longitude));
            cell.position = NumExtension::toZodiacAngle(longitude).toString();
        }
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace nb
