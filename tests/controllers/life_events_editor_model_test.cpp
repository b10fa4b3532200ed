// The life-event editor's list, edits, scheme suggestions and finished list,
// and the six texts of the date and time field.
#include "controllers/life_events_editor_model.h"

#include <gtest/gtest.h>

#include "controllers/controller_fixture.h"
#include "controllers/date_time_fields.h"

namespace nb {
namespace {

using test_support::budapestChart;

// Taken from the shared test chart, so events and models compare equal to the same place
// throughout.
GeoLocation budapest() { return budapestChart("")->location; }

// Sets only time, place and name; the other fields keep the defaults of LifeEvent.
LifeEvent event(const std::string& name, DateTime when) {
    LifeEvent e(when, budapest());
    e.name = name;
    return e;
}

// Reads through count and nameAt, so the order of the list is checked along with its names.
std::vector<std::string> names(const LifeEventsEditorModel& m) {
    std::vector<std::string> out;
    for (int i = 0; i < m.count(); ++i) out.push_back(m.nameAt(i));
    return out;
}

// Runs in English, because some tests look for words in texts that depend on the language, such as
// "Unnamed life event".
class LifeEventsEditorModelTest : public test_support::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        test_support::useLanguage("en");
    }
    // Builds a new model on each call, so a test may change it freely. A, B and C have the indexes
    // 0 to 2, and A is selected since no initial event is given.
    static LifeEventsEditorModel three() {
        return LifeEventsEditorModel({.lifeEvents = std::vector<LifeEvent>{
                                          event("A", DateTime::utc(2000, 1, 1)), event("B", DateTime::utc(2001, 1, 1)),
                                          event("C", DateTime::utc(2002, 1, 1))},
                                      .location = budapest()});
    }
};

TEST_F(LifeEventsEditorModelTest, AHoroscopeWithoutEventsShowsOneEmptyEvent) {
    // No list is passed at all here; the next test passes an empty one, and both get the empty
    // event.
    LifeEventsEditorModel m({.location = budapest()});
    ASSERT_EQ(m.count(), 1);
    EXPECT_EQ(m.selectedIndex(), 0);
    const Json& e = m.current();
    EXPECT_EQ(e["name"], "");
    EXPECT_EQ(e["isActive"], true);
    EXPECT_EQ(e["priority"], 1);
    // The year is absent, not 0 or null, which is how an event without a date is told apart. The
    // hour already stands at noon.
    EXPECT_FALSE(e.contains("year"));
    EXPECT_EQ(e["hour"], 12);
    EXPECT_EQ(e["aspectDirection"], 0);
    EXPECT_EQ(m.location(), budapest());
    // Left as it is, it is no event at all.
    const auto finished = m.finish();
    EXPECT_FALSE(finished.refusal);
    EXPECT_TRUE(finished.events.empty());
}

TEST_F(LifeEventsEditorModelTest, AddNewOnAnEmptyListGivesTwoWithTheSecondSelected) {
    // The empty list first gets its one empty event and addNew puts another behind it, hence two.
    LifeEventsEditorModel m({.lifeEvents = std::vector<LifeEvent>{}, .location = budapest(), .addNew = true});
    EXPECT_EQ(m.count(), 2);
    EXPECT_EQ(m.selectedIndex(), 1);
}

TEST_F(LifeEventsEditorModelTest, TheInitialEventIsSelected) {
    auto events = std::vector<LifeEvent>{event("A", DateTime::utc(2000, 1, 1)), event("B", DateTime::utc(2001, 1, 1))};
    // The initial event is passed as a copy, so it is found by comparing values. One that is not
    // in the list falls back to the first event.
    LifeEventsEditorModel m({.lifeEvents = events, .initialEvent = events[1], .location = budapest()});
    EXPECT_EQ(m.selectedIndex(), 1);
    LifeEventsEditorModel other(
        {.lifeEvents = events, .initialEvent = event("X", DateTime::utc(1999, 1, 1)), .location = budapest()});
    EXPECT_EQ(other.selectedIndex(), 0);
}

TEST_F(LifeEventsEditorModelTest, DeletingSelectsTheFollowingEvent) {
    // The index stays where it is, so the next event moves under it: deleting B at 1 leaves C
    // selected at 1. Only deleting the last one has to step back, from 2 to 1.
    struct Row {
        const char* what;
        int selected;
        std::vector<std::string> left;
        int selectedAfter;
    } rows[] = {
        {"the first", 0, {"B", "C"}, 0},
        {"one in the middle", 1, {"A", "C"}, 1},
        {"the last", 2, {"A", "B"}, 1},
    };
    for (const auto& row : rows) {
        auto m = three();
        m.open(row.selected);
        m.deleteSelected();
        EXPECT_EQ(names(m), row.left) << row.what;
        EXPECT_EQ(m.selectedIndex(), row.selectedAfter) << row.what;
    }
    LifeEventsEditorModel only({.lifeEvents = std::vector<LifeEvent>{event("A", DateTime::utc(2000, 1, 1))},
                                .location = budapest()});
    // The list is never left without an event: deleting the only one puts an empty one in its
    // place.
    only.deleteSelected();
    EXPECT_EQ(names(only), std::vector<std::string>{""});
    EXPECT_EQ(only.selectedIndex(), 0);
}

TEST_F(LifeEventsEditorModelTest, PreviousAndNextStopAtTheEnds) {
    auto m = three();
    m.previous();
    EXPECT_EQ(m.selectedIndex(), 0);
    // At the last index next must leave the selection alone, as previous did at 0; neither wraps
    // around.
    m.open(2);
    m.next();
    EXPECT_EQ(m.selectedIndex(), 2);
    m.previous();
    EXPECT_EQ(m.selectedIndex(), 1);
}

TEST_F(LifeEventsEditorModelTest, ANewEventTakesThePlaceOfTheLastEvent) {
    auto m = three();
    // GeoPosition takes the longitude first: 2.35 east, 48.85 north.
    const GeoLocation paris("Paris", "France", GeoPosition(2.35, 48.85));
    m.open(2);
    m.setLocation(paris);
    // Selecting A, which is still in Budapest, shows that the place comes from the last event in
    // the list and not from the selected one.
    m.open(0);
    m.addNew();
    EXPECT_EQ(m.selectedIndex(), 3);
    EXPECT_EQ(m.location(), paris);
}

TEST_F(LifeEventsEditorModelTest, TicksKeepTheirOrderAndStayInTheEditMap) {
    std::vector<LifeEvent> events{event("A", DateTime::utc(2000, 1, 1))};
    events[0].analogies = {7};
    events[0].determines = {Planet::SUN};
    LifeEventsEditorModel m({.lifeEvents = events, .location = budapest()});
    // The list starts as 7 and becomes 7, 10 and then 7, 10, 2; unticking 7 leaves 10, 2. Ticking
    // 10 again must neither add it twice nor move it.
    m.setAnalogy(10, true);
    m.setAnalogy(2, true);
    m.setAnalogy(7, false);
    m.setAnalogy(10, true);
    m.setDetermine("J", true);
    EXPECT_EQ(m.current()["analogies"], Json::parse("[10, 2]"));
    // Planets are kept as letters while editing, A for the Sun and J for Pluto; finish turns them
    // back into Planet values.
    EXPECT_EQ(m.current()["determines"], Json::parse(R"(["A", "J"])"));
    EXPECT_TRUE(m.hasAnalogy(2));
    EXPECT_FALSE(m.hasAnalogy(7));
    // The model edits its own copy, so the caller's events stay as they were.
    EXPECT_EQ(events[0].analogies, std::vector<int>{7});
    EXPECT_EQ(m.finish().events[0].determines, (std::vector<Planet>{Planet::SUN, Planet::PLUTO}));
}

TEST_F(LifeEventsEditorModelTest, SchemeNamesBeginningWithTheTextComeFirst) {
    for (const char* typed : {"testver", "testvér", "TESTVÉR"}) {
        const auto found = LifeEventsEditorModel::fetchSuggestions(typed);
        // Fatal, because the first two results are read by index below.
        ASSERT_GE(found.size(), 3u) << typed;
        EXPECT_EQ(found[0]["name"], "Testvér halála") << typed;
        EXPECT_EQ(found[1]["name"], "Testvér születése") << typed;
        // This name has the text in the middle. The first two places are taken by names that begin
        // with it, so finding it at all means it comes later.
        const auto later = std::find_if(found.begin(), found.end(),
                                        [](const Json& s) { return s["name"] == "Első testvér halála"; });
        EXPECT_NE(later, found.end()) << typed;
    }
    EXPECT_TRUE(LifeEventsEditorModel::fetchSuggestions("qqqq").empty());
    // Only spaces or "%": every scheme, in name order.
    const auto all = LifeEventsEditorModel::fetchSuggestions(" %% ");
    // Unlike the quick search of the library, this list is not cut to a few entries.
    EXPECT_EQ(all.size(), DB::builtInSchemes().size());
    EXPECT_EQ(all.front()["name"], "Abortusz");
}

TEST_F(LifeEventsEditorModelTest, APickedSchemeKeepsTheDateAndPlace) {
    LifeEventsEditorModel m({.location = budapest()});
    const GeoLocation paris("Paris", "France", GeoPosition(2.35, 48.85));
    // The texts run from year to second. Hour and second are left empty, and finish must read them
    // as 12 and 0, which gives 12:15:00.
    m.setDateTexts({"1995", "4", "3", "", "15", ""});
    m.setLocation(paris);
    m.setActive(false);
    const auto found = LifeEventsEditorModel::fetchSuggestions("anya halála");
    ASSERT_FALSE(found.empty());
    ASSERT_EQ(found[0]["name"], "Anya halála");
    // Name, analogies, determined planets, direction and priority come from the scheme; the date,
    // the place and the active flag entered before must survive it.
    m.applyScheme(found[0]);
    EXPECT_EQ(m.current()["analogies"], Json::parse("[8, 10, 5]"));
    EXPECT_EQ(m.current()["determines"], Json::parse(R"(["G", "J"])"));
    EXPECT_EQ(m.current()["aspectDirection"], 1);
    EXPECT_EQ(m.current()["priority"], 2);
    EXPECT_EQ(m.current()["isActive"], false);
    EXPECT_EQ(m.location(), paris);
    const auto finished = m.finish();
    ASSERT_EQ(finished.events.size(), 1u);
    const LifeEvent& e = finished.events[0];
    EXPECT_EQ(e.name, "Anya halála");
    // The empty hour is noon.
    EXPECT_EQ(e.dateTime, DateTime::utc(1995, 4, 3, 12, 15));
    EXPECT_EQ(e.analogies, (std::vector<int>{8, 10, 5}));
    EXPECT_FALSE(e.isActive);
}

TEST_F(LifeEventsEditorModelTest, AnEventWithoutAFullDateRefusesTheList) {
    auto m = three();
    m.addNew();
    m.setName("Wedding");
    // The day is missing, and unlike an empty hour it has no default. This one event makes finish
    // refuse, although A, B and C are complete.
    m.setDateTexts({"2005", "6", "", "", "", ""});
    const auto finished = m.finish();
    ASSERT_TRUE(finished.refusal);
    EXPECT_NE(finished.refusal->find("Wedding"), std::string::npos);
    // Counted from 0, this is the position of the new event behind A, B and C, so the caller can
    // go straight to it.
    EXPECT_EQ(finished.refusedIndex, 3);
    // The plain list leaves it out.
    EXPECT_EQ(m.getLifeEvents().size(), 3u);
    // A year only, without a name, counts as entered too.
    LifeEventsEditorModel unnamed({.location = budapest()});
    unnamed.setDateTexts({"2005", "", "", "12", "0", "0"});
    // A date that was begun must not be dropped silently, so it is refused like the named event,
    // with a general name in the message.
    ASSERT_TRUE(unnamed.finish().refusal);
    EXPECT_NE(unnamed.finish().refusal->find("Unnamed life event"), std::string::npos);
}

TEST_F(LifeEventsEditorModelTest, AYearTooLongForTheFieldDoesNotFail) {
    LifeEventsEditorModel m({.location = budapest()});
    // 25 digits fit no integer type, so the year is left out of the edit map instead of throwing,
    // and the date counts as incomplete.
    m.setDateTexts({"1234567890123456789012345", "1", "1", "12", "0", "0"});
    EXPECT_FALSE(m.current().contains("year"));
    EXPECT_TRUE(m.finish().refusal);
    // Nine digits still fit a 32-bit int, so this year is stored as typed; it is finish that turns
    // it down, as no date can be made of it.
    m.setDateTexts({"999999999", "1", "1", "12", "0", "0"});
    EXPECT_EQ(m.current()["year"], 999999999);
    EXPECT_TRUE(m.finish().refusal);
}

TEST_F(LifeEventsEditorModelTest, NamesThatAreNotUtf8AreRefused) {
    LifeEventsEditorModel m({.location = budapest()});
    // C3 opens a two-byte UTF-8 character and is invalid alone. setName gives a true value when it
    // refuses and leaves the old name in place.
    EXPECT_TRUE(m.setName(std::string("\xc3", 1)));
    EXPECT_EQ(m.nameAt(0), "");
    EXPECT_FALSE(m.setName("Költözés"));
    EXPECT_EQ(m.nameAt(0), "Költözés");
}

TEST(DateTimeFieldsTest, PartsOutOfRangeCarryOver) {
    // Parts too large or too small move the date on or back: 29 February 2023 becomes 1 March,
    // month 13 is January 2024 and month 0 December 2022. 32 January with minute 60 becomes 1
    // February, 01:00. An empty part or a number beyond the range gives no date; the noon default
    // for an empty hour belongs to the editor, not to assemble.
    struct Row {
        DateTimeFields::Texts texts;
        std::optional<DateTime> value;
    } rows[] = {
        {{"2023", "2", "29", "12", "0", "0"}, DateTime::utc(2023, 3, 1, 12)},
        {{"2023", "13", "1", "0", "0", "0"}, DateTime::utc(2024, 1, 1)},
        {{"2023", "1", "32", "0", "60", "0"}, DateTime::utc(2023, 2, 1, 1)},
        {{"2023", "0", "1", "0", "0", "0"}, DateTime::utc(2022, 12, 1)},
        {{"2023", "02", "003", "0", "0", "0"}, DateTime::utc(2023, 2, 3)},
        {{"2023", "2", "3", "", "0", "0"}, std::nullopt},
        {{"", "", "", "", "", ""}, std::nullopt},
        {{"1234567890123456789012345", "1", "1", "0", "0", "0"}, std::nullopt},
        {{"99999", "999999999", "1", "0", "0", "0"}, std::nullopt},
        {{"2000", "1", "999999999", "0", "0", "999999999"}, std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(DateTimeFields::assemble(row.texts), row.value) << row.texts[0] << "-" << row.texts[1];
    }
}

TEST(DateTimeFieldsTest, OnlyDigitsGetThrough) {
    EXPECT_TRUE(DateTimeFields::isAcceptable("2023"));
    // Empty text has to pass, or a field could not be cleared while typing.
    EXPECT_TRUE(DateTimeFields::isAcceptable(""));
    // Only the digits 0 to 9 count: a sign, a point or a blank is turned away, and so are Arabic
    // digits, although they are digits in Unicode.
    for (const char* text : {"12a", "-5", "1.5", " 1", "١٢"}) EXPECT_FALSE(DateTimeFields::isAcceptable(text)) << text;
    // After a rebuild leading zeros are gone.
    EXPECT_EQ(DateTimeFields::textsOf(DateTimeFields::read({"007", "", "1", "0", "00", "59"})),
              (DateTimeFields::Texts{"7", "", "1", "0", "0", "59"}));
}

}  // namespace
}  // namespace nb
