/*
 * Checks the list of drawer entries that DrawerModel::items builds from a State, with no widgets
 * involved. The kind of the current horoscope and the fold decide which entries appear, and the
 * full-screen and account fields decide their titles. Each item also says whether it acts and
 * whether it closes the drawer. The tests change a State and build the list anew, since an item is
 * a result of the state it was built from.
 */
#include "controllers/drawer_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nb::DrawerEntry;
using nb::DrawerModel;
using E = DrawerEntry;

std::vector<DrawerEntry> entriesOf(const DrawerModel::State& s) {
    std::vector<DrawerEntry> out;
    for (const auto& item : DrawerModel::items(s)) out.push_back(item.entry);
    return out;
}

// The reference points into the vector passed in. With a temporary list it is good only until the
// end of the full expression, so callers read a field at once or copy the item.
const DrawerModel::Item& itemOf(const std::vector<DrawerModel::Item>& items, DrawerEntry e) {
    for (const auto& item : items) {
        if (item.entry == e) return item;
    }
    // Throwing makes a missing entry fail the test, where a default item could pass for a real
    // one.
    throw std::runtime_error("no such entry");
}

TEST(DrawerModel, EntriesFollowTheCurrentHoroscopeAndTheFold) {
    struct Case {
        DrawerModel::Current current;
        bool unfolded;
        std::vector<DrawerEntry> entries;
    };
    const std::vector<DrawerEntry> tail{E::divider, E::synchronize, E::divider, E::fullScreen, E::settings};
    // The head is taken by value, so each case gets its own list with the shared tail appended.
    auto with = [&tail](std::vector<DrawerEntry> head) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const std::vector<DrawerEntry> openGroup{E::divider, E::editData, E::save, E::closeHoroscope, E::notes,
                                             E::divider, E::radixStepper};
    // The group for an open horoscope goes between the head and the tail, so the order is head,
    // openGroup, tail.
    auto withOpen = [&](std::vector<DrawerEntry> head) {
        head.insert(head.end(), openGroup.begin(), openGroup.end());
        return with(head);
    };
    // Unfolding adds transit and quarter between newHoroscope and open. A radix and a synastry
    // list the same entries; they differ only in what the entries do, which the next test checks.
    const std::vector<Case> cases{
        {DrawerModel::Current::none, false,
         with({E::logo, E::settingsButton, E::account, E::divider, E::newHoroscope, E::open})},
        {DrawerModel::Current::none, true,
         with({E::logo, E::settingsButton, E::account, E::divider, E::newHoroscope, E::transit, E::quarter, E::open})},
        {DrawerModel::Current::radix, false,
         withOpen({E::logo, E::settingsButton, E::account, E::divider, E::newHoroscope, E::open})},
        {DrawerModel::Current::synastry, false,
         withOpen({E::logo, E::settingsButton, E::account, E::divider, E::newHoroscope, E::open})},
    };
    for (const auto& c : cases) {
        DrawerModel::State s;
        s.current = c.current;
        s.unfolded = c.unfolded;
        EXPECT_EQ(entriesOf(s), c.entries) << static_cast<int>(c.current) << " " << c.unfolded;
    }
}

TEST(DrawerModel, SaveAndStepperDoNothingForASynastryAndLeaveTheDrawerOpen) {
    DrawerModel::State s;
    for (auto current : {DrawerModel::Current::radix, DrawerModel::Current::synastry}) {
        s.current = current;
        auto items = DrawerModel::items(s);
        const bool radix = current == DrawerModel::Current::radix;
        for (DrawerEntry e : {E::save, E::radixStepper}) {
            // Both entries stay listed for a synastry but are inert, and an inert entry must not
            // close the drawer either.
            EXPECT_EQ(itemOf(items, e).acts, radix);
            EXPECT_EQ(itemOf(items, e).closesDrawer, radix);
        }
        EXPECT_TRUE(itemOf(items, E::editData).acts);
        EXPECT_TRUE(itemOf(items, E::closeHoroscope).closesDrawer);
    }
}

TEST(DrawerModel, TheFullScreenEntryKeepsTheDrawerOpenAndFollowsTheFlag) {
    DrawerModel::State s;
    EXPECT_EQ(itemOf(DrawerModel::items(s), E::fullScreen).title, "Fullscreen");
    EXPECT_FALSE(itemOf(DrawerModel::items(s), E::fullScreen).closesDrawer);
    s.fullScreen = true;
    EXPECT_EQ(itemOf(DrawerModel::items(s), E::fullScreen).title, "Exit fullscreen");
}

TEST(DrawerModel, TheAccountEntrySaysWhetherTheAccountIsConnected) {
    DrawerModel::State s;
    // The title is chosen in steps: not loaded comes first, then not connected, then the user's
    // name, with the id standing in while there is no name. The subtitle falls back to "Connected"
    // in the same way until an email is known.
    s.accountLoaded = false;
    EXPECT_EQ(itemOf(DrawerModel::items(s), E::account).title, "Loading the account…");
    s.accountLoaded = true;
    EXPECT_EQ(itemOf(DrawerModel::items(s), E::account).title, "No account connected");
    s.accountConnected = true;
    s.userId = 42;
    // Copied by auto, so it outlives the temporary list it came from.
    auto account = itemOf(DrawerModel::items(s), E::account);
    EXPECT_EQ(account.title, "Account 42");
    EXPECT_EQ(account.subtitle, "Connected");
    s.userName = "Éva";
    s.userEmail = "eva@example.org";
    account = itemOf(DrawerModel::items(s), E::account);
    EXPECT_EQ(account.title, "Éva");
    EXPECT_EQ(account.subtitle, "eva@example.org");
}

}  // namespace
