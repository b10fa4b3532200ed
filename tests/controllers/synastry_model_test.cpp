/*
 * Checks the dialog model that pairs two charts into a synastry and the three-part switcher that
 * picks how the pair is painted. Charts opened through the horoscope manager become the dialog's
 * candidates, and its two lists choose among them by index, neither offering what was chosen in
 * the other. Confirming adds a synastry of copies, or puts the chosen objects into an existing
 * one. A press on the switcher carries the mode to the chart controller and the synastry, then
 * publishes a change. The main loop must run after opening, confirming or pressing before the
 * outcome is read.
 */
#include "controllers/synastry_model.h"

#include <gtest/gtest.h>

#include "controllers/controller_fixture.h"
#include "base/event_names.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

using test_support::budapestChart;
using test_support::pumpMainLoop;

class SynastryModelTest : public test_support::HomeFixture {
protected:
    // Runs the main loop before returning, so the chart is among the candidates when a model is
    // built next. It returns the very object that was opened, which lets tests compare by
    // identity.
    std::shared_ptr<RadixHoroscope> open(const std::string& name, DateTime reading = DateTime::utc(1990, 5, 17, 14, 30)) {
        auto h = budapestChart(name, reading);
        HoroscopeManager::open(h);
        pumpMainLoop();
        return h;
    }
    // Options are indexes into candidates(), not positions in the shortened list, so each has to
    // be looked up there.
    static std::vector<std::string> names(const SynastryDialogModel& m, const std::vector<int>& options) {
        std::vector<std::string> out;
        for (int i : options) out.push_back(SynastryDialogModel::nameOf(m.candidates()[i]));
        return out;
    }
};

TEST_F(SynastryModelTest, WithOneRadixOpenItIsPreselectedAndOpenWaitsForASecond) {
    const auto anna = open("Anna");
    // The first argument is the synastry to change, null for a new one; the second is the radix to
    // preselect.
    SynastryDialogModel m(nullptr, anna);
    EXPECT_EQ(m.title(), "New synastry");
    EXPECT_EQ(m.confirmLabel(), "Open");
    EXPECT_EQ(m.shownFirst(), 0);
    EXPECT_EQ(m.shownSecond(), std::nullopt);
    EXPECT_TRUE(m.secondOptions().empty()) << "Anna is the only candidate and is chosen first";
    EXPECT_FALSE(m.canConfirm());
}

TEST_F(SynastryModelTest, AChartChosenInOneListLeavesTheOther) {
    // The order of opening fixes the indexes used below: 0, 1 and 2. The chart with an empty name
    // is listed as "Unnamed".
    const auto anna = open("Anna"), bela = open("Béla"), cili = open("");
    SynastryDialogModel m(nullptr, nullptr);
    EXPECT_EQ(m.shownFirst(), std::nullopt);
    EXPECT_EQ(names(m, m.firstOptions()), (std::vector<std::string>{"Anna", "Béla", "Unnamed"}));
    m.chooseFirst(0);
    EXPECT_EQ(names(m, m.secondOptions()), (std::vector<std::string>{"Béla", "Unnamed"}));
    EXPECT_FALSE(m.canConfirm());
    m.chooseSecond(0);  // Anna, taken by the first list: refused
    EXPECT_EQ(m.second(), nullptr);
    // Béla keeps index 1 although he now stands first in the second list.
    m.chooseSecond(1);
    EXPECT_EQ(names(m, m.firstOptions()), (std::vector<std::string>{"Anna", "Unnamed"}));
    EXPECT_TRUE(m.canConfirm());
    EXPECT_EQ(m.shownSecond(), 1);
}

TEST_F(SynastryModelTest, OpenAddsASynastryOfCopiesAndMakesItCurrent) {
    const auto anna = open("Anna"), bela = open("Béla", DateTime::utc(1985, 1, 2, 3, 4));
    SynastryDialogModel m(nullptr, anna);
    m.chooseSecond(1);
    m.confirm();
    pumpMainLoop();
    const auto s = SynastryHoroscope::current();
    ASSERT_TRUE(s);
    EXPECT_EQ(HoroscopeManager::horoscopes().size(), 3u);
    // A new synastry holds a copy, so the name matches while the object differs from the open
    // chart.
    EXPECT_NE(s->first, anna);
    EXPECT_EQ(s->first->name, "Anna");
    EXPECT_EQ(s->second->name, "Béla");
    EXPECT_TRUE(s->second->result);
}

TEST_F(SynastryModelTest, ChangingASynastryShowsItsChartsButModifyWaitsForTwoChoices) {
    const auto anna = open("Anna"), bela = open("Béla"), cili = open("Cili");
    auto s = std::make_shared<SynastryHoroscope>(*anna, *bela);
    // Set beforehand so that the mode can be seen to survive the change of charts.
    s->paintMode = SynastryPaintMode::outerInner;
    HoroscopeManager::add(s);
    pumpMainLoop();

    SynastryDialogModel m(s, nullptr);
    EXPECT_EQ(m.title(), "Synastry");
    EXPECT_EQ(m.confirmLabel(), "Modify");
    // The three open charts, then the synastry's own copies.
    EXPECT_EQ(names(m, m.firstOptions()), (std::vector<std::string>{"Anna", "Béla", "Cili", "Anna", "Béla"}));
    // Indexes 3 and 4 are the synastry's own charts, shown as its present state but not counted as
    // choices. That is why canConfirm() stays false until both lists have been used.
    EXPECT_EQ(m.shownFirst(), 3);
    EXPECT_EQ(m.shownSecond(), 4);
    EXPECT_FALSE(m.canConfirm());
    m.chooseFirst(2);
    EXPECT_FALSE(m.canConfirm());
    // This is the open Anna at index 0, not the copy of the same name at index 3.
    m.chooseSecond(0);
    ASSERT_TRUE(m.canConfirm());
    int switches = 0;
    // Adds one only for a switch to this synastry; switches to other charts leave the count alone.
    auto sub = HoroscopeManager::onSwitch([&](const SwitchEvent& e) { switches += e.horoscope == s; });
    m.confirm();
    pumpMainLoop();
    EXPECT_EQ(s->first, cili) << "the chosen objects themselves";
    EXPECT_EQ(s->second, anna);
    EXPECT_EQ(s->paintMode, SynastryPaintMode::outerInner);
    EXPECT_EQ(switches, 1);
    // Three radix charts and the one synastry: it was changed in place, and nothing was added.
    EXPECT_EQ(HoroscopeManager::horoscopes().size(), 4u);
}

TEST_F(SynastryModelTest, SwitcherLabelsOverASynastryAndOverAResultPagesSecondChart) {
    const auto a = open(""), b = open("");
    HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*a, *b));
    pumpMainLoop();
    EXPECT_EQ(SynastrySwitcherModel::labels(), (std::array<std::string, 3>{"Unnamed", "Unnamed", "both"}));
    test_support::useLanguage("hu");
    EXPECT_EQ(SynastrySwitcherModel::labels(), (std::array<std::string, 3>{"Névtelen", "Névtelen", "mindkettő"}));

    // With a plain radix current there are no two names to show, so the first label is the fixed
    // "radix" and the second is the chart's title in lower case. The language is still Hungarian.
    HoroscopeManager::switchTo(a, HoroscopeManager::current());
    pumpMainLoop();
    home->chart()->setTitle("Tranzit");
    EXPECT_EQ(SynastrySwitcherModel::labels(), (std::array<std::string, 3>{"radix", "tranzit", "mindkettő"}));
}

TEST_F(SynastryModelTest, APressSetsTheModeFitsOnAChangeAndAlwaysPublishes) {
    const auto a = open("A"), b = open("B", DateTime::utc(1970, 1, 1, 12, 0));
    auto s = std::make_shared<SynastryHoroscope>(*a, *b);
    HoroscopeManager::add(s);
    pumpMainLoop();
    auto& chart = *home->chart();
    ASSERT_EQ(chart.type(), AstrogramType::synastry);
    int published = 0;
    auto sub = AstrogramController::onChanged([&](const AstrogramChange&) { ++published; });
    // Starts with the middle part selected. A press moves the single true flag, here from position
    // 1 to 2.
    SynastrySwitcherModel::Flags flags{false, true, false};

    SynastrySwitcherModel::press(2, flags);
    pumpMainLoop();
    EXPECT_EQ(flags, (SynastrySwitcherModel::Flags{false, false, true}));
    EXPECT_EQ(chart.synastryPaintMode(), SynastryPaintMode::separated);
    EXPECT_EQ(s->paintMode, SynastryPaintMode::separated);
    EXPECT_DOUBLE_EQ(chart.scaleFactor, chart.fittedScale(EdgeInsets{0, 56, 0, 0})) << "fitted to the wide painter";
    EXPECT_EQ(published, 1);

    // A scale set by hand, different from the fitted one, shows whether the next press fits the
    // chart again.
    chart.scale(2.0);
    SynastrySwitcherModel::press(2, flags);  // already selected: no fit, still published
    pumpMainLoop();
    EXPECT_DOUBLE_EQ(chart.scaleFactor, 2.0);
    EXPECT_EQ(published, 2);

    // The outer-inner mode turns the pair round: the name becomes "B - A" and the second chart
    // counts as the current radix, while s->first and s->second stay where they are.
    SynastrySwitcherModel::press(1, flags);
    pumpMainLoop();
    EXPECT_EQ(s->paintMode, SynastryPaintMode::outerInner);
    EXPECT_EQ(s->getName(), "B - A");
    EXPECT_EQ(RadixHoroscope::current(), s->second);
}

}  // namespace
}  // namespace nb
