// The form controls' rules without widgets: the number filters, which
// suggestion answers count and when the panel is open, and the chip list.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "controllers/autocomplete_model.h"
#include "controllers/chip_list.h"
#include "controllers/text_editing.h"

namespace nb {
namespace {

// ------------------------------------------------------------ number filters

struct RangeCase {
    // The text in typed is the whole field after the edit, not the key pressed: "6" followed by a
    // 0 is "60".
    std::int64_t min, max;
    std::string before, typed, kept;
};

TEST(NumericRangeFormatter, KeepsTheFieldWithinItsBounds) {
    // The two bounds act differently. Too small a value is replaced, so 0 in 1..12 becomes "1",
    // while too large a value brings back the text from before the edit, so "13" after "1" leaves
    // "1". The comparison is by number, which is why "07" counts as 7 and is kept with its zero.
    const std::vector<RangeCase> cases = {
        {1, 12, "", "0", "1"},      // below the minimum: the minimum itself
        {1, 12, "1", "13", "1"},    // above the maximum: the edit is refused
        {1, 12, "1", "12", "12"},
        {1, 12, "12", "", ""},      // a field may be cleared
        {1, 12, "0", "07", "07"},   // leading zeros stay as typed
        {1, 12, "", "7", "7"},
        {0, 59, "6", "60", "6"},
        {0, 59, "5", "59", "59"},
        {0, 59, "", "0", "0"},
        {0, 59, "", "00", "00"},
        {1, 31, "3", "32", "3"},
        {0, 23, "2", "24", "2"},
        // more digits than a 64-bit number holds: refused
        {0, 59, "1", "1234567890123456789012", "1"},
    };
    for (const auto& c : cases) {
        NumericRangeFormatter f(c.min, c.max);
        const auto kept = f.formatEditUpdate(TextEditingValue::withCaret(c.before), TextEditingValue::withCaret(c.typed));
        EXPECT_EQ(kept.text, c.kept) << c.min << ".." << c.max << ": " << c.before << " -> " << c.typed;
    }
}

TEST(NumericRangeFormatter, TheMinimumItWritesHasNoSelection) {
    const auto kept = NumericRangeFormatter(1, 12)(TextEditingValue::withCaret(""), TextEditingValue::withCaret("0"));
    // The formatter wrote this text itself, so no caret of the user's belongs to it and the
    // selection is left unset.
    EXPECT_EQ(kept, TextEditingValue::unset("1"));
    // a kept edit keeps its caret
    const auto typed = TextEditingValue::withCaret("11", 2);
    EXPECT_EQ(NumericRangeFormatter(1, 12)(TextEditingValue::withCaret("1"), typed), typed);
}

TEST(TextInputFormatters, DigitsOnlyDropsOtherCharactersAndMovesTheCaretWithThem) {
    const auto digits = TextInputFormatters::digitsOnly();
    const auto kept = digits({}, TextEditingValue::withCaret("1a2é3", 4));  // caret before "3"
    // Positions count characters, not bytes: offset 4 in "1a2é3" lies after the é, although that
    // letter takes two bytes in UTF-8. Of the four characters before the caret two are digits, so
    // it moves to 2.
    EXPECT_EQ(kept.text, "123");
    EXPECT_EQ(kept.selectionBase, 2);
    EXPECT_EQ(kept.selectionExtent, 2);
    EXPECT_EQ(digits({}, TextEditingValue::withCaret("-5")).text, "5");
    EXPECT_EQ(digits({}, TextEditingValue::withCaret("")).text, "");
}

TEST(TextInputFormatters, FiltersRunInListOrder) {
    const TextFormatters formatters{TextInputFormatters::digitsOnly(), NumericRangeFormatter(1, 12)};
    // "x0" is "0" after the digits filter, then the minimum
    EXPECT_EQ(applyFormatters(formatters, TextEditingValue::withCaret(""), TextEditingValue::withCaret("x0")).text, "1");
    // The digits filter turns "1a3" into "13", which is above 12, so the range filter falls back
    // to the old text "1". In the reverse order the range filter would be given the letter.
    EXPECT_EQ(applyFormatters(formatters, TextEditingValue::withCaret("1"), TextEditingValue::withCaret("1a3")).text, "1");
    EXPECT_EQ(applyFormatters({}, TextEditingValue::withCaret("1"), TextEditingValue::withCaret("ab")).text, "ab");
}

// ------------------------------------------------------------ autocomplete

using Options = AutocompleteModel::Options;

// A source whose answers wait until the test gives them, in any order.
struct HeldSource {
    // Kept in the order of asking, so the index passed to answer() is the number of the request,
    // counted from 0.
    std::vector<std::pair<std::string, Reply<Options>>> requests;
    AutocompleteModel::Source source() {
        return [this](const std::string& text, Reply<Options> reply) { requests.emplace_back(text, std::move(reply)); };
    }
    void answer(std::size_t i, std::vector<std::string> names) {
        Options options;
        for (auto& n : names) options.push_back(Json{{"name", n}});
        // at() throws when a test answers a request that was never made, which shows up as a
        // failure of that test.
        requests.at(i).second(Outcome<Options>::success(std::move(options)));
    }
};

std::vector<std::string> names(const AutocompleteModel& m) {
    std::vector<std::string> out;
    for (const auto& o : m.options()) out.push_back(AutocompleteModel::nameOf(o));
    return out;
}

TEST(AutocompleteModel, AnEmptyTextAsksNobodyAndShowsNoPanel) {
    HeldSource held;
    AutocompleteModel m(held.source());
    // The focus is given first, so that only the empty text can be what keeps the panel closed.
    m.focusChanged(true);
    m.fieldChanged("");
    EXPECT_TRUE(held.requests.empty());
    EXPECT_TRUE(m.options().empty());
    EXPECT_FALSE(m.panelOpen());
}

TEST(AutocompleteModel, AnAnswerForAnOlderTextIsDropped) {
    HeldSource held;
    AutocompleteModel m(held.source());
    m.focusChanged(true);
    m.fieldChanged("a");
    m.fieldChanged("an");
    ASSERT_EQ(held.requests.size(), 2u);
    // The newer request is answered first, and the late reply to "a" must not replace its options.
    held.answer(1, {"Anna", "Annamária"});
    held.answer(0, {"Ádám", "Anna", "Hanna"});  // late: belongs to "a"
    EXPECT_EQ(names(m), (std::vector<std::string>{"Anna", "Annamária"}));
    EXPECT_TRUE(m.panelOpen());
}

TEST(AutocompleteModel, AStaleAnswerIsDroppedEvenWhenTheNewerOneIsStillOut) {
    HeldSource held;
    AutocompleteModel m(held.source());
    m.focusChanged(true);
    m.fieldChanged("a");
    m.fieldChanged("ab");
    // An answer is measured against the text now in the field. Waiting for a newer answer to
    // arrive before calling this one old would briefly show suggestions for "a" under "ab".
    held.answer(0, {"Ádám"});
    EXPECT_TRUE(m.options().empty());
    EXPECT_FALSE(m.panelOpen());
}

TEST(AutocompleteModel, TheSameTextAgainAsksNothingAndEscapeClosesThePanelUntilTheTextChanges) {
    HeldSource held;
    AutocompleteModel m(held.source());
    m.focusChanged(true);
    m.fieldChanged("an");
    held.answer(0, {"Anna"});
    // Moving the caret reports the same text again; it must neither send a request nor clear the
    // options already shown.
    m.fieldChanged("an");  // the caret moved
    EXPECT_EQ(held.requests.size(), 1u);
    EXPECT_EQ(names(m), (std::vector<std::string>{"Anna"}));
    m.dismiss();
    EXPECT_FALSE(m.panelOpen());
    // A changed text lifts the dismissal, and the panel opens again once that text has its answer.
    m.fieldChanged("ann");
    held.answer(1, {"Anna"});
    EXPECT_TRUE(m.panelOpen());
}

TEST(AutocompleteModel, OptionsAreShownAsGivenAndTheEmptyAnswerClosesThePanel) {
    HeldSource held;
    AutocompleteModel m(held.source());
    m.focusChanged(true);
    m.fieldChanged("x");
    std::vector<std::string> twenty;
    for (int i = 0; i < 20; ++i) twenty.push_back("z" + std::to_string(i));
    held.answer(0, twenty);
    // None of the twenty contains the typed "x", so this shows that the model neither filters nor
    // shortens what the source gives.
    EXPECT_EQ(names(m), twenty);
    m.fieldChanged("xy");
    // An empty answer counts as an answer: it replaces the twenty options, and without options
    // there is no panel.
    held.answer(1, {});
    EXPECT_FALSE(m.panelOpen());
}

TEST(AutocompleteModel, ThePanelNeedsTheFocus) {
    // immediate() wraps a plain function as a source that answers within the call, so the options
    // are there as soon as fieldChanged returns.
    AutocompleteModel m(AutocompleteModel::immediate([](const std::string&) { return Options{Json{{"name", "A"}}}; }));
    m.fieldChanged("a");
    EXPECT_FALSE(m.panelOpen());
    // The options fetched without the focus were kept, so gaining it opens the panel with no new
    // text or request.
    m.focusChanged(true);
    EXPECT_TRUE(m.panelOpen());
    m.focusChanged(false);
    EXPECT_FALSE(m.panelOpen());
}

TEST(AutocompleteModel, TheHighlightWrapsAndEnterChoosesIt) {
    AutocompleteModel m(AutocompleteModel::immediate([](const std::string&) {
        return Options{Json{{"name", "Anna"}, {"id", 1}}, Json{{"name", "Annamária"}, {"id", 2}},
                       Json{{"name", "Hanna"}, {"id", 3}}};
    }));
    std::vector<std::string> log;
    m.onText = [&](const std::string& t) {
        log.push_back("text " + t);
        // Choosing an option writes its name into the field, which reports it back here before the
        // choice is finished. The source would answer that at once, so the model has to tell its
        // own text from a typed one to keep the panel closed.
        m.fieldChanged(t);  // the field reports the text it was given
    };
    m.onSelected = [&](const Json& o) { log.push_back("selected " + std::to_string(o["id"].get<int>())); };
    EXPECT_FALSE(m.moveHighlight(1));  // no panel: the key is the field's
    m.focusChanged(true);
    m.fieldChanged("an");
    // New options start with the first one highlighted. With three of them, -1 wraps from 0 to 2,
    // the next +1 wraps back to 0 and another reaches 1, which is Annamária.
    EXPECT_EQ(m.highlighted(), 0u);
    EXPECT_TRUE(m.moveHighlight(-1));
    EXPECT_EQ(m.highlighted(), 2u);
    EXPECT_TRUE(m.moveHighlight(1));
    EXPECT_TRUE(m.moveHighlight(1));
    EXPECT_EQ(m.highlighted(), 1u);
    EXPECT_TRUE(m.chooseHighlighted());
    // The text goes out before the selection, so a listener to onSelected finds the field already
    // filled.
    EXPECT_EQ(log, (std::vector<std::string>{"text Annamária", "selected 2"}));
    // right after the choice the panel stays closed, until the text changes
    EXPECT_FALSE(m.panelOpen());
    // With the panel closed there is nothing to choose, and false leaves the key to the field, as
    // with moveHighlight above.
    EXPECT_FALSE(m.chooseHighlighted());
    m.fieldChanged("Annamári");
    EXPECT_TRUE(m.panelOpen());
}

TEST(AutocompleteModel, AFailingSourceKeepsTheOptionsAndSaysWhy) {
    int calls = 0;
    AutocompleteModel m(AutocompleteModel::immediate([&](const std::string& t) -> Options {
        // The first call answers and the second throws; immediate() turns the exception into a
        // failed answer, so it does not escape from fieldChanged.
        if (++calls > 1) throw std::runtime_error("no such table: horoscopes");
        return {Json{{"name", t}}};
    }));
    std::string error;
    m.onError = [&](const std::string& e) { error = e; };
    m.focusChanged(true);
    m.fieldChanged("a");
    m.fieldChanged("ab");
    // A failure leaves the options of "a" in place, and the exception's text reaches onError
    // unchanged.
    EXPECT_EQ(names(m), (std::vector<std::string>{"a"}));
    EXPECT_EQ(error, "no such table: horoscopes");
}

TEST(AutocompleteModel, AnAnswerAfterTheModelIsGoneReachesNobody) {
    HeldSource held;
    {
        // The model dies at the end of this block while held still owns its reply, so the reply
        // must be able to find out that its model is gone.
        AutocompleteModel m(held.source());
        m.fieldChanged("a");
    }
    held.answer(0, {"Anna"});  // must not touch the dead model
    SUCCEED();
}

// ------------------------------------------------------------ chips

TEST(ChipList, TrimsAndIgnoresEmptyAndDuplicateTags) {
    ChipList chips({"red", "blue"});
    // The address is kept to show that adding changes the list in place, so a holder of the
    // reference sees later tags.
    const std::vector<std::string>* list = &chips.chips();
    struct Case {
        std::string typed;
        bool added;
    };
    // The cases build on one another. Tags are trimmed and then compared with regard to case, so
    // "Green" joins "green", but the last "green" is refused because "  green " was stored as
    // "green" before.
    const std::vector<Case> cases = {
        {"  blue  ", false}, {"   ", false}, {"", false}, {"  green ", true}, {"Green", true}, {"green", false},
    };
    for (const auto& c : cases) EXPECT_EQ(chips.add(c.typed), c.added) << "'" << c.typed << "'";
    EXPECT_EQ(chips.chips(), (std::vector<std::string>{"red", "blue", "green", "Green"}));
    EXPECT_EQ(&chips.chips(), list);  // the same list object all along
}

TEST(ChipList, RemovingATagRemovesTheFirstEqualEntry) {
    // The constructor takes the list as it is, duplicates included; only add() refuses them. That
    // is why remove() can meet two equal tags, and it takes out one per call.
    ChipList chips({"a", "b", "a"});
    EXPECT_TRUE(chips.remove("a"));
    EXPECT_EQ(chips.chips(), (std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(chips.remove("c"));
}

}  // namespace
}  // namespace nb
