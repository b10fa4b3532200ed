// The editor's and the life-event dialog's OK without the dialogs.
#include "controllers/horoscope_editing.h"

#include <gtest/gtest.h>

#include "controllers/controller_fixture.h"
#include "controllers/horoscope_editor_model.h"
#include "controllers/life_events_editor_model.h"
#include "core/error.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

using test_support::budapestChart;
using test_support::pumpMainLoop;

class HoroscopeEditingTest : public test_support::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        test_support::useLanguage("en");
    }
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
    auto h = HoroscopeEditing::apply(form, nullptr, nullptr);
    pumpMainLoop();
    EXPECT_EQ(HoroscopeManager::current(), h);
    EXPECT_TRUE(h->isModified);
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
    const double before = h->result->julianDay;
    std::vector<HoroscopePtr> switched;
    auto sub = HoroscopeManager::onSwitch([&](const SwitchEvent& e) { switched.push_back(e.horoscope); });
    HoroscopeEditorModel form(*h);
    form.openingCheck();
    form.setDateText(DateField::hour, "15");
    HoroscopeEditing::apply(form, nullptr, h);
    pumpMainLoop();
    EXPECT_EQ(h->dateTime.hour, 15);
    EXPECT_NEAR(h->result->julianDay - before, 1.0 / 24, 1e-9);
    EXPECT_TRUE(h->isModified);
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
    events.setName("Wedding");
    EXPECT_THROW(HoroscopeEditing::apply(form, &events, h), AppError);
    EXPECT_EQ(h->toMap(), before);
    EXPECT_FALSE(h->isModified);
}

TEST_F(HoroscopeEditingTest, TheLibraryGetsTheHoroscopeCalculatedForItsNewData) {
    auto h = stored("Dóra");
    HoroscopeManager::close(h, true);
    pumpMainLoop();
    auto copy = RadixHoroscope::open(*h->id);
    HoroscopeEditorModel form(*copy);
    form.openingCheck();
    form.setDateText(DateField::year, "1970");
    double savedDay = 0;
    bool wasNew = true;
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
    EXPECT_EQ(h->toMap(), before);
}

TEST_F(HoroscopeEditingTest, WithASynastryCurrentEditsGoToItsOpenRadixHoroscope) {
    auto a = stored("Feri");
    auto b = stored("Gizi");
    auto unsaved = budapestChart("Unsaved");
    HoroscopeManager::open(unsaved);
    pumpMainLoop();
    EXPECT_EQ(HoroscopeEditing::editableCurrent(), unsaved);

    HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*a, *b));
    pumpMainLoop();
    ASSERT_EQ(HoroscopeEditing::editableCurrent(), a);

    LifeEvent e(DateTime::utc(2001, 2, 3), a->location);
    e.name = "Move";
    HoroscopeEditing::applyLifeEvents(a, {e});
    pumpMainLoop();
    EXPECT_EQ(HoroscopeManager::current(), a);
    EXPECT_TRUE(a->isModified);
    ASSERT_EQ(a->lifeEvents.size(), 1u);
    EXPECT_EQ(a->lifeEvents[0].name, "Move");

    // A synastry of a chart that is not open on its own offers nothing.
    HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*unsaved, *b));
    pumpMainLoop();
    EXPECT_EQ(HoroscopeEditing::editableCurrent(), nullptr);
}

}  // namespace
}  // namespace nb
