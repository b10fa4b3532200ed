/*
 * Models two dialogs that open a chart, one for the quarters of a year and one for a transit date.
 * Opening turns the held place into a chart location first and answers with a message when that
 * fails. Quarter moments are stored as Julian days and their local times derived on each call, so
 * a new place needs no recalculation. A transit date is likewise read from the opening instant and
 * the place until one is picked.
 */
#include "controllers/special_charts.h"

#include <cstdio>
#include <memory>
#include <mutex>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "models/app.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "extensions/number.h"
#include "models/radix_horoscope.h"

namespace nb {

namespace SpecialCharts {

Place defaultPlace() {
    const GeoLocation& l = App::settings.defaultLocation;
    Place p;
    p.lng = l.position.longitude;
    p.lat = l.position.latitude;
    // An empty name leaves the field unset, and locationOf() then refuses the place.
    if (!l.city.empty()) p.city = l.city;
    if (!l.country.empty()) p.country = l.country;
    return p;
}

std::optional<GeoLocation> locationOf(const Place& place) {
    if (!place.city || place.city->empty() || !place.country || place.country->empty() || !place.lat || !place.lng) {
        return std::nullopt;
    }
    return GeoLocation(*place.city, *place.country, GeoPosition(*place.lng, *place.lat, 0), place.toTimeZoneName());
}

}  // namespace SpecialCharts

namespace {

// The current year on the wall clock of a place.
int currentYearAt(const Place& place) {
    // The zone conversion may throw; the universal-time year then stands in, which can differ from
    // the local one only around New Year.
    try {
        return DateTimeExtension::toLocalTime(DateTime::nowUtc(), place.toTimeZoneName()).year;
    } catch (const std::exception&) {
        return DateTime::nowUtc().year;
    }
}

}  // namespace

// ---- quarters

QuartalsModel::QuartalsModel() : QuartalsModel(currentYearAt(SpecialCharts::defaultPlace()), SpecialCharts::defaultPlace()) {}

QuartalsModel::QuartalsModel(int year, Place place) : year_(year), place_(std::move(place)) {
    quartals_ = Calc::quarters(year_);
}

std::optional<std::pair<int, int>> QuartalsModel::yearRange() {
    // Asked once for each data folder.
    static std::mutex mutex;
    // The folder the cached range belongs to. Having no range is cached as well, and the mutex
    // guards both statics.
    static std::string folder;
    static std::optional<std::pair<int, int>> range;
    std::lock_guard lock(mutex);
    const std::string now = Ephemeris::path().string();
    // An empty path is never answered from the cache, which also keeps the first call from
    // matching the initially empty folder name.
    if (folder == now && !now.empty()) return range;
    folder = now;
    range.reset();
    const auto span = Ephemeris::planetFileSpan();
    if (!span) return range;
    // A year counts when the files hold all of it.
    int first = Ephemeris::revJul(span->first).year;
    // Files starting on 5 January 1800 do not hold all of 1800, so the first year becomes 1801.
    // Likewise, files ending on 30 December 2399 make 2398 the last year.
    if (Ephemeris::julDay(first, 1, 1, 0) < span->first) ++first;
    int last = Ephemeris::revJul(span->second).year;
    if (Ephemeris::julDay(last + 1, 1, 1, 0) > span->second) --last;
    if (first <= last) range = std::make_pair(first, last);
    return range;
}

std::optional<std::string> QuartalsModel::setYear(int year) {
    const auto range = yearRange();
    if (!range || year < range->first || year > range->second) {
        // With no range at all the message names 0 and 0 as its limits.
        const auto r = range.value_or(std::make_pair(0, 0));
        return Texts::get().msgQuarterYearOutOfRange(std::to_string(r.first), std::to_string(r.second));
    }
    // Calculated before the year is stored, so an exception here leaves the old year with its old
    // quarters.
    quartals_ = Calc::quarters(year);
    year_ = year;
    return std::nullopt;
}

std::vector<QuartalsModel::Entry> QuartalsModel::entries() const {
    const auto& t = Texts::get();
    const std::string titles[] = {t.lblQuarterSpring(), t.lblQuarterSummer(), t.lblQuarterAutumn(), t.lblQuarterWinter()};
    const std::string names[] = {t.nameQuarterSpring(), t.nameQuarterSummer(), t.nameQuarterAutumn(),
                                 t.nameQuarterWinter()};
    const std::string zone = place_.toTimeZoneName();
    std::vector<Entry> out;
    // The titles and names are matched to the moments by position, spring first, so the loop must
    // stop at four as well as at the end of the list.
    for (std::size_t i = 0; i < quartals_.size() && i < 4; ++i) {
        Entry e;
        e.title = titles[i];
        e.chartName = names[i] + " - " + std::to_string(year_);
        e.julianDay = quartals_[i];
        e.local = DoubleExtension::toDateTime(quartals_[i], 1, zone);
        e.moment = DateTimeExtension::YYMMDDHHmmss(e.local);
        out.push_back(std::move(e));
    }
    return out;
}

std::optional<std::string> QuartalsModel::open(int index) const {
    const auto location = SpecialCharts::locationOf(place_);
    if (!location) return Texts::get().msgChartPlaceIncomplete();
    const auto all = entries();
    // An index without an entry opens nothing, yet returns the same empty answer as success; only
    // an incomplete place gives a message.
    if (index < 0 || index >= static_cast<int>(all.size())) return std::nullopt;
    const Entry& e = all[static_cast<std::size_t>(index)];
    auto h = std::make_shared<RadixHoroscope>(e.local.asUtcReading());
    h->name = e.chartName;
    h->location = *location;
    h->isModified = true;
    HoroscopeManager::open(h);
    return std::nullopt;
}

// ---- transit

bool TransitChartModel::canPick(int year, int month, int day) {
    const DateTime d = DateTime::utc(year, month, day);
    if (d.year != year || d.month != month || d.day != day) return false;  // no such day
    // Both ends count: 1 January 2000 and 1 January 2100 can be picked, 2 January 2100 cannot.
    return !d.isBefore(firstDate()) && !d.isAfter(lastDate());
}

TransitChartModel::TransitChartModel() : TransitChartModel(DateTime::nowUtc(), SpecialCharts::defaultPlace()) {}

TransitChartModel::TransitChartModel(DateTime openedAt, Place place)
    : openedAt_(std::move(openedAt)), place_(std::move(place)) {}

DateTime TransitChartModel::date() const {
    // A picked date is returned as stored, so a later change of place does not shift its clock
    // reading.
    if (picked_) return *picked_;
    DateTime d;
    try {
        d = DateTimeExtension::toLocalTime(openedAt_, place_.toTimeZoneName()).asUtcReading();
    } catch (const std::exception&) {
        d = openedAt_.asUtcReading();
    }
    // Cuts the opening instant to whole seconds.
    d.millisecond = d.microsecond = 0;
    return d;
}

std::string TransitChartModel::dateText() const {
    const DateTime d = date();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

// Takes the date as given; canPick() is the separate test for real days within the range.
void TransitChartModel::pick(int year, int month, int day, std::optional<std::pair<int, int>> hourMinute) {
    const auto [h, m] = hourMinute.value_or(std::make_pair(0, 0));
    picked_ = DateTime::utc(year, month, day, h, m);
}

std::optional<std::string> TransitChartModel::open() const {
    const auto location = SpecialCharts::locationOf(place_);
    if (!location) return Texts::get().msgChartPlaceIncomplete();
    HoroscopeManager::newTransit(date(), &*location);
    return std::nullopt;
}

}  // namespace nb
