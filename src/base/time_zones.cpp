#include "base/time_zones.h"

#include <date/tz.h>
#include <swephexp.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "base/error.h"
#include "base/num.h"
#include "extensions/date_time.h"

namespace nb {

namespace {

long long floorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Proleptic Gregorian, years counted from March (era of 400 years).
long long gregorianDays(long long y, long long m, long long d) {
    y -= m <= 2;
    const long long era = floorDiv(y, 400);
    const long long yoe = y - era * 400;
    const long long mp = (m + 9) % 12;
    const long long doy = (153 * mp + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void gregorianDate(long long z, int& year, int& month, int& day) {
    z += 719468;
    const long long era = floorDiv(z, 146097);
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Julian calendar, years counted from March (era of 4 years, the leap day
// ending the fourth year).
long long julianRaw(long long y, long long m, long long d) {
    y -= m <= 2;
    const long long era = floorDiv(y, 4);
    const long long yoe = y - era * 4;
    const long long mp = (m + 9) % 12;
    const long long doy = (153 * mp + 2) / 5 + d - 1;
    return era * 1461 + yoe * 365 + doy;
}

// 1970-01-01 Gregorian is 19 December 1969 in the Julian calendar.
const long long kJulianEpoch = julianRaw(1969, 12, 19);

long long julianDays(long long y, long long m, long long d) { return julianRaw(y, m, d) - kJulianEpoch; }

void julianDate(long long z, int& year, int& month, int& day) {
    z += kJulianEpoch;
    const long long era = floorDiv(z, 1461);
    const long long doe = z - era * 1461;
    const long long yoe = (doe - doe / 1460) / 365;
    const long long doy = doe - 365 * yoe;
    const long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 4 + (month <= 2));
}

}  // namespace

long long TimeZones::daysFromCivil(long long year, long long month, long long day, int calendarType) {
    long long m0 = month - 1;
    year += floorDiv(m0, 12);
    long long m = m0 - floorDiv(m0, 12) * 12 + 1;
    return calendarType == 1 ? gregorianDays(year, m, 1) + (day - 1) : julianDays(year, m, 1) + (day - 1);
}

void TimeZones::civilFromDays(long long days, int calendarType, int& year, int& month, int& day) {
    if (calendarType == 1)
        gregorianDate(days, year, month, day);
    else
        julianDate(days, year, month, day);
}

long long TimeZones::readingMicros(const DateTime& r, int calendarType) {
    const long long days = daysFromCivil(r.year, r.month, r.day, calendarType);
    const long long seconds = (static_cast<long long>(r.hour) * 60 + r.minute) * 60 + r.second;
    return days * kMicrosPerDay + seconds * kMicrosPerSecond + static_cast<long long>(r.millisecond) * 1000;
}

DateTime TimeZones::utcFromMicros(long long micros, int calendarType) {
    DateTime out;
    const long long days = floorDiv(micros, kMicrosPerDay);
    const long long rest = micros - days * kMicrosPerDay;
    civilFromDays(days, calendarType, out.year, out.month, out.day);
    const long long secs = rest / kMicrosPerSecond;
    const long long sub = rest % kMicrosPerSecond;
    out.hour = static_cast<int>(secs / 3600);
    out.minute = static_cast<int>(secs / 60 % 60);
    out.second = static_cast<int>(secs % 60);
    out.millisecond = static_cast<int>(sub / 1000);
    out.microsecond = static_cast<int>(sub % 1000);
    out.isUtc = true;
    return out;
}

void TimeZones::init() {
    try {
        const auto& db = date::get_tzdb();
        if (db.zones.empty()) throw AppError("The time-zone database holds no zones");
    } catch (const AppError&) {
        throw;
    } catch (const std::exception& e) {
        throw AppError(std::string("The time-zone database cannot be read: ") + e.what());
    }
}

const date::time_zone* TimeZones::locate(const std::string& name) {
    try {
        return date::locate_zone(name);
    } catch (const std::exception& e) {
        throw AppError(e.what());
    }
}

bool TimeZones::isKnown(const std::string& name) {
    try {
        date::locate_zone(name);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

const std::vector<std::string>& TimeZones::names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        try {
            const auto& db = date::get_tzdb();
            // The system's zoneinfo lists its aliases as zones of their own.
            for (const auto& zone : db.zones) out.emplace_back(zone.name());
        } catch (const std::exception& e) {
            throw AppError(std::string("The time-zone database cannot be read: ") + e.what());
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }();
    return all;
}

long long TimeZones::meanTimeOffsetMillis(double longitude) {
    if (!std::isfinite(longitude)) throw AppError("Not a longitude: " + num::toText(longitude));
    return static_cast<long long>(std::floor(longitude / 15.0 * 3'600'000.0));
}

long long TimeZones::equationOfTimeMillis(long long apparentMicros, double longitude) {
    // Universal time = apparent time - equation of time - longitude / 15 h;
    // the equation changes by under a minute a day, so three rounds settle it
    // far below a millisecond.
    const double apparentJd = 2440587.5 + static_cast<double>(apparentMicros) / kMicrosPerDay;
    double e = 0;
    char serr[AS_MAXCH] = {0};
    for (int i = 0; i < 3; ++i) {
        const double ut = apparentJd - e - longitude / 360.0;
        if (swe_time_equ(ut, &e, serr) < 0) throw AppError(serr);
    }
    return std::llround(e * 86'400'000.0);
}

long long TimeZones::ownMeanTimeOffsetMillis(double longitude, long long zoneMeanTimeSeconds) {
    long long offset = meanTimeOffsetMillis(longitude);
    const long long zone = zoneMeanTimeSeconds * 1000;
    constexpr long long halfDay = 12LL * 3'600'000, day = 24LL * 3'600'000;
    // The zone's side of the date line is the place's side too.
    if (offset - zone > halfDay) offset -= day * ((offset - zone - halfDay + day - 1) / day);
    if (zone - offset > halfDay) offset += day * ((zone - offset - halfDay + day - 1) / day);
    return offset;
}

TimeZones::Resolution TimeZones::resolveLocal(const date::time_zone* zone, long long localMicros,
                                              const double* ownLongitude) {
    using namespace std::chrono;
    const auto localSeconds = date::local_seconds(seconds(floorDiv(localMicros, kMicrosPerSecond)));
    const date::local_info info = zone->get_info(localSeconds);
    // A unique reading has one period. A reading the clocks skipped (a gap)
    // is read in the period before the change, so readings inside a gap stay
    // as far apart as they read and land past the change by as much as they
    // lie inside the gap. A reading shown twice (a fold) is the earlier one,
    // still in the period before the change. Either way the period before
    // decides everything below, also whether mean time is kept.
    const date::sys_info& in = info.first;
    Resolution r;
    r.utcMicros = localMicros - in.offset.count() * kMicrosPerSecond;
    r.offsetSeconds = in.offset.count();
    r.isDst = in.save != minutes(0);
    r.localMeanTime = in.abbrev == "LMT";
    if (r.localMeanTime && ownLongitude) {
        const long long offsetMs = ownMeanTimeOffsetMillis(*ownLongitude, in.offset.count());
        r.utcMicros = localMicros - offsetMs * 1000;
        r.offsetSeconds = floorDiv(offsetMs, 1000);
        r.isDst = false;
    }
    return r;
}

TimeZones::LocalFit TimeZones::fitLocal(const date::time_zone* zone, long long localMicros) {
    using namespace std::chrono;
    const auto localSeconds = date::local_seconds(seconds(floorDiv(localMicros, kMicrosPerSecond)));
    const date::local_info info = zone->get_info(localSeconds);
    LocalFit fit;
    fit.takenOffsetSeconds = info.first.offset.count();
    fit.takenIsDst = info.first.save != minutes(0);
    fit.otherOffsetSeconds = info.second.offset.count();
    if (info.result == date::local_info::nonexistent) fit.kind = LocalFit::Kind::GAP;
    else if (info.result == date::local_info::ambiguous) fit.kind = LocalFit::Kind::FOLD;
    else fit.otherOffsetSeconds = fit.takenOffsetSeconds;
    return fit;
}

}  // namespace nb
