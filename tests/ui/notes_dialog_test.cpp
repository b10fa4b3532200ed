// The note editor on the virtual display: typing, the toolbar and the glyph
// bar reach the horoscope's note through the real widgets; opening and
// closing without typing leaves the note alone; Escape closes the top card.
#include "ui/dialogs/notes_dialog.h"

#include <gdk/gdkkeysyms.h>

#include <algorithm>

#include "session/horoscope_manager.h"
#include "models/radix_horoscope.h"
#include "ui_fixture.h"

namespace nb::ui_test {
namespace {

class NotesDialogTest : public RootViewTest {
protected:
    void SetUp() override {
        RootViewTest::SetUp();
        horoscope = std::make_shared<RadixHoroscope>(DateTime::utc(1990, 5, 17, 14, 30));
        horoscope->name = "Kovács Anna";
    }
    void TearDown() override {
        dialog.reset();
        RootViewTest::TearDown();
    }

    void open(int width = WIDTH, int height = HEIGHT) {
        if (width != WIDTH || height != HEIGHT) {
            window->resize(width, height);
            ASSERT_TRUE(waitFor([&] { return root->get_allocated_width() == width; }));
        }
        dialog = std::make_shared<NotesDialog>(horoscope);
        AbstractDialog::show(dialog, [this](const std::any&) { closed = true; });
        ASSERT_TRUE(waitFor([&] { return dialog->page().editor().is_focus(); }));
        runFor(50);
    }
    NotesPage& page() { return dialog->page(); }
    Glib::RefPtr<Gtk::TextBuffer> buffer() { return page().editor().get_buffer(); }
    void type(const std::string& ascii) {
        for (char c : ascii) pressKey(*window, c == '\n' ? GDK_KEY_Return : gdk_unicode_to_keyval(static_cast<guint32>(c)));
        pump();
    }
    void select(int from, int to) {
        buffer()->select_range(buffer()->get_iter_at_offset(to), buffer()->get_iter_at_offset(from));
        pump();
    }
    bool tagged(int offset, const std::string& part) {
        const auto names = page().editor().tagNamesAt(offset);
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.find(part) != std::string::npos; });
    }
    std::string text() { return buffer()->get_text(); }

    std::shared_ptr<RadixHoroscope> horoscope;
    std::shared_ptr<NotesDialog> dialog;
    bool closed = false;
};

TEST_F(NotesDialogTest, OpeningAndClosingWithoutTypingLeavesTheNoteAndTheFlag) {
    open();
    EXPECT_EQ(text(), "");
    EXPECT_EQ(dynamic_cast<Gtk::Label&>(named("notes.title")).get_text(), "Kovács Anna");
    pressKey(*window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return closed; }));
    EXPECT_EQ(horoscope->note, "");
    EXPECT_FALSE(horoscope->isModified);
}

TEST_F(NotesDialogTest, TypingOneLetterStoresTheNoteAndMarksTheHoroscope) {
    open();
    type("N");
    EXPECT_EQ(text(), "N");
    EXPECT_EQ(horoscope->note, "<p>N</p>");
    EXPECT_TRUE(horoscope->isModified);
    button("notes.back").clicked();
    ASSERT_TRUE(waitFor([&] { return closed; }));
    EXPECT_EQ(horoscope->note, "<p>N</p>");
}

TEST_F(NotesDialogTest, AGlyphInsideAWordIsInTheGlyphFontAndTheTextTypedAfterIsNot) {
    horoscope->note = "<p>Sun in Leo</p>";
    open();
    select(8, 8);
    button("notes.glyph.e").clicked();
    pump();
    type("xy");
    EXPECT_EQ(text(), "Sun in Lexyeo");
    EXPECT_EQ(horoscope->note, "<p>Sun in L<span style=\"font-family: Nembra\">e</span>xyeo</p>");
    EXPECT_TRUE(tagged(8, "font\x1fNembra"));
    EXPECT_FALSE(tagged(9, "font\x1fNembra"));
    EXPECT_TRUE(page().editor().is_focus());
}

TEST_F(NotesDialogTest, AGlyphGoesBeforeTheSelectedWordAndTheCaretAfterTheGlyph) {
    horoscope->note = "<p>Sun in Leo</p>";
    open();
    select(7, 10);
    button("notes.glyph.e").clicked();
    pump();
    EXPECT_EQ(text(), "Sun in eLeo");
    auto insert = buffer()->get_iter_at_mark(buffer()->get_insert());
    EXPECT_EQ(insert.get_offset(), 8);
    EXPECT_FALSE(buffer()->get_has_selection());
}

TEST_F(NotesDialogTest, TheToolbarFormatsTheSelectionAndUndoTakesItBack) {
    open();
    type("Mars trine Jupiter");
    select(0, 4);
    dynamic_cast<Gtk::ToggleButton&>(named("notes.bold")).clicked();
    pump();
    EXPECT_TRUE(tagged(1, "bold"));
    EXPECT_TRUE(dynamic_cast<Gtk::ToggleButton&>(named("notes.bold")).get_active());
    page().toolbar().paragraphStyle().set_active(2);
    pump();
    EXPECT_EQ(horoscope->note, "<h2><strong>Mars</strong> trine Jupiter</h2>");
    dynamic_cast<Gtk::ToggleButton&>(named("notes.bulletList")).clicked();
    pump();
    EXPECT_EQ(horoscope->note, "<ul><li><strong>Mars</strong> trine Jupiter</li></ul>");
    button("notes.undo").clicked();
    button("notes.undo").clicked();
    pump();
    EXPECT_EQ(horoscope->note, "<p><strong>Mars</strong> trine Jupiter</p>");
    button("notes.redo").clicked();
    pump();
    EXPECT_EQ(horoscope->note, "<h2><strong>Mars</strong> trine Jupiter</h2>");
    EXPECT_TRUE(tagged(6, "header"));
}

TEST_F(NotesDialogTest, AStoredGlyphClassLoadsInTheGlyphFontAndIsStoredInTheStyleForm) {
    horoscope->note = "<p>Sun <span class=\"ql-size-large ql-font-Nembra\">A</span> and <span class=\"ql-font-Nembra\">B</span></p>";
    open();
    EXPECT_TRUE(tagged(4, "font\x1fNembra"));
    EXPECT_TRUE(tagged(10, "font\x1fNembra"));
    EXPECT_FALSE(horoscope->isModified);
    select(11, 11);
    type(".");
    EXPECT_EQ(horoscope->note,
              "<p>Sun <span class=\"ql-size-large\"><span style=\"font-family: Nembra\">A</span></span> and "
              "<span style=\"font-family: Nembra\">B</span>.</p>");
}

TEST_F(NotesDialogTest, EscapeClosesTheLinkDialogFirstThenTheNotes) {
    horoscope->note = "<p>see the chart</p>";
    open();
    select(4, 7);
    button("notes.link").clicked();
    ASSERT_TRUE(waitFor([&] { return root->modalLayer().count() == 2; }));
    auto& address = dynamic_cast<Gtk::Entry&>(named("notes.linkAddress"));
    address.set_text("https://example.org");
    pressKey(*window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return root->modalLayer().count() == 1; }));
    runFor(30);
    EXPECT_FALSE(closed);
    EXPECT_EQ(horoscope->note, "<p>see the chart</p>");  // nothing changed
    EXPECT_EQ(page().model().selectionStart(), 4);
    EXPECT_EQ(page().model().selectionEnd(), 7);
    button("notes.link").clicked();
    ASSERT_TRUE(waitFor([&] { return root->modalLayer().count() == 2; }));
    dynamic_cast<Gtk::Entry&>(named("notes.linkAddress")).set_text("https://example.org");
    button("notes.linkOk").clicked();
    ASSERT_TRUE(waitFor([&] { return root->modalLayer().count() == 1; }));
    runFor(30);
    EXPECT_EQ(horoscope->note, "<p>see <a href=\"https://example.org\">the</a> chart</p>");
    pressKey(*window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return closed; }));
}

TEST_F(NotesDialogTest, KeptWidthOnAWideWindowAndTheWholeWindowOnANarrowOne) {
    open(1200, 800);
    EXPECT_TRUE(dialog->framed());
    EXPECT_LE(dialog->get_allocated_width(), NotesDialog::MAX_WIDTH);
    EXPECT_LE(dialog->get_allocated_height(), 720);
    dialog->close();
    ASSERT_TRUE(waitFor([&] { return closed; }));
    closed = false;
    open(700, 600);
    EXPECT_FALSE(dialog->framed());
    EXPECT_EQ(dialog->get_allocated_width(), 700);
}

TEST_F(NotesDialogTest, PicturesOfFormattedTextWithGlyphs) {
    horoscope->note =
        "<h1>Kovács Anna</h1>"
        "<p><strong>Nap</strong> az <span style=\"font-family: Nembra\">e</span> jegyben, a "
        "<em>10. házban</em>; <span style=\"font-family: Nembra\">A</span> "
        "<span style=\"font-family: Nembra\">S</span> <span style=\"font-family: Nembra\">F</span> (trigon)</p>"
        "<ol><li>Hivatás: <u>vezető</u></li><li>Egészség</li><li class=\"ql-indent-1\">szív</li></ol>"
        "<ul><li>Hold <span style=\"font-family: Nembra\">B</span> a <span style=\"font-family: Nembra\">d</span>-ben</li></ul>"
        "<blockquote><p>„A jellem sors.”</p></blockquote>"
        "<p class=\"ql-align-center\"><span style=\"color: #E53935\">Figyelem</span>: "
        "<s>régi</s> <a href=\"https://example.org\">adatlap</a></p>";
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        makeRoot(mode);
        fillHome();
        closed = false;
        open(1200, 800);
        runFor(150);
        saveScreenshot(*root, std::string("notes-dialog-") + (mode == ThemeMode::dark ? "dark" : "light") + ".png");
        dialog->close();
        ASSERT_TRUE(waitFor([&] { return closed; }));
    }
    makeRoot(ThemeMode::light);
    closed = false;
    open(560, 700);
    runFor(150);
    saveScreenshot(*root, "notes-dialog-narrow.png");
    EXPECT_FALSE(horoscope->isModified);
}

}  // namespace
}  // namespace nb::ui_test
