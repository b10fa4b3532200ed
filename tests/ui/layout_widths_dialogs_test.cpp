// The dialogs at the widths users have (1600, 1000, 700, 600 and 420
// pixels), light and dark, in both languages, measured on the laid-out
// widgets: the horoscope editor (every section opened) and the open dialog
// whole inside the window, a toast clear of an open card's header.
// Pictures of each, and of the welcome page at those widths.
#include "menus_fixture.h"
#include "session/library_fixture.h"
#include "ui/dialogs/edit_horoscope_dialog.h"
#include "ui/dialogs/open_horoscope_dialog.h"
#include "ui/layers/toast_layer.h"
#include "ui/screens/home_page.h"
#include "ui/widgets/index_bar.h"
#include "support/test_home.h"
#include "visible_box.h"

namespace nb::ui_test {
namespace {

// Lays out the horoscope editor, the open dialog and an error toast in windows of several widths
// and both themes, and compares the box a widget was given with the part of it that is seen. at()
// starts a round: it builds the window and sets the width and the picture suffix that the later
// checks and pictures use. The round then opens a chart, shows the workspace, opens a dialog,
// measures it and closes it before the next window is made. settle() or waitFor() stands between
// an action and its measurement, because boxes mean something only after layout.
constexpr int WIDTHS[] = {1600, 1000, 700, 600, 420};
constexpr int H = 800;

std::string themeName(ThemeMode mode) { return mode == ThemeMode::dark ? "dark" : "light"; }

class DialogWidths : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // The storage is opened only if none is open yet, so one that was opened earlier in the
        // same process stays in use.
        if (!App::hasKeyStorage()) App::openKeyStorage(test_support::freshDirectory("dialog-widths-prefs") / "p.json");
        EditHoroscopeDialog::install();
        HomePage::install();
    }
    void at(const std::string& language, ThemeMode mode, int width) {
        // The language and its texts come before makeWindow(), so that the widgets built with the
        // window already read the new texts.
        App::language = language;
        Texts::init();
        makeWindow(mode, width, H);
        width_ = width;
        // For example, at("hu", ThemeMode::dark, 420) gives "_420_dark_hu.png", which keeps the
        // pictures of different rounds apart.
        name_ = "_" + std::to_string(width) + "_" + themeName(mode) + "_" + language + ".png";
    }
    EditHoroscopeDialog& openEditor(std::shared_ptr<RadixHoroscope> h) {
        EditHoroscopeDialog::open(std::move(h));
        EXPECT_TRUE(waitFor([&] { return has("edit-horoscope-dialog"); }));
        settle(200);
        for (const char* more : {"editor.basicSection.more", "editor.timeSection.more", "editor.placeSection.more"}) {
            auto& b = button(more);
            // A button is clicked only while it still carries the "more" text; a section whose
            // button says something else is left as it is.
            if (b.get_label() == Texts::get().btnEditorMore()) b.clicked();
        }
        settle(300);
        return dynamic_cast<EditHoroscopeDialog&>(named("edit-horoscope-dialog"));
    }
    // Nothing of the card reaches sideways outside the window or outside
    // what holds it, and its buttons are wholly in view.
    void expectWhollyInside(Gtk::Widget& card, const std::string& what) {
        // The limits come from the window's real allocation, not from width_, because GTK can give
        // a window more than was asked if its content needs it.
        const ScreenBox window{0, 0, root->get_allocated_width(), root->get_allocated_height()};
        const ScreenBox own = boxOf(card);
        EXPECT_GE(own.left, window.left) << what << " at " << width_;
        EXPECT_LE(own.right, window.right) << what << " at " << width_;
        // The cut widgets are gathered first, so that one failure message names them all with both
        // their ranges.
        std::vector<std::string> cut;
        forEachDrawn(card, [&](Gtk::Widget& w) {
            const ScreenBox b = boxOf(w), seen = visibleBoxOf(w);
            if (b.empty() || seen.empty()) return;  // scrolled out of view (above or below)
            // Only the sides count, since a card may scroll up and down. A widget at 380..440 in a
            // pane that ends at 420 is seen as 380..420 and is listed; a row half scrolled away
            // keeps its left and right edges and passes.
            if (seen.left != b.left || seen.right != b.right)
                cut.push_back(std::string(G_OBJECT_TYPE_NAME(w.gobj())) + " '" + w.get_name() + "' [" +
                              std::to_string(b.left) + ".." + std::to_string(b.right) + "] seen [" +
                              std::to_string(seen.left) + ".." + std::to_string(seen.right) + "]");
        });
        EXPECT_TRUE(cut.empty()) << what << " at " << width_ << ":\n" << joined(cut);
        // A second pass looks at the texts instead of the widgets' boxes, and holds them to the
        // part of the card that is seen.
        const auto texts = textsOutside(card, visibleBoxOf(card));
        EXPECT_TRUE(texts.empty()) << what << " at " << width_ << ":\n" << joined(texts);
    }
    // Stricter than the check of the card: all four edges must match, so a button that can be
    // reached only by scrolling fails.
    void expectButtonInView(const std::string& name) {
        Gtk::Widget& b = named(name);
        const ScreenBox own = boxOf(b), seen = visibleBoxOf(b);
        // Without this line a button with no size could pass, because two empty boxes may have
        // equal edges.
        EXPECT_FALSE(own.empty()) << name << " at " << width_;
        EXPECT_EQ(seen.left, own.left) << name << " at " << width_;
        EXPECT_EQ(seen.right, own.right) << name << " at " << width_;
        EXPECT_EQ(seen.top, own.top) << name << " at " << width_;
        EXPECT_EQ(seen.bottom, own.bottom) << name << " at " << width_;
    }

    int width_ = 1000;
    std::string name_;
};

// Two languages, two themes and five widths make 20 rounds, each with one picture of the editor's
// top and one of its end.
TEST_F(DialogWidths, TheEditorWithEverySectionOpenStaysInsideTheWindowWithItsButtonsInView) {
    for (const char* language : {"en", "hu"})
        for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark})
            for (int width : WIDTHS) {
                at(language, mode, width);
                auto h = anna();
                showWorkspaceAt(width);
                auto& editor = openEditor(h);
                expectWhollyInside(editor, "the editor");
                expectButtonInView("editor.ok");
                expectButtonInView("editor.cancel");
                saveScreenshot(*root, "widths_editor" + name_);
                // The place with its coordinates, the tags and the comment at the end.
                auto adjustment = dynamic_cast<Gtk::ScrolledWindow&>(named("editor.basicTab")).get_vadjustment();
                // GTK limits the value to the upper bound less the page size, so asking for the
                // upper bound scrolls exactly to the end.
                adjustment->set_value(adjustment->get_upper());
                settle(200);
                expectWhollyInside(editor, "the editor's end");
                saveScreenshot(*root, "widths_editor_end" + name_);
                editor.close();
                settle(200);
            }
}

TEST_F(DialogWidths, TheOpenDialogAndItsIndexMarkerAreWholeAndTheWelcomePageFollowsTheWindow) {
    test_support::fillLibrary();
    for (const char* language : {"en", "hu"})
        for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark})
            for (int width : WIDTHS) {
                // The welcome page with its recent list lets the window be this narrow.
                at(language, mode, width);
                ASSERT_TRUE(waitFor([&] { return has("home-page"); }));
                settle(200);
                // A page that needs more room than the asked width would make the window wider,
                // and the texts below would then be measured in the wrong window.
                EXPECT_EQ(root->get_allocated_width(), width);
                const auto cut = textsOutside(named("home-page"), visibleBoxOf(named("home-page")));
                EXPECT_TRUE(cut.empty()) << "the welcome page at " << width << ":\n" << joined(cut);
                saveScreenshot(*root, "widths_welcome" + name_);

                anna();
                showWorkspaceAt(width);
                OpenHoroscopeDialog::open();
                // Until the dialog exists the lookup gives null, the cast keeps it null and the
                // wait goes on; after that it waits for the library's first load, which the list
                // needs before it can scroll to a group.
                ASSERT_TRUE(waitFor([&] {
                    auto* d = dynamic_cast<OpenHoroscopeDialog*>(findByName(*root, "open-horoscope-dialog"));
                    return d && d->page().model().loadedOnce();
                }));
                settle(200);
                auto& dialog = dynamic_cast<OpenHoroscopeDialog&>(named("open-horoscope-dialog"));
                auto& list = dialog.page().listView();
                list.scrollToGroup(2);
                settle(200);
                IndexBar& bar = list.indexBar();
                const ScreenBox own = boxOf(bar), seen = visibleBoxOf(bar);
                EXPECT_EQ(seen.left, own.left) << "the index bar is cut at " << width;
                EXPECT_EQ(seen.right, own.right) << "the index bar is cut at " << width;
                expectWhollyInside(dialog, "the open dialog");
                saveScreenshot(*root, "widths_open_dialog" + name_);
                dialog.close();
                settle(200);
            }
}

// The comparisons are strict, so boxes that only touch do not overlap: one ending at 300 and one
// starting at 300 give false.
bool overlaps(const ScreenBox& a, const ScreenBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(DialogWidths, AnErrorToastLeavesTheOpenCardsHeaderAndButtonsInView) {
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark})
        for (int width : WIDTHS) {
            at("en", mode, width);
            auto h = anna();
            showWorkspaceAt(width);
            auto& editor = openEditor(h);
            Toast::error("The horoscope cannot be saved: the library is read-only, so the change stays in the editor.");
            settle(300);
            // Asserted, because card(0) below needs a toast to be there.
            ASSERT_EQ(root->toastLayer().count(), 1u);
            const ScreenBox toast = boxOf(root->toastLayer().card(0));
            EXPECT_GE(toast.left, 0) << width;
            EXPECT_LE(toast.right, root->get_allocated_width()) << width;
            EXPECT_LE(toast.bottom, root->get_allocated_height()) << width;
            for (const char* name : {"editor.basicTabLabel", "editor.eventsTabLabel", "editor.basicSection.more",
                                     "editor.ok", "editor.cancel"}) {
                Gtk::Widget& w = named(name);
                const ScreenBox seen = visibleBoxOf(w);
                // A control that is not shown or is scrolled out of view cannot be covered, so it
                // is passed over.
                if (!w.get_mapped() || seen.empty()) continue;
                EXPECT_FALSE(overlaps(toast, seen)) << name << " under the toast at " << width;
            }
            saveScreenshot(*root, "widths_editor_toast" + name_);
            // The toast goes before the next round, which again expects a count of exactly one.
            root->toastLayer().dismiss(0);
            editor.close();
            settle(200);
        }
}

}  // namespace
}  // namespace nb::ui_test
