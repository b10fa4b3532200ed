/*
 * Checks the two ways a MainController reaches its listeners. The setters for table, diagram and
 * title call plain listeners at once, while frame requests wait until the main loop is pumped, so
 * those tests look at the result only after pumpMainLoop(). Disposal ends both ways, except for
 * requests already queued.
 */
#include "controllers/main_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/main_loop.h"

namespace nb {
namespace {

using test_support::pumpMainLoop;

TEST(MainController, StartsAtTheFirstTableAndTheRadixChart) {
    MainController c;
    EXPECT_EQ(c.currentTableIndex(), 0);
    EXPECT_EQ(c.currentDiagramIndex(), 0);
    EXPECT_EQ(c.currentTableTitle(), "");
}

TEST(MainController, EverySetterStoresThenNotifies) {
    MainController c;
    std::vector<std::string> seen;
    // The listener reads the getters, so each entry proves that the new value was stored before
    // the notice went out.
    c.addListener([&] {
        seen.push_back(std::to_string(c.currentTableIndex()) + "/" + std::to_string(c.currentDiagramIndex()) + "/" +
                       c.currentTableTitle());
    });
    c.setCurrentTableIndex(3);
    c.setCurrentDiagramIndex(1);
    c.setCurrentTableTitle("Positions");
    EXPECT_EQ(seen, (std::vector<std::string>{"3/0/", "3/1/", "3/1/Positions"}));
}

TEST(MainController, AFrameRequestArrivesLaterAndInOrder) {
    MainController c;
    std::vector<FrameRequest> got;
    auto sub = c.showFrameListener([&](const FrameRequest& r) { got.push_back(r); });
    c.showFrame("transits", "Transits");
    // Without arguments the request carries no id and no title at all, rather than empty strings.
    c.showFrame();
    EXPECT_TRUE(got.empty()) << "never inside the caller's own call";
    pumpMainLoop();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].id, "transits");
    EXPECT_EQ(got[0].title, "Transits");
    EXPECT_FALSE(got[0].payload.has_value());
    EXPECT_FALSE(got[1].id);
    EXPECT_FALSE(got[1].title);
    EXPECT_FALSE(got[1].payload.has_value());
}

TEST(MainController, DisposeClosesTheStreamAndForgetsTheListeners) {
    MainController c;
    int frames = 0, changes = 0;
    auto sub = c.showFrameListener([&](const FrameRequest&) { ++frames; });
    c.addListener([&] { ++changes; });
    c.showFrame("revolutions");
    c.dispose();
    // Of the two requests only "revolutions", made before dispose(), is counted; this one is
    // dropped.
    c.showFrame("personars");
    c.setCurrentTableIndex(2);
    pumpMainLoop();
    EXPECT_EQ(frames, 1) << "a request made before dispose still arrives";
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(c.isDisposed());
}

}  // namespace
}  // namespace nb
