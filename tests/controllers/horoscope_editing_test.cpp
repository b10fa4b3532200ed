// The editor's and the life-event dialog's OK without the dialogs.
#include "controllers/horoscope_editing.h"

#include <gtest/gtest.h>

#include <optional>

#include <functional>

#include "calc/calc.h"
#include "controllers/controller_fixture.h"
#include "controllers/horoscope_editor_model.h"
#include "controllers/life_events_editor_model.h"
#include "base/error.h"
#include "base/texts.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

using test_support::budapestChart;
using test_support::pumpMainLoop;

// Each test drives HoroscopeEditing directly with a filled form. Changes are announced through the
// main loop, so the tests pump it before they look at the current horoscope or at recorded events.
class HoroscopeEditingTest : public test_support::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        test_support::useLanguage("en");
    }
    // Fills a form that passes the OK check: a place other than 0° / 0° and a complete date. No
    // zone is set here; it follows from the coordinates and the date, which the test of a new
    // horoscope relies on.
    static HoroscopeEditorModel newForm(const std::string& name) {
        HoroscopeEditorModel m;
        m.setText(EditorText::name, name);
        m.updatePlace(19.0408, 47.4979, "Budapest", "Magyarország");
        m.setDateText(DateField::year, "1985");
        m.setDateText(DateField::month, "3");
        m.setDateText(DateField::day, "21");
        m.setDateText(DateField::hour, "6");
        m.tags = {"family"};
        return m;
    }
    // Returns a horoscope that is both saved and still open. Saving gives it the id by which the
    // library, and a synastry made from it, can lead back to it.
    static RadixHoroscopePtr stored(const std::string& name) {
        auto h = budapestChart(name);
        HoroscopeManager::open(h);
        h->save();
        pumpMainLoop();
        return h;
    }
};

TEST_F(HoroscopeEditingTest, ANewHoroscopeOpensCurrentModifiedAndUnstored) {
    auto form = newForm("Anna");
    // The second argument is the life-event form and the third the horoscope to edit; without a
    // horoscope a new one is made and opened.
    auto h = HoroscopeEditing::apply(form, nullptr, nullptr);
    pumpMainLoop();
    EXPECT_EQ(HoroscopeManager::current(), h);
    EXPECT_TRUE(h->isModified);
    // The id comes only with a save, so a new horoscope has none and the table stays empty until
    // the user stores it.
    EXPECT_FALSE(h->id);
    EXPECT_EQ(count("horoscopes"), 0);
    EXPECT_EQ(h->name, "Anna");
    EXPECT_EQ(h->tags, std::vector<std::string>{"family"});
    EXPECT_EQ(h->location.timezone, "Europe/Budapest");
    ASSERT_TRUE(h->result);
}

TEST_F(HoroscopeEditingTest, OkOnAnOpenHoroscopeRecalculatesAndRedrawsIt) {
    auto h = budapestChart("Béla");
    HoroscopeManager::open(h);
    pumpMainLoop();
    // Copied as a number, because the edit below gives the horoscope a new result.
    const double before = h->result->julianDay;
    std::vector<HoroscopePtr> switched;
    // Subscribed after the loop has been pumped, so the list holds only what apply causes and not
    // the switch from opening.
    auto sub = HoroscopeManager::onSwitch([&](const SwitchEvent& e) { switched.push_back(e.horoscope); });
    HoroscopeEditorModel form(*h);
    form.openingCheck();
    form.setDateText(DateField::hour, "15");
    HoroscopeEditing::apply(form, nullptr, h);
    pumpMainLoop();
    EXPECT_EQ(h->dateTime.hour, 15);
    // Moving the hour from 14 to 15 is 1/24 day. A double near 2.4 million has steps of about
    // 5e-10, so 1e-9 is close to the finest tolerance that can hold here.
    EXPECT_NEAR(h->result->julianDay - before, 1.0 / 24, 1e-9);
    EXPECT_TRUE(h->isModified);
    // The redraw comes as one switch event to the horoscope that is already current.
    EXPECT_EQ(switched, std::vector<HoroscopePtr>{h});
}

TEST_F(HoroscopeEditingTest, ARefusedEventListChangesNothing) {
    auto h = budapestChart("Cili");
    HoroscopeManager::open(h);
    pumpMainLoop();
    const Json before = h->toMap();
    HoroscopeEditorModel form(*h);
    form.setText(EditorText::name, "Changed");
    LifeEventsEditorModel events({.location = h->location});
    // The entry gets a name, but no date is ever typed for it.
    events.setName("Wedding");
    // The event list has to be checked before the form is copied: the changed name is valid by
    // itself, and would already be in the horoscope if the refusal came later.
    EXPECT_THROW(HoroscopeEditing::apply(form, &events, h), AppError);
    EXPECT_EQ(h->toMap(), before);
    EXPECT_FALSE(h->isModified);
}

TEST_F(HoroscopeEditingTest, TheLibraryGetsTheHoroscopeCalculatedForItsNewData) {
    auto h = stored("Dóra");
    // Closed so that the edit works on a copy read from the library and not on an open horoscope.
    // The variable h still holds the id needed to read it back.
    HoroscopeManager::close(h, true);
    pumpMainLoop();
    auto copy = RadixHoroscope::open(*h->id);
    HoroscopeEditorModel form(*copy);
    form.openingCheck();
    form.setDateText(DateField::year, "1970");
    double savedDay = 0;
    // Starts with the opposite of the expected value, so the check below also shows that the
    // callback ran.
    bool wasNew = true;
    // The callback takes the place of opening the horoscope and does the saving itself. It must be
    // called after the recalculation, or the library would get the new date with the old chart;
    // reading julianDay inside it proves that order.
    HoroscopeEditing::apply(form, nullptr, copy, [&](const RadixHoroscopePtr& edited, bool isNew) {
        wasNew = isNew;
        savedDay = edited->result->julianDay;
        edited->save();
    });
    pumpMainLoop();
    EXPECT_FALSE(wasNew);
    // 14:30 in Budapest on 17 May 1970 (no summer time that year) is 13:30 UT.
    EXPECT_NEAR(savedDay, 2440724.0625, 1e-6);
    EXPECT_EQ(RadixHoroscope::open(*h->id)->dateTime.year, 1970);
    EXPECT_TRUE(HoroscopeManager::isEmpty());
}

TEST_F(HoroscopeEditingTest, ACalculationFailureLeavesTheHoroscopeAsItWas) {
    auto h = budapestChart("Edit");
    const Json before = h->toMap();
    HoroscopeEditorModel form(*h);
    // Far beyond the ephemeris files.
    form.setDateText(DateField::year, "-90000");
    EXPECT_THROW(HoroscopeEditing::apply(form, nullptr, h), AppError);
    // The new year must not remain in the horoscope after the failure, or its fields would no
    // longer belong to its chart.
    EXPECT_EQ(h->toMap(), before);
}

TEST_F(HoroscopeEditingTest, WithASynastryCurrentEditsGoToItsOpenRadixHoroscope) {
    auto a = stored("Feri");
    auto b = stored("Gizi");
    auto unsaved = budapestChart("Unsaved");
    HoroscopeManager::open(unsaved);
    pumpMainLoop();
    // A radix horoscope that is current is itself the one to edit, saved or not.
    EXPECT_EQ(HoroscopeEditing::editableCurrent(), unsaved);

    HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*a, *b));
    pumpMainLoop();
    // The synastry holds copies, so the edit has to reach the open original of its first
    // horoscope. An assertion, because the rest of the test edits a.
    ASSERT_EQ(HoroscopeEditing::editableCurrent(), a);

    LifeEvent e(DateTime::utc(2001, 2, 3), a->location);
    e.name = "Move";
    HoroscopeEditing::applyLifeEvents(a, {e});
    pumpMainLoop();
    // Editing the events also makes a current in place of the synastry.
    EXPECT_EQ(HoroscopeManager::current(), a);
    EXPECT_TRUE(a->isModified);
    ASSERT_EQ(a->lifeEvents.size(), 1u);
    EXPECT_EQ(a->lifeEvents[0].name, "Move");

    // A synastry of a chart that is not open on its own offers nothing.
    HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*unsaved, *b));
    pumpMainLoop();
    // The horoscope named unsaved was opened above but never stored. Nothing is offered for it,
    // and the second chart, which is stored and open, does not step in.
    EXPECT_EQ(HoroscopeEditing::editableCurrent(), nullptr);
}

// OK refuses a date its calendar does not have, a Julian leap day the
// library cannot keep, and a place never chosen at 0° / 0°, with the message
// naming the field; nothing is opened then.
TEST_F(HoroscopeEditingTest, OkRefusesADateThatDoesNotExistAndAPlaceNeverChosen) {
    const AppLocalizations& t = Texts::get();
    // One way of filling the form and the message expected for it; an empty refusal means that OK
    // must accept the form.
    struct Row {
        const char* what;
        std::function<void(HoroscopeEditorModel&)> form;
        std::optional<std::string> refusal;
    };
    auto date = [](const char* y, const char* mo, const char* d) {
        // Captures by value, since the parameters are gone by the time the returned function runs.
        // The pointers stay valid because the callers pass string literals.
        return [=](HoroscopeEditorModel& m) {
            m.updatePlace(19.0408, 47.4979, "Budapest", "Magyarország");
            m.setDateText(DateField::year, y);
            m.setDateText(DateField::month, mo);
            m.setDateText(DateField::day, d);
        };
    };
    auto julian = [](const char* y, const char* d) {
        return [=](HoroscopeEditorModel& m) {
            m.updatePlace(19.0408, 47.4979, "Budapest", "Magyarország");
            m.setDateText(DateField::year, y);
            // Must follow the year: typing a year proposes a calendar, and 1600 would switch the
            // form back to Gregorian.
            m.setCalendar(0);
            m.setDateText(DateField::month, "2");
            m.setDateText(DateField::day, d);
        };
    };
    // The order of the checks shows in the rows: month, then day, then place, so the untouched
    // form complains of the month alone. The day message carries the length of the month, 28 for
    // February 1985. 1500 is a leap year in the Julian calendar only, as the Gregorian one skips
    // centuries not divisible by 400; 1600 is one in both, so its 29 February can be stored.
    const std::vector<Row> rows{
        {"the untouched form", [](HoroscopeEditorModel&) {}, t.msgEditorMonthMissing()},
        {"month 0", date("1985", "", "21"), t.msgEditorMonthMissing()},
        {"day 0", date("1985", "3", ""), t.msgEditorDayMissing("31")},
        {"30 February", date("1985", "2", "30"), t.msgEditorDayMissing("28")},
        {"29 February of a common year", date("1985", "2", "29"), t.msgEditorDayMissing("28")},
        {"31 April", date("1985", "4", "31"), t.msgEditorDayMissing("30")},
        {"29 February 2000", date("2000", "2", "29"), std::nullopt},
        {"Julian 29 February 1500", julian("1500", "29"), t.msgEditorJulianDayNotStored("1500")},
        {"Julian 29 February 1600", julian("1600", "29"), std::nullopt},
        {"Julian 30 February 1500", julian("1500", "30"), t.msgEditorDayMissing("29")},
        {"a date, no place",
         [](HoroscopeEditorModel& m) {
             m.setDateText(DateField::year, "1985");
             m.setDateText(DateField::month, "3");
             m.setDateText(DateField::day, "21");
         },
         t.msgEditorPickPlace()},
        {"a settlement typed, never picked, at 0° / 0°",
         [](HoroscopeEditorModel& m) {
             // A typed name gives no coordinates, so the form still stands at 0° / 0°.
             m.setText(EditorText::city, "Kisfalu");
             m.setDateText(DateField::year, "1985");
             m.setDateText(DateField::month, "3");
             m.setDateText(DateField::day, "21");
         },
         t.msgEditorPickPlace()},
        {"coordinates typed",
         [](HoroscopeEditorModel& m) {
             // One axis away from zero is enough. The longitude stays 0 here and the form is
             // accepted, so places on the zero meridian are not refused.
             m.setDegreesText(CoordinateAxis::latitude, "47");
             m.setDateText(DateField::year, "1985");
             m.setDateText(DateField::month, "3");
             m.setDateText(DateField::day, "21");
         },
         std::nullopt},
    };
    for (const Row& row : rows) {
        HoroscopeEditorModel m;
        row.form(m);
        EXPECT_EQ(m.confirmRefusal(), row.refusal) << row.what;
        // Accepted rows stop here, because applying them would open a horoscope and spoil the
        // emptiness check of the rows that follow.
        if (!row.refusal) continue;
        try {
            HoroscopeEditing::apply(m, nullptr, nullptr);
            // Reached only when nothing was thrown. The failure is recorded and the loop goes on
            // to the next row.
            ADD_FAILURE() << row.what << ": taken";
        } catch (const AppError& e) {
            // What apply throws must be word for word what confirmRefusal gave beforehand.
            EXPECT_EQ(std::string(e.what()), *row.refusal) << row.what;
        }
        pumpMainLoop();
        EXPECT_TRUE(HoroscopeManager::isEmpty()) << row.what;
    }
}

// A Julian date that the Gregorian calendar has too comes back as itself.
TEST_F(HoroscopeEditingTest, AJulianDateIsSavedAndReopenedAsItself) {
    // 1500 proposes the Julian calendar by itself, while 1600 needs it set by hand. Both dates
    // used below exist in either calendar.
    for (const char* year : {"1500", "1600"}) {
        HoroscopeEditorModel m;
        m.updatePlace(19.0408, 47.4979, "Budapest", "Magyarország");
        m.setDateText(DateField::year, year);
        m.setCalendar(0);
        m.setDateText(DateField::month, "2");
        // Wrapped in a std::string because comparing the bare pointers would compare addresses and
        // not the text.
        m.setDateText(DateField::day, std::string(year) == "1500" ? "28" : "29");
        m.setDateText(DateField::hour, "12");
        auto h = HoroscopeEditing::apply(m, nullptr, nullptr);
        h->save();
        pumpMainLoop();
        auto back = RadixHoroscope::open(*h->id);
        EXPECT_EQ(back->calendarType, 0) << year;
        EXPECT_EQ(back->dateTime, h->dateTime) << year;
        EXPECT_EQ(back->dateTime.month, 2) << year;
        EXPECT_EQ(back->dateTime.day, std::string(year) == "1500" ? 28 : 29) << year;
        // The exact comparison shows that the calendar was read back too: the same fields taken as
        // Gregorian would give a day about ten days off.
        EXPECT_EQ(Calc::radixFromHoroscope(*back)->julianDay, h->result->julianDay) << year;
        // Closed so that the next year starts with no open horoscope.
        HoroscopeManager::close(h, true);
        pumpMainLoop();
    }
}

// A chart made in the editor from a picked place is the same chart after a
// save, a close and a reopening: the place is cast as the library keeps it.
TEST_F(HoroscopeEditingTest, AChartFromAPickedPlaceIsTheSameAfterSaveAndReopen) {
    HoroscopeEditorModel m;
    m.setText(EditorText::name, "Picked");
    // Budapest as a place service gives it: 47° 29' 52.44", 19° 2' 25.44".
    m.updatePlace(19.040400, 47.497900, "Budapest", "Magyarország");
    // The fraction .44 is dropped from both axes when the place is picked, not later at the save.
    EXPECT_EQ(m.secondsText(CoordinateAxis::latitude), "52");
    EXPECT_EQ(m.secondsText(CoordinateAxis::longitude), "25");
    m.setDateText(DateField::year, "1985");
    m.setDateText(DateField::month, "3");
    m.setDateText(DateField::day, "21");
    m.setDateText(DateField::hour, "6");
    m.setDateText(DateField::minute, "7");
    auto h = HoroscopeEditing::apply(m, nullptr, nullptr);
    pumpMainLoop();
    ASSERT_TRUE(h->result);
    // Keeps the first chart for the comparison after the horoscope has been closed and read again.
    const CalculationResultPtr before = h->result;
    // The chart was already cast from whole seconds. If the fraction were dropped only on saving,
    // the reopened chart would stand 0.44" away from the first.
    EXPECT_EQ(h->location.position, GeoPosition::angle(19, 2, 25, 47, 29, 52));
    h->save();
    HoroscopeManager::close(h, true);
    pumpMainLoop();

    auto back = RadixHoroscope::open(*h->id);
    EXPECT_EQ(back->location.position, h->location.position);
    HoroscopeManager::open(back);
    pumpMainLoop();
    const CalculationResultPtr after = Calc::radixFromHoroscope(*back);
    // From here on doubles are compared exactly: a tolerance would hide the very small shift that
    // a lost fraction of a second of arc causes.
    EXPECT_EQ(after->julianDay, before->julianDay);
    EXPECT_EQ(after->ASC->longitude, before->ASC->longitude);
    EXPECT_EQ(after->MC->longitude, before->MC->longitude);
    // The sizes are asserted first, since the loop indexes both lists by the length of one.
    ASSERT_EQ(after->houses.size(), before->houses.size());
    for (std::size_t i = 0; i < after->houses.size(); ++i)
        EXPECT_EQ(after->houses[i].longitude, before->houses[i].longitude) << "cusp " << i + 1;
    ASSERT_EQ(after->planets.size(), before->planets.size());
    for (std::size_t i = 0; i < after->planets.size(); ++i)
        EXPECT_EQ(after->planets[i]->longitude, before->planets[i]->longitude) << "planet " << i;
}

}  // namespace
}  // namespace nb
