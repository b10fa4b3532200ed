/*
 * Converts between signed decimal coordinates and the separate degree, minute and second fields in
 * which a user types them. init() and updatePlace() split a coordinate into a Coordinate, edit()
 * changes one part of it from text, and location() joins the parts again. Typed text goes through
 * readWhole() or readSeconds(), which give 0 for what they cannot read, so accepts() exists to
 * tell bad text from a real 0. After each edit the value is brought back to the limit of 90 or 180
 * degrees.
 */
#include "controllers/location_select_model.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/dms.h"
#include "session/horoscope_queries.h"
#include "base/num.h"
#include "base/texts.h"
#include "extensions/number.h"

namespace nb {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

enum class Part { degrees, minutes, seconds };

// The default covers both seconds fields; a new Field value would land there too.
Part partOf(LocationSelectModel::Field f) {
    switch (f) {
        case LocationSelectModel::Field::latitudeDegrees:
        case LocationSelectModel::Field::longitudeDegrees: return Part::degrees;
        case LocationSelectModel::Field::latitudeMinutes:
        case LocationSelectModel::Field::longitudeMinutes: return Part::minutes;
        default: return Part::seconds;
    }
}

// Rounds to one decimal: 5.27 becomes 52.7, then 53, then 5.3.
double tenths(double v) { return std::round(v * 10) / 10; }

}  // namespace

// The parts carry no sign, so the direction is applied to the whole sum: -1 with 47, 30 and 0
// gives -47.5.
double LocationSelectModel::Coordinate::value() const {
    return direction * (static_cast<double>(degrees) + static_cast<double>(minutes) / 60.0 + seconds / 3600.0);
}

bool LocationSelectModel::isLatitude(Field f) {
    return f == Field::latitudeDegrees || f == Field::latitudeMinutes || f == Field::latitudeSeconds;
}

LocationSelectModel::Coordinate& LocationSelectModel::coordinate(Field f) {
    return isLatitude(f) ? latitude : longitude;
}

const LocationSelectModel::Coordinate& LocationSelectModel::coordinate(Field f) const {
    return isLatitude(f) ? latitude : longitude;
}

// The hemisphere is taken from the value itself because whole degrees can lose it: -0.5 has 0
// degrees but must stay south or west.
LocationSelectModel::Coordinate LocationSelectModel::split(double value) {
    const DMS dms = DMS::fromDouble(value);
    Coordinate c;
    c.direction = value >= 0 ? 1 : -1;
    c.degrees = std::abs(dms.degrees);
    c.minutes = dms.minutes;
    c.seconds = dms.seconds;
    return c;
}

void LocationSelectModel::init(const GeoLocation& location) {
    city = location.city;
    country = location.country;
    latitude = split(location.position.latitude);
    longitude = split(location.position.longitude);
}

GeoLocation LocationSelectModel::location() const {
    // GeoPosition takes the longitude first, then the latitude.
    return GeoLocation(city, country, GeoPosition(longitude.value(), latitude.value(), 0));
}

// The digit check comes first because from_chars alone would accept "-5"; a sign, a space or a
// number too large for 64 bits gives 0.
long long LocationSelectModel::readWhole(std::string_view text) {
    if (text.empty()) return 0;
    for (char c : text)
        if (!isDigit(c)) return 0;
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

// Takes the text apart at the first point or comma and rebuilds it with a point, so "5,27" is
// parsed as "5.27" and gives 5.3, and ".5" as "0.5". A second separator ends up in the fraction
// and gives 0.
double LocationSelectModel::readSeconds(std::string_view text) {
    const auto point = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    for (char c : fraction)
        if (!isDigit(c)) return 0;
    // readWhole() returns 0 both for real zeros and for unreadable text; a character other than
    // '0' tells them apart, so "00" goes on and "5x" stops here.
    if (!whole.empty() && readWhole(whole) == 0 && whole.find_first_not_of('0') != std::string_view::npos) return 0;
    std::string plain = std::string(whole.empty() ? "0" : whole) + "." + std::string(fraction.empty() ? "0" : fraction);
    const auto v = num::parseDouble(plain);
    return v && std::isfinite(*v) ? tenths(*v) : 0;
}

// Unfinished input has to pass while the user types: an empty text, "52." and "52.4" are accepted
// in a seconds field, "52.45" is not.
bool LocationSelectModel::accepts(Field f, std::string_view text) {
    bool point = false;
    std::size_t afterPoint = 0;
    for (char c : text) {
        if (isDigit(c)) {
            if (point && ++afterPoint > 1) return false;
            continue;
        }
        if ((c == '.' || c == ',') && partOf(f) == Part::seconds && !point) {
            point = true;
            continue;
        }
        return false;
    }
    return true;
}

void LocationSelectModel::edit(Field f, std::string_view text) {
    Coordinate& c = coordinate(f);
    // The limit applies to the degrees already held, so minutes or seconds typed at 90 or 180
    // degrees become 0.
    const long long limit = isLatitude(f) ? 90 : 180;
    switch (partOf(f)) {
        case Part::degrees:
            c.degrees = readWhole(text);
            break;
        case Part::minutes:
            c.minutes = c.degrees < limit ? readWhole(text) : 0;
            break;
        case Part::seconds:
            c.seconds = c.degrees < limit ? readSeconds(text) : 0;
            break;
    }
    // At the limit, or past it through the minutes or seconds: the limit.
    if (c.degrees >= limit || std::fabs(c.value()) > static_cast<double>(limit)) {
        c.degrees = limit;
        c.minutes = 0;
        c.seconds = 0;
    }
}

void LocationSelectModel::setDirection(bool lat, int direction) {
    (lat ? latitude : longitude).direction = direction < 0 ? -1 : 1;
}

std::string LocationSelectModel::fieldText(Field f) const {
    const Coordinate& c = coordinate(f);
    switch (partOf(f)) {
        case Part::degrees: return num::toText(c.degrees);
        case Part::minutes: return num::toText(c.minutes);
        case Part::seconds:
            return c.seconds == std::floor(c.seconds) ? num::toText(static_cast<long long>(c.seconds))
                                                      : DoubleExtension::toStringAsFixed(c.seconds, 1);
    }
    return "";
}

// Without accepts() an unreadable text would read as 0 and seem to show a held 0. Numbers are
// compared, not texts, so "05" shows 5 and an empty field shows 0; "95" does not show a latitude
// held at 90.
bool LocationSelectModel::shows(Field f, std::string_view text) const {
    if (!accepts(f, text)) return false;
    const Coordinate& c = coordinate(f);
    switch (partOf(f)) {
        case Part::degrees: return readWhole(text) == c.degrees;
        case Part::minutes: return readWhole(text) == c.minutes;
        case Part::seconds: return std::fabs(readSeconds(text) - c.seconds) < 1e-9;
    }
    return false;
}

// All checks run before the first assignment, so a refused place leaves the old one whole.
// Coordinates that are absent, not finite or out of range are reported under one label, and
// several lacks are joined with ", ".
std::optional<std::string> LocationSelectModel::updatePlace(const Place& place) {
    const AppLocalizations& t = Texts::get();
    std::vector<std::string> missing;
    if (!place.lat || !place.lng || !std::isfinite(*place.lat) || !std::isfinite(*place.lng) ||
        std::fabs(*place.lat) > 90 || std::fabs(*place.lng) > 180)
        missing.push_back(t.placesLacksCoordinates());
    if (!place.country) missing.push_back(t.placesLacksCountry());
    if (!place.city) missing.push_back(t.placesLacksSettlement());
    if (!missing.empty()) {
        std::string list;
        for (const auto& m : missing) list += (list.empty() ? "" : ", ") + m;
        return t.placesErrPlaceLacks(list);
    }
    // A picked place is held as the library keeps coordinates (whole
    // seconds), so what is shown, cast and stored is one value.
    longitude = split(HoroscopeRows::storedCoordinate(*place.lng));
    latitude = split(HoroscopeRows::storedCoordinate(*place.lat));
    country = *place.country;
    city = *place.city;
    return std::nullopt;
}

}  // namespace nb
