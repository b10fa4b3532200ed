// What the search tab shows of a result: the stacked bars with their
// colours, axis and labels, their layout, and the candidate table's rows.
#include "controllers/search_result_rows.h"

#include <gtest/gtest.h>

#include "controllers/birth_time_search.h"
#include "controllers/rectification_fixture.h"

namespace nb {
namespace {

using namespace SearchResultRows;
using test_support::lifeEvent;

PrimaryCorrectionSearchResultItem candidate(double jd, std::array<int, 3> counts, std::array<int, 3> valid,
                                            bool allFirst) {
    PrimaryCorrectionSearchResultItem item(jd);
    item.priority1Count = counts[0];
    item.priority2Count = counts[1];
    item.priority3Count = counts[2];
    item.priority1Valid = valid[0];
    item.priority2Valid = valid[1];
    item.priority3Valid = valid[2];
    item.allPriority1Valid = allFirst;
    return item;
}

class SearchResultRowsTest : public test_support::RectificationTest {
protected:
    std::shared_ptr<RadixHoroscope> h = test_support::budapestChart("Keresett", DateTime::utc(1975, 3, 8, 8, 15));
    // Three active events and one switched off.
    std::vector<LifeEvent> events = {lifeEvent(true, 1, DateTime::utc(1990, 1, 1), "a"),
                                     lifeEvent(true, 2, DateTime::utc(1991, 1, 1), "b"),
                                     lifeEvent(true, 3, DateTime::utc(1992, 1, 1), "c"),
                                     lifeEvent(false, 1, DateTime::utc(1993, 1, 1), "d")};
    double at(int hour, int minute, int second) {
        return BirthTimePick::julianDayOf(DateTime::utc(1975, 3, 8, hour, minute, second), *h);
    }
};

TEST_F(SearchResultRowsTest, BarsAreRedAtTheBirthTimeAndGreenWhereTheFirstPriorityHolds) {
    PrimaryCorrectionSearchResult result;
    result.items = {candidate(at(8, 15, 0), {1, 1, 1}, {1, 1, 0}, true),
                    candidate(at(8, 16, 0), {1, 1, 1}, {1, 1, 1}, true),
                    candidate(at(8, 17, 0), {1, 1, 1}, {1, 0, 1}, true),
                    candidate(at(8, 18, 30), {1, 1, 0}, {0, 1, 0}, false)};
    const Argb primary = 0xFF59B6F2;
    const auto context = contextOf(events, 0, primary);
    EXPECT_EQ(context.activeCount, 3);
    EXPECT_EQ(context.eventCount, 4);
    const auto data = chart(result, context, *h);
    ASSERT_EQ(data.bars.size(), 4u);
    EXPECT_EQ(data.axisMax, 4) << "three active events, rounded up to an even number";
    EXPECT_EQ(data.gridLines, (std::vector<int>{1, 2, 3}));

    EXPECT_EQ(data.bars[0].colour, kBirthBar);
    EXPECT_EQ(data.bars[0].partColours, (std::vector<Argb>(3, RectificationRows::kRedAccent)));
    EXPECT_EQ(data.bars[1].partColours, (std::vector<Argb>(3, kAllValid))) << "every active event is valid";
    EXPECT_EQ(data.bars[2].partColours, (std::vector<Argb>{kValid1, kValid2, kValid3}));
    EXPECT_EQ(data.bars[3].partColours, (std::vector<Argb>(3, primary)));
    EXPECT_EQ(data.bars[3].colour, ColorExtension::withAlpha(primary, 170));

    EXPECT_EQ(data.bars[1].total, 3);
    EXPECT_EQ(data.bars[2].parts, (std::vector<double>{1, 0, 1}));
    // Labels under the first, the middle (n / 2 - 1) and the last bar.
    EXPECT_EQ(data.bars[0].label, "08:15:00");
    EXPECT_EQ(data.bars[1].label, "08:16:00");
    EXPECT_EQ(data.bars[2].label, "");
    EXPECT_EQ(data.bars[3].label, "08:18:30");
    EXPECT_EQ(data.bars[2].tooltipTitle, "08:17:00");
    EXPECT_EQ(data.bars[2].tooltipText, "2 / 3");
}

TEST_F(SearchResultRowsTest, CandidateRowsCountTheActiveEventsForTheFilledMark) {
    const auto context = contextOf(events, std::nullopt, 0xFF59B6F2);
    auto row = candidateRow(candidate(at(8, 16, 0), {1, 1, 1}, {1, 1, 1}, true), context, *h);
    EXPECT_EQ(row.mark, RectificationRows::MarkShape::filled) << "3 of the 3 active events";
    EXPECT_EQ(row.acceptable.text(), "3 / 4");
    EXPECT_EQ(row.date.text(), "08:16:00\n1975. 03. 08.");
    EXPECT_EQ(row.distribution.text(), "1 / 1 / 1\n1 / 1 / 1");
    EXPECT_EQ(row.distribution.spans[1].colour, RectificationRows::kGreen);
    row = candidateRow(candidate(at(8, 16, 0), {1, 1, 1}, {1, 0, 1}, true), context, *h);
    EXPECT_EQ(row.mark, RectificationRows::MarkShape::outlined);
    row = candidateRow(candidate(at(8, 16, 0), {1, 1, 1}, {0, 1, 1}, false), context, *h);
    EXPECT_EQ(row.mark, RectificationRows::MarkShape::none);
}

TEST_F(SearchResultRowsTest, TheChartIsWiderOnWideTabs) {
    EXPECT_DOUBLE_EQ(aspectRatio(650), 5.0);
    EXPECT_DOUBLE_EQ(aspectRatio(500), 4.0);
}

TEST(StackedBarChartLayout, BarsShareThePlotAndAPointHitsItsSlot) {
    StackedBarChartData data;
    data.axisMax = 4;
    data.bars.resize(4);
    StackedBarChartLayout layout(data, 600, 200);
    EXPECT_DOUBLE_EQ(layout.barWidth(), 100) << "the width / 1.5 / the bars";
    const auto& plot = layout.plot();
    EXPECT_DOUBLE_EQ(plot.x, StackedBarChartLayout::AXIS_WIDTH);
    const auto full = layout.barUpTo(0, 4), half = layout.barUpTo(0, 2);
    EXPECT_DOUBLE_EQ(full.height, plot.height);
    EXPECT_DOUBLE_EQ(half.height, plot.height / 2);
    EXPECT_DOUBLE_EQ(half.y + half.height, plot.y + plot.height) << "bars rise from the axis";
    EXPECT_EQ(layout.hit(layout.xCentre(2), plot.y + 5), 2);
    EXPECT_EQ(layout.hit(plot.x + plot.width - 1, plot.y + 5), 3);
    EXPECT_EQ(layout.hit(5, plot.y + 5), std::nullopt) << "the axis labels are no bar";
    StackedBarChartData none;
    EXPECT_EQ(StackedBarChartLayout(none, 600, 200).hit(300, 50), std::nullopt);
}

TEST(StackedBarChartLayout, AnimationMovesTotalsAndPartsFromTheOldChart) {
    StackedBarChartData from, to;
    from.bars = {StackedBar{.total = 2, .parts = {2, 0, 0}}};
    to.bars = {StackedBar{.total = 4, .parts = {0, 2, 0}, .colour = 0xFF000000},
               StackedBar{.total = 2, .parts = {1, 1, 0}}};
    const auto mid = interpolate(from, to, 0.5);
    EXPECT_DOUBLE_EQ(mid.bars[0].total, 3);
    EXPECT_EQ(mid.bars[0].parts, (std::vector<double>{1, 1, 0}));
    EXPECT_EQ(mid.bars[0].colour, 0xFF000000u);
    EXPECT_DOUBLE_EQ(mid.bars[1].total, 1) << "a new bar rises from 0";
    EXPECT_EQ(interpolate(from, to, 1), to);
}

}  // namespace
}  // namespace nb
