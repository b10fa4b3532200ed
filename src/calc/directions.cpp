/*
 * Turns the birth sidereal angle forward and back by an arc proportional to the time lived, and
 * records which aspects the resulting Ascendants and Midheavens form with the natal planets. The
 * single-moment calculation is the building block, and the yearly search calls it once per
 * midnight. That search then sorts the days that have directions, joins consecutive days holding
 * the same direction into runs, and files each run under its middle day with solar returns
 * attached. The joining uses up the daily lists as it goes, so it depends on the days being in
 * date order first.
 */
#include "calc/directions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "calc/parallel.h"
#include "calc/revolutions.h"
#include "models/app.h"
#include "extensions/number.h"

namespace nb {

namespace {

// Position within its sign, [0, 30).
double inSign(double longitude) {
    // fmod keeps the sign of its first argument, so a negative longitude needs the shift: -10
    // gives -10 and becomes 20.
    double r = std::fmod(longitude, 30.0);
    return r < 0 ? r + 30.0 : r;
}

}  // namespace

// The sidereal time is taken at birth but the obliquity at the target moment; mixing the two up
// would shift all four angles.
PrimaryDirectionResult Directions::primary(double latitude, double longitude,
                                           const std::vector<PlanetInfoPtr>& planets,
                                           double natalJulianDay, double targetJulianDay,
                                           char houseSystem) {
    return primaryAt(latitude, longitude, planets, natalJulianDay, targetJulianDay, houseSystem,
                     Ephemeris::sidTime(natalJulianDay), trueObliquity(targetJulianDay));
}

double Directions::trueObliquity(double julianDay) {
    return Ephemeris::calcUt(julianDay, Ephemeris::ECL_NUT, Ephemeris::FLG_SWIEPH)[0];
}

PrimaryDirectionResult Directions::primaryAt(double latitude, double longitude,
                                             const std::vector<PlanetInfoPtr>& planets,
                                             double natalJulianDay, double targetJulianDay,
                                             char houseSystem, double sidereal, double eps) {
    const double orb = App::settings.orbises.primaryDirection;
    // The arc is in degrees and turns negative for a target before birth. Thirty tropical years
    // give 30 * 0.985647, about 29.57 degrees.
    const double arc = (targetJulianDay - natalJulianDay) / TROPICAL_YEAR_DAYS * NAIBOD_KEY;
    // Passed on unreduced: the house calculation brings it into range.
    const double armc = sidereal * 15.0 + longitude;

    PrimaryDirectionResult r;
    r.julianDay = targetJulianDay;
    r.days = targetJulianDay - natalJulianDay;
    // Direct and converse differ only in the sign of the arc. In the returned points, index 0 is
    // the Ascendant and index 1 the Midheaven.
    const auto direct = Ephemeris::housesArmc(armc + arc, latitude, eps, houseSystem);
    const auto converse = Ephemeris::housesArmc(armc - arc, latitude, eps, houseSystem);
    r.directAsc = direct[0];
    r.directMC = direct[1];
    r.converseAsc = converse[0];
    r.converseMC = converse[1];

    struct Angle {
        double longitude;
        std::vector<PrimaryDirectionListItem>* list;
    };
    // Each pointer leads into r, so a push through it fills the result being returned. The
    // position in this array is also the index into angleInSign below.
    const Angle angles[] = {{r.directMC, &r.directions.directMC},
                            {r.directAsc, &r.directions.directASC},
                            {r.converseMC, &r.directions.converseMC},
                            {r.converseAsc, &r.directions.converseASC}};
    // Each place within its sign, once. Two places are compared by their
    // distance within the signs taken around the sign: 29.9 of one sign and
    // 0.1 of the next are 0.2 apart.
    std::vector<double> planetInSign(planets.size());
    for (std::size_t p = 0; p < planets.size(); ++p)
        if (planets[p]) planetInSign[p] = inSign(planets[p]->longitude);
    // The first pass finds the aspects of whole multiples of 30 degrees, the
    // second (15 degrees on) the semisquare and the sesquisquare.
    for (double offset : {0.0, 15.0}) {
        double angleInSign[4];
        // The offset serves only the comparison, while the aspect itself is judged on the
        // unshifted longitude. An angle at 100 and a planet at 145 lie at 10 and 25 in their
        // signs, 15 apart; shifted by 15 the angle also lies at 25 and the pair passes.
        for (int a = 0; a < 4; ++a) angleInSign[a] = inSign(offset + angles[a].longitude);
        for (std::size_t p = 0; p < planets.size(); ++p) {
            const auto& planet = planets[p];
            if (!planet || isLunarNode(planet->planet)) continue;
            for (int a = 0; a < 4; ++a) {
                const Angle& angle = angles[a];
                const double d = std::fabs(angleInSign[a] - planetInSign[p]);
                // A cheap filter ahead of Calc::aspect, which still decides whether there is an
                // aspect and which one. With an orb under 7.5 degrees a pair can pass in only one
                // of the two passes, so it is not listed twice.
                if (std::min(d, 30.0 - d) > orb) continue;
                auto body = std::make_shared<AstroObject>("o", angle.longitude, 0.0, 0.0, 0.0);
                auto found = Calc::aspect(body, planet);
                if (!found) continue;
                // Start and end are both the evaluated day here; the yearly search replaces them
                // with the bounds of the run.
                angle.list->push_back({planet->planet, found->aspect, targetJulianDay, targetJulianDay});
            }
        }
    }
    return r;
}

namespace {

using ItemList = std::vector<PrimaryDirectionListItem>;

// The numbers 0 to 3 fix the order in which the yearly search visits the lists, and so the order
// of entries whose runs begin on the same day.
ItemList& listOf(PrimaryDirectionList& d, int which) {
    switch (which) {
        case 0: return d.directASC;
        case 1: return d.converseASC;
        case 2: return d.directMC;
        default: return d.converseMC;
    }
}

// Items of different days carry different dates, so this match, like the joining of runs, relies
// on item equality leaving the start and end days out.
bool holds(const ItemList& list, const PrimaryDirectionListItem& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Whether any item of `reference` is still present in the matching list.
bool sharesAny(PrimaryDirectionList& day, PrimaryDirectionList& reference) {
    for (int w = 0; w < 4; ++w)
        for (const auto& item : listOf(reference, w))
            if (holds(listOf(day, w), item)) return true;
    return false;
}

}  // namespace

PrimaryDirectionYearMap Directions::allPrimaryForYear(int year, const GeoPosition& birthPosition,
                                                      const GeoPosition& residencePosition,
                                                      const std::vector<PlanetInfoPtr>& planets,
                                                      char houseSystem, double natalJulianDay,
                                                      std::optional<int> endYear, unsigned threads) {
    const int lastYear = endYear.value_or(year);
    const double first = Ephemeris::julDay(year, 1, 1, 0);
    // The scan includes 1 January after the last year, so that a run crossing the year's end is
    // noticed there and can be followed.
    const double last = Ephemeris::julDay(lastYear + 1, 1, 1, 0);
    // The birth moment's sidereal time is the same for every day.
    const double sidereal = Ephemeris::sidTime(natalJulianDay);
    auto at = [&](double t) {
        return primaryAt(birthPosition.latitude, birthPosition.longitude, planets, natalJulianDay, t, houseSystem,
                         sidereal, trueObliquity(t));
    };

    std::vector<PrimaryDirectionResult> collected;
    // A direction holding at an end of the scan is followed beyond it.
    auto follow = [&](PrimaryDirectionResult edge, double step) {
        if (edge.isEmpty()) return;
        for (double t = edge.julianDay + step;; t += step) {
            PrimaryDirectionResult r = at(t);
            if (!sharesAny(r.directions, edge.directions)) break;
            collected.push_back(std::move(r));
        }
    };
    // The days of the scan, each on its own (a scan of years on several
    // threads), then taken in order.
    std::vector<double> days;
    for (double t = first; t <= last; t += 1) days.push_back(t);
    std::vector<PrimaryDirectionResult> scanned(days.size());
    // hardware_concurrency may return 0, hence the lower bound of 1. A single year gives 366 or
    // 367 days and stays on one thread; two years exceed 400 and are spread.
    const unsigned spreadOver =
        threads ? threads : (days.size() > 400 ? std::min(8u, std::max(1u, std::thread::hardware_concurrency())) : 1u);
    // Each index writes only its own slot of a vector sized beforehand, so the results need no
    // lock and keep their date order whatever the number of threads.
    Parallel::spread(days.size(), spreadOver, 64, {}, {}, [&](std::size_t i) { scanned[i] = at(days[i]); });
    for (std::size_t i = 0; i < days.size(); ++i) {
        PrimaryDirectionResult& r = scanned[i];
        // Both edges must be followed before r is moved into collected below, since the move may
        // empty its lists.
        if (days[i] == first) follow(r, -1);
        if (days[i] == last) follow(r, +1);
        if (r.isNotEmpty()) collected.push_back(std::move(r));
    }
    // Days followed backwards were added latest first, and those past the end before the last
    // scanned day. Joining runs looks only at the next element, so it needs ascending dates.
    std::stable_sort(collected.begin(), collected.end(),
                     [](const auto& a, const auto& b) { return a.julianDay < b.julianDay; });

    // A solar return depends on its target only through the solar year
    // that holds it: each year's is searched once.
    const DateTime birth = DoubleExtension::toDateTime(natalJulianDay);
    std::map<int, RevolutionResult> solarReturns;
    auto solarReturnAt = [&](double julianDay) {
        const int solarYear = whichSolarYear(birth, DoubleExtension::toDateTime(julianDay));
        auto found = solarReturns.find(solarYear);
        if (found == solarReturns.end())
            found = solarReturns
                        .emplace(solarYear, Calc::solarRevolution(natalJulianDay, julianDay, residencePosition.latitude,
                                                                  residencePosition.longitude))
                        .first;
        return found->second;
    };

    PrimaryDirectionYearMap map;
    // The pointer is good only until the next entry is added to the vector, so it is looked up
    // afresh for every run.
    auto entryFor = [&](const DateTime& key) -> PrimaryDirectionYearEntry* {
        for (auto& [k, e] : map)
            if (k == key) return &e;
        return nullptr;
    };
    for (std::size_t i = 0; i < collected.size(); ++i) {
        for (int w = 0; w < 4; ++w) {
            const ItemList items = listOf(collected[i].directions, w);
            for (const auto& item : items) {
                std::size_t k = i;
                // The run goes on day after day while the next day holds
                // the same direction.
                while (k + 1 < collected.size() && collected[k + 1].julianDay == collected[k].julianDay + 1) {
                    ItemList& next = listOf(collected[k + 1].directions, w);
                    auto found = std::find(next.begin(), next.end(), item);
                    if (found == next.end()) break;
                    // Taking the item out of the later day keeps the outer loop from starting a
                    // second, shorter run there.
                    next.erase(found);
                    ++k;
                }
                // Days within a run are adjacent, so the middle index is the middle day. Indices 4
                // to 6 give 5; an even run, 4 to 7, gives 6, the later of its two central days.
                const PrimaryDirectionResult& middle = collected[(i + k + 1) / 2];
                const auto date = Ephemeris::revJul(middle.julianDay);
                // To the whole second, so that a hair below midnight is midnight.
                DateTime key = DateTime::utc(date.year, date.month, date.day, 0, 0,
                                             static_cast<int>(std::llround(date.hour * 3600)));
                // This drops runs centred outside the requested years, including those met only
                // while following an edge. Their items are already consumed and do not come back
                // as shorter runs.
                if (key.year < year || key.year > lastYear) continue;
                PrimaryDirectionYearEntry* entry = entryFor(key);
                if (!entry) {
                    PrimaryDirectionYearEntry e;
                    // The returns come from the run that creates the entry; a later run with the
                    // same middle day only adds its item.
                    e.solar = solarReturnAt(middle.julianDay);
                    e.startSolar = solarReturnAt(collected[i].julianDay);
                    e.endSolar = solarReturnAt(collected[k].julianDay);
                    // Fields are copied one by one so that the middle day's own lists stay behind
                    // and the entry holds only complete runs.
                    e.direction.julianDay = middle.julianDay;
                    e.direction.days = middle.days;
                    e.direction.directMC = middle.directMC;
                    e.direction.directAsc = middle.directAsc;
                    e.direction.converseMC = middle.converseMC;
                    e.direction.converseAsc = middle.converseAsc;
                    map.emplace_back(key, std::move(e));
                    entry = &map.back().second;
                }
                PrimaryDirectionListItem run = item;
                run.startJulianDay = collected[i].julianDay;
                run.endJulianDay = collected[k].julianDay;
                listOf(entry->direction.directions, w).push_back(run);
            }
        }
    }
    // Entries stand in the order of their first run's start, so a long run that began earlier can
    // precede one with an earlier middle day.
    return map;
}

}  // namespace nb
