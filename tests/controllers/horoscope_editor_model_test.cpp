// The horoscope editor's rules: calendar, time-zone rule, zone, shift,
// coordinates and the copy of the form into a horoscope.
#include "controllers/horoscope_editor_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "calc/calc.h"
#include "controllers/controller_fixture.h"
#include "controllers/horoscope_editor_tables.h"
#include "controllers/life_events_editor_model.h"
#include "base/preferences.h"
#include "models/radix_horoscope.h"

namespace nb {
namespace {

using test_support::budapestChart;

// The tests change one form field at a time and look at what the rules did to the others. Date and
// coordinate edits rerun the rules, so the order in which a test fills the form is part of what it
// checks.
class HoroscopeEditorModelTest : public test_support::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        test_support::useLanguage("en");
    }
    // A new form at a place, with a date and time typed field by field.
    static HoroscopeEditorModel typed(int y, int mo, int d, int h, int mi, int s, double lng, double lat) {
        // The place goes in before the date, so that every date edit already works out the zone or
        // the mean time for the right coordinates.
        HoroscopeEditorModel m;
        m.updatePlace(lng, lat, "Here", "There");
        typeDate(m, y, mo, d, h, mi, s);
        return m;
    }
    // Types the year first, because it proposes the calendar for the fields after it. Each text
    // must be taken; a refused one would leave its old value and let a test run on the wrong date.
    static void typeDate(HoroscopeEditorModel& m, int y, int mo, int d, int h, int mi, int s) {
        EXPECT_TRUE(m.setDateText(DateField::year, std::to_string(y)));
        EXPECT_TRUE(m.setDateText(DateField::month, std::to_string(mo)));
        EXPECT_TRUE(m.setDateText(DateField::day, std::to_string(d)));
        EXPECT_TRUE(m.setDateText(DateField::hour, std::to_string(h)));
        EXPECT_TRUE(m.setDateText(DateField::minute, std::to_string(mi)));
        EXPECT_TRUE(m.setDateText(DateField::second, std::to_string(s)));
    }
};

TEST_F(HoroscopeEditorModelTest, ANewFormStartsWithTheDefaults) {
    HoroscopeEditorModel m;
    EXPECT_TRUE(m.isNew);
    EXPECT_EQ(m.year, 0);
    EXPECT_EQ(m.genderId, 0);
    // 1 is the Gregorian calendar and 0 the Julian.
    EXPECT_EQ(m.calendarType, 1);
    EXPECT_EQ(m.timeZoneType, TimeZoneType::ZONE);
    EXPECT_EQ(m.timeZoneName, "");
    EXPECT_EQ(m.houseSystem, 80);
    EXPECT_TRUE(m.tags.empty());
    // A new form has no list at all, which differs from an edited horoscope whose list is empty.
    EXPECT_FALSE(m.initialLifeEvents.has_value());
}

TEST_F(HoroscopeEditorModelTest, TheTypedYearProposesTheCalendar) {
    struct Row {
        const char* year;
        // The limit lies between whole years: all of 1582 is Julian and 1583 is the first
        // Gregorian year. A lone minus sign has to be taken because it begins a negative year, and
        // it proposes Julian like any early year.
        int calendar;
    } rows[] = {{"1582", 0}, {"1583", 1}, {"0", 0}, {"-44", 0}, {"2000", 1}, {"-", 0}};
    for (const auto& row : rows) {
        HoroscopeEditorModel m;
        // Starts from the opposite calendar, so a row passes only if typing the year really
        // switched it.
        m.calendarType = 1 - row.calendar;
        ASSERT_TRUE(m.setDateText(DateField::year, row.year)) << row.year;
        EXPECT_EQ(m.calendarType, row.calendar) << row.year;
    }
}

TEST_F(HoroscopeEditorModelTest, UnderManualAYearChangeSwitchesTheCalendarAndNothingElse) {
    auto m = typed(2000, 1, 1, 12, 0, 0, 19.0408, 47.4979);
    m.setTimeZoneType(TimeZoneType::MANUAL);
    m.setManualShift(false, 5, 30, 0);
    // Under another rule this year would bring in local mean time and overwrite the shift; a
    // manual shift has to survive it.
    ASSERT_TRUE(m.setDateText(DateField::year, "1500"));
    EXPECT_EQ(m.calendarType, 0);
    EXPECT_EQ(m.timeZoneType, TimeZoneType::MANUAL);
    EXPECT_EQ(m.timeShift, 5 * 3600 + 30 * 60);
}

TEST_F(HoroscopeEditorModelTest, ACalendarChosenByHandHoldsUntilTheYearIsTypedAgain) {
    auto m = typed(1700, 5, 1, 12, 0, 0, 19.0408, 47.4979);
    m.setCalendar(0);
    // Only the year proposes a calendar. If the month did as well, the choice made by hand would
    // be lost at the next keystroke in the date.
    ASSERT_TRUE(m.setDateText(DateField::month, "6"));
    EXPECT_EQ(m.calendarType, 0);
    ASSERT_TRUE(m.setDateText(DateField::year, "1701"));
    EXPECT_EQ(m.calendarType, 1);
}

TEST_F(HoroscopeEditorModelTest, LocalMeanTimeEndsAtTheFirstOfOctober1890) {
    struct Row {
        const char* what;
        // The month stands after the time in this struct, so the rows read day, hour, minute,
        // second, month.
        int day, hour, minute, second;
        int month;
        TimeZoneType before, after;
    } rows[] = {
        {"last second before, zone", 30, 23, 59, 59, 9, TimeZoneType::ZONE, TimeZoneType::LMT},
        {"last second before, GMT", 30, 23, 59, 59, 9, TimeZoneType::GMT, TimeZoneType::LMT},
        {"the limit, mean time", 1, 0, 0, 0, 10, TimeZoneType::LMT, TimeZoneType::ZONE},
        {"the limit, GMT", 1, 0, 0, 0, 10, TimeZoneType::GMT, TimeZoneType::GMT},
    };
    for (const auto& row : rows) {
        // Typed with second 0, and the rule is set only afterwards, because typing the date would
        // already change it. The single edit of the second below then decides the outcome.
        auto m = typed(1890, row.month, row.day, row.hour, row.minute, 0, 19.0408, 47.4979);
        m.setTimeZoneType(row.before);
        ASSERT_TRUE(m.setDateText(DateField::second, std::to_string(row.second)));
        // Before the limit the zone and GMT both give way to mean time. From the limit on only
        // mean time is replaced, by the zone, and GMT stays as chosen.
        EXPECT_EQ(m.timeZoneType, row.after) << row.what;
        if (row.after == TimeZoneType::ZONE) {
            EXPECT_EQ(m.timeZoneName, "Europe/Budapest") << row.what;
        } else {
            // A zone name and summer time belong to the zone rule alone and must be cleared when
            // it ends.
            EXPECT_EQ(m.timeZoneName, "") << row.what;
            EXPECT_FALSE(m.isDst) << row.what;
        }
    }
}

TEST_F(HoroscopeEditorModelTest, TheShiftShowsItsSignAndParts) {
    struct Row {
        const char* what;
        int year, month;
        double lng;
        // The sign is a flag of its own, since a shift under one hour has no hour to carry it: 10°
        // W is minus 0:40. Each degree is 240 seconds of time, so 19° 3' gives 19.05 × 240 = 4572
        // s = 1:16:12, and 74° 0' 30" gives 17762 s = 4:56:02.
        ShiftDisplay shown;
        bool dst;
    } rows[] = {
        {"mean time at 19 3 E", 1850, 1, 19 + 3 / 60.0, {false, 1, 16, 12}, false},
        {"mean time at 74 0 30 W", 1850, 1, -(74 + 30 / 3600.0), {true, 4, 56, 2}, false},
        {"mean time at 10 W, 40 minutes", 1850, 1, -10, {true, 0, 40, 0}, false},
        {"Budapest in winter", 2000, 1, 19.0408, {false, 1, 0, 0}, false},
        {"Budapest in summer", 2000, 7, 19.0408, {false, 2, 0, 0}, true},
    };
    for (const auto& row : rows) {
        auto m = typed(row.year, row.month, 15, 12, 0, 0, row.lng, 47.4979);
        EXPECT_EQ(m.shiftDisplay(), row.shown) << row.what;
        EXPECT_EQ(m.isDst, row.dst) << row.what;
    }
}

TEST_F(HoroscopeEditorModelTest, TheShiftOfCoordinatesTypedInTheFields) {
    HoroscopeEditorModel m;
    // The date comes first here and the coordinates after it, so this checks that the coordinate
    // fields renew the shift too, not only a picked place.
    typeDate(m, 1850, 1, 15, 12, 0, 0);
    m.setDirection(CoordinateAxis::longitude, -1);
    m.setDegreesText(CoordinateAxis::longitude, "74");
    m.setMinutesText(CoordinateAxis::longitude, "0");
    m.setSecondsText(CoordinateAxis::longitude, "30");
    EXPECT_EQ(m.timeZoneType, TimeZoneType::LMT);
    EXPECT_EQ(m.shiftDisplay(), (ShiftDisplay{true, 4, 56, 2}));
}

TEST_F(HoroscopeEditorModelTest, TypingAModernYearDigitByDigitEndsInZoneTime) {
    HoroscopeEditorModel m;
    m.updatePlace(19.0408, 47.4979, "Budapest", "Magyarország");
    m.setDateText(DateField::month, "6");
    m.setDateText(DateField::day, "1");
    m.setTimeZoneType(TimeZoneType::GMT);
    for (const char* text : {"1", "19", "199"}) {
        // Each prefix of 1990 is itself a year before 1890, so the first digit already turns GMT
        // into mean time.
        m.setDateText(DateField::year, text);
        EXPECT_EQ(m.timeZoneType, TimeZoneType::LMT) << text;
    }
    m.setDateText(DateField::year, "1990");
    // The rule ends as zone time and not as the GMT chosen at first: the form does not remember
    // the rule that mean time replaced.
    EXPECT_EQ(m.timeZoneType, TimeZoneType::ZONE);
    EXPECT_EQ(m.timeZoneName, "Europe/Budapest");
    EXPECT_TRUE(m.isDst);
}

TEST_F(HoroscopeEditorModelTest, AZoneChosenByHandGivesWayToTheNextDateChange) {
    auto m = typed(2000, 1, 15, 12, 0, 0, 19.0408, 47.4979);
    m.setTimeZoneName("Asia/Tokyo");
    EXPECT_EQ(m.timeZoneName, "Asia/Tokyo");
    EXPECT_EQ(m.shiftDisplay(), (ShiftDisplay{false, 9, 0, 0}));
    // Any date field looks the zone up again from the coordinates, even an hour that has no
    // bearing on the zone.
    m.setDateText(DateField::hour, "13");
    EXPECT_EQ(m.timeZoneName, "Europe/Budapest");
}

TEST_F(HoroscopeEditorModelTest, DegreesAtTheLimitAreClampedWithTheirDirection) {
    HoroscopeEditorModel m;
    m.setDirection(CoordinateAxis::latitude, -1);
    // Set before the degrees, so that the clamping has minutes to clear: 90° 20' would lie beyond
    // the pole.
    m.setMinutesText(CoordinateAxis::latitude, "20");
    const auto edit = m.setDegreesText(CoordinateAxis::latitude, "95");
    EXPECT_TRUE(edit.clamped);
    // The degrees field holds the sign as well, while the text shows 90 and leaves the direction
    // to its own control.
    EXPECT_EQ(m.latitudeDegrees, -90);
    EXPECT_EQ(m.latitudeMinutes, 0);
    EXPECT_EQ(m.latitudeSign, -1);
    EXPECT_DOUBLE_EQ(m.latitude(), -90);
    EXPECT_EQ(m.degreesText(CoordinateAxis::latitude), "90");
    EXPECT_EQ(m.minutesText(CoordinateAxis::latitude), "0");
    EXPECT_EQ(m.secondsText(CoordinateAxis::latitude), "0");
    // At the limit a typed minute counts as 0.
    m.setMinutesText(CoordinateAxis::latitude, "15");
    EXPECT_EQ(m.latitudeMinutes, 0);

    // The direction is still the default east here, so the limit comes out as +180.
    EXPECT_TRUE(m.setDegreesText(CoordinateAxis::longitude, "200").clamped);
    EXPECT_DOUBLE_EQ(m.longitude(), 180);
    // A number too long to read is past the limit as well.
    EXPECT_TRUE(m.setDegreesText(CoordinateAxis::longitude, "99999999999999999999999").clamped);
    // Text that is not a number is refused, which is a different answer from a number that is
    // taken and clamped.
    EXPECT_FALSE(m.setDegreesText(CoordinateAxis::longitude, "1a").taken);

    m.setDegreesText(CoordinateAxis::longitude, "120");
    m.setMinutesText(CoordinateAxis::longitude, "30");
    m.setSecondsText(CoordinateAxis::longitude, "36");
    // 120 + 30/60 + 36/3600 = 120.51. Away from the limit the minutes and seconds count again.
    EXPECT_DOUBLE_EQ(m.longitude(), 120.51);
    // Minutes over 59 are refused and not clamped as degrees are, so the earlier 30 stays.
    EXPECT_FALSE(m.setMinutesText(CoordinateAxis::longitude, "60").taken);
    EXPECT_EQ(m.longitudeMinutes, 30);
}

TEST_F(HoroscopeEditorModelTest, APlaceUnderOneDegreeWestKeepsItsDirection) {
    HoroscopeEditorModel m;
    typeDate(m, 2000, 1, 1, 12, 0, 0);
    // The direction must be kept apart from the degrees, because a whole part of 0 cannot carry a
    // minus sign. Without that, 0° 30' west would turn into 0° 30' east.
    m.setDirection(CoordinateAxis::longitude, -1);
    m.setDegreesText(CoordinateAxis::longitude, "0");
    m.setMinutesText(CoordinateAxis::longitude, "30");
    EXPECT_DOUBLE_EQ(m.longitude(), -0.5);
    RadixHoroscope h(DateTime::utc(2000, 1, 1));
    m.applyTo(h, {});
    EXPECT_DOUBLE_EQ(h.location.position.longitude, -0.5);

    // Read back into a form, the direction and the parts stay.
    HoroscopeEditorModel again(h);
    EXPECT_EQ(again.longitudeSign, -1);
    EXPECT_EQ(again.degreesText(CoordinateAxis::longitude), "0");
    EXPECT_EQ(again.minutesText(CoordinateAxis::longitude), "30");
}

TEST_F(HoroscopeEditorModelTest, AStoredJulianHoroscopeStaysJulian) {
    auto h = budapestChart("Julian", DateTime::utc(1900, 2, 10, 12, 0));
    h->calendarType = 0;
    const Json before = h->toMap();
    HoroscopeEditorModel m(*h);
    // The opening check reruns the time rules but must not propose a calendar, since for 1900 it
    // would propose the Gregorian one.
    m.openingCheck();
    EXPECT_EQ(m.calendarType, 0);
    // 10 February 1900 of the Julian calendar is 22 February, in winter time.
    EXPECT_EQ(m.shiftDisplay(), (ShiftDisplay{false, 1, 0, 0}));
    m.applyTo(*h, h->lifeEvents);
    // The stored fields are equal although the horoscope now counts as modified: that mark is not
    // part of the map.
    EXPECT_EQ(h->toMap(), before);
    EXPECT_EQ(h->dateTime, DateTime::utc(1900, 2, 10, 12, 0));
    EXPECT_TRUE(h->isModified);
}

TEST_F(HoroscopeEditorModelTest, AJulianLeapDayKeepsItsDate) {
    HoroscopeEditorModel m;
    m.updatePlace(19.0408, 47.4979, "Budapest", "");
    // 1500 is a leap year in the Julian calendar only. Passing these fields through Gregorian
    // arithmetic would turn the day into 1 March.
    typeDate(m, 1500, 2, 29, 12, 0, 0);
    EXPECT_EQ(m.calendarType, 0);
    const DateTime moment = m.enteredMoment();
    EXPECT_EQ(moment.month, 2);
    EXPECT_EQ(moment.day, 29);
}

// The time-shift row's word on a reading the zone's clock skipped or showed
// twice, in both languages; none for an ordinary one or another rule.
TEST_F(HoroscopeEditorModelTest, AReadingInAGapOrAFoldSaysHowItIsRead) {
    struct Row {
        const char* what;
        int y, mo, d, h, mi;
        TimeZoneType rule;
        // An empty value means that no hint is shown.
        std::optional<std::string> en, hu;
    };
    // In Budapest the clocks went from 2:00 to 3:00 on 28 March 2021, so 2:30 was skipped, and
    // from 3:00 back to 2:00 on 31 October, so 2:30 came twice. The last two rows change just the
    // hour or just the rule, and the hint has to go.
    const std::vector<Row> rows{
        {"gap", 2021, 3, 28, 2, 30, TimeZoneType::ZONE,
         "This time did not exist on that day (the clocks were put forward); read as UTC+1:00 standard time.",
         "Ez az időpont azon a napon nem létezett (az órákat előreállították); UTC+1:00 téli időként olvasva."},
        {"fold", 2021, 10, 31, 2, 30, TimeZoneType::ZONE,
         "This time occurred twice on that day (the clocks were put back); read as the first one, UTC+2:00, not "
         "the second, UTC+1:00.",
         "Ez az időpont azon a napon kétszer volt (az órákat visszaállították); az első, UTC+2:00 szerinti "
         "időpontként olvasva, nem a második (UTC+1:00) szerint."},
        {"an hour later", 2021, 3, 28, 3, 30, TimeZoneType::ZONE, std::nullopt, std::nullopt},
        {"gap under GMT", 2021, 3, 28, 2, 30, TimeZoneType::GMT, std::nullopt, std::nullopt},
    };
    for (const char* language : {"en", "hu"}) {
        test_support::useLanguage(language);
        for (const Row& row : rows) {
            auto m = typed(row.y, row.mo, row.d, row.h, row.mi, 0, 19.0408, 47.4979);
            // The rule is set after the typing, as date edits can change it. Under GMT the same
            // reading is an ordinary one.
            m.setTimeZoneType(row.rule);
            EXPECT_EQ(m.readingHint(), std::string(language) == "en" ? row.en : row.hu) << row.what << " " << language;
        }
    }
    // The language is set outside the form and lasts beyond it, so English is put back for
    // whatever follows.
    test_support::useLanguage("en");
}

TEST_F(HoroscopeEditorModelTest, AStoredLocalMeanTimeHoroscopeOpensWithoutAZoneName) {
    auto h = budapestChart("Old", DateTime::utc(1850, 6, 1, 12, 0));
    h->timeZoneType = TimeZoneType::LMT;
    HoroscopeEditorModel m(*h);
    // Planted by hand so that the opening check has something to clear; mean time knows no summer
    // time.
    m.isDst = true;
    m.openingCheck();
    EXPECT_EQ(m.timeZoneType, TimeZoneType::LMT);
    EXPECT_EQ(m.timeZoneName, "");
    EXPECT_FALSE(m.isDst);
    EXPECT_EQ(m.shiftDisplay(), (ShiftDisplay{false, 1, 16, 9}));
}

TEST_F(HoroscopeEditorModelTest, AManualOffsetIsStoredReadBackAndUsedByTheChart) {
    auto m = typed(2000, 1, 1, 12, 0, 0, 77.209, 28.6139);
    m.setText(EditorText::name, "Manual");
    m.setTimeZoneType(TimeZoneType::MANUAL);
    m.setManualShift(false, 5, 30, 0);
    auto h = std::make_shared<RadixHoroscope>(DateTime::utc(2000, 1, 1));
    m.applyTo(*h, {});
    // The offset goes into the location in seconds, 5:30 being 19800, and the zone lookup for the
    // coordinates must not replace it.
    EXPECT_EQ(h->location.timezoneOffset, 5 * 3600 + 30 * 60);
    h->result = Calc::radixFromHoroscope(*h);
    h->save();
    test_support::pumpMainLoop();

    auto stored = RadixHoroscope::open(*h->id);
    EXPECT_EQ(stored->timeZoneType, TimeZoneType::MANUAL);
    EXPECT_EQ(stored->location.timezoneOffset, 5 * 3600 + 30 * 60);
    HoroscopeEditorModel reopened(*stored);
    // The opening check must leave a manual shift alone. Working it out from the place would lose
    // what the user typed.
    reopened.openingCheck();
    EXPECT_EQ(reopened.shiftDisplay(), (ShiftDisplay{false, 5, 30, 0}));

    // The chart is drawn for 06:30 universal time.
    const auto chart = Calc::radixFromHoroscope(*stored);
    // 2451545.0 is noon on 1 January 2000, and the local noon lies 5.5 hours before it. The
    // tolerance of 1e-6 day is less than a tenth of a second.
    EXPECT_NEAR(chart->julianDay, 2451545.0 - 5.5 / 24, 1e-6);

    // Confirmed again without edits, the offset stays.
    reopened.applyTo(*stored, stored->lifeEvents);
    // Applying writes the shift that the form read from the horoscope, so a form that failed to
    // read it would store a wrong offset here.
    EXPECT_EQ(stored->location.timezoneOffset, 5 * 3600 + 30 * 60);
}

TEST_F(HoroscopeEditorModelTest, OkWithoutEditsKeepsEveryFieldAndMarksModified) {
    auto h = budapestChart("Kept", DateTime::utc(1990, 5, 17, 14, 30, 5));
    h->location = GeoLocation("Győr", "Magyarország", GeoPosition(17.6356, 47.6875), "Europe/Budapest");
    h->genderId = 2;
    h->description = "comment";
    h->houseSystem = 75;
    h->tags = {"family", "Mű"};
    LifeEvent e(DateTime::utc(2010, 3, 4, 5, 6, 7), h->location);
    e.name = "Move";
    // Deliberately out of order: the list must come back as it was stored, not sorted.
    e.analogies = {4, 1};
    h->lifeEvents = {e};
    const Json before = h->toMap();
    HoroscopeEditorModel m(*h);
    m.openingCheck();
    // Follows the path of OK: the form's copy of the events goes through the event editor, and the
    // finished list goes back with applyTo. Untouched events have to survive that round trip with
    // their seconds and analogies.
    LifeEventsEditorModel events({.lifeEvents = m.initialLifeEvents, .location = m.location()});
    const auto finished = events.finish();
    ASSERT_FALSE(finished.refusal);
    m.applyTo(*h, finished.events);
    EXPECT_EQ(h->toMap(), before);
    EXPECT_EQ(h->description, "comment");
    // OK marks the horoscope modified even when no value differs; nothing compares old and new
    // here.
    EXPECT_TRUE(h->isModified);
}

TEST_F(HoroscopeEditorModelTest, EditsStayInTheFormUntilApplied) {
    auto h = budapestChart("Original");
    LifeEvent e(DateTime::utc(2010, 3, 4), h->location);
    e.analogies = {7};
    h->lifeEvents = {e};
    const Json before = h->toMap();
    HoroscopeEditorModel m(*h);
    m.setText(EditorText::name, "Changed");
    m.setDateText(DateField::year, "1700");
    m.updatePlace(2.35, 48.85, "Paris", "France");
    // The event editor starts from the main form's list, so neither of the two may share its
    // events with the horoscope.
    LifeEventsEditorModel events({.lifeEvents = m.initialLifeEvents, .location = m.location()});
    events.setAnalogy(3, true);
    events.setAnalogy(7, false);
    events.setName("Renamed");
    EXPECT_EQ(h->toMap(), before);
    // Checked separately from the map because the analogies are a list inside a list, where
    // sharing would show first.
    EXPECT_EQ(h->lifeEvents[0].analogies, std::vector<int>{7});
    EXPECT_FALSE(h->isModified);
}

TEST_F(HoroscopeEditorModelTest, APickedPlaceTakesItsPartsAndRerunsTheRules) {
    auto m = typed(2000, 1, 15, 12, 0, 0, 19.0408, 47.4979);
    m.updatePlace(-74.006, 40.7128, "New York", std::nullopt);
    EXPECT_EQ(m.city, "New York");
    // A place without a country empties the field, so the country of the former place cannot stay
    // beside the new city.
    EXPECT_EQ(m.country, "");
    EXPECT_EQ(m.longitudeSign, -1);
    EXPECT_EQ(m.degreesText(CoordinateAxis::longitude), "74");
    EXPECT_EQ(m.minutesText(CoordinateAxis::longitude), "0");
    // 74° 0' 21.6" is held as the library keeps it: 21".
    EXPECT_EQ(m.secondsText(CoordinateAxis::longitude), "21");
    EXPECT_EQ(m.timeZoneName, "America/New_York");
    // The date was typed before the place was picked, so the new zone and its winter offset show
    // that picking a place reruns the rules.
    EXPECT_EQ(m.shiftDisplay(), (ShiftDisplay{true, 5, 0, 0}));
}

TEST_F(HoroscopeEditorModelTest, ATypedSettlementIsKeptWithTheTypedCoordinates) {
    HoroscopeEditorModel m;
    typeDate(m, 2000, 1, 1, 12, 0, 0);
    m.setText(EditorText::city, "Kisfalu");
    // Typing coordinates must not clear the settlement, as the name and the numbers are entered
    // separately here.
    m.setDegreesText(CoordinateAxis::latitude, "47");
    m.setDegreesText(CoordinateAxis::longitude, "19");
    RadixHoroscope h(DateTime::utc(2000, 1, 1));
    m.applyTo(h, {});
    EXPECT_EQ(h.location.city, "Kisfalu");
    EXPECT_DOUBLE_EQ(h.location.position.latitude, 47);
    EXPECT_DOUBLE_EQ(h.location.position.longitude, 19);
    // No place was picked and no zone named: it follows from the typed coordinates, whole degrees
    // being close enough.
    EXPECT_EQ(h.location.timezone, "Europe/Budapest");
}

TEST_F(HoroscopeEditorModelTest, OutOfRangeTextsAreRefused) {
    HoroscopeEditorModel m;
    EXPECT_FALSE(m.setDateText(DateField::year, "1234567890123456789012345"));
    // The year takes up to five digits with a sign, so -99999 below is accepted while 100000 is
    // not.
    EXPECT_FALSE(m.setDateText(DateField::year, "100000"));
    EXPECT_FALSE(m.setDateText(DateField::year, "19a"));
    EXPECT_FALSE(m.setDateText(DateField::month, "13"));
    EXPECT_FALSE(m.setDateText(DateField::minute, "-1"));
    // Refused texts leave the field as it was, and none of them is cut or clamped.
    EXPECT_EQ(m.year, 0);
    // An empty field is taken as 0, so that it can be cleared while typing; the check at OK then
    // reports the month as missing.
    EXPECT_TRUE(m.setDateText(DateField::month, ""));
    EXPECT_EQ(m.month, 0);
    EXPECT_TRUE(m.setDateText(DateField::year, "-99999"));
}

TEST_F(HoroscopeEditorModelTest, TextThatIsNotUtf8IsRefusedWithAMessage) {
    HoroscopeEditorModel m;
    m.setText(EditorText::name, "Anna");
    // The bytes FF and FE occur in no UTF-8 text. The result holds a message when the text is
    // refused and is empty when it was taken, so the last check of this test expects false.
    const auto refusal = m.setText(EditorText::name, std::string("An\xff\xfe", 4));
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find("UTF-8"), std::string::npos);
    EXPECT_EQ(m.name, "Anna");
    EXPECT_FALSE(m.setText(EditorText::comment, "Mű, ünnep"));
}

TEST_F(HoroscopeEditorModelTest, SectionFlagsOutliveTheForm) {
    // A settings file of its own, so that no flag left by another test can decide what the first
    // form shows.
    Preferences prefs(nb::Paths::configDir() / "editor-sections-test.json");
    HoroscopeEditorModel first;
    first.loadSections(prefs);
    EXPECT_FALSE(first.isExpanded(EditorSection::locationSettings));
    // The toggle writes to the preferences at once. The second form shares nothing with the first
    // except prefs.
    first.toggleSection(EditorSection::locationSettings, prefs);
    HoroscopeEditorModel second;
    second.loadSections(prefs);
    EXPECT_TRUE(second.isExpanded(EditorSection::locationSettings));
    EXPECT_FALSE(second.isExpanded(EditorSection::basic));
    EXPECT_EQ(prefs.getBool(HoroscopeEditorModel::EXPANDED_LOCATION_KEY), true);
}

TEST_F(HoroscopeEditorModelTest, ZoneNamesAreListedAlphabetically) {
    const auto& names = HoroscopeEditorModel::timeZoneNames();
    ASSERT_GT(names.size(), 300u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // The binary search depends on the sorted order confirmed just before it.
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "Europe/Budapest"));
}

TEST_F(HoroscopeEditorModelTest, HouseSystemsHoldTheirCodesInListOrder) {
    const auto& all = HoroscopeEditorTables::houseSystems();
    ASSERT_EQ(all.size(), 26u);
    EXPECT_STREQ(all[7].label, "Egyenlő (MC)");
    EXPECT_STREQ(all[10].label, "Krusinski-Pisa-Goelzer");
    // Looks up the position in the list by code: 80, the default of a new form, stands at index
    // 18. An unknown code such as 90 gives no index rather than the first entry.
    EXPECT_EQ(HoroscopeEditorTables::houseSystemIndex(80), 18u);
    EXPECT_EQ(HoroscopeEditorTables::houseSystemIndex(1), 14u);
    EXPECT_FALSE(HoroscopeEditorTables::houseSystemIndex(90));
}

TEST_F(HoroscopeEditorModelTest, CountrySuggestionsFollowTheListOrder) {
    test_support::useLanguage("hu");
    // The order is that of the table and not of the alphabet: Marokkó comes after Mauritius.
    // Sorting the suggestions would break this.
    EXPECT_EQ(HoroscopeEditorTables::fetchCountrySuggestions("ma"),
              (std::vector<std::string>{"Magyarország", "Makaó", "Madagaszkár", "Malawi", "Malajzia",
                                        "Maldív-szigetek", "Mali", "Marshall-szigetek", "Mauritánia",
                                        "Mauritius", "Marokkó"}));
    test_support::useLanguage("en");
    EXPECT_EQ(HoroscopeEditorTables::fetchCountrySuggestions("hu"), std::vector<std::string>{"Hungary"});
    // Empty text suggests nothing rather than the whole list.
    EXPECT_TRUE(HoroscopeEditorTables::fetchCountrySuggestions("").empty());
    EXPECT_EQ(HoroscopeEditorTables::countries(true).size(), 196u);
    EXPECT_EQ(HoroscopeEditorTables::countries(false).size(), 196u);
}

TEST_F(HoroscopeEditorModelTest, TagSuggestionsBeginningWithTheTextComeFirst) {
    auto db = DB::open(DB::HOROSCOPES_DB);
    int id = 0;
    // The same tag on two horoscopes is suggested once.
    for (const char* tag : {"kommunista", "Műszak", "muzsika", " Zene mu ", "Műszak", "a_b", "axb", "100%"})
        db.run("INSERT INTO tags (horoscope_id, tag) VALUES(?, ?)", ++id, tag);
    // Tags that begin with the text come first, then those that hold it further in. Case and
    // accents are ignored, so "mu" finds "Műszak", and " Zene mu " is offered without its outer
    // spaces.
    EXPECT_EQ(HoroscopeEditorTables::fetchTagSuggestions("mu"),
              (std::vector<std::string>{"muzsika", "Műszak", "kommunista", "Zene mu"}));
    // The percent sign neither narrows nor widens the search: the answer is the same as for the
    // bare letters.
    EXPECT_EQ(HoroscopeEditorTables::fetchTagSuggestions("MŰ%"),
              (std::vector<std::string>{"muzsika", "Műszak", "kommunista", "Zene mu"}));
    // "_" is a letter like any other, not a wildcard.
    EXPECT_EQ(HoroscopeEditorTables::fetchTagSuggestions("a_"), std::vector<std::string>{"a_b"});
}

}  // namespace
}  // namespace nb
