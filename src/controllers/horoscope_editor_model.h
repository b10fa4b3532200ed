#pragma once
// The horoscope editor without its widgets: the values of the form, the
// rules that keep the calendar, the time-zone rule, the zone name, the
// daylight-saving flag and the shown time shift in step with the entered
// date, time and place, and the copy of the finished form into a horoscope.
//
// The form works on its own copies: nothing reaches a horoscope before
// applyTo. The view writes every edit through the setters below, which
// answer what the view has to show again.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/enums.h"
#include "extensions/date_time.h"
#include "models/geo_location.h"
#include "models/life_event.h"

namespace nb {

class Preferences;
class RadixHoroscope;

enum class DateField { year, month, day, hour, minute, second };
enum class CoordinateAxis { latitude, longitude };
enum class EditorSection { basic, timeSettings, locationSettings };
enum class EditorText { name, comment, city, country };

// The time shift as the form shows it: a sign and the parts of its size.
struct ShiftDisplay {
    bool negative = false;
    long long hours = 0;
    int minutes = 0;
    int seconds = 0;
    bool operator==(const ShiftDisplay&) const = default;
};

class HoroscopeEditorModel {
public:
    // The first year of the Gregorian calendar in the calendar proposal.
    static constexpr int FIRST_GREGORIAN_YEAR = 1583;
    // Years the form accepts (the year field refuses a longer number).
    static constexpr int MAX_YEAR = 99999;
    // The preference keys of the three section flags.
    static constexpr const char* EXPANDED_BASIC_KEY = "horoscope.dialog.expandedBasic";
    static constexpr const char* EXPANDED_TIME_KEY = "horoscope.dialog.expandedTimeSettings";
    static constexpr const char* EXPANDED_LOCATION_KEY = "horoscope.dialog.expandedLocationSettings";

    // A new horoscope: every value at its default.
    HoroscopeEditorModel();
    // The values of an existing horoscope. Call openingCheck() after the
    // form's first frame.
    explicit HoroscopeEditorModel(const RadixHoroscope& horoscope);

    // ---- the form's values
    bool isNew = true;
    std::string name;
    std::string comment;
    int genderId = 0;  // 0 unknown, 1 male, 2 female
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::string city;
    std::string country;
    int longitudeSign = 1, latitudeSign = 1;      // +1 east / north, -1 west / south
    int longitudeDegrees = 0, latitudeDegrees = 0;  // whole degrees, with the direction's sign
    int longitudeMinutes = 0, latitudeMinutes = 0;
    // Seconds of arc: whole when typed, with their tenth when split from a
    // coordinate.
    double longitudeSeconds = 0, latitudeSeconds = 0;
    int houseSystem = 80;
    std::string timeZoneName;
    TimeZoneType timeZoneType = TimeZoneType::ZONE;
    int calendarType = 1;  // 1 Gregorian, 0 Julian
    std::optional<std::vector<LifeEvent>> initialLifeEvents;
    int lifeEventCount = 0;
    std::vector<std::string> tags;
    bool isDst = false;
    // The entered reading minus its universal time, in whole seconds
    // (positive east of Greenwich, daylight saving included). Under MANUAL
    // it is the offset the user entered, and it is stored with the place.
    long long timeShift = 0;
    // A place was picked in the settlement search (or came with the
    // horoscope): a form still at 0° / 0° without one asks for a place.
    bool placePicked = false;
    bool expandedBasic = false, expandedTimeSettings = false, expandedLocationSettings = false;
    // Readings before this are taken in local mean time.
    DateTime lmtLimit = DateTime::utc(1890, 10, 1);

    // Every zone name of the time-zone database, in alphabetical order.
    static const std::vector<std::string>& timeZoneNames();

    // ---- derived values
    // direction × (degrees + minutes / 60 + seconds / 3600); a coordinate
    // read from the horoscope or the picked place is kept exactly until a
    // field of its axis is edited, so confirming does not move the place.
    double latitude() const;
    double longitude() const;
    // The six entered values as a reading (fields as typed, not carried).
    DateTime enteredReading() const;
    // The reading carried into range in the form's calendar, as a
    // universal-time date-time (the horoscope's dateTime).
    DateTime enteredMoment() const;
    ShiftDisplay shiftDisplay() const;
    // The place of the form: the settlement, the country, the position and
    // the zone name (the zone of the position when the name is empty), with
    // the entered offset under MANUAL.
    GeoLocation location() const;
    // The default place of a new life event: the form's place when a
    // settlement is given, else `fallback` (the settings' default place).
    GeoLocation lifeEventLocation(const GeoLocation& fallback) const;

    // ---- the rules
    // Gregorian (1) from FIRST_GREGORIAN_YEAR on, Julian (0) before.
    static int proposedCalendar(int year);
    // Zone type, zone name, daylight-saving flag and time shift from the
    // entered date, time and place. Under MANUAL nothing changes.
    void dateTimeCheck(bool doNotModifyTimeZoneName = false, bool doNotModifyTimeZoneType = false);
    // After the first frame of an existing horoscope: keeps the stored rule
    // and zone name and fills in the flag and the shift.
    void openingCheck() { dateTimeCheck(true, true); }

    // ---- edits (each answers whether it was taken; a refused one leaves
    // every value as it was, and the view puts the previous text back)
    // A date or time field's text: an integer (empty or unreadable text is
    // 0); the year may carry a leading minus and at most MAX_YEAR. A change
    // of the year proposes its calendar; every change reruns the rules.
    bool setDateText(DateField field, std::string_view text);
    void setCalendar(int calendarType);
    void setTimeZoneType(TimeZoneType type);
    void setTimeZoneName(const std::string& zoneName);
    // The time-shift row under MANUAL: the sign and the parts.
    void setManualShift(bool negative, long long hours, int minutes, int seconds);
    void setManualShiftSign(bool negative);

    // What a coordinate edit asks the view to show again.
    struct CoordinateEdit {
        bool taken = true;
        // The degrees reached the limit: show it, 0 and 0 in the three fields.
        bool clamped = false;
    };
    CoordinateEdit setDirection(CoordinateAxis axis, int sign);
    CoordinateEdit setDegreesText(CoordinateAxis axis, std::string_view text);
    CoordinateEdit setMinutesText(CoordinateAxis axis, std::string_view text);
    CoordinateEdit setSecondsText(CoordinateAxis axis, std::string_view text);
    // The texts of an axis' degree, minute and second fields.
    std::string degreesText(CoordinateAxis axis) const;
    std::string minutesText(CoordinateAxis axis) const;
    std::string secondsText(CoordinateAxis axis) const;

    // A place picked in the settlement search: its coordinates (as the
    // library stores them: whole seconds, cut), country and
    // settlement, then the rules (a missing name leaves that field empty).
    void updatePlace(double lng, double lat, const std::optional<std::string>& placeCity,
                     const std::optional<std::string>& placeCountry);

    // A text field's new text; refused with the message for the user when
    // it is not UTF-8 (nothing else is stored then).
    std::optional<std::string> setText(EditorText field, std::string text);
    // Checks a text for the form; the message for the user, or none.
    static std::optional<std::string> textRefusal(std::string_view text);

    // ---- sections
    void loadSections(const Preferences& prefs);
    bool isExpanded(EditorSection section) const;
    // Flips a section and stores its flag at once.
    void toggleSection(EditorSection section, Preferences& prefs);

    // What the time-shift row says about a ZONE reading the zone's clock
    // skipped (a gap: read with the offset before the change) or showed
    // twice (a fold: the earlier instant); none for any other reading.
    std::optional<std::string> readingHint() const;

    // ---- confirming
    // Why OK cannot take the form, naming the field; none when it can: a
    // month or day the calendar does not have (month 0, 30 February), a
    // Julian 29 February that the Gregorian calendar lacks (the library
    // keeps readings as Gregorian dates), a place never picked at 0° / 0°.
    std::optional<std::string> confirmRefusal() const;
    // The number of days of a month in the calendar of the flag.
    static int daysInMonth(int year, int month, int calendarType);
    // Copies the form into the horoscope: name, comment, gender, place,
    // reading, house system, rule, calendar, tags, the given life events,
    // and marks it modified. The other fields keep their values.
    void applyTo(RadixHoroscope& horoscope, std::vector<LifeEvent> lifeEvents) const;

private:
    int& signOf(CoordinateAxis axis);
    int& degreesOf(CoordinateAxis axis);
    int& minutesOf(CoordinateAxis axis);
    double& secondsOf(CoordinateAxis axis);
    int signOf(CoordinateAxis axis) const;
    int degreesOf(CoordinateAxis axis) const;
    int minutesOf(CoordinateAxis axis) const;
    double secondsOf(CoordinateAxis axis) const;
    static int limitOf(CoordinateAxis axis) { return axis == CoordinateAxis::latitude ? 90 : 180; }
    void takeCoordinate(CoordinateAxis axis, double value);
    std::optional<double>& exactOf(CoordinateAxis axis) {
        return axis == CoordinateAxis::latitude ? exactLatitude_ : exactLongitude_;
    }
    long long computeShift(const DateTime& reading) const;

    std::optional<double> exactLatitude_, exactLongitude_;
};

}  // namespace nb
