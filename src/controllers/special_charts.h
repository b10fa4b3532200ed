#pragma once
// The rules of the two dialogs that open a chart of a moment rather than of
// a birth: the quarter charts of a year (the Sun entering the four cardinal
// signs) and the transit chart of a date. Both cast for a chosen place,
// show times as the wall clock of that place, and open a new, modified,
// unsaved radix horoscope that becomes current.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "extensions/date_time.h"
#include "models/geo_location.h"
#include "models/place.h"

namespace nb {

namespace SpecialCharts {
// The default place of the settings as a place record.
Place defaultPlace();
// The chart location of a place (its zone from its coordinates), or none
// when the place lacks its settlement, its country or a coordinate.
std::optional<GeoLocation> locationOf(const Place& place);
}  // namespace SpecialCharts

class QuartalsModel {
public:
    struct Entry {
        std::string title;      // "Tavaszi" / "Spring"
        std::string chartName;  // "Tavaszi kvartál - 2024"
        DateTime local;         // the moment as the place's wall clock (zone-aware)
        std::string moment;     // that reading as "2024. 03. 20. 04:06:21"
        double julianDay = 0;   // universal time
    };

    // The computer's current year at the settings' default place.
    QuartalsModel();
    QuartalsModel(int year, Place place);

    int year() const { return year_; }
    const Place& place() const { return place_; }
    const std::vector<double>& quartals() const { return quartals_; }

    // The years whose quarters the installed ephemeris files give (none
    // when no file is there: every year is refused then).
    static std::optional<std::pair<int, int>> yearRange();
    // A new year: its quarters are calculated. Outside yearRange() the year
    // is refused with the message for the user and nothing changes.
    std::optional<std::string> setYear(int year);
    void setPlace(const Place& place) { place_ = place; }

    // The four entries in the place's zone (none when the place's zone
    // cannot be told: a place without coordinates is at 0, 0).
    std::vector<Entry> entries() const;
    // Opens the chart of entry 0..3; the refusal when the place cannot be
    // a chart's location.
    std::optional<std::string> open(int index) const;

private:
    int year_;
    Place place_;
    std::vector<double> quartals_;
};

class TransitChartModel {
public:
    // The range the date picker offers.
    static DateTime firstDate() { return DateTime::utc(2000, 1, 1); }
    static DateTime lastDate() { return DateTime::utc(2100, 1, 1); }
    static bool canPick(int year, int month, int day);

    // Now, at the settings' default place.
    TransitChartModel();
    TransitChartModel(DateTime openedAt, Place place);

    const Place& place() const { return place_; }
    // A new place. Until a date is picked the moment stays the one the
    // dialog opened at, read on the new place's clock.
    void setPlace(const Place& place) { place_ = place; }
    // The transit moment as the wall clock of the place (universal-time form).
    DateTime date() const;
    // "2024-06-11".
    std::string dateText() const;
    // A picked day, with the picked time of day (none: midnight).
    void pick(int year, int month, int day, std::optional<std::pair<int, int>> hourMinute);
    bool picked() const { return picked_.has_value(); }

    // Opens the chart (HoroscopeManager::newTransit); the refusal when the
    // place cannot be a chart's location.
    std::optional<std::string> open() const;

private:
    DateTime openedAt_;  // universal time
    Place place_;
    std::optional<DateTime> picked_;
};

}  // namespace nb
