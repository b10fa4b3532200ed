/*
 * Holds the form as plain values and keeps the dependent ones in step: the date, coordinate and
 * zone setters store their value, then run dateTimeCheck, which derives zone type, zone name,
 * daylight-saving flag and shift. Each coordinate is kept twice, as sign, degree, minute and
 * second fields and as an exact number that wins until an edit of its axis drops it. Under MANUAL
 * the rules stand still and timeShift is input instead of a result. To confirm, ask confirmRefusal
 * first and then call applyTo, which copies the form without checking it.
 */
#include "controllers/horoscope_editor_model.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/error.h"
#include "session/horoscope_queries.h"
#include "base/preferences.h"
#include "base/texts.h"
#include "l10n/app_localizations.h"
#include "base/time_zones.h"
#include "extensions/number.h"
#include "extensions/string.h"
#include "models/radix_horoscope.h"
#include "models/time_zone_info.h"

namespace nb {

namespace {

// Digits with an optional leading minus (when allowed); empty text, or a
// lone minus, reads as 0. None for anything else, or a number beyond `max`.
std::optional<long long> readWhole(std::string_view text, bool allowMinus, long long max) {
    bool negative = false;
    if (allowMinus && !text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty()) return 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    // Eighteen digits always fit a long long, so from_chars cannot overflow and its result needs
    // no check. Leading zeros count towards the length.
    if (text.size() > 18) return std::nullopt;
    long long v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    // The limit is on the size, before the sign goes back on: with 99999 as `max`, -99999 is read
    // and -100000 is not.
    if (v > max) return std::nullopt;
    return negative ? -v : v;
}

// Upper bounds only, and 31 for a day whatever the month. A month or day of 0, or 31 April, gets
// through here so that the user can type on; confirmRefusal stops it.
long long fieldMax(DateField field) {
    switch (field) {
    case DateField::year: return HoroscopeEditorModel::MAX_YEAR;
    case DateField::month: return 12;
    case DateField::day: return 31;
    case DateField::hour: return 23;
    case DateField::minute:
    case DateField::second: return 59;
    }
    return 0;
}

}  // namespace

HoroscopeEditorModel::HoroscopeEditorModel() = default;

// isDst and, outside MANUAL, timeShift still have their defaults after this; openingCheck fills
// them in. placePicked starts true so that a stored place at 0° / 0° is not refused.
HoroscopeEditorModel::HoroscopeEditorModel(const RadixHoroscope& h)
    : isNew(false),
      name(h.name),
      comment(h.description),
      genderId(h.genderId),
      year(h.dateTime.year),
      month(h.dateTime.month),
      day(h.dateTime.day),
      hour(h.dateTime.hour),
      minute(h.dateTime.minute),
      second(h.dateTime.second),
      city(h.location.city),
      country(h.location.country),
      houseSystem(h.houseSystem),
      timeZoneName(h.location.timezone),
      timeZoneType(h.timeZoneType),
      calendarType(h.calendarType),
      initialLifeEvents(h.lifeEvents),
      lifeEventCount(static_cast<int>(h.lifeEvents.size())),
      tags(h.tags),
      placePicked(true) {
    takeCoordinate(CoordinateAxis::longitude, h.location.position.longitude);
    takeCoordinate(CoordinateAxis::latitude, h.location.position.latitude);
    // The rules leave a MANUAL shift alone: it starts as the stored offset.
    if (timeZoneType == TimeZoneType::MANUAL) timeShift = h.location.timezoneOffset;
}

const std::vector<std::string>& HoroscopeEditorModel::timeZoneNames() { return TimeZones::names(); }

// ------------------------------------------------------------ coordinates

int& HoroscopeEditorModel::signOf(CoordinateAxis a) {
    // The writable accessors touch the field alone. Whoever edits through them has to reset
    // exactOf for the axis too, or the coordinate does not change.
    return a == CoordinateAxis::latitude ? latitudeSign : longitudeSign;
}
int& HoroscopeEditorModel::degreesOf(CoordinateAxis a) {
    return a == CoordinateAxis::latitude ? latitudeDegrees : longitudeDegrees;
}
int& HoroscopeEditorModel::minutesOf(CoordinateAxis a) {
    return a == CoordinateAxis::latitude ? latitudeMinutes : longitudeMinutes;
}
double& HoroscopeEditorModel::secondsOf(CoordinateAxis a) {
    return a == CoordinateAxis::latitude ? latitudeSeconds : longitudeSeconds;
}
int HoroscopeEditorModel::signOf(CoordinateAxis a) const {
    return a == CoordinateAxis::latitude ? latitudeSign : longitudeSign;
}
int HoroscopeEditorModel::degreesOf(CoordinateAxis a) const {
    return a == CoordinateAxis::latitude ? latitudeDegrees : longitudeDegrees;
}
int HoroscopeEditorModel::minutesOf(CoordinateAxis a) const {
    return a == CoordinateAxis::latitude ? latitudeMinutes : longitudeMinutes;
}
double HoroscopeEditorModel::secondsOf(CoordinateAxis a) const {
    return a == CoordinateAxis::latitude ? latitudeSeconds : longitudeSeconds;
}

// The direction is kept apart from the degrees because 0 has no sign: at -0.5° the whole degrees
// are 0, and only the sign field still says west or south.
void HoroscopeEditorModel::takeCoordinate(CoordinateAxis axis, double value) {
    const DMS parts = DoubleExtension::toAngle(value);
    signOf(axis) = value >= 0 ? 1 : -1;
    degreesOf(axis) = parts.degrees;
    minutesOf(axis) = parts.minutes;
    secondsOf(axis) = parts.seconds;
    exactOf(axis) = value;
}

double HoroscopeEditorModel::latitude() const {
    if (exactLatitude_) return *exactLatitude_;
    // The degrees carry the direction's sign as well, hence the abs. With sign -1, degrees -47 and
    // 30 minutes this gives -(47 + 0.5) = -47.5; without the abs it would be +46.5.
    return latitudeSign * (std::abs(latitudeDegrees) + latitudeMinutes / 60.0 + latitudeSeconds / 3600.0);
}

double HoroscopeEditorModel::longitude() const {
    if (exactLongitude_) return *exactLongitude_;
    return longitudeSign * (std::abs(longitudeDegrees) + longitudeMinutes / 60.0 + longitudeSeconds / 3600.0);
}

std::string HoroscopeEditorModel::degreesText(CoordinateAxis axis) const {
    return std::to_string(std::abs(degreesOf(axis)));
}

std::string HoroscopeEditorModel::minutesText(CoordinateAxis axis) const {
    return std::to_string(minutesOf(axis));
}

// The cap at 59 keeps the text within what setSecondsText accepts, should the stored seconds reach
// 60.
std::string HoroscopeEditorModel::secondsText(CoordinateAxis axis) const {
    // The whole seconds the library keeps (the tenth is cut, as every other
    // display of a stored coordinate shows it).
    return std::to_string(std::min(static_cast<long>(std::trunc(secondsOf(axis))), 59L));
}

HoroscopeEditorModel::CoordinateEdit HoroscopeEditorModel::setDirection(CoordinateAxis axis, int sign) {
    // While the exact value is set, latitude() and longitude() ignore the fields, so each edit
    // drops it before the rules run.
    exactOf(axis).reset();
    signOf(axis) = sign < 0 ? -1 : 1;
    // The degrees take the new sign too, keeping them in step with the direction: 19 turned west
    // becomes -19.
    degreesOf(axis) = signOf(axis) * std::abs(degreesOf(axis));
    dateTimeCheck();
    return {};
}

HoroscopeEditorModel::CoordinateEdit HoroscopeEditorModel::setDegreesText(CoordinateAxis axis,
                                                                          std::string_view text) {
    // readWhole answers none both for a stray character and for a number past the limit, but the
    // two differ here: "12a" is refused, while "95" as a latitude is taken and becomes 90. So the
    // characters are checked first.
    bool digits = true;
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (!digits) return {.taken = false};
    exactOf(axis).reset();
    const int limit = limitOf(axis);
    // A number too long to read is past the limit as well.
    const auto read = readWhole(text, false, limit);
    CoordinateEdit edit;
    if (!read) {
        degreesOf(axis) = signOf(axis) * limit;
    } else {
        degreesOf(axis) = static_cast<int>(*read) * signOf(axis);
    }
    // The limit itself counts as reached: minutes left over from the earlier value would put 90°
    // 30' beyond the pole, so they and the seconds go to 0.
    if (std::abs(degreesOf(axis)) >= limit) {
        degreesOf(axis) = signOf(axis) * limit;
        minutesOf(axis) = 0;
        secondsOf(axis) = 0;
        edit.clamped = true;
    }
    dateTimeCheck();
    return edit;
}

HoroscopeEditorModel::CoordinateEdit HoroscopeEditorModel::setMinutesText(CoordinateAxis axis,
                                                                          std::string_view text) {
    const auto read = readWhole(text, false, 59);
    if (!read) return {.taken = false};
    exactOf(axis).reset();
    // At the limit a number is taken but kept as 0: 15 typed at 180° leaves 180° 0'. The degrees
    // therefore decide what the smaller fields may hold.
    minutesOf(axis) = std::abs(degreesOf(axis)) < limitOf(axis) ? static_cast<int>(*read) : 0;
    dateTimeCheck();
    return {};
}

HoroscopeEditorModel::CoordinateEdit HoroscopeEditorModel::setSecondsText(CoordinateAxis axis,
                                                                          std::string_view text) {
    const auto read = readWhole(text, false, 59);
    if (!read) return {.taken = false};
    exactOf(axis).reset();
    // A typed value is whole, so it also replaces the tenth that a split coordinate may have
    // brought along.
    secondsOf(axis) = std::abs(degreesOf(axis)) < limitOf(axis) ? static_cast<double>(*read) : 0.0;
    dateTimeCheck();
    return {};
}

void HoroscopeEditorModel::updatePlace(double lng, double lat, const std::optional<std::string>& placeCity,
                                       const std::optional<std::string>& placeCountry) {
    // The chart is cast with the coordinates as they will be stored, so it
    // is the same chart after a save and a reopening.
    takeCoordinate(CoordinateAxis::longitude, HoroscopeRows::storedCoordinate(lng));
    takeCoordinate(CoordinateAxis::latitude, HoroscopeRows::storedCoordinate(lat));
    country = placeCountry.value_or("");
    city = placeCity.value_or("");
    placePicked = true;
    // The coordinates are new whatever the name: the zone follows them.
    dateTimeCheck();
}

// ------------------------------------------------------------ date and time

DateTime HoroscopeEditorModel::enteredReading() const {
    return DateTime::reading(year, month, day, hour, minute, second);
}

DateTime HoroscopeEditorModel::enteredMoment() const {
    // The trip through microseconds carries fields that overrun, so 31 April becomes 1 May. The
    // time shift is not subtracted: the result holds the clock reading as entered.
    return TimeZones::utcFromMicros(TimeZones::readingMicros(enteredReading(), calendarType), calendarType);
}

// The year alone decides, so the whole of 1582 is proposed as Julian. setCalendar can choose
// otherwise, until a year is typed again.
int HoroscopeEditorModel::proposedCalendar(int y) { return y >= FIRST_GREGORIAN_YEAR ? 1 : 0; }

// Gives the reading minus its universal time in seconds for the current rule. dateTimeCheck calls
// it last, once the type and the name are settled.
long long HoroscopeEditorModel::computeShift(const DateTime& reading) const {
    const GeoPosition position(longitude(), latitude(), 0);
    TimeZoneInfo info;
    switch (timeZoneType) {
    case TimeZoneType::ZONE:
        // The named zone; a name the database does not know (a horoscope
        // written by another program) falls back to the place's zone.
        if (!timeZoneName.empty() && TimeZones::isKnown(timeZoneName)) {
            info = DateTimeExtension::toGMT(reading, TimeZoneType::ZONE, timeZoneName, std::nullopt,
                                            std::nullopt, calendarType);
        } else {
            info = DateTimeExtension::toGMT(reading, TimeZoneType::ZONE, "", position, std::nullopt,
                                            calendarType);
        }
        break;
    case TimeZoneType::GMT:
    case TimeZoneType::LMT:
    case TimeZoneType::LAT:
        // The position matters here because local time follows the longitude. The name is already
        // empty, as dateTimeCheck clears it outside ZONE.
        info = DateTimeExtension::toGMT(reading, timeZoneType, timeZoneName, position, std::nullopt,
                                        calendarType);
        break;
    case TimeZoneType::MANUAL:
        return timeShift;
    }
    // Both sides are read in the same calendar, so only the offset is left: 14:00 against 12:00
    // universal time gives 7200 seconds.
    const long long micros =
        TimeZones::readingMicros(reading, calendarType) - TimeZones::readingMicros(info.utc, calendarType);
    return micros / TimeZones::kMicrosPerSecond;  // toward zero
}

void HoroscopeEditorModel::dateTimeCheck(bool doNotModifyTimeZoneName, bool doNotModifyTimeZoneType) {
    // The calendar is proposed where the year is typed (setDateText), so a
    // stored horoscope keeps its own.
    if (timeZoneType == TimeZoneType::MANUAL) return;
    // From here each step needs the one before: the type decides whether a zone is looked up, and
    // the shift is computed from both.
    const DateTime reading = enteredReading();
    if (!doNotModifyTimeZoneType) {
        // lmtLimit is a Gregorian date and is read as one even when the form is Julian.
        const bool beforeLimit = TimeZones::readingMicros(reading, calendarType) <
                                 TimeZones::readingMicros(lmtLimit, 1);
        if (beforeLimit) {
            // Before the limit any type turns into LMT, but after it only LMT turns back into
            // ZONE. A year changed from 1950 to 1880 and back thus ends at ZONE, while GMT or LAT
            // chosen for 1950 stays.
            timeZoneType = TimeZoneType::LMT;
        } else if (timeZoneType == TimeZoneType::LMT) {
            timeZoneType = TimeZoneType::ZONE;
        }
    }
    if (timeZoneType == TimeZoneType::ZONE) {
        const TimeZoneInfo here = TimeZoneInfo::geoPosition(year, month, day, hour, minute, second, latitude(),
                                                            longitude(), 0, calendarType);
        // The flag protects a name that was chosen or stored. An empty one is filled from the
        // place even so.
        if (!doNotModifyTimeZoneName || timeZoneName.empty()) timeZoneName = here.timezone;
        isDst = here.isDst;
    } else {
        isDst = false;
        // A name left over from ZONE would otherwise go into the horoscope's place through
        // location().
        timeZoneName.clear();
    }
    timeShift = computeShift(reading);
}

ShiftDisplay HoroscopeEditorModel::shiftDisplay() const {
    // The parts come from the size, so none of them is negative: -5400 shows as minus, 1 hour, 30
    // minutes, 0 seconds.
    const long long size = std::llabs(timeShift);
    return ShiftDisplay{timeShift < 0, size / 3600, static_cast<int>(size / 60 % 60), static_cast<int>(size % 60)};
}

bool HoroscopeEditorModel::setDateText(DateField field, std::string_view text) {
    const auto read = readWhole(text, field == DateField::year, fieldMax(field));
    if (!read) return false;
    const int v = static_cast<int>(*read);
    switch (field) {
    case DateField::year:
        year = v;
        // The calendar has to be set before dateTimeCheck, which reads the date in it. This
        // replaces a calendar chosen by hand or stored.
        calendarType = proposedCalendar(year);
        break;
    case DateField::month: month = v; break;
    case DateField::day: day = v; break;
    case DateField::hour: hour = v; break;
    case DateField::minute: minute = v; break;
    case DateField::second: second = v; break;
    }
    dateTimeCheck();
    return true;
}

void HoroscopeEditorModel::setCalendar(int type) {
    calendarType = type == 0 ? 0 : 1;
    dateTimeCheck();
}

void HoroscopeEditorModel::setTimeZoneType(TimeZoneType type) {
    timeZoneType = type;
    // The type flag keeps the choice from being overruled at once: GMT picked for 1850 holds until
    // the next date, calendar or place edit. The zone name is free to follow the place.
    dateTimeCheck(false, true);
}

void HoroscopeEditorModel::setTimeZoneName(const std::string& zoneName) {
    timeZoneName = zoneName;
    // Under ZONE the given name and the type stay, and the flag and shift are derived again. Under
    // GMT, LMT and LAT the check clears the name.
    dateTimeCheck(true, true);
}

void HoroscopeEditorModel::setManualShift(bool negative, long long hours, int minutes, int seconds) {
    // Under the other types the shift belongs to dateTimeCheck.
    if (timeZoneType != TimeZoneType::MANUAL) return;
    // Each part is cut to its own range and nothing is carried over: 25:70:00 becomes 23:59:00, or
    // 86340 seconds. Negative parts become 0, since the sign comes from `negative` alone.
    const long long size = std::clamp(hours, 0LL, 23LL) * 3600 + std::clamp(minutes, 0, 59) * 60 +
                           std::clamp(seconds, 0, 59);
    timeShift = negative ? -size : size;
}

// Counts the days from the first of the month to the first of the next, so leap years follow the
// calendar: February 1900 has 28 days as Gregorian and 29 as Julian. For December the next month
// is passed as 13. Callers check first that the month is 1 to 12.
int HoroscopeEditorModel::daysInMonth(int y, int m, int calendarType) {
    return static_cast<int>(TimeZones::daysFromCivil(y, m + 1, 1, calendarType) -
                            TimeZones::daysFromCivil(y, m, 1, calendarType));
}

namespace {

// Hours are not padded, and seconds appear only when there are some: 3600 gives UTC+1:00 and 4772
// gives UTC+1:19:32.
std::string offsetText(long long seconds) {
    const long long size = std::llabs(seconds);
    std::string text = std::string("UTC") + (seconds < 0 ? "-" : "+") + std::to_string(size / 3600) + ":" +
                       (size / 60 % 60 < 10 ? "0" : "") + std::to_string(size / 60 % 60);
    if (size % 60) text += std::string(":") + (size % 60 < 10 ? "0" : "") + std::to_string(size % 60);
    return text;
}

}  // namespace

std::optional<std::string> HoroscopeEditorModel::readingHint() const {
    if (timeZoneType != TimeZoneType::ZONE) return std::nullopt;
    // A date the calendar lacks would be carried into another day, and the hint would speak of
    // that one.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month, calendarType)) return std::nullopt;
    try {
        // The zone the shift is computed in (computeShift).
        const std::string zone = !timeZoneName.empty() && TimeZones::isKnown(timeZoneName)
                                     ? timeZoneName
                                     : GeoPosition(longitude(), latitude(), 0).toTimeZoneName();
        const auto fit =
            TimeZones::fitLocal(TimeZones::locate(zone), TimeZones::readingMicros(enteredReading(), calendarType));
        const AppLocalizations& t = Texts::get();
        // When clocks go back from 3:00 to 2:00, 2:30 comes twice and FOLD names both offsets.
        // When they go forward from 2:00 to 3:00, 2:30 never comes and GAP names just the offset
        // used.
        switch (fit.kind) {
        case TimeZones::LocalFit::Kind::UNIQUE: return std::nullopt;
        case TimeZones::LocalFit::Kind::GAP:
            return fit.takenIsDst ? t.msgEditorGapReadingSummer(offsetText(fit.takenOffsetSeconds))
                                  : t.msgEditorGapReading(offsetText(fit.takenOffsetSeconds));
        case TimeZones::LocalFit::Kind::FOLD:
            return t.msgEditorFoldReading(offsetText(fit.takenOffsetSeconds), offsetText(fit.otherOffsetSeconds));
        }
    } catch (const std::exception&) {
        // No zone to tell about: the shift row shows what it can.
    }
    return std::nullopt;
}

// The month is checked first because daysInMonth relies on it. Of the Julian leap days, 29
// February 1700 is refused and 29 February 1600 passes, as 1600 is a leap year in both calendars.
std::optional<std::string> HoroscopeEditorModel::confirmRefusal() const {
    const AppLocalizations& t = Texts::get();
    if (month < 1 || month > 12) return t.msgEditorMonthMissing();
    const int days = daysInMonth(year, month, calendarType);
    if (day < 1 || day > days) return t.msgEditorDayMissing(std::to_string(days));
    // The library keeps a reading as the Unix seconds of its fields read as
    // a Gregorian date: a Julian leap day the Gregorian calendar lacks would
    // come back as 1 March.
    if (calendarType == 0 && month == 2 && day == 29 && daysInMonth(year, 2, 1) == 28)
        return t.msgEditorJulianDayNotStored(std::to_string(year));
    // Both coordinates must be 0: a typed place on the Greenwich meridian passes without a pick.
    if (!placePicked && longitude() == 0 && latitude() == 0) return t.msgEditorPickPlace();
    return std::nullopt;
}

// ------------------------------------------------------------ texts and sections

std::optional<std::string> HoroscopeEditorModel::textRefusal(std::string_view text) {
    if (!StringExtension::isValidUtf8(text)) return Texts::get().msgEditorTextNotUtf8();
    return std::nullopt;
}

std::optional<std::string> HoroscopeEditorModel::setText(EditorText field, std::string text) {
    // Checked before the move, so a refused text leaves the field untouched. No rule is rerun
    // afterwards, since the zone follows the coordinates and not the place's name.
    if (auto refusal = textRefusal(text)) return refusal;
    switch (field) {
    case EditorText::name: name = std::move(text); break;
    case EditorText::comment: comment = std::move(text); break;
    case EditorText::city: city = std::move(text); break;
    case EditorText::country: country = std::move(text); break;
    }
    return std::nullopt;
}

namespace {

const char* sectionKey(EditorSection s) {
    switch (s) {
    case EditorSection::basic: return HoroscopeEditorModel::EXPANDED_BASIC_KEY;
    case EditorSection::timeSettings: return HoroscopeEditorModel::EXPANDED_TIME_KEY;
    case EditorSection::locationSettings: return HoroscopeEditorModel::EXPANDED_LOCATION_KEY;
    }
    return "";
}

}  // namespace

void HoroscopeEditorModel::loadSections(const Preferences& prefs) {
    // A flag never stored counts as collapsed.
    expandedBasic = prefs.getBool(EXPANDED_BASIC_KEY).value_or(false);
    expandedTimeSettings = prefs.getBool(EXPANDED_TIME_KEY).value_or(false);
    expandedLocationSettings = prefs.getBool(EXPANDED_LOCATION_KEY).value_or(false);
}

bool HoroscopeEditorModel::isExpanded(EditorSection s) const {
    switch (s) {
    case EditorSection::basic: return expandedBasic;
    case EditorSection::timeSettings: return expandedTimeSettings;
    case EditorSection::locationSettings: return expandedLocationSettings;
    }
    return false;
}

void HoroscopeEditorModel::toggleSection(EditorSection s, Preferences& prefs) {
    // The flag picked here and the key from sectionKey must belong to the same section, or
    // loadSections would bring back the wrong one.
    bool& flag = s == EditorSection::basic          ? expandedBasic
                 : s == EditorSection::timeSettings ? expandedTimeSettings
                                                    : expandedLocationSettings;
    flag = !flag;
    prefs.setBool(sectionKey(s), flag);
}

// ------------------------------------------------------------ confirming

GeoLocation HoroscopeEditorModel::location() const {
    std::optional<std::string> zone;
    if (!timeZoneName.empty()) zone = timeZoneName;
    // Only an entered offset is stored, matching the constructor, which reads it back under MANUAL
    // alone. Otherwise it is 0 and the shift is derived anew on opening.
    const int offset = timeZoneType == TimeZoneType::MANUAL ? static_cast<int>(timeShift) : 0;
    return GeoLocation(city, country, GeoPosition(longitude(), latitude(), 0), zone, offset);
}

GeoLocation HoroscopeEditorModel::lifeEventLocation(const GeoLocation& fallback) const {
    // The settlement's name decides, so coordinates typed without one still give the fallback.
    if (city.empty()) return fallback;
    return GeoLocation(city, country, GeoPosition(longitude(), latitude(), 0));
}

// The given events replace all those of the horoscope; initialLifeEvents is not consulted. isDst
// is not copied, and timeShift gets across only as the MANUAL offset inside location().
void HoroscopeEditorModel::applyTo(RadixHoroscope& h, std::vector<LifeEvent> lifeEvents) const {
    h.name = name;
    h.description = comment;
    h.genderId = genderId;
    h.location = location();
    h.dateTime = enteredMoment();
    h.houseSystem = houseSystem;
    h.timeZoneType = timeZoneType;
    h.calendarType = calendarType;
    h.lifeEvents = std::move(lifeEvents);
    h.tags = tags;
    h.isModified = true;
}

}  // namespace nb
