// The aspect-patterns page's model: the patterns by name, and the highlight
// on the chart with chart taps off while it is shown.
#include "controllers/aspect_patterns_page_model.h"

#include <gtest/gtest.h>

#include <memory>

#include "calc/aspect_patterns.h"
#include "controllers/page_fixture.h"
#include "base/event_names.h"
#include "models/calculation_result.h"

namespace nb {
namespace {

using test_support::PageFixture;

// Budapest, 2 February 1985, 9:13: both figures built on an opposition.
const DateTime kBothOppositions = DateTime::utc(1985, 2, 2, 9, 13);

// Opens one chart with both opposition figures before each test, so a page built in the test body
// finds patterns to list.
class AspectPatternsPageModelTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        // The base set-up has to run first; this open comes last in the set-up and makes the chart
        // current before a page exists.
        patterns = open("Patterns", kBothOppositions);
    }
    std::shared_ptr<RadixHoroscope> patterns;
};

TEST_F(AspectPatternsPageModelTest, BothOppositionFiguresAreListedUnderOneName) {
    test_support::useLanguage("hu");
    AspectPatternsPageModel page;
    const auto rows = page.rows();
    // Rows and patterns share their index. The loop depends on this, taking the key from one list
    // and the shown text from the other.
    ASSERT_EQ(rows.size(), page.patterns().size());
    std::vector<std::string> planets;
    bool teaching = false, resolved = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& key = page.patterns()[i].name;
        if (key != "nevelooppozicio" && key != "oldottoppozicio") continue;
        (key == "nevelooppozicio" ? teaching : resolved) = true;
        EXPECT_EQ(rows[i].name, "Nevelő oppozíció") << key;
        planets.push_back(rows[i].planets);
    }
    EXPECT_TRUE(teaching && resolved);
    ASSERT_GE(planets.size(), 2u);
    // With the name shared, the planets are what tells such rows apart, so two of them must not
    // show the same letters.
    EXPECT_NE(planets.front(), planets.back());
    test_support::useLanguage("en");
    // The name is looked up at the time of the call, so the language set just before decides it,
    // although the page was built under another one.
    EXPECT_EQ(AspectPatternsPageModel::displayName("oldottoppozicio"), "Teaching opposition");
}

TEST_F(AspectPatternsPageModelTest, PlanetsAreTheirGlyphLettersInAscendingOrder) {
    AspectPatternsPageModel page;
    ASSERT_FALSE(page.patterns().empty());
    for (const auto& r : page.rows()) {
        EXPECT_GE(r.planets.size(), 3u);
        // The order is that of the characters in the string, not of the planets in the pattern.
        EXPECT_TRUE(std::is_sorted(r.planets.begin(), r.planets.end())) << r.planets;
    }
}

TEST_F(AspectPatternsPageModelTest, ChoosingARowHighlightsItsPlanetsAndTurnsChartTapsOff) {
    AspectPatternsPageModel page;
    // A planet is selected beforehand to show that choosing a row drops it; otherwise the later
    // check would hold without any clearing.
    chart().painterSettings->selectedPlanet = Planet::MARS;
    page.tapRow(0);
    EXPECT_EQ(page.selected(), 0);
    EXPECT_EQ(chart().painterSettings->highlightedPlanets, page.patterns()[0].planets);
    EXPECT_FALSE(chart().painterSettings->selectedPlanet.has_value());
    EXPECT_FALSE(chart().canHighlight());
    // A tap on the chart now selects nothing.
    EXPECT_FALSE(chart().clearPlanetSelection());
    // The pattern's highlight survives the refused clearing, which returned false.
    EXPECT_TRUE(chart().painterSettings->highlightedPlanets.has_value());
}

TEST_F(AspectPatternsPageModelTest, ChoosingTheRowAgainOrTappingBesideTheRowsClearsTheHighlight) {
    AspectPatternsPageModel page;
    ASSERT_GE(page.patterns().size(), 2u);
    page.tapRow(1);
    // The second tap on the chosen row works as a switch and turns it off.
    page.tapRow(1);
    EXPECT_FALSE(page.selected());
    EXPECT_FALSE(chart().painterSettings->highlightedPlanets.has_value());
    EXPECT_TRUE(chart().canHighlight());
    page.tapRow(0);
    // Another row takes over directly: the selection goes from 0 to 1 without a tap that clears it
    // in between.
    page.tapRow(1);
    EXPECT_EQ(page.selected(), 1);
    page.tapOutside();
    EXPECT_FALSE(page.selected());
    EXPECT_TRUE(chart().canHighlight());
    // A row outside the list changes nothing.
    page.tapRow(0);
    // The size is one past the last valid index, the nearest row number that must be ignored.
    page.tapRow(static_cast<int>(page.patterns().size()));
    EXPECT_EQ(page.selected(), 0);
}

TEST_F(AspectPatternsPageModelTest, ClosingThePageRestoresChartTapsAndTheHighlight) {
    // Held by pointer so that the page can be destroyed in mid-test while the chart lives on.
    auto page = std::make_unique<AspectPatternsPageModel>();
    page->tapRow(0);
    ASSERT_FALSE(chart().canHighlight());
    int changes = 0;
    Subscription s = AstrogramController::onChanged([&](const AstrogramChange&) { ++changes; });
    page.reset();
    EXPECT_TRUE(chart().canHighlight());
    EXPECT_FALSE(chart().painterSettings->highlightedPlanets.has_value());
    // The change is counted after the loop has run, as the redraw is announced from there.
    test_support::pumpMainLoop();
    EXPECT_EQ(changes, 1) << "the chart is drawn again without the highlight";
}

TEST_F(AspectPatternsPageModelTest, AChangeOfTheHoroscopeClearsTheHighlightAndRecalculates) {
    AspectPatternsPageModel page;
    page.tapRow(0);
    // A change of an open horoscope that is not the current one is not the page's.
    HoroscopeManager::triggerChanged(natal);
    // Running the loop gives the page the chance to react, so the kept selection means the change
    // was really ignored.
    test_support::pumpMainLoop();
    EXPECT_EQ(page.selected(), 0);
    auto other = open("Other", DateTime::utc(1979, 8, 3, 20, 0));
    EXPECT_EQ(page.horoscope(), other);
    EXPECT_FALSE(page.selected());
    EXPECT_TRUE(chart().canHighlight());
    EXPECT_FALSE(chart().painterSettings->highlightedPlanets.has_value());
    const CalculationResult& r = *other->result;
    // The expected count comes from the new chart's own aspects and planets, so patterns kept from
    // the first chart would show wherever the counts differ.
    EXPECT_EQ(page.patterns().size(), getAspectPatterns(r.aspects, r.planets).size());
}

}  // namespace
}  // namespace nb
