// The rectification workbench without its widgets: the order of the life
// events, selection mode, the results and the analysis index.
#include "controllers/rectification_model.h"

#include <gtest/gtest.h>

#include "controllers/rectification_fixture.h"
#include "controllers/horoscope_editing.h"

namespace nb {
namespace {

using test_support::lifeEvent;
using test_support::pumpMainLoop;

std::vector<std::string> names(const std::vector<LifeEvent>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
}

// Each sort key decides somewhere in this list. A is inactive and goes last despite its priority
// 1, B follows the others because of its priority 2, and C and Á agree in everything but the name.
// The sorted order is therefore Á, C, B, A.
std::vector<LifeEvent> fourEvents() {
    return {lifeEvent(true, 2, DateTime::utc(1990, 5, 1, 12, 0), "B"),
            lifeEvent(false, 1, DateTime::utc(1980, 5, 1, 12, 0), "A"),
            lifeEvent(true, 1, DateTime::utc(2000, 5, 1, 12, 0), "C"),
            lifeEvent(true, 1, DateTime::utc(2000, 5, 1, 12, 0), "Á")};
}

class RectificationModelTest : public test_support::RectificationTest {};

TEST_F(RectificationModelTest, ActiveFirstThenPriorityDateAndHungarianName) {
    auto events = fourEvents();
    // The return value tells whether the order changed, hence false for the second call on the
    // same list.
    EXPECT_TRUE(RectificationModel::sortLifeEvents(events));
    // Á before C needs Hungarian collation: by bytes the accented letter would sort after every
    // plain one.
    EXPECT_EQ(names(events), (std::vector<std::string>{"Á", "C", "B", "A"}));
    EXPECT_FALSE(RectificationModel::sortLifeEvents(events)) << "a sorted list does not move";
}

TEST_F(RectificationModelTest, OpeningSortsTheHoroscopesOwnListAndCalculatesEveryEvent) {
    auto h = openedWithEvents(fourEvents());
    // Constructing the model is enough to sort and calculate; nothing is pumped before the checks.
    RectificationModel model;
    // The addresses are compared because the model works on the horoscope's own list, so an index
    // means the same row in both.
    EXPECT_EQ(&model.lifeEvents(), &h->lifeEvents);
    EXPECT_EQ(names(h->lifeEvents), (std::vector<std::string>{"Á", "C", "B", "A"}));
    for (const auto& e : h->lifeEvents) EXPECT_TRUE(e.result) << e.name << ": inactive ones too";
    EXPECT_FALSE(h->isModified) << "the order of a freshly read list is no edit";
    EXPECT_EQ(model.activeCount(), 3);
    // Counts for priorities 1, 2 and 3 among active events only: Á and C, then B, then none. A has
    // priority 1 too but is inactive.
    EXPECT_EQ(model.activeByPriority(), (std::array<int, 3>{2, 1, 0}));
}

TEST_F(RectificationModelTest, SwitchingOffInSelectionModeKeepsTheRowUntilTheModeEnds) {
    auto h = openedWithEvents(fourEvents());
    int updates = 0;
    RectificationModel model([&] { ++updates; });
    model.beginSelectionMode(0);  // Á off
    EXPECT_TRUE(model.selectionMode());
    EXPECT_FALSE(h->lifeEvents[0].isActive);
    EXPECT_EQ(names(h->lifeEvents), (std::vector<std::string>{"Á", "C", "B", "A"}));
    EXPECT_TRUE(h->isModified) << "switching an event off is an edit to be saved";
    // Index 2 is still B, because switching Á off did not move the rows.
    model.setActive(2, false);  // B off
    EXPECT_EQ(model.activeCount(), 1);
    model.endSelectionMode();
    EXPECT_FALSE(model.selectionMode());
    // C is the only active event left. The inactive ones follow by the same keys: A (priority 1,
    // 1980), Á (priority 1, 2000), B (priority 2).
    EXPECT_EQ(names(h->lifeEvents), (std::vector<std::string>{"C", "A", "Á", "B"}));
    EXPECT_GT(updates, 0);
}

TEST_F(RectificationModelTest, TheHeadingBoxSwitchesAllOnUnlessAllAreOn) {
    auto h = openedWithEvents(fourEvents());
    RectificationModel model;
    // With -1 no row is named. A is inactive from the start, so the first toggle switches
    // everything on and only the second switches everything off.
    model.beginSelectionMode(-1);
    EXPECT_FALSE(model.allActive());
    model.toggleAll();
    EXPECT_TRUE(model.allActive());
    model.toggleAll();
    EXPECT_EQ(model.activeCount(), 0);
    EXPECT_TRUE(h->isModified);
}

TEST_F(RectificationModelTest, AChangeRecalculatesWithoutResortingAndASwitchReloads) {
    auto h = openedWithEvents(fourEvents());
    RectificationModel model;
    // Index 1 is C. A sort would now give Á, B, A, C, so the unchanged order below proves that
    // none took place.
    h->lifeEvents[1].isActive = false;  // as if switched off: no re-sort on a change
    const auto before = h->lifeEvents[0].result;
    HoroscopeManager::triggerChanged(h);
    pumpMainLoop();
    EXPECT_EQ(names(h->lifeEvents), (std::vector<std::string>{"Á", "C", "B", "A"}));
    EXPECT_NE(h->lifeEvents[0].result, before) << "recalculated";

    EXPECT_TRUE(model.chooseForAnalysis(2));
    EXPECT_EQ(model.lifeEventIndex(), 2);
    EXPECT_EQ(model.tabIndex(), RectificationModel::TAB_ANALYSIS);
    auto other = test_support::budapestChart("Másik");
    other->lifeEvents = {lifeEvent(true, 3, DateTime::utc(2010, 1, 1, 12, 0), "Z"),
                         lifeEvent(true, 1, DateTime::utc(2011, 1, 1, 12, 0), "Y")};
    // The switch reaches the model through the pumped loop; the new list is then sorted, Y with
    // priority 1 before Z with 3.
    HoroscopeManager::open(other);
    pumpMainLoop();
    EXPECT_EQ(model.horoscope(), other);
    EXPECT_EQ(names(other->lifeEvents), (std::vector<std::string>{"Y", "Z"}));
    EXPECT_EQ(model.lifeEventIndex(), 0) << "the analysis starts at the first event again";
    EXPECT_EQ(model.tabIndex(), RectificationModel::TAB_ANALYSIS) << "the tab stays";
    for (const auto& e : other->lifeEvents) EXPECT_TRUE(e.result);
}

TEST_F(RectificationModelTest, OnlyActiveRowsOfTheDirectionsTabOpenTheAnalysis) {
    openedWithEvents(fourEvents());
    RectificationModel model;
    EXPECT_FALSE(model.chooseForAnalysis(3)) << "A is inactive";
    EXPECT_EQ(model.tabIndex(), RectificationModel::TAB_EVENTS);
    // An index past the end is refused just like an inactive row.
    EXPECT_FALSE(model.chooseForAnalysis(9));
}

TEST_F(RectificationModelTest, AnIndexBeyondAShortenedListFallsBackToTheFirstEventOrNone) {
    auto h = openedWithEvents(fourEvents());
    RectificationModel model;
    ASSERT_TRUE(model.chooseForAnalysis(2));
    h->lifeEvents.erase(h->lifeEvents.begin() + 2, h->lifeEvents.end());  // deleted in the editor
    // No notice was sent after the erase, so the index has to be checked against the list's
    // present length whenever it is read. Two events remain and the chosen 2 no longer fits.
    EXPECT_EQ(model.lifeEventIndex(), 0);
    h->lifeEvents.clear();
    EXPECT_EQ(model.lifeEventIndex(), std::nullopt);
}

TEST_F(RectificationModelTest, TheEditorsOkReloadsSortsAndCalculatesTheNewList) {
    // An empty argument makes the fixture fill in its own two events, so the list has to be
    // cleared by hand before the model is built.
    auto h = openedWithEvents({});
    h->lifeEvents.clear();
    RectificationModel model;
    EXPECT_TRUE(model.isEmpty());
    HoroscopeEditing::applyLifeEvents(h, {lifeEvent(true, 1, DateTime::utc(1999, 1, 1, 12, 0), "Új")});
    pumpMainLoop();
    ASSERT_FALSE(model.isEmpty());
    EXPECT_TRUE(h->lifeEvents[0].result);
}

TEST_F(RectificationModelTest, TheFloatingButtonNeedsWidthTheFirstTwoTabsAndNoSelectionMode) {
    struct Case {
        int width, tab;
        bool selection, shown;
    };
    // The width limit is inclusive: 250 shows the button and 249 does not.
    for (const Case& c : std::vector<Case>{{250, 0, false, true},
                                           {249, 0, false, false},
                                           {800, 1, false, true},
                                           {800, 2, false, false},
                                           {800, 3, false, false},
                                           {800, 0, true, false}})
        EXPECT_EQ(RectificationModel::showsFloatingButton(c.width, c.tab, c.selection), c.shown)
            << c.width << " " << c.tab << " " << c.selection;
}

}  // namespace
}  // namespace nb
