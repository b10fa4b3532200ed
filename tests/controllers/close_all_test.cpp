/*
 * Runs CloseAll::run against a scripted user and checks who is asked, what is saved and whether
 * the manager ends up empty. open() puts charts into HoroscopeManager and run() passes three
 * callbacks, for the question, the error and the end, which fill asked, errors and closed for the
 * tests to compare. An answer of true saves the chart, false drops its changes and nullopt cancels
 * the whole command. Both helpers pump the main loop before they return, so queued work is done
 * when a test looks.
 */
#include "controllers/close_all.h"

#include <gtest/gtest.h>

#include "controllers/controller_fixture.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

using test_support::budapestChart;
using test_support::pumpMainLoop;

// Answers the questions from a script, in order, and records who was asked.
class CloseAllTest : public test_support::HomeFixture {
protected:
    std::shared_ptr<RadixHoroscope> open(const std::string& name, bool modified) {
        auto h = budapestChart(name);
        HoroscopeManager::open(h);
        // Set after the manager has taken the chart, so the test's value is the one that stands
        // when the loop is pumped.
        h->isModified = modified;
        pumpMainLoop();
        return h;
    }
    void run(std::vector<std::optional<bool>> answers) {
        script = std::move(answers);
        CloseAll::run(
            [this](const std::shared_ptr<RadixHoroscope>& h, std::function<void(std::optional<bool>)> answer) {
                asked.push_back(h->name);
                // A used-up script answers nullopt, which is Cancel, so a question too many ends
                // the run instead of reading an empty vector.
                const std::optional<bool> a = script.empty() ? std::nullopt : script.front();
                if (!script.empty()) script.erase(script.begin());
                answer(a);
            },
            [this](const std::string& m) { errors.push_back(m); }, [this](bool c) { closed = c; });
        pumpMainLoop();
    }
    std::vector<std::optional<bool>> script;
    std::vector<std::string> asked, errors;
    // Stays empty until the end callback fires, so comparing it with false also fails when the
    // callback never came.
    std::optional<bool> closed;
};

TEST_F(CloseAllTest, WithoutUnsavedChangesEverythingClosesWithoutAQuestion) {
    open("A", false);
    open("B", false);
    run({});
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(closed, true);
    EXPECT_TRUE(HoroscopeManager::isEmpty());
}

TEST_F(CloseAllTest, EveryModifiedChartIsAskedAboutInOpeningOrderBeforeAnythingCloses) {
    struct Case {
        const char* what;
        std::vector<std::optional<bool>> answers;
        std::vector<std::string> asked;
        bool closed;
        int saved;  // rows in the library afterwards
    };
    // B is unmodified and so is missing from every asked list. In the last case A is saved before
    // C is asked about, so its row stays in the library although the Cancel keeps all three charts
    // open.
    const Case cases[] = {
        {"No to both", {false, false}, {"A", "C"}, true, 0},
        {"Yes then No", {true, false}, {"A", "C"}, true, 1},
        {"Cancel at the first", {std::nullopt}, {"A"}, false, 0},
        {"Yes, then Cancel", {true, std::nullopt}, {"A", "C"}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, so each case has to empty the library, the manager
        // and the records itself.
        clearLibrary();
        resetManager();
        asked.clear();
        closed.reset();
        open("A", true);
        open("B", false);
        open("C", true);
        run(c.answers);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(HoroscopeManager::isEmpty(), c.closed) << "Cancel keeps every horoscope open";
        EXPECT_EQ(count("horoscopes"), c.saved);
    }
}

TEST_F(CloseAllTest, AFailedSaveStopsTheCommandWithItsMessage) {
    auto a = open("A", true);
    a->name = std::string("bad \xff name");  // not UTF-8: the save refuses it
    run({true});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(closed, false);
    EXPECT_EQ(HoroscopeManager::horoscopes().size(), 1u);
    EXPECT_TRUE(a->isModified);
}

TEST_F(CloseAllTest, ASynastryIsNeverAskedAbout) {
    auto a = open("A", false), b = open("B", false);
    auto s = std::make_shared<SynastryHoroscope>(*a, *b);
    // The flag is set so that only the chart's type can explain the missing question; A and B are
    // unmodified.
    s->isModified = true;
    HoroscopeManager::add(s);
    pumpMainLoop();
    run({});
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(HoroscopeManager::isEmpty());
}

}  // namespace
}  // namespace nb
