/*
 * Checks keyboard shortcuts from a single key press up to the home screen's whole list. A
 * KeyAction decides whether a press is its own; a KeyboardLayer passes each press to its actions
 * in order, runs the first that matches and reports whether it consumed the event, handling F1 and
 * Escape itself for the help card. The help card's layout is checked as plain text. Callbacks
 * append a word to a shared list named ran, so one comparison shows what ran, how often and in
 * which order.
 */
#include "controllers/keyboard_shortcuts.h"

#include <gtest/gtest.h>

#include "controllers/controller_fixture.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

// Builds a key-down event: the down flag is left at its default, which the layer tests rely on.
KeyInput press(unsigned key, bool ctrl = false, bool shift = false, bool alt = false, bool meta = false) {
    KeyInput p;
    p.key = key;
    p.ctrl = ctrl;
    p.shift = shift;
    p.alt = alt;
    p.meta = meta;
    return p;
}

TEST(KeyAction, MatchesTheKeyWithExactlyTheAskedModifiers) {
    // The callback is left empty because only the matching is tested; the last argument asks for
    // Ctrl.
    const KeyAction ctrlO(Keys::letter('O'), "open", {}, true);
    const KeyAction f4(Keys::F4, "edit", {});
    const KeyAction ctrlTab(Keys::Tab, "switch", {}, true);
    // The action is held by reference, so the named actions above must outlive the table.
    struct Case {
        const char* name;
        const KeyAction& action;
        KeyInput press;
        bool matches;
    };
    // Letters match in either case, and Shift is judged by its flag alone: a capital O without the
    // flag is Caps Lock and matches, with the flag it does not. Ctrl+Shift+Tab arrives as a key of
    // its own, LeftTab, so it differs from Ctrl+Tab in both key and modifiers.
    const Case cases[] = {
        {"Ctrl+O", ctrlO, press('o', true), true},
        {"Ctrl+O with Caps Lock (a capital letter)", ctrlO, press('O', true), true},
        {"Ctrl+Shift+O", ctrlO, press('O', true, true), false},
        {"O without Ctrl", ctrlO, press('o'), false},
        {"Ctrl+Alt+O", ctrlO, press('o', true, false, true), false},
        {"Super+Ctrl+O (Meta never stands in for Ctrl)", ctrlO, press('o', true, false, false, true), false},
        {"Super+O", ctrlO, press('o', false, false, false, true), false},
        {"F4", f4, press(Keys::F4), true},
        {"Ctrl+F4", f4, press(Keys::F4, true), false},
        {"Super+F4", f4, press(Keys::F4, false, false, false, true), false},
        {"Shift+F4", f4, press(Keys::F4, false, true), false},
        {"Ctrl+Tab", ctrlTab, press(Keys::Tab, true), true},
        {"Tab", ctrlTab, press(Keys::Tab), false},
        {"Ctrl+Shift+Tab", ctrlTab, press(Keys::LeftTab, true, true), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.action.matchesEvent(c.press), c.matches) << c.name;
}

TEST(KeyAction, LabelsAndModifierTexts) {
    const struct {
        unsigned key;
        bool ctrl;
        const char* label;
        const char* modifiers;
    } cases[] = {
        {Keys::letter('O'), true, "O", "ctrl"}, {Keys::F4, false, "F4", ""},    {Keys::F10, false, "F10", ""},
        {Keys::F12, false, "F12", ""},          {Keys::Tab, true, "Tab", "ctrl"}, {Keys::Right, false, "→", ""},
        {Keys::Left, false, "←", ""},           {Keys::Up, false, "↑", ""},     {Keys::Down, false, "↓", ""},
        {Keys::Delete, false, "⌫", ""},
    };
    for (const auto& c : cases) {
        const KeyAction a(c.key, "", {}, c.ctrl);
        EXPECT_EQ(a.label(), c.label);
        EXPECT_EQ(a.modifierText(), c.modifiers);
    }
    KeyAction all(Keys::letter('x'), "", {}, true);
    // The constructor call sets Ctrl only; Shift and Alt are set on the fields afterwards.
    all.isShiftPressed = all.isAltPressed = true;
    // The Shift sign joins the next modifier without a space, while ctrl and alt are separated by
    // one.
    EXPECT_EQ(all.modifierText(), "⇧ctrl alt");
}

class KeyboardLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two actions share Ctrl+S on purpose, so that a test can tell whether the search stops at
        // the first match.
        layer.actions.emplace_back(Keys::letter('S'), "save", [this] { ran.push_back("save"); }, true);
        layer.actions.emplace_back(Keys::letter('S'), "second save", [this] { ran.push_back("second"); }, true);
        layer.actions.emplace_back(Keys::F12, "stepper", [this] { ran.push_back("stepper"); });
        // The help card reports into the same list as the shortcuts, which makes the order between
        // the two visible.
        layer.onHelpCard = [this](bool shown) { ran.push_back(shown ? "card shown" : "card hidden"); };
    }
    KeyboardLayer layer;
    std::vector<std::string> ran;
};

TEST_F(KeyboardLayerTest, TheFirstMatchRunsAndTheEventIsConsumed) {
    EXPECT_TRUE(layer.handle(press('s', true), true));
    EXPECT_FALSE(layer.handle(press('q', true), true)) << "a key that matches nothing is left to others";
    // A single entry proves two things: the second Ctrl+S action did not run, and the unmatched
    // Ctrl+Q ran nothing.
    EXPECT_EQ(ran, std::vector<std::string>{"save"});
}

TEST_F(KeyboardLayerTest, AFocusedControlInsideTheScreenBlocksEveryKey) {
    // With false as the second argument the layer must return false even for F1 and Escape, so
    // that the focused control gets the key.
    EXPECT_FALSE(layer.handle(press('s', true), false));
    EXPECT_FALSE(layer.handle(press(Keys::F1), false));
    EXPECT_FALSE(layer.handle(press(Keys::Escape), false));
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(layer.showingOverlay());
}

TEST_F(KeyboardLayerTest, OnlyKeyDownEventsCount) {
    // F12 has an action here, so only the cleared down flag can keep it from running.
    KeyInput up = press(Keys::F12);
    up.down = false;
    EXPECT_FALSE(layer.handle(up, true));
    EXPECT_TRUE(ran.empty());
}

TEST_F(KeyboardLayerTest, F1TogglesTheHelpCardAndEscapeHidesIt) {
    // Escape is consumed even when there is nothing to hide, but onHelpCard is not called then, as
    // the empty list shows.
    EXPECT_TRUE(layer.handle(press(Keys::Escape), true)) << "consumed with no card shown";
    EXPECT_TRUE(ran.empty());
    layer.handle(press(Keys::F1), true);
    EXPECT_TRUE(layer.showingOverlay());
    layer.handle(press(Keys::F12), true);
    EXPECT_TRUE(layer.showingOverlay()) << "shortcuts work while the card is shown and it stays";
    layer.handle(press(Keys::F1), true);
    layer.handle(press(Keys::F1), true);
    EXPECT_TRUE(layer.handle(press(Keys::Escape), true));
    EXPECT_FALSE(layer.showingOverlay());
    // F1 shows the card, F12 runs the stepper beneath it, the second F1 hides it, the third shows
    // it again and Escape hides it. The first Escape left no entry.
    EXPECT_EQ(ran, (std::vector<std::string>{"card shown", "stepper", "card hidden", "card shown", "card hidden"}));
}

TEST(KeyboardLayer, TakesTheFocusBackOnlyWithNoCardAndNoEditableFocused) {
    // Either flag alone is enough to keep the layer from taking the focus.
    EXPECT_TRUE(KeyboardLayer::mayTakeFocus(false, false));
    EXPECT_FALSE(KeyboardLayer::mayTakeFocus(true, false));
    EXPECT_FALSE(KeyboardLayer::mayTakeFocus(false, true));
    EXPECT_FALSE(KeyboardLayer::mayTakeFocus(true, true));
}

// Writes each row of cells as one line of text, so a failing layout can be read directly. The
// number is the index of the action in the shortcut list.
std::string describe(const std::vector<std::vector<HelpCardCell>>& rows) {
    std::string out;
    for (const auto& row : rows) {
        for (const auto& cell : row) {
            // A cell without an action only fills up the row; it has no bubbles to describe.
            if (!cell.action) {
                out += "[ ]";
                continue;
            }
            out += "[" + std::to_string(*cell.action) + (cell.modifierInverted ? "M" : "m") +
                   (cell.keyInverted ? "K" : "k") + "]";
        }
        out += "\n";
    }
    return out;
}

TEST(HelpCard, RowsForTwoColumnsAndForOne) {
    // M/K: an inverted modifier/key bubble; m/k a plain one.
    EXPECT_EQ(describe(helpCardRows(9, 2)),
              "[0Mk][1Mk]\n[2Mk][3Mk]\n[4Mk][5Mk]\n[6Mk][7Mk]\n[8mK][ ]\n");
    // In one column the ninth action is an ordinary row and keeps its inverted modifier. In two
    // columns it is left over, gets an empty neighbour and has its two bubbles swapped.
    EXPECT_EQ(describe(helpCardRows(9, 1)),
              "[0Mk]\n[1Mk]\n[2Mk]\n[3Mk]\n[4Mk]\n[5Mk]\n[6Mk]\n[7Mk]\n[8Mk]\n");
    // An even count fills its last row, so there is neither an empty cell nor a swapped one.
    EXPECT_EQ(describe(helpCardRows(4, 2)), "[0Mk][1Mk]\n[2Mk][3Mk]\n");
    EXPECT_EQ(describe(helpCardRows(0, 2)), "");
    EXPECT_EQ(describe(helpCardRows(2, 0)), "[0Mk]\n[1Mk]\n") << "fewer than one column counts as one";
}

TEST(HelpCard, RowHeightByFontSize) {
    // Without a font size the height falls back to a set value.
    EXPECT_EQ(helpCardRowHeight(std::nullopt), 48);
    EXPECT_EQ(helpCardRowHeight(14), 50);
}

class HomeShortcutsTest : public test_support::CoreFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the manager gets its chart controller before any
        // test opens a horoscope.
        CoreFixture::SetUp();
        test_support::useLanguage("en");
        HoroscopeManager::setAstrogram(test_support::boxChartController());
        HomeShortcutActions a;
        // Makes a callback that records one word. It keeps only the pointer, which is valid
        // because each word passed in is a string literal.
        auto note = [this](const char* what) { return [this, what] { ran.push_back(what); }; };
        a.openHoroscope = note("open");
        a.newHoroscope = note("new");
        a.closeCurrent = note("close");
        a.save = note("save");
        a.editRadix = note("edit radix");
        a.editSynastry = note("edit synastry");
        a.settings = note("settings");
        a.toggleFullScreen = note("full screen");
        a.toggleRadixStepper = note("stepper");
        a.switchHoroscopes = note("switch");
        layer.actions = homeShortcuts(a);
    }
    std::vector<std::string> pressAll() {
        // The nine presses follow the order of the shortcut list, so the recorded words read in
        // that order too, with gaps where a shortcut did nothing.
        for (const auto& p : {press('o', true), press('n', true), press('w', true), press('s', true), press(Keys::F4),
                              press(Keys::F10), press(Keys::F11), press(Keys::F12), press(Keys::Tab, true)})
            layer.handle(p, true);
        // Hands over the record and empties it, so each call reports its own presses only.
        return std::exchange(ran, {});
    }
    KeyboardLayer layer;
    std::vector<std::string> ran;
};

TEST_F(HomeShortcutsTest, NineShortcutsInTheirOrderWithTheirTexts) {
    std::vector<std::string> lines;
    // A key without modifiers has an empty modifier text, which is why the F-key lines begin with
    // a space.
    for (const auto& a : layer.actions) lines.push_back(a.modifierText() + " " + a.label() + " " + a.description);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "ctrl O Open horoscope", "ctrl N New horoscope", "ctrl W Close current horoscope",
                         "ctrl S Save horoscope", " F4 Edit current horoscope", " F10 Settings", " F11 Fullscreen",
                         " F12 Radix stepper", "ctrl Tab Switching between horoscopes"}));
    test_support::useLanguage("hu");
    // The list is built again after the language switch to get the Hungarian descriptions; index 2
    // is the close shortcut.
    EXPECT_EQ(homeShortcuts({})[2].description, "nyitott képlet bezárása");
}

TEST_F(HomeShortcutsTest, WhatEachShortcutRunsByTheCurrentHoroscope) {
    // The same list of actions is used for all three states of this test, so what a shortcut does
    // must be decided when it is pressed, not when the list is built.
    EXPECT_EQ(pressAll(), (std::vector<std::string>{"open", "new", "close", "settings", "full screen", "switch"}))
        << "with nothing open: no save, no edit, no stepper";
    auto a = test_support::budapestChart("A");
    auto b = test_support::budapestChart("B");
    HoroscopeManager::open(a);
    HoroscopeManager::open(b);
    EXPECT_EQ(pressAll(), (std::vector<std::string>{"open", "new", "close", "save", "edit radix", "settings",
                                                    "full screen", "stepper", "switch"}));
    // Adding the synastry makes it the current horoscope: F4 now runs the synastry editor instead
    // of the radix one, while Ctrl+S and F12 run nothing.
    HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*a, *b));
    EXPECT_EQ(pressAll(), (std::vector<std::string>{"open", "new", "close", "edit synastry", "settings",
                                                    "full screen", "switch"}))
        << "a synastry is never saved and has no stepper";
}

}  // namespace
}  // namespace nb
