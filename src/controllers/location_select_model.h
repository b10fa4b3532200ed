#pragma once
// What the location control holds and shows, without its widgets: the
// settlement, the country, and each coordinate as a hemisphere with unsigned
// degrees, minutes and seconds (tenths of a second), plus the text each
// coordinate field shows.
//
// A field always shows the value held: an edit that the control cannot hold
// as typed (95° of latitude) is held at its limit and the field is
// rewritten; otherwise the typed text stays as it is ("05", "52.").
// Showing a place and confirming it without an edit gives it back within
// 0.05″, since the seconds keep their tenths.
#include <optional>
#include <string>
#include <string_view>

#include "models/geo_location.h"
#include "models/place.h"

namespace nb {

class LocationSelectModel {
public:
    enum class Field {
        latitudeDegrees,
        latitudeMinutes,
        latitudeSeconds,
        longitudeDegrees,
        longitudeMinutes,
        longitudeSeconds,
    };

    struct Coordinate {
        int direction = 1;       // +1 north or east, -1 south or west
        long long degrees = 0;   // without sign, up to the limit
        long long minutes = 0;   // without sign, no upper bound below the limit
        double seconds = 0;      // without sign, tenths
        // direction × (degrees + minutes / 60 + seconds / 3600).
        double value() const;
        bool operator==(const Coordinate&) const = default;
    };

    std::string city;
    std::string country;
    Coordinate latitude;   // limit 90
    Coordinate longitude;  // limit 180

    LocationSelectModel() = default;
    explicit LocationSelectModel(const GeoLocation& location) { init(location); }

    // Takes a location: settlement, country, and both coordinates split into
    // degrees, minutes and seconds to a tenth (hemisphere by the sign; 0 is
    // north or east).
    void init(const GeoLocation& location);

    // The location held now: its zone computed from the position, offset 0,
    // altitude 0.
    GeoLocation location() const;

    // An edit of a coordinate field: its new text. Degrees at or beyond the
    // limit hold the limit with 0 minutes and seconds, and so does any value
    // that would pass the limit; while the degrees are at the limit, minutes
    // and seconds hold 0.
    void edit(Field field, std::string_view text);
    // A hemisphere choice of the latitude (`latitude`) or the longitude.
    void setDirection(bool latitude, int direction);

    // The text a field shows for the value held: "47", "0", "52.4", "24".
    std::string fieldText(Field field) const;
    // Whether `text` shows the value held (then the field keeps it).
    bool shows(Field field, std::string_view text) const;
    // Whether a field may hold `text`: digits only, and for the seconds one
    // "." or "," followed by at most one digit.
    static bool accepts(Field field, std::string_view text);

    // Takes a picked place: coordinates (cut to the whole seconds the
    // library stores), country and settlement. A place
    // that lacks any of the four changes nothing and gives the message that
    // says which one.
    std::optional<std::string> updatePlace(const Place& place);

    // A whole-number field's number: 0 for an empty text or one that does
    // not fit 64 bits.
    static long long readWhole(std::string_view text);
    // The seconds field's number, to a tenth ("," or "." as the point).
    static double readSeconds(std::string_view text);

private:
    static Coordinate split(double value);
    Coordinate& coordinate(Field field);
    const Coordinate& coordinate(Field field) const;
    static bool isLatitude(Field field);
};

}  // namespace nb
