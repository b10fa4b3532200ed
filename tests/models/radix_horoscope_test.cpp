/*
 * Checks the horoscope records, from their defaults and map form to what a copy keeps, resets and
 * shares. The pair record is tested for the name it builds from its two members, and life events
 * for their way into a map and back. These tests work on plain records; the last one computes a
 * chart from a horoscope through the ephemeris fixture, then copies that chart both directly and
 * through the horoscope that holds it. budapest() supplies the place where a test needs a real
 * one.
 */
#include "models/radix_horoscope.h"

#include <gtest/gtest.h>

#include "calc/calc.h"
#include "calc/ephemeris_fixture.h"
#include "base/error.h"
#include "models/synastry_horoscope.h"
#include "models/time_zone_info.h"

namespace nb {
namespace {

// GeoPosition takes the longitude first, then the latitude. Calc::radix, called at the end of the
// last test, takes them the other way round.
GeoLocation budapest() { return GeoLocation("Budapest", "Magyarország", GeoPosition(19.0402, 47.4979), "Europe/Budapest"); }

TEST(RadixHoroscopeRecord, Defaults) {
    RadixHoroscope h(DateTime::utc(1990, 5, 17, 14, 30));
    EXPECT_EQ(h.houseSystem, 80);
    EXPECT_EQ(h.timeZoneType, TimeZoneType::ZONE);
    EXPECT_EQ(h.calendarType, 1);
    EXPECT_EQ(h.genderId, 0);
    EXPECT_EQ(h.name, "");
    EXPECT_EQ(h.description, "");
    EXPECT_EQ(h.note, "");
    EXPECT_TRUE(h.tags.empty());
    EXPECT_TRUE(h.lifeEvents.empty());
    EXPECT_EQ(h.location.timezone, "GMT");
    EXPECT_EQ(h.location.position.latitude, 0);
    EXPECT_EQ(h.type, "radix");
    EXPECT_FALSE(h.isModified);
    // id and result have no value until something sets them, which is not the same as an id of 0.
    EXPECT_FALSE(h.id);
    EXPECT_FALSE(h.result);
    EXPECT_EQ(h._originalDateTime, h.dateTime);
    // A horoscope without a name returns the empty string here; the placeholder for a missing name
    // comes from the pair record.
    EXPECT_EQ(h.getName(), "");
}

TEST(RadixHoroscopeRecord, MapWithItsKeysInOrder) {
    RadixHoroscope h(DateTime::utc(1990, 5, 17, 14, 30));
    h.houseSystem = 75;
    h.name = "Anna";
    h.tags = {"a", "b"};
    const Json m = h.toMap();
    std::vector<std::string> keys;
    for (auto it = m.begin(); it != m.end(); ++it) keys.push_back(it.key());
    // The order is compared as well as the set, so a key that is added, dropped or moved fails.
    // Neither note nor description is among the keys, so a record rebuilt from this map alone
    // would lack both.
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "remoteId", "name", "genderId", "location", "createdOn",
                                              "modifiedOn", "lastOpenedOn", "dateTime", "type",
                                              "houseSystem", "timeZoneType", "calendarType",
                                              "lifeEvents", "tags"}));
    for (const char* k : {"id", "remoteId", "createdOn", "modifiedOn", "lastOpenedOn"}) EXPECT_TRUE(m[k].is_null()) << k;
    EXPECT_EQ(m["houseSystem"], 75);
    EXPECT_EQ(m["name"], "Anna");
    EXPECT_EQ(m["tags"], Json({"a", "b"}));
    // The closing "Z" marks the time as UTC in ISO 8601.
    EXPECT_EQ(m["dateTime"].get<std::string>().back(), 'Z');
    EXPECT_EQ(Json::parse(h.toJson()), m);
}

TEST(RadixHoroscopeRecord, CopyKeepsNoteAndDescriptionAndOwnsItsLists) {
    LifeEvent wedding(DateTime::utc(2015, 6, 20, 15), budapest());
    wedding.name = "Wedding";
    RadixHoroscopeArgs args;
    args.description = "comment";
    args.id = 7;
    args.lifeEvents = {wedding};
    args.location = budapest();
    args.name = "Anna";
    args.note = "<p>note</p>";
    args.tags = {"a"};
    RadixHoroscope h(DateTime::utc(1990, 5, 17, 14, 30), args);
    // Set on the source so that the checks below can show the copy starts without them.
    h.isModified = true;
    h.stayLocation = budapest();
    const auto c = h.copyWith();
    EXPECT_EQ(c->id, 7);
    EXPECT_EQ(c->name, "Anna");
    EXPECT_EQ(c->note, "<p>note</p>");  // a saved copy must not blank the stored note
    EXPECT_EQ(c->description, "comment");
    EXPECT_FALSE(c->isModified);
    EXPECT_FALSE(c->stayLocation);
    EXPECT_EQ(c->location.city, "Budapest");
    ASSERT_EQ(c->lifeEvents.size(), 1u);
    EXPECT_EQ(c->lifeEvents[0], wedding);
    // Growing the copy's list must leave the source with its one tag.
    c->tags.push_back("b");
    EXPECT_EQ(h.tags.size(), 1u);
}

TEST(SynastryHoroscopeRecord, NamesAndCopies) {
    RadixHoroscope a(DateTime::utc(1990, 1, 1));
    RadixHoroscope b(DateTime::utc(1991, 1, 1));
    b.name = "Béla";
    SynastryHoroscope s(a, b);
    // The first horoscope has no name, so its place is filled with "Névtelen". outerInner swaps
    // the two names.
    EXPECT_EQ(s.getName(), "Névtelen - Béla");
    s.paintMode = SynastryPaintMode::outerInner;
    EXPECT_EQ(s.getName(), "Béla - Névtelen");
    EXPECT_EQ(s.type, "");
    a.name = "changed";
    // The pair holds its own copy of the horoscope, so renaming the source later does not reach
    // it.
    EXPECT_EQ(s.first->name, "");
}

TEST(LifeEventRecord, MapsAndEquality) {
    Json loc = budapest().toMap();
    const auto e = LifeEvent::fromMap(Json{{"year", 1990}, {"month", 5}, {"day", 17}, {"location", loc}});
    // The map gives no hour, and the event then falls on noon.
    EXPECT_EQ(e.dateTime, DateTime::utc(1990, 5, 17, 12));
    EXPECT_EQ(e.priority, 1);
    EXPECT_TRUE(e.isActive);
    EXPECT_EQ(e.aspectDirection, LifeEventAspectDirection::ANY);
    EXPECT_EQ(e.id, 0);
    LifeEvent full(DateTime::utc(2001, 2, 3, 4, 5, 6), budapest());
    full.name = "Move";
    full.analogies = {4, 10};
    full.determines = {Planet::MOON, Planet::SATURN};
    full.aspectDirection = LifeEventAspectDirection::RECEDING;
    full.priority = 3;
    full.isActive = false;
    const auto back = LifeEvent::fromMap(full.toMap());
    // Equality looks at name and time only, so the other fields have to be compared one by one
    // below.
    EXPECT_EQ(back, full);
    EXPECT_EQ(back.analogies, full.analogies);
    EXPECT_EQ(back.determines, full.determines);
    EXPECT_EQ(back.priority, 3);
    EXPECT_FALSE(back.isActive);
    EXPECT_EQ(back.aspectDirection, LifeEventAspectDirection::RECEDING);
    EXPECT_EQ(back.location.city, "Budapest");
    // Planets are stored as letter codes, the Moon as "B" and Saturn as "G", so changing a code
    // would make stored events unreadable.
    EXPECT_EQ(full.toMap()["determines"], Json({"B", "G"}));
    // Same name and time: equal, whatever the place and analogies.
    LifeEvent other(DateTime::utc(2001, 2, 3, 4, 5, 6), GeoLocation());
    other.name = "Move";
    EXPECT_EQ(other, full);
    // Equal events must have equal hashes, so the hash may not draw on the place or the analogies.
    EXPECT_EQ(other.hashCode(), full.hashCode());
    other.name = "Moved";
    EXPECT_FALSE(other == full);
    // Errors.
    EXPECT_THROW(LifeEvent::fromMap(Json{{"year", 1990}, {"month", 5}, {"location", loc}}), AppError);
    // No location. The cases around it are a missing day, a year given as a string and a planet
    // code that does not exist.
    EXPECT_THROW(LifeEvent::fromMap(Json{{"year", 1990}, {"month", 5}, {"day", 1}}), AppError);
    EXPECT_THROW(LifeEvent::fromMap(Json{{"year", "1990"}, {"month", 5}, {"day", 1}, {"location", loc}}), AppError);
    EXPECT_THROW(LifeEvent::fromMap(
                     Json{{"year", 1990}, {"month", 5}, {"day", 1}, {"location", loc}, {"determines", {"Z"}}}),
                 AppError);
}

class ChartOfAHoroscope : public test_support::EphemerisTest {};

TEST_F(ChartOfAHoroscope, ResolvesTheReadingAndSetsPlaceAndZone) {
    // 14:30 summer time in Budapest is 12:30 universal time.
    RadixHoroscope h(DateTime::utc(1990, 5, 17, 14, 30));
    // The horoscope holds the clock reading 14:30 although it is built with utc(); the zone of
    // this place turns it into 12:30.
    h.location = budapest();
    const auto r = Calc::radixFromHoroscope(h);
    ASSERT_TRUE(r->location);
    ASSERT_TRUE(r->gmt);
    EXPECT_EQ(r->location->city, "Budapest");
    EXPECT_TRUE(r->gmt->isDst);
    EXPECT_EQ(r->gmt->utc.hour, 12);
    // The tolerance is one arc second, 1/3600 of a degree.
    EXPECT_NEAR(r->planets[0]->longitude, 56.3439290, 1.0 / 3600);
    // The hour is a decimal number, so 12:30 is 12.5. 1e-9 of a day is under a tenth of a
    // millisecond.
    EXPECT_NEAR(r->julianDay, Ephemeris::julDay(1990, 5, 17, 12.5), 1e-9);

    // The copy of a complete chart: new angles and lists of the same bodies.
    const auto c = r->copyWith();
    EXPECT_NE(c->ASC, r->ASC);
    EXPECT_EQ(c->ASC->longitude, r->ASC->longitude);
    // The bodies are shared between chart and copy while the list is not: popping one from the
    // copy leaves the source with its 12. Changing a body through one chart would therefore show
    // in the other.
    EXPECT_EQ(c->planets[3], r->planets[3]);
    c->planets.pop_back();
    EXPECT_EQ(r->planets.size(), 12u);
    EXPECT_EQ(c->mundaneCorrection.houses[0].second, r->mundaneCorrection.houses[0].second);
    EXPECT_NE(c->location, r->location);
    EXPECT_EQ(c->location->city, "Budapest");

    // A copied horoscope copies its chart.
    h.result = r;
    const auto hc = h.copyWith();
    ASSERT_TRUE(hc->result);
    // The horoscope's copy gets a chart object of its own, which again shares the bodies.
    EXPECT_NE(hc->result, r);
    EXPECT_EQ(hc->result->planets[0], r->planets[0]);

    // Without place and zone a chart cannot be copied.
    const auto bare = Calc::radix(47.5, 19.0, 80, r->julianDay, {false, false});
    EXPECT_THROW(bare->copyWith(), AppError);
}

}  // namespace
}  // namespace nb
