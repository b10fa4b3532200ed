// The notebook page's model: today at first, an entry listed under its day
// with the ring redrawn for its moment (read on the birth place's clock),
// back to today, entries sorted by time and deleted.
#include "controllers/notebook_page_model.h"

#include <gtest/gtest.h>

#include "controllers/page_fixture.h"
#include "controllers/result_pages.h"

namespace nb {
namespace {

using test_support::PageFixture;

class NotebookPageModelTest : public PageFixture {};

TEST_F(NotebookPageModelTest, OpensOnTodayWithoutEntriesAndTheRingForNow) {
    NotebookPageModel page;
    // 12:00 UT on 30 March 2024 is 13:00 in Budapest.
    EXPECT_EQ(page.day(), DateTime::utc(2024, 3, 30, 13, 0, 0));
    EXPECT_EQ(page.heading(), "2024. 03. 30.");
    EXPECT_TRUE(page.dayEntries().empty());
    ASSERT_TRUE(page.result());
    EXPECT_NEAR(page.result()->julianDay, julianDayOf(presentInstant()), 1e-9);
    EXPECT_EQ(chart().outerResult(), page.result());
}

TEST_F(NotebookPageModelTest, AnEntryAtFivePastTwoIsListedAndTheRingIsOfThatMoment) {
    NotebookPageModel page;
    page.showDayDetails(DateTime::utc(2024, 7, 2, 9, 0));
    const DateTime proposed = page.proposedEntryDate();
    EXPECT_EQ(proposed, DateTime::utc(2024, 7, 2, 13, 0, 0));  // the chosen day, now's time of day
    page.addEntry({DateTime::utc(2024, 7, 2, 14, 5), "Interjú"});
    ASSERT_EQ(page.dayEntries().size(), 1u);
    EXPECT_EQ(NotebookPageModel::timeText(page.dayEntries()[0].start), "14:05");
    EXPECT_EQ(page.dayEntries()[0].title, "Interjú");
    EXPECT_EQ(page.day(), DateTime::utc(2024, 7, 2, 14, 5));
    // 14:05 in Budapest in summer is 12:05 universal time.
    EXPECT_NEAR(page.result()->julianDay, julianDayOf(DateTime::utc(2024, 7, 2, 12, 5)), 1e-9);
    EXPECT_EQ(chart().outerResult(), page.result());
    EXPECT_EQ(page.result()->gmt->utc, DateTime::utc(2024, 7, 2, 12, 5));
}

TEST_F(NotebookPageModelTest, TodayComesBackAfterBrowsingAndEntriesSortByTime) {
    NotebookPageModel page;
    page.addEntry({DateTime::utc(2024, 3, 30, 18, 30), "este"});
    page.addEntry({DateTime::utc(2024, 3, 30, 8, 15), "reggel"});
    page.addEntry({DateTime::utc(2024, 4, 2, 10, 0), "később"});
    EXPECT_EQ(page.heading(), "2024. 04. 02.");
    page.showToday();
    EXPECT_EQ(page.day(), DateTime::utc(2024, 3, 30, 13, 0, 0));
    ASSERT_EQ(page.dayEntries().size(), 2u);
    EXPECT_EQ(page.dayEntries()[0].title, "reggel");
    EXPECT_EQ(page.dayEntries()[1].title, "este");
    EXPECT_NEAR(page.result()->julianDay, julianDayOf(presentInstant()), 1e-9);
    page.removeEntry(page.dayEntries()[0].id);
    ASSERT_EQ(page.dayEntries().size(), 1u);
    EXPECT_EQ(page.dayEntries()[0].title, "este");
}

TEST_F(NotebookPageModelTest, TheChartIsTheTransitRingOutsideTitledTranzit) {
    const std::string language = App::language;
    for (const auto& [code, title] : {std::pair{"hu", "TRANZIT"}, std::pair{"en", "TRANSIT"}}) {
        test_support::useLanguage(code);
        NotebookPageModel page;
        page.showChart();
        test_support::pumpMainLoop();
        EXPECT_EQ(chart().type(), AstrogramType::synastry);
        EXPECT_EQ(chart().synastryPaintMode(), SynastryPaintMode::outerInner);
        EXPECT_EQ(chart().title(), title) << code;
    }
    test_support::useLanguage(language);
}

TEST_F(NotebookPageModelTest, TheEntryDateTextReadsBack) {
    const DateTime d = DateTime::utc(2024, 6, 11, 14, 5, 0, 250);
    EXPECT_EQ(NotebookPageModel::entryDateText(d), "2024-06-11 14:05:00.250");
    EXPECT_EQ(NotebookPageModel::parseEntryDate("2024-06-11 14:05:00.250"), d);
    EXPECT_EQ(NotebookPageModel::parseEntryDate("2024-06-11 14:05"), DateTime::utc(2024, 6, 11, 14, 5));
    EXPECT_FALSE(NotebookPageModel::parseEntryDate("holnap"));
    EXPECT_FALSE(NotebookPageModel::parseEntryDate("2024-06-11T14:05:00Z"));
}

}  // namespace
}  // namespace nb
