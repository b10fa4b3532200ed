/*
 * Keeps dated entries in memory and computes the chart of one chosen moment. Choosing a moment
 * stores it, lists the events of its day, recalculates and then notifies, in that order, because
 * the calculation reads the stored moment. Adding an entry takes this same path, whereas removing
 * one only lists the day again and a changed horoscope only recalculates. The result is also
 * handed to the shared astrogram as its outer ring.
 */
#include "controllers/notebook_page_model.h"

#include <algorithm>
#include <cstdio>

#include "calc/calc.h"
#include "controllers/astrogram_controller.h"
#include "controllers/date_boxes.h"
#include "controllers/result_pages.h"
#include "base/event_names.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "models/time_zone_info.h"

namespace nb {

namespace {
// Dropping the time of day lets eventsOn() find a day's events by plain equality; add() stores the
// day through the same function.
DateTime midnight(const DateTime& d) { return DateTime::utc(d.year, d.month, d.day); }
}  // namespace

// ---- the store

int NotebookStore::add(const DateTime& day, const DateTime& start, const DateTime& end, const std::string& title) {
    // The event takes the current number and next_ moves on afterwards, so ids start at 1 and the
    // id of a removed event is not given out again.
    events_.push_back(Event{next_, midnight(day), start, end, title});
    return next_++;
}

int NotebookStore::add(const NotebookEntry& entry) { return add(entry.date, entry.date, entry.date, entry.details); }

bool NotebookStore::remove(int id) {
    return std::erase_if(events_, [id](const Event& e) { return e.id == id; }) > 0;
}

std::vector<NotebookStore::Event> NotebookStore::eventsOn(const DateTime& day) const {
    const DateTime d = midnight(day);
    std::vector<Event> out;
    for (const Event& e : events_) {
        if (e.day == d) out.push_back(e);
    }
    // The stable sort keeps events with the same start in the order they were added.
    std::stable_sort(out.begin(), out.end(), [](const Event& a, const Event& b) { return a.start.isBefore(b.start); });
    return out;
}

// ---- the page

NotebookPageModel::NotebookPageModel() {
    listen();
    showDayDetails(now());
}

DateTime NotebookPageModel::now() const {
    const DateTime instant = DateBoxes::nowInstant();
    DateTime reading;
    try {
        // If the conversion to the birth place's zone throws, the reading falls back to universal
        // time, so the page still opens with a usable moment.
        reading = DateTimeExtension::toLocalTime(instant, horoscope_->location.timezone).asUtcReading();
    } catch (const std::exception&) {
        reading = instant.asUtcReading();
    }
    reading.millisecond = reading.microsecond = 0;
    return reading;
}

void NotebookPageModel::showDayDetails(const DateTime& moment) {
    day_ = moment;
    dayEntries_ = store_.eventsOn(moment);
    calculate();
    changed();
}

DateTime NotebookPageModel::proposedEntryDate() const {
    const DateTime n = now();
    // With 2024-06-11 chosen and the clock at 14:05:09, this proposes 2024-06-11 14:05:09,
    // whatever time of day the chosen moment has.
    return DateTime::utc(day_.year, day_.month, day_.day, n.hour, n.minute, n.second);
}

void NotebookPageModel::addEntry(const NotebookEntry& entry) {
    store_.add(entry);
    showDayDetails(entry.date);
}

void NotebookPageModel::removeEntry(int id) {
    // An unknown id changes nothing and notifies nobody. After a real removal the chosen moment is
    // the same, so the chart needs no recalculation.
    if (!store_.remove(id)) return;
    dayEntries_ = store_.eventsOn(day_);
    changed();
}

void NotebookPageModel::horoscopeChanged() {
    calculate();
    changed();
}

// The chart of the chosen reading, taken as the wall clock of the birth
// place under the horoscope's rule (not as universal time).
void NotebookPageModel::calculate() {
    const RadixHoroscope& h = *horoscope_;
    // The zone rule converts the local reading first; the Julian day must come from the resulting
    // universal time, not from day_ itself.
    const TimeZoneInfo zone = DateTimeExtension::toGMT(day_, h.timeZoneType, h.location, 1);
    const double julianDay = DateTimeExtension::toJulianDay(zone.utc, 1);
    result_ = Calc::radix(h.location.position, h.houseSystem, julianDay);
    result_->location = std::make_shared<GeoLocation>(h.location);
    result_->gmt = std::make_shared<TimeZoneInfo>(zone);
    // Without a current astrogram the result is still kept in result_, and the change is published
    // either way.
    if (const auto& chart = HoroscopeManager::astrogram()) {
        chart->setOuterPlanets(result_->planets);
        chart->setOuterResult(result_);
    }
    AstrogramController::publishChange();
}

void NotebookPageModel::showChart() const {
    ResultPages::setUpChart({.type = AstrogramType::synastry,
                             .title = Texts::get().titleNotebookChart(),
                             .paintMode = SynastryPaintMode::outerInner});
}

std::string NotebookPageModel::heading() const { return DateTimeExtension::YYMMDD(day_); }

std::string NotebookPageModel::timeText(const DateTime& d) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", d.hour, d.minute);
    return buf;
}

std::string NotebookPageModel::entryDateText(const DateTime& d) {
    char buf[40];
    // A four-digit year gives 23 characters plus the terminator, well inside the buffer.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second, d.millisecond);
    return buf;
}

std::optional<DateTime> NotebookPageModel::parseEntryDate(const std::string& text) {
    try {
        const DateTime d = DateTime::parse(text);
        if (d.isUtc) return std::nullopt;  // a reading, not an instant with a zone
        // Rebuilds the fields in the universal-time form that NotebookEntry dates use, without
        // shifting the clock: 14:05 stays 14:05.
        return DateTime::utc(d.year, d.month, d.day, d.hour, d.minute, d.second, d.millisecond);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace nb
