#include "extensions/number.h"

#include <swephexp.h>

#include <array>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <system_error>

#include "base/error.h"
#include "base/num.h"

namespace nb {

namespace {

double mod(double x, double m) {
    double r = std::fmod(x, m);
    if (r < 0) r += m;
    // fmod of a tiny negative value can round up to m itself.
    if (r >= m) r = 0;
    return r;
}

void requireFinite(double x) {
    if (!std::isfinite(x)) throw AppError("Not a longitude: " + num::toText(x));
}

std::string pad2(long long v) {
    std::string s = num::toText(v);
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return s;
}

// Whole seconds of a span given in seconds, rounded down. A value that lies
// within a microsecond below a whole second is the floating-point image of
// that second (10.1 hours is 36360 seconds, not 36359.99999...), not a real
// fraction, and counts as the whole second.
long long wholeSeconds(double seconds) { return static_cast<long long>(std::floor(seconds + 1e-6)); }

}  // namespace

namespace NumExtension {

double normalize(double x) {
    double r = mod(x, 360);
    return r < 1e-13 ? 0.0 : r;
}

double normalize2(double x) {
    double r = mod(x, 360);
    return r > 180 ? r - 360 : r;
}

double degDiff(double x, double other) {
    double d = std::fabs(other - x);
    return d > 180 ? 360 - d : d;
}

double degRawDiff(double x, double other) {
    double a = mod(x, 360);
    double b = mod(other, 360);
    double lo = std::min(a, b), hi = std::max(a, b);
    return std::min(hi - lo, lo + 360 - hi);
}

double angularDiff(double x, double other) {
    double d = normalize(x - other);
    return d > 180 ? d - 360 : d;
}

bool isDegBetween(double x, double start, double end) {
    x = normalize2(x);
    start = normalize2(start);
    end = normalize2(end);
    if (start > end) return x >= start || x <= end;
    return start <= x && x <= end;
}

Zodiac toZodiac(double x) {
    requireFinite(x);
    int i = static_cast<int>(std::floor(mod(x, 360) / 30));
    return static_cast<Zodiac>(std::min(i, 11));
}

Zodiac toDecade(double x) {
    Zodiac s = toZodiac(x);
    double r = mod(x, 30);
    int shift = r <= 10 ? 0 : (r <= 20 ? 4 : 8);
    return static_cast<Zodiac>((index(s) + shift) % 12);
}

ZodiacAngle toZodiacAngle(double x) {
    requireFinite(x);
    double a = std::fabs(x);
    // All parts are truncated; counting whole seconds of the angle keeps an
    // angle such as 10.1 from losing a minute to floating-point flooring.
    long long total = wholeSeconds(a * 3600);
    long long d = total / 3600;
    long long m = total / 60 % 60;
    long long s = total % 60;
    ZodiacAngle out;
    out.sign = toZodiac(static_cast<double>(total) / 3600);
    out.degrees = static_cast<int>(d % 30);
    out.minutes = static_cast<int>(m);
    out.seconds = static_cast<int>(s);
    return out;
}

std::string toHouseString(int house) {
    static const std::array<const char*, 12> labels{"I", "2", "3", "IV", "5", "6",
                                                    "VII", "8", "9", "X", "11", "12"};
    if (house >= 1 && house <= 12) return labels[static_cast<std::size_t>(house - 1)];
    return num::toText(static_cast<long long>(house));
}

int toOppositeHouse(int house) {
    int r = (house + 5) % 12;
    if (r < 0) r += 12;
    return r + 1;
}

std::string format(long long n) {
    unsigned long long a = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    std::string plain = std::to_string(a);
    std::string out;
    std::size_t lead = plain.size() % 3;
    if (lead == 0) lead = 3;
    out.append(plain, 0, lead);
    for (std::size_t i = lead; i < plain.size(); i += 3) {
        out += ' ';
        out.append(plain, i, 3);
    }
    return n < 0 ? "-" + out : out;
}

}  // namespace NumExtension

namespace DoubleExtension {

std::string toStringAsFixed(double x, int digits) {
    if (!std::isfinite(x) || digits < 0) return num::toText(x);
    // The exact decimal expansion tells a true tie (a value such as 0.25,
    // which binary holds exactly) from a value merely close to one.
    double scaled = std::fabs(x) * std::pow(10.0, digits);
    double fraction = scaled - std::floor(scaled);
    if (std::fabs(fraction - 0.5) > 1e-6) return num::toFixed(x, digits);
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, digits + 60);
    if (res.ec == std::errc()) {
        std::string_view exact(buf, static_cast<std::size_t>(res.ptr - buf));
        std::size_t point = exact.find('.');
        if (point != std::string_view::npos) {
            std::string_view tail = exact.substr(point + 1 + static_cast<std::size_t>(digits));
            if (!tail.empty() && tail.front() == '5' &&
                tail.find_first_not_of('0', 1) == std::string_view::npos) {
                double step = std::pow(10.0, -digits);
                return num::toFixed(x + (x < 0 ? -step : step) / 4, digits);
            }
        }
    }
    return num::toFixed(x, digits);
}

DMS toAngle(double x) { return DMS::fromDouble(x); }

std::string toAngleString(double x) {
    if (!std::isfinite(x)) return num::toText(x);
    double a = std::fabs(x);
    double d = std::floor(a);
    double c = (a - d) * 60;
    double m = std::floor(c);
    double s = *num::parseDouble(DoubleExtension::toStringAsFixed((c - m) * 60, 1));
    if (s >= 60) {
        m += 1;
        s = 0;
        if (m > 59) {
            m = 0;
            d += 1;
        }
    }
    std::string out;
    auto add = [&out](const std::string& part) {
        if (!out.empty()) out += ' ';
        out += part;
    };
    if (d != 0) add(num::toText(static_cast<long long>(d)) + "°");
    if (m != 0) add(pad2(static_cast<long long>(m)) + "'");
    if (s != 0) {
        if (d != 0 || m != 0)
            add(pad2(static_cast<long long>(std::floor(s))) + "\"");
        else
            add(DoubleExtension::toStringAsFixed(s, 1) + "\"");
    }
    if (x < 0 && !out.empty()) out.insert(0, "-");
    return out;
}

std::string toArcString(double hours) {
    if (!std::isfinite(hours)) return num::toText(hours);
    double h = std::fabs(hours);
    long long total = wholeSeconds(h * 3600);
    long long H = total / 3600;
    long long M = total / 60 % 60;
    std::string out = H != 0 ? num::toText(H) + "ʰ " : "";
    if (H != 0 || M != 0) {
        out += pad2(M) + "ᵐ " + pad2(total % 60) + "ˢ";
    } else {
        out += DoubleExtension::toStringAsFixed(h * 3600, 1) + "ˢ";
    }
    return hours < 0 ? "-" + out : out;
}

std::string toTimeString(double hours) {
    if (!std::isfinite(hours)) return num::toText(hours);
    // Hours toward zero; minutes and seconds from the fraction, each rounded
    // down, counted in whole seconds so that 10.1 gives 10:06:00.
    double wholeHours = std::trunc(hours);
    double fraction = hours - wholeHours;
    long long secs = wholeSeconds(mod(fraction, 1.0) * 3600);
    long long H = static_cast<long long>(wholeHours);
    if (secs >= 3600) {
        secs -= 3600;
        if (hours >= 0) H += 1;
    }
    // Padded like any decimal text: a negative hour keeps its sign ("-1").
    std::string hoursText = num::toText(H);
    if (hoursText.size() < 2) hoursText.insert(0, 2 - hoursText.size(), '0');
    return hoursText + ":" + pad2(secs / 60) + ":" + pad2(secs % 60);
}

DateTime toDateTime(double julianDay, int calendarType, const std::optional<std::string>& timeZone) {
    if (!std::isfinite(julianDay)) throw AppError("Not a Julian day: " + num::toText(julianDay));
    // A Julian day cannot hold a whole second exactly (its last bit is tens of
    // microseconds); lift it by half a millisecond before truncating, so that
    // a day a hair below a whole second shows that second.
    constexpr double kLift = 0.0005 / 86400.0;
    int offsetSeconds = 0;
    if (timeZone) {
        double unixSeconds = (julianDay - 2440587.5) * 86400.0;
        DateTime instant = DateTime::fromMicrosecondsSinceEpoch(
            static_cast<long long>(std::floor(unixSeconds + 0.0005)) * 1'000'000);
        offsetSeconds = DateTimeExtension::toLocalTime(instant, *timeZone).offsetSeconds;
    }
    int year = 0, month = 0, day = 0;
    double hour = 0;
    swe_revjul(julianDay + offsetSeconds / 86400.0 + kLift, calendarType == 0 ? SE_JUL_CAL : SE_GREG_CAL,
               &year, &month, &day, &hour);
    long long secs = static_cast<long long>(std::floor(hour * 3600));
    if (secs > 86399) secs = 86399;
    DateTime out;
    out.year = year;
    out.month = month;
    out.day = day;
    out.hour = static_cast<int>(secs / 3600);
    out.minute = static_cast<int>(secs / 60 % 60);
    out.second = static_cast<int>(secs % 60);
    if (timeZone) {
        out.isUtc = false;
        out.timeZone = *timeZone;
        out.offsetSeconds = offsetSeconds;
    }
    return out;
}

}  // namespace DoubleExtension
}  // namespace nb
