/*
 * Checks how a table follows the chart on screen: which result it computes from, when it computes
 * again, and how its two-part switcher reads and sets the paint mode. A table computes once when
 * built, then again for a published chart change or a closed frame, and does so from the main
 * loop. The functions for chart and switcher are static and read the controller held by the
 * horoscope manager, so tests steer them by changing that controller.
 */
#include "controllers/table_controller.h"

#include <gtest/gtest.h>

#include "controllers/controller_fixture.h"
#include "base/event_names.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

class TableControllerTest : public test_support::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        test_support::useLanguage("en");
        // The controller has to be in place before chart() is used below, because chart() only
        // hands out what the manager holds.
        HoroscopeManager::setAstrogram(test_support::boxChartController());
        a = test_support::budapestChart("Anna");
        // Built but not opened: tests that need a second chart open it themselves, and its empty
        // name gives the label "Unnamed".
        b = test_support::budapestChart("", DateTime::utc(1985, 1, 2, 3, 4));
        HoroscopeManager::open(a);
        chart()->setResult(a->result);
        chart()->setType(AstrogramType::radix);
        // Delivers what the setup has queued, so that the counts in the tests start with nothing
        // pending.
        test_support::pumpMainLoop();
    }
    static const std::shared_ptr<AstrogramController>& chart() { return HoroscopeManager::astrogram(); }
    std::shared_ptr<RadixHoroscope> a, b;
};

TEST_F(TableControllerTest, ComputesAtOnceAndAgainOnlyOnTheChartAndFrameEvents) {
    std::vector<std::shared_ptr<CalculationResult>> computed;
    auto table = std::make_unique<TableController>([&](const auto& r) { computed.push_back(r); });
    ASSERT_EQ(computed.size(), 1u);
    EXPECT_EQ(computed[0], a->result);
    // None of these four events may cause a computation. The two triggers after them each cause
    // one, which takes the count from 1 to 3.
    for (const char* name : {EventNames::SETTINGS_CHANGED, EventNames::REVOLUTION, EventNames::YEAR_CHANGED,
                             EventNames::SYNC_READY})
        Events::trigger(name);
    AstrogramController::publishChange();
    Events::trigger(EventNames::FRAME_CLOSED);
    EXPECT_EQ(computed.size(), 1u) << "later, never inside the publishing call";
    test_support::pumpMainLoop();
    EXPECT_EQ(computed.size(), 3u);
    table.reset();
    AstrogramController::publishChange();
    test_support::pumpMainLoop();
    EXPECT_EQ(computed.size(), 3u) << "a removed table hears nothing";
}

TEST_F(TableControllerTest, TheChartIsTheControllersCurrentResultElseTheCurrentRadix) {
    EXPECT_EQ(TableController::chart(), a->result);
    // The outer-inner mode asks for the outer result. With that null, chart() falls back to the
    // current radix instead of returning null.
    chart()->setOuterResult(nullptr);
    chart()->setSynastryPaintMode(SynastryPaintMode::outerInner);
    EXPECT_EQ(TableController::chart(), a->result) << "no second chart: the current radix horoscope's";
    HoroscopeManager::open(b);
    chart()->setOuterResult(b->result);
    EXPECT_EQ(TableController::chart(), b->result);
}

TEST_F(TableControllerTest, TheSwitcherFollowsThePaintModeAndSetsIt) {
    EXPECT_FALSE(TableController::showsSwitcher());
    // Without a title both parts read "radix"; a title replaces the second one, in lower case.
    EXPECT_EQ(TableController::switcherLabels(), (std::pair<std::string, std::string>{"radix", "radix"}));
    chart()->setTitle("Transits");
    EXPECT_EQ(TableController::switcherLabels().second, "transits");

    HoroscopeManager::open(b);
    HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*a, *b));
    chart()->setOuterResult(b->result);
    chart()->setType(AstrogramType::synastry);
    EXPECT_TRUE(TableController::showsSwitcher());
    EXPECT_EQ(TableController::switcherLabels(), (std::pair<std::string, std::string>{"Anna", "Unnamed"}));

    // Three modes share two segments: separated reads as 1, just like outer-inner, so the value
    // alone does not tell these two apart.
    const struct {
        SynastryPaintMode mode;
        int value;
    } values[] = {{SynastryPaintMode::innerOuter, 0}, {SynastryPaintMode::outerInner, 1},
                  {SynastryPaintMode::separated, 1}};
    for (const auto& v : values) {
        chart()->setSynastryPaintMode(v.mode);
        EXPECT_EQ(TableController::switcherValue(), v.value);
    }

    int changed = 0;
    auto sub = AstrogramController::onChanged([&](const AstrogramChange&) { ++changed; });
    auto synastry = SynastryHoroscope::current();
    // The loop above left the mode at separated, so selecting segment 0 is a real change.
    TableController::selectSegment(0);
    EXPECT_EQ(chart()->synastryPaintMode(), SynastryPaintMode::innerOuter);
    // An index outside the two segments is accepted and acts like 1, while no selection at all
    // acts like 0.
    TableController::selectSegment(7);
    EXPECT_EQ(chart()->synastryPaintMode(), SynastryPaintMode::outerInner);
    EXPECT_EQ(synastry->paintMode, SynastryPaintMode::innerOuter) << "the synastry's own mode is not the switcher's";
    TableController::selectSegment(std::nullopt);
    EXPECT_EQ(chart()->synastryPaintMode(), SynastryPaintMode::innerOuter);
    test_support::pumpMainLoop();
    // One change for each of the three selections, counted after the main loop has run.
    EXPECT_EQ(changed, 3);
}

}  // namespace
}  // namespace nb
