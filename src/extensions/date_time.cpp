/*
 * Date arithmetic here runs through one number, the microseconds since 1970-01-01: fieldsToMicros
 * turns calendar fields into it and fieldsOf turns it back, which also normalises fields outside
 * their range. The fields hold a wall-clock reading, and offsetSeconds is what must be subtracted
 * from it to get the instant. Methods that compare or move instants go through
 * microsecondsSinceEpoch, while weekday and addDays work on the reading itself. Named zones are
 * looked up in the date library, whose exceptions are rethrown as AppError.
 */
#include "extensions/date_time.h"

#include <date/tz.h>

#include <chrono>
#include <stdexcept>

#include "base/error.h"
#include "base/num.h"
#include "base/time_zones.h"

namespace nb {

namespace {

constexpr long long kMicrosPerSecond = 1'000'000;
constexpr long long kMicrosPerDay = 86'400 * kMicrosPerSecond;

// Integer division truncates towards zero, which would put times before 1970 in the wrong unit;
// this rounds down, so floorDiv(-1, 1000) is -1, not 0.
long long floorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Ignores the offset and the zone: the result is an instant only for a UTC reading, and other
// callers must account for the offset themselves.
long long fieldsToMicros(const DateTime& d) {
    // A month or day outside its range counts on into the next ones.
    long long days = TimeZones::daysFromCivil(d.year, d.month, d.day, 1);
    return days * kMicrosPerDay +
           ((static_cast<long long>(d.hour) * 60 + d.minute) * 60 + d.second) * kMicrosPerSecond +
           static_cast<long long>(d.millisecond) * 1000 + d.microsecond;
}

DateTime fieldsOf(long long micros) {
    DateTime out;
    // Rounding down keeps rest at zero or more: -1 microsecond is day -1 with 86399999999 left,
    // which reads 23:59:59.999999 on 1969-12-31.
    long long days = floorDiv(micros, kMicrosPerDay);
    long long rest = micros - days * kMicrosPerDay;
    TimeZones::civilFromDays(days, 1, out.year, out.month, out.day);
    long long secs = rest / kMicrosPerSecond;
    long long sub = rest % kMicrosPerSecond;
    out.hour = static_cast<int>(secs / 3600);
    out.minute = static_cast<int>(secs / 60 % 60);
    out.second = static_cast<int>(secs % 60);
    out.millisecond = static_cast<int>(sub / 1000);
    out.microsecond = static_cast<int>(sub % 1000);
    return out;
}

std::string pad2(int v) {
    // The sign is put on after padding, so -5 gives "-05".
    std::string s = num::toText(static_cast<long long>(v < 0 ? -v : v));
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return v < 0 ? "-" + s : s;
}

}  // namespace

DateTime DateTime::reading(int year, int month, int day, int hour, int minute, int second, int millisecond,
                           int microsecond) {
    // The fields are stored as given, neither checked nor normalised; utc does that by passing
    // them through the microsecond count.
    DateTime fields;
    fields.year = year;
    fields.month = month;
    fields.day = day;
    fields.hour = hour;
    fields.minute = minute;
    fields.second = second;
    fields.millisecond = millisecond;
    fields.microsecond = microsecond;
    return fields;
}

DateTime DateTime::utc(int year, int month, int day, int hour, int minute, int second,
                       int millisecond, int microsecond) {
    // Going through the count carries overflow upwards: hour 25 on 1 January becomes 01:00 on 2
    // January.
    return fromMicrosecondsSinceEpoch(
        fieldsToMicros(reading(year, month, day, hour, minute, second, millisecond, microsecond)));
}

DateTime DateTime::fromMicrosecondsSinceEpoch(long long microseconds) {
    return fieldsOf(microseconds);
}

DateTime DateTime::nowUtc() {
    auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    return fromMicrosecondsSinceEpoch(now.time_since_epoch().count());
}

namespace {

// Drops the sign; toIso8601String writes the sign of a year itself.
std::string padded(long long v, std::size_t width) {
    std::string s = num::toText(v < 0 ? -v : v);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

[[noreturn]] void badDate(std::string_view text) {
    throw AppError("Not a date-time: \"" + std::string(text) + "\"");
}

// Reads exactly `count` digits at pos.
int digits(std::string_view text, std::size_t& pos, std::size_t count, std::string_view whole) {
    // Checked before any character is read, so the loop stays inside the text. `whole` serves only
    // the error message, and pos moves on only once all the digits are accepted.
    if (pos + count > text.size()) badDate(whole);
    int v = 0;
    for (std::size_t k = 0; k < count; ++k) {
        char c = text[pos + k];
        if (c < '0' || c > '9') badDate(whole);
        v = v * 10 + (c - '0');
    }
    pos += count;
    return v;
}

int daysInMonth(int year, int month) {
    // The month must already be 1 to 12, as it indexes the table; parse tests the month first and
    // relies on || stopping there.
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

// Reads a date, optionally followed by a time with optional seconds and fraction, and then an
// optional Z or numeric offset. Without that last part the result stays the reading as written,
// with isUtc false; with it, the result is converted to UTC. Malformed or left-over text ends in
// AppError.
DateTime DateTime::parse(std::string_view text) {
    std::string_view t = text;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    std::size_t pos = 0;
    int sign = 1;
    std::size_t yearDigits = 4;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        sign = t[0] == '-' ? -1 : 1;
        ++pos;
        // A signed year needs exactly six digits, the form toIso8601String writes for years
        // outside 0 to 9999.
        yearDigits = 6;
    }
    DateTime out;
    out.isUtc = false;
    out.year = sign * digits(t, pos, yearDigits, text);
    if (pos >= t.size() || t[pos] != '-') badDate(text);
    ++pos;
    out.month = digits(t, pos, 2, text);
    if (pos >= t.size() || t[pos] != '-') badDate(text);
    ++pos;
    out.day = digits(t, pos, 2, text);
    if (out.month < 1 || out.month > 12 || out.day < 1 || out.day > daysInMonth(out.year, out.month))
        badDate(text);
    if (pos < t.size()) {
        if (t[pos] != 'T' && t[pos] != 't' && t[pos] != ' ') badDate(text);
        ++pos;
        out.hour = digits(t, pos, 2, text);
        if (pos >= t.size() || t[pos] != ':') badDate(text);
        ++pos;
        out.minute = digits(t, pos, 2, text);
        if (pos < t.size() && t[pos] == ':') {
            ++pos;
            out.second = digits(t, pos, 2, text);
            if (pos < t.size() && (t[pos] == '.' || t[pos] == ',')) {
                ++pos;
                long long micros = 0;
                std::size_t n = 0;
                while (pos < t.size() && t[pos] >= '0' && t[pos] <= '9') {
                    // Digits past the sixth are consumed but dropped without rounding, so
                    // ".1234567" gives 123456 microseconds.
                    if (n < 6) micros = micros * 10 + (t[pos] - '0');
                    ++n;
                    ++pos;
                }
                if (n == 0) badDate(text);
                // Scales a short fraction up to microseconds: ".5" becomes 500000, that is 500
                // milliseconds.
                for (std::size_t k = n; k < 6; ++k) micros *= 10;
                out.millisecond = static_cast<int>(micros / 1000);
                out.microsecond = static_cast<int>(micros % 1000);
            }
        }
        // A leap second written as 60 is refused too.
        if (out.hour > 23 || out.minute > 59 || out.second > 59) badDate(text);
        if (pos < t.size()) {
            int offset = 0;
            if (t[pos] == 'Z' || t[pos] == 'z') {
                ++pos;
            } else if (t[pos] == '+' || t[pos] == '-') {
                int s = t[pos] == '-' ? -1 : 1;
                ++pos;
                int oh = digits(t, pos, 2, text);
                // The colon is optional but the minutes are not: +05:30 and +0530 are accepted,
                // +05 is not.
                if (pos < t.size() && t[pos] == ':') ++pos;
                int om = digits(t, pos, 2, text);
                if (oh > 23 || om > 59) badDate(text);
                offset = s * (oh * 3600 + om * 60);
            } else {
                badDate(text);
            }
            if (pos != t.size()) badDate(text);
            out.isUtc = true;
            // A local reading is UTC plus its offset, so the offset is taken away: 10:00+02:00
            // becomes 08:00 UTC. The date rolls over where needed.
            out = fromMicrosecondsSinceEpoch(fieldsToMicros(out) - offset * kMicrosPerSecond);
        }
    }
    return out;
}

std::string DateTime::toIso8601String() const {
    std::string y = year >= 0 && year <= 9999 ? padded(year, 4)
                                              : std::string(year < 0 ? "-" : "+") + padded(year, 6);
    std::string out = y + "-" + padded(month, 2) + "-" + padded(day, 2) + "T" + padded(hour, 2) +
                      ":" + padded(minute, 2) + ":" + padded(second, 2) + "." + padded(millisecond, 3);
    // The extra three digits directly follow the milliseconds, so 5 milliseconds and 7
    // microseconds read ".005007".
    if (microsecond != 0) out += padded(microsecond, 3);
    if (isUtc) out += "Z";
    return out;
}

long long DateTime::microsecondsSinceEpoch() const {
    // A reading of 09:00 with an offset of 32400 seconds is the instant 00:00 UTC.
    return fieldsToMicros(*this) - static_cast<long long>(offsetSeconds) * kMicrosPerSecond;
}

long long DateTime::millisecondsSinceEpoch() const {
    // Rounds down, so one microsecond before 1970 is millisecond -1.
    return floorDiv(microsecondsSinceEpoch(), 1000);
}

int DateTime::weekday() const {
    // Takes the day from the reading, not the instant, so the weekday belongs to the local date.
    // The result runs from 1 for Monday to 7 for Sunday.
    long long days = floorDiv(fieldsToMicros(*this), kMicrosPerDay);
    // 1970-01-01 was a Thursday (4).
    long long w = (days + 3) % 7;
    // The remainder of a negative number is negative: day -4 gives -1, then 6, and so 7, a Sunday.
    if (w < 0) w += 7;
    return static_cast<int>(w + 1);
}

DateTime DateTime::asUtcReading() const {
    // Keeps the clock fields and drops the offset, so for a nonzero offset the result is a
    // different instant: 09:00 at +9 hours becomes 09:00 UTC.
    DateTime out = *this;
    out.isUtc = true;
    out.timeZone.clear();
    out.offsetSeconds = 0;
    return out;
}

DateTime DateTime::add(Duration d) const {
    // Adds elapsed time to the instant. In a named zone the clock reading may therefore shift by
    // an extra hour across a daylight saving change, unlike with addDays.
    DateTime moved = fromMicrosecondsSinceEpoch(microsecondsSinceEpoch() + d.count());
    if (isUtc || timeZone.empty()) {
        if (!isUtc) {
            // A reading with a fixed offset and no zone name keeps its offset.
            long long local = moved.microsecondsSinceEpoch() +
                              static_cast<long long>(offsetSeconds) * kMicrosPerSecond;
            DateTime out = fieldsOf(local);
            out.isUtc = false;
            out.offsetSeconds = offsetSeconds;
            return out;
        }
        return moved;
    }
    // Looks the offset up again, since it may differ at the moved instant.
    return DateTimeExtension::toLocalTime(moved, timeZone);
}

Duration DateTime::difference(const DateTime& other) const {
    return Duration(microsecondsSinceEpoch() - other.microsecondsSinceEpoch());
}

namespace DateTimeExtension {

std::string YYMMDD(const DateTime& d) {
    return num::toText(static_cast<long long>(d.year)) + ". " + pad2(d.month) + ". " +
           pad2(d.day) + ".";
}

std::string YYMMDDHHmmss(const DateTime& d) { return YYMMDD(d) + " " + HHmmss(d); }

std::string HHmmss(const DateTime& d) {
    return pad2(d.hour) + ":" + pad2(d.minute) + ":" + pad2(d.second);
}

DateTime addDays(const DateTime& d, int days) {
    DateTime fields = d;
    fields.day += days;
    // Rebuilding from the count carries the day into later or earlier months; the zone details are
    // not part of the count and are copied back below.
    DateTime out = fieldsOf(fieldsToMicros(fields));
    out.isUtc = d.isUtc;
    out.timeZone = d.timeZone;
    out.offsetSeconds = d.offsetSeconds;
    if (!d.isUtc && !d.timeZone.empty()) {
        // Same wall-clock fields in the zone: take the zone's offset at the new date.
        const date::time_zone* zone = nullptr;
        try {
            zone = date::locate_zone(d.timeZone);
        } catch (const std::exception& e) {
            throw AppError(e.what());
        }
        auto local = date::local_time<std::chrono::microseconds>(
            std::chrono::microseconds(fieldsToMicros(out)));
        // Where the clock time occurs twice or is skipped by a zone change, `first` holds the
        // offset in force before the change. The fields are not adjusted.
        auto info = zone->get_info(date::floor<std::chrono::seconds>(local));
        out.offsetSeconds = static_cast<int>(info.first.offset.count());
    }
    return out;
}

DateTime toLocalTime(const DateTime& d, const std::string& zoneName) {
    const date::time_zone* zone = nullptr;
    try {
        zone = date::locate_zone(zoneName);
    } catch (const std::exception& e) {
        throw AppError(e.what());
    }
    long long instant = d.microsecondsSinceEpoch();
    auto sys = date::sys_time<std::chrono::microseconds>(std::chrono::microseconds(instant));
    auto info = zone->get_info(date::floor<std::chrono::seconds>(sys));
    long long offset = info.offset.count();
    // Adds the same offset that microsecondsSinceEpoch later subtracts, so the result still names
    // the same instant as `d`.
    DateTime out = fieldsOf(instant + offset * kMicrosPerSecond);
    out.isUtc = false;
    out.timeZone = zoneName;
    out.offsetSeconds = static_cast<int>(offset);
    return out;
}

}  // namespace DateTimeExtension
}  // namespace nb
