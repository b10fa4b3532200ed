// The aspect grids of the aspects table and its chooser: the triangular
// grid of a real chart (77 pairs, no descending node), the texts of a cell,
// the cross grid of two charts with half the orbs, and the chooser's
// reaction on the chart's paint mode and the table's chart.
#include "controllers/aspect_grid.h"

#include <gtest/gtest.h>

#include "calc/calc.h"
#include "controllers/aspects_table_controller.h"
#include "controllers/controller_fixture.h"
#include "base/event_names.h"
#include "models/calculation_result.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

using test_support::budapestChart;
using test_support::pumpMainLoop;
using Kind = AspectGridCell::Kind;

class AspectGridTest : public test_support::HomeFixture {
protected:
    // Opens the chart and runs the main loop before returning, so that handlers of the opening
    // have finished when the test goes on. The default reading is shared, which means two calls
    // without one give equal charts under different names.
    std::shared_ptr<RadixHoroscope> opened(const std::string& name,
                                           DateTime reading = DateTime::utc(1990, 5, 17, 14, 30)) {
        auto h = budapestChart(name, reading);
        HoroscopeManager::open(h);
        pumpMainLoop();
        return h;
    }
};

TEST_F(AspectGridTest, TheTriangularGridHoldsEveryPairOnceAndNoDescendingNode) {
    auto anna = opened("Anna");
    const CalculationResult& chart = *anna->result;
    const AspectGrid g = AspectGrid::triangular(chart);
    // Eleven planets and two angles make 13 labels and 13 * 12 / 2 = 78 pairs; the pair of the two
    // angles has no cell, which leaves 77.
    EXPECT_EQ(g.count(Kind::aspect), 77);
    EXPECT_EQ(g.count(Kind::label), 13);
    for (const auto& c : g.cells) {
        if (c.kind == Kind::label) {
            EXPECT_NE(c.body->glyph, "L");
        } else {
            EXPECT_NE(c.info->first->glyph, "L");
            EXPECT_NE(c.info->second->glyph, "L");
        }
    }
    // The heading row holds the angles; the labels run down the diagonal.
    EXPECT_EQ(g.at(0, 0)->body->glyph, "n");
    EXPECT_EQ(g.at(0, 1)->body->glyph, "o");
    const auto& bodies = AspectGrid::bodies();
    // The row of body i is i + 1. It holds i + 2 aspect cells, two for the angles and one for each
    // earlier body, and then its own label: the first body has cells in columns 0 and 1 and its
    // label in column 2.
    for (int i = 0; i < static_cast<int>(bodies.size()); ++i) {
        ASSERT_TRUE(g.at(i + 1, i + 2)) << i;
        EXPECT_EQ(g.at(i + 1, i + 2)->kind, Kind::label);
        EXPECT_EQ(g.at(i + 1, i + 2)->body->glyph, nb::value(bodies[i]));
        for (int k = 0; k < i + 2; ++k) EXPECT_EQ(g.at(i + 1, k)->kind, Kind::aspect) << i << "," << k;
    }
    // Each pair is the chart's own aspect where it has one, else measured bare.
    int withAspect = 0;
    for (const auto& c : g.cells) {
        if (c.kind != Kind::aspect) continue;
        bool listed = false;
        // The pair is looked up by the addresses of its bodies, so the grid has to refer to the
        // chart's own records and not to copies.
        for (const auto& a : chart.aspects) listed = listed || a.joins(c.info->first.get(), c.info->second.get());
        EXPECT_EQ(c.info->aspect != Aspect::NONE, listed);
        withAspect += listed;
    }
    // Both bounds are needed: with no aspects, or with nothing but aspects, the loop above would
    // test only one of its two branches.
    EXPECT_GT(withAspect, 10);
    EXPECT_LT(withAspect, 77);
}

TEST_F(AspectGridTest, ACellShowsTheSeparationDeviationStrengthAndItsMarks) {
    auto body = [](const std::string& glyph, double lon, double decl) {
        return std::make_shared<AstroObject>(glyph, lon, 0, decl, 1);
    };
    // Filled in by hand, so the texts are tested without any orb calculation.
    AspectInfo trine;
    trine.aspect = Aspect::TRINE;
    trine.angle = 121.44;
    trine.deviation = 1.44;
    trine.ratio = 0.7249;
    trine.pairUpper = body("K", 10, 0);
    trine.direction = AspectDirection::APPROACHING;
    trine.declinationType = DeclinationType::CONTRA_PARALLEL;
    // A copy, so it keeps the angle 121.44 and the ratio 0.7249; that is why the square below also
    // expects "121.4" and 72%.
    AspectInfo exact = trine;
    exact.aspect = Aspect::SQUARE;
    exact.deviation = 0.36;
    exact.isExact = true;
    exact.direction = AspectDirection::RECENDING;
    exact.declinationType = DeclinationType::PARALLEL;
    // The separation is 57.3 - 10 = 47.3, and declinations of 5 and 5.5 are close enough to count
    // as parallel.
    const AspectInfo bare = AspectInfo::create(Aspect::NONE, body("A", 10, 5), body("B", 57.3, 5.5));

    struct Case {
        const char* name;
        AspectInfo info;
        MoonNodeType nodes;
        AspectCellTexts texts;
    };
    // Numbers are rounded to one decimal and the ratio to a whole percentage: 1.44 and 0.7249 give
    // "1.4 (72%)". The second case differs from the first only in the node type, which changes the
    // glyph of the ascending node from K to y.
    const Case cases[] = {
        {"an applying trine", trine, MoonNodeType::MEAN, {true, "S", "121.4", "1.4 (72%)", " K", "Y", false, true}},
        {"true nodes", trine, MoonNodeType::TRUE_NODE, {true, "S", "121.4", "1.4 (72%)", " y", "Y", false, true}},
        {"an exact square", exact, MoonNodeType::MEAN, {true, "R", "121.4", "0.4 (72%)", " K", "X", true, false}},
        {"no aspect: the separation and the parallel only", bare, MoonNodeType::MEAN,
         {false, "", "47.3", "", "", "X", false, false}},
    };
    for (const auto& c : cases) {
        const AspectCellTexts t = AspectCellTexts::of(c.info, c.nodes);
        EXPECT_EQ(t.hasAspect, c.texts.hasAspect) << c.name;
        EXPECT_EQ(t.glyph, c.texts.glyph) << c.name;
        EXPECT_EQ(t.separation, c.texts.separation) << c.name;
        EXPECT_EQ(t.strength, c.texts.strength) << c.name;
        EXPECT_EQ(t.pairGlyph, c.texts.pairGlyph) << c.name;
        EXPECT_EQ(t.declination, c.texts.declination) << c.name;
        EXPECT_EQ(t.exact, c.texts.exact) << c.name;
        EXPECT_EQ(t.approaching, c.texts.approaching) << c.name;
    }
    // The texts above expect exact to be false for this same pair, so a drawing has to go by the
    // texts and not by isExact alone.
    EXPECT_TRUE(bare.isExact) << "a bare pair counts as exact, and is still drawn without a border";
}

TEST_F(AspectGridTest, TheCrossGridOfTwoIdenticalChartsHasExactConjunctionsOnItsDiagonal) {
    auto anna = opened("Anna");
    auto copy = opened("Anna again");
    const CalculationResult& a = *anna->result;
    const CalculationResult& b = *copy->result;
    const AspectGrid g = AspectGrid::synastry(a.planets, b.planets, a.ASC, b.ASC, a.MC, b.MC);
    // Thirteen bodies and a heading make 14 rows. That gives 13 * 13 = 169 aspect cells, 13 labels
    // on each of two sides and one empty corner.
    EXPECT_EQ(g.rows, 14);
    EXPECT_EQ(g.count(Kind::aspect), 169);
    EXPECT_EQ(g.count(Kind::label), 26);
    EXPECT_EQ(g.count(Kind::corner), 1);
    for (int i = 1; i <= 13; ++i) {
        const AspectGridCell* c = g.at(i, i);
        // Checked before use, since a position without a cell or a cell without an aspect record
        // would be dereferenced below.
        ASSERT_TRUE(c && c->info) << i;
        EXPECT_EQ(c->info->aspect, Aspect::CONJUNCTION) << i;
        // Only the deviation is compared; the percentage after the space is left open.
        EXPECT_EQ(AspectCellTexts::of(*c->info, MoonNodeType::MEAN).strength.substr(0, 4), "0.0 ") << i;
        EXPECT_TRUE(c->info->isExact) << i;
        EXPECT_EQ(c->info->first->glyph, g.at(i, 0)->body->glyph) << "rows are the outer chart";
        EXPECT_EQ(c->info->second->glyph, g.at(0, i)->body->glyph) << "columns the inner one";
    }
    // Half the orbs: a pair within the full orb but outside half of it is bare.
    int halved = 0;
    for (const auto& c : g.cells) {
        if (c.kind != Kind::aspect) continue;
        // The same pair is measured again with the full orb. An aspect found here but missing in
        // the grid can only lie between half the orb and the whole of it.
        const auto full = Calc::aspect(c.info->first, c.info->second, 1.0);
        if (full && c.info->aspect == Aspect::NONE) ++halved;
    }
    EXPECT_GT(halved, 0);
}

TEST_F(AspectGridTest, TheChooserSetsThePaintModeStoresItInTheSynastryAndFollowsTheChart) {
    auto anna = opened("Anna");
    auto bela = opened("Béla", DateTime::utc(1970, 1, 2, 3, 4));
    auto synastry = std::make_shared<SynastryHoroscope>(*anna, *bela);
    HoroscopeManager::add(synastry);
    pumpMainLoop();
    int redraws = 0;
    // Built after the synastry is in place, so it starts on the first segment with the first
    // chart's result.
    AspectsTableController table([&] { ++redraws; });
    EXPECT_TRUE(AspectsTableController::showsChooser());
    EXPECT_EQ(table.result(), synastry->first->result);
    EXPECT_EQ(AspectsTableController::chooserLabels(), (std::array<std::string, 3>{"Anna", "Béla", "synastry"}));
    EXPECT_EQ(AspectsTableController::topMargin(), 136);

    int changed = 0;
    auto listen = AstrogramController::onChanged([&](const AstrogramChange&) { ++changed; });
    // One choice has to reach the chart's paint mode, the mode stored in the synastry and the
    // table's own grid. The counter then shows that it was published once and that the table did
    // not answer its own event with another.
    table.selectSegment(2);
    pumpMainLoop();
    EXPECT_EQ(home->chart()->synastryPaintMode(), SynastryPaintMode::separated);
    EXPECT_EQ(synastry->paintMode, SynastryPaintMode::separated);
    EXPECT_TRUE(table.showsCrossGrid());
    EXPECT_EQ(table.result(), synastry->second->result);
    EXPECT_EQ(changed, 1) << "its own event finds the segment in step";
    table.selectSegment(2);
    pumpMainLoop();
    EXPECT_EQ(changed, 1) << "the segment already chosen publishes nothing";

    // The chart's mode set elsewhere brings the segment along.
    home->chart()->setSynastryPaintMode(SynastryPaintMode::innerOuter);
    // The mode was set on the chart directly, so the test publishes the change itself and runs the
    // loop before it looks at the table.
    AstrogramController::publishChange();
    pumpMainLoop();
    EXPECT_EQ(table.segment(), 0);
    EXPECT_EQ(table.result(), synastry->first->result);
    EXPECT_EQ(synastry->paintMode, SynastryPaintMode::innerOuter);
}

TEST_F(AspectGridTest, ARevolutionShowsItsChartOnTheSecondSegmentAndFrameClosedTheRadix) {
    auto anna = opened("Anna");
    auto other = budapestChart("Return", DateTime::utc(2020, 5, 17, 1, 0));
    HoroscopeManager::open(other);
    pumpMainLoop();
    // Opening the second chart came last, so the first is made current again before the table is
    // built; the table is expected to take it as the radix.
    HoroscopeManager::switchTo(anna);
    pumpMainLoop();
    AspectsTableController table([] {});
    EXPECT_FALSE(AspectsTableController::showsChooser());
    EXPECT_EQ(AspectsTableController::topMargin(), 66);
    const std::shared_ptr<const CalculationResult> second = other->result;

    // Sent while the first segment is chosen, the revolution must not replace the chart on show.
    Events::trigger(EventNames::REVOLUTION, second);
    pumpMainLoop();
    EXPECT_EQ(table.result(), anna->result) << "the first segment shows the radix";

    home->chart()->setOuterResult(other->result);
    // This mode moves the table to its second segment, where the revolution sent next is expected
    // to show its own chart.
    home->chart()->setSynastryPaintMode(SynastryPaintMode::outerInner);
    AstrogramController::publishChange();
    pumpMainLoop();
    EXPECT_EQ(table.segment(), 1);
    Events::trigger(EventNames::REVOLUTION, second);
    pumpMainLoop();
    EXPECT_EQ(table.result(), other->result);

    // Closing the frame has to bring the radix back although the second segment was in use.
    Events::trigger(EventNames::FRAME_CLOSED);
    pumpMainLoop();
    EXPECT_EQ(table.result(), anna->result);
}

}  // namespace
}  // namespace nb
