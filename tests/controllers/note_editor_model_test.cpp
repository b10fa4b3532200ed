// The note editor's rules without its widgets: typing, the glyph bar,
// formatting, undo and redo, and the change regions the view follows.
#include "controllers/note_editor_model.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "models/note_html.h"

namespace nb {
namespace {

// Loads through the same converter that html() saves with, so a test can state both its start and
// its expected end as markup.
NoteEditorModel modelWith(const std::string& html) {
    NoteEditorModel m;
    m.load(NoteHtml::load(html));
    return m;
}

// Covers text and attributes in one comparison, but not the selection, which tests check apart.
std::string html(const NoteEditorModel& m) { return NoteHtml::save(m.document()); }

TEST(NoteEditorModel, AGlyphGoesBeforeTheSelectionWhichStays) {
    NoteEditorModel m = modelWith("<p>Sun in Leo</p>");
    // "Leo" takes offsets 7 to 10. The glyph goes in at 7 without replacing the word, and the
    // caret ends at 8, right behind it, with nothing selected.
    m.setSelection(7, 10);  // "Leo"
    m.insertGlyph("e");
    EXPECT_EQ(m.text(), "Sun in eLeo\n");
    EXPECT_EQ(m.caret(), 8);
    EXPECT_FALSE(m.hasSelection());
    EXPECT_EQ(html(m), "<p>Sun in <span style=\"font-family: Nembra\">e</span>Leo</p>");
}

TEST(NoteEditorModel, TextTypedAfterAGlyphIsInTheNormalFont) {
    NoteEditorModel m = modelWith("<p>abcd</p>");
    m.setSelection(2, 2);
    m.insertGlyph("a");
    // The character before the caret now has the glyph font. If typing took that over like other
    // attributes, "x" and "y" would come out as glyphs.
    EXPECT_EQ(m.typingStyle().count(NoteAttr::FONT), 0u);
    m.insertText(m.caret(), "x");
    m.insertText(m.caret(), "y");
    EXPECT_EQ(html(m), "<p>ab<span style=\"font-family: Nembra\">a</span>xycd</p>");
}

// The caret stands at the end of bold text, so the glyph becomes bold as well as getting its font.
// The "!" typed next keeps the bold and drops only the font.
TEST(NoteEditorModel, AGlyphTakesTheTypingStyleBesidesItsFont) {
    NoteEditorModel m = modelWith("<p><strong>bold</strong></p>");
    m.setSelection(4, 4);
    m.insertGlyph("A");
    EXPECT_EQ(html(m), "<p><strong>bold<span style=\"font-family: Nembra\">A</span></strong></p>");
    m.insertText(m.caret(), "!");
    EXPECT_EQ(html(m), "<p><strong>bold<span style=\"font-family: Nembra\">A</span>!</strong></p>");
}

TEST(NoteEditorModel, UndoAndRedoRestoreTextAttributesAndSelection) {
    NoteEditorModel m;
    std::vector<std::string> states{html(m)};
    // The selection in force when each step began: undo brings it back.
    std::vector<std::pair<int, int>> before;
    // Notes the selection, runs the change, then saves the markup. So before[k] and states[k] both
    // describe the moment when step k began, and states has one entry more than before.
    auto step = [&](auto&& change) {
        before.emplace_back(m.anchor(), m.caret());
        change();
        states.push_back(html(m));
    };
    // Ten single-character inserts have to merge into one undo step, or the walk back below would
    // meet half-typed text.
    step([&] {
        for (char c : std::string("Mars trine")) m.insertText(m.caret(), std::string(1, c));
    });
    m.setSelection(0, 4);
    step([&] { m.format(NoteAttr::BOLD, "true"); });
    m.setSelection(10, 10);
    step([&] { m.insertGlyph("S"); });
    // No selection change separates this from the glyph insert, yet it must be a step of its own.
    step([&] { m.format(NoteAttr::HEADER, "2"); });
    m.setSelection(0, 1);
    step([&] { m.deleteText(0, 1); });
    ASSERT_EQ(states.back(), "<h2><strong>ars</strong> trine<span style=\"font-family: Nembra\">S</span></h2>");

    // Six states make five undos: k runs from 4 down to 0, the decrement coming before the body.
    for (std::size_t k = states.size() - 1; k-- > 0;) {
        ASSERT_TRUE(m.canUndo());
        m.undo();
        EXPECT_EQ(html(m), states[k]) << "undo to state " << k;
        EXPECT_EQ(std::make_pair(m.anchor(), m.caret()), before[k]) << "undo to state " << k;
    }
    EXPECT_FALSE(m.canUndo());
    for (std::size_t k = 1; k < states.size(); ++k) {
        ASSERT_TRUE(m.canRedo());
        m.redo();
        EXPECT_EQ(html(m), states[k]) << "redo to state " << k;
    }
    EXPECT_FALSE(m.canRedo());
}

// The two deletions run backwards, as with the backspace key, and merge with each other but not
// with the typing. The first undo therefore restores "word" and the second empties the note.
TEST(NoteEditorModel, TypingAndDeletingAreOneStepEachAndANewEditDropsRedo) {
    NoteEditorModel m;
    for (char c : std::string("word")) m.insertText(m.caret(), std::string(1, c));
    m.deleteText(3, 4);
    m.deleteText(2, 3);
    EXPECT_EQ(m.text(), "wo\n");
    m.undo();
    EXPECT_EQ(m.text(), "word\n");
    m.undo();
    EXPECT_EQ(m.text(), "\n");
    EXPECT_FALSE(m.canUndo());
    m.redo();
    // After one redo the deletion step is still waiting to be redone; a new edit has to discard
    // it, as it no longer fits the text.
    m.insertText(m.caret(), "s");
    EXPECT_FALSE(m.canRedo());
}

// The replacement opens the step and the letters typed after it join in, so a single undo brings
// back "old".
TEST(NoteEditorModel, TypingOverASelectionIsOneStep) {
    NoteEditorModel m = modelWith("<p>old text</p>");
    m.setSelection(0, 3);
    m.replaceSelection("n");
    m.insertText(m.caret(), "e");
    m.insertText(m.caret(), "w");
    EXPECT_EQ(m.text(), "new text\n");
    m.undo();
    EXPECT_EQ(m.text(), "old text\n");
}

TEST(NoteEditorModel, EnterAfterAHeadingOpensAParagraphAndInAnEmptyItemEndsTheList) {
    NoteEditorModel m = modelWith("<h1>Title</h1>");
    // The line end splits off a new line that does not inherit the heading.
    m.insertText(5, "\n");
    m.insertText(m.caret(), "body");
    EXPECT_EQ(html(m), "<h1>Title</h1><p>body</p>");

    NoteEditorModel list = modelWith("<ul><li>one</li></ul>");
    list.insertText(3, "\n");
    EXPECT_EQ(html(list), "<ul><li>one</li><li><br></li></ul>");
    // The caret is in the empty item made by the first Enter. This Enter adds no line but turns
    // the item into a paragraph.
    list.insertText(list.caret(), "\n");
    EXPECT_EQ(html(list), "<ul><li>one</li></ul><p><br></p>");
}

TEST(NoteEditorModel, HeadingListAndQuoteExcludeOneAnotherOnTheTouchedLines) {
    NoteEditorModel m = modelWith("<p>a</p><p>b</p><p>c</p>");
    // "a" is at 0, its line end at 1 and "b" at 2. The selection stops right before "b", and that
    // line still counts as touched.
    m.setSelection(0, 2);  // lines a and b
    m.format(NoteAttr::LIST, "bullet");
    EXPECT_EQ(html(m), "<ul><li>a</li><li>b</li></ul><p>c</p>");
    m.format(NoteAttr::HEADER, "2");
    EXPECT_EQ(html(m), "<h2>a</h2><h2>b</h2><p>c</p>");
    m.format(NoteAttr::BLOCKQUOTE, "true");
    EXPECT_EQ(html(m), "<blockquote><p>a</p><p>b</p></blockquote><p>c</p>");
    // No value means the attribute is removed, which leaves plain paragraphs.
    m.format(NoteAttr::BLOCKQUOTE, std::nullopt);
    EXPECT_EQ(html(m), "<p>a</p><p>b</p><p>c</p>");
}

TEST(NoteEditorModel, IndentStaysWithinItsRange) {
    NoteEditorModel m = modelWith("<p>x</p>");
    m.changeIndent(-1);
    EXPECT_EQ(html(m), "<p>x</p>");
    // Twelve steps stop at 8 and the surplus is not remembered, so a single change of -8 is enough
    // to return to no indent.
    for (int i = 0; i < 12; ++i) m.changeIndent(+1);
    EXPECT_EQ(html(m), "<p class=\"ql-indent-8\">x</p>");
    m.changeIndent(-8);
    EXPECT_EQ(html(m), "<p>x</p>");
}

// With nothing selected, the format is held as a pending style. formatAtSelection() already
// reports it, while the document changes only when text is inserted.
TEST(NoteEditorModel, AFormatWithoutSelectionGoesToTheTextTypedNext) {
    NoteEditorModel m = modelWith("<p>ab</p>");
    m.setSelection(1, 1);
    m.format(NoteAttr::ITALIC, "true");
    EXPECT_EQ(m.formatAtSelection().count(NoteAttr::ITALIC), 1u);
    EXPECT_EQ(html(m), "<p>ab</p>");  // nothing changed yet
    m.insertText(1, "X");
    EXPECT_EQ(html(m), "<p>a<em>X</em>b</p>");
    // Moving the caret forgets a pending style.
    m.format(NoteAttr::BOLD, "true");
    m.setSelection(0, 0);
    EXPECT_EQ(m.formatAtSelection().count(NoteAttr::BOLD), 0u);
}

TEST(NoteEditorModel, ClearingFormatsKeepsUnknownMarkup) {
    NoteEditorModel m = modelWith("<h2><abbr title=\"t\"><strong>x</strong></abbr>y</h2>");
    // The range covers both letters. Bold and the heading go, while the abbr element, which is not
    // one of the editor's formats, survives with its title.
    m.setSelection(0, 2);
    m.clearFormat();
    EXPECT_EQ(html(m), "<p><abbr title=\"t\">x</abbr>y</p>");
}

TEST(NoteEditorModel, TextStopsBeforeTheFinalLineEnd) {
    NoteEditorModel m = modelWith("<p>ab</p>");
    // The range is cut back to the two letters, since the last line end of a document cannot be
    // deleted. A selection far past the end likewise lands before it, here at 0.
    m.deleteText(0, 99);
    EXPECT_EQ(m.text(), "\n");
    m.setSelection(50, 50);
    EXPECT_EQ(m.caret(), 0);
}

TEST(NoteEditorModel, LoadingAnnouncesNothingAndEveryEditAnnouncesOnce) {
    NoteEditorModel m;
    int changes = 0;
    m.listen([&](const NoteEditorModel::Region&) { ++changes; });
    m.load(NoteHtml::load("<p>abc</p>"));
    m.setSelection(1, 2);
    EXPECT_EQ(changes, 0);
    m.format(NoteAttr::UNDERLINE, "true");
    m.insertGlyph("W");
    m.undo();
    m.redo();
    // One notice each for the format, the glyph, the undo and the redo. Loading with the listener
    // attached and moving the selection add none.
    EXPECT_EQ(changes, 4);
}

// The view mirrors the document by applying each region: outside it
// nothing changed, and after any sequence of edits the copy equals the
// model's cells, text and attributes.
TEST(NoteEditorModel, RegionsReplayedOnACopyGiveTheModelsCells) {
    using Copy = std::vector<std::pair<std::string, NoteAttributes>>;
    auto copyOf = [](const NoteEditorModel& m) {
        Copy c;
        for (const auto& cell : m.cells()) c.emplace_back(cell.text, cell.attrs());
        return c;
    };
    // A fixed seed makes the sequence the same on each run, so the step number in a failure
    // message can be reproduced.
    std::mt19937 random(20240611);
    NoteEditorModel m = modelWith("<h1>Head</h1><ul><li>one</li><li>two</li></ul><p>tail</p>");
    Copy mirror = copyOf(m);
    // When a region arrives the model has already changed while the mirror is still in the old
    // state. Hence start + removed is measured against the mirror and start + inserted against the
    // new cells.
    m.listen([&](const NoteEditorModel::Region& r) {
        const Copy now = copyOf(m);
        ASSERT_LE(r.start + r.removed, static_cast<int>(mirror.size()));
        ASSERT_LE(r.start + r.inserted, static_cast<int>(now.size()));
        // The cells outside the region must be equal in number: if 2 of 10 are removed and 5
        // inserted, the new document has 13, and 8 remain on both sides.
        ASSERT_EQ(mirror.size() - static_cast<std::size_t>(r.removed), now.size() - static_cast<std::size_t>(r.inserted));
        for (int i = 0; i < r.start; ++i) ASSERT_EQ(mirror[i], now[i]) << "before the region at " << i;
        // The cells after the region are compared from the end, because their indexes shift by
        // inserted minus removed.
        const std::size_t tail = mirror.size() - static_cast<std::size_t>(r.start + r.removed);
        for (std::size_t k = 1; k <= tail; ++k) ASSERT_EQ(mirror[mirror.size() - k], now[now.size() - k]) << "after the region";
        // The old cells go first, so that the new ones can be inserted at the same start index.
        mirror.erase(mirror.begin() + r.start, mirror.begin() + r.start + r.removed);
        mirror.insert(mirror.begin() + r.start, now.begin() + r.start, now.begin() + r.start + r.inserted);
    });
    // Includes text with several line ends and a character of more than one byte in UTF-8.
    const char* pieces[] = {"x", "\n", "yz", "\u00e9", "\n\n", "ab\ncd"};
    for (int step = 0; step < 600; ++step) {
        const int len = m.length();
        // The length is at least 1, because the final line end stays, so the remainder is defined.
        const int a = static_cast<int>(random() % static_cast<unsigned>(len));
        const int b = static_cast<int>(random() % static_cast<unsigned>(len));
        switch (random() % 10) {
            case 0: m.insertText(a, pieces[random() % 6]); break;
            case 1: m.deleteText(std::min(a, b), std::max(a, b)); break;
            case 2: m.setSelection(a, b); m.format(NoteAttr::BOLD, "true"); break;
            case 3: m.setSelection(a, b); m.format(NoteAttr::HEADER, "1"); break;
            case 4: m.setSelection(a, b); m.format(NoteAttr::LIST, "ordered"); break;
            case 5: m.setSelection(a, b); m.insertGlyph("K"); break;
            case 6: m.undo(); break;
            case 7: m.redo(); break;
            case 8: m.setSelection(a, b); m.clearFormat(); break;
            default: m.setSelection(a, b); m.changeIndent(random() % 2 ? 1 : -1); break;
        }
        // A failed ASSERT inside the listener only leaves the lambda. This one stops the test
        // itself at the first step where the copy differs.
        ASSERT_EQ(mirror, copyOf(m)) << "step " << step;
        ASSERT_TRUE(m.cells().back().isLineEnd());
        // The document is always one the converters carry unchanged.
        ASSERT_EQ(NoteHtml::load(NoteHtml::save(m.document())), m.document().normalized()) << "step " << step;
    }
}

}  // namespace
}  // namespace nb
