// The notebook page in the real workspace: today without entries and the
// transit ring for now; a new entry at 14:05 listed and the ring redrawn
// for it; OK without a change adds nothing; "Beállítás mai napra" goes back
// to today.
#include "ui/pages/frames/notebook_page.h"

#include "result_page_fixture.h"
#include "models/time_zone_info.h"
#include "ui/pages/frames/transits_page.h"
#include "ui/dialogs/notebook_entry_dialog.h"

namespace nb::ui_test {
namespace {

// In Hungarian: the page's texts below are its Hungarian ones.
class NotebookScreen : public ResultPageScreenTest {
protected:
    void SetUp() override {
        ResultPageScreenTest::SetUp();
        MyApp::setLocale("hu");
        settle();
    }
    NotebookEntryDialog* entryDialog() { return dynamic_cast<NotebookEntryDialog*>(root->modalLayer().top()); }
    NotebookEntryDialog& newEntry() {
        toolbarButton("notebook.new").clicked();
        EXPECT_TRUE(waitFor([&] { return entryDialog() != nullptr; }));
        settle(50);
        return *entryDialog();
    }
};

TEST_F(NotebookScreen, AnEntryAtFivePastTwoIsListedAndTodayComesBack) {
    auto& page = openPage<NotebookPage>(FrameIds::NOTEBOOK, "Jegyzetfüzet");
    EXPECT_TRUE(waitFor([&] { return chart().type() == AstrogramType::synastry; }));
    EXPECT_EQ(chart().synastryPaintMode(), SynastryPaintMode::outerInner);
    EXPECT_EQ(chart().title(), "TRANZIT");
    EXPECT_EQ(chart().outerResult(), page.model().result());
    EXPECT_EQ(page.heading().get_text(), "2024. 03. 30.");
    EXPECT_TRUE(has("notebook.none"));
    EXPECT_EQ(dynamic_cast<Gtk::Label&>(named("notebook.none")).get_text(), "Erre a napra nincsenek bejegyzések.");
    EXPECT_EQ(toolbarButton("notebook.today").get_tooltip_text(), "Beállítás mai napra");
    shoot("notebook-page-empty.png");

    // OK without a change adds nothing.
    newEntry();
    dynamic_cast<Gtk::Button&>(named("notebook.entryOk")).clicked();
    ASSERT_TRUE(waitFor([&] { return entryDialog() == nullptr; }));
    settle();
    EXPECT_TRUE(page.model().dayEntries().empty());

    auto& dialog = newEntry();
    EXPECT_EQ(dialog.dateField().text(), "2024-03-30 13:00:00.000");
    shoot("notebook-entry-dialog.png");
    dialog.dateField().entry().set_text("2024-07-02 14:05:00.000");
    dialog.details().get_buffer()->set_text("Interjú a rádióban");
    dynamic_cast<Gtk::Button&>(named("notebook.entryOk")).clicked();
    ASSERT_TRUE(waitFor([&] { return entryDialog() == nullptr; }));
    settle(200);
    EXPECT_EQ(page.heading().get_text(), "2024. 07. 02.");
    EXPECT_EQ(page.listedEntries(), (std::vector<std::string>{"14:05 Interjú a rádióban"}));
    EXPECT_TRUE(has("notebook.entry." + std::to_string(page.model().dayEntries()[0].id)));
    EXPECT_EQ(chart().outerResult(), page.model().result());
    EXPECT_NEAR(page.model().result()->julianDay, DateTimeExtension::toJulianDay(DateTime::utc(2024, 7, 2, 12, 5)), 1e-9);
    shoot("notebook-page-entry.png");

    toolbarButton("notebook.today").clicked();
    settle(100);
    EXPECT_EQ(page.heading().get_text(), "2024. 03. 30.");
    EXPECT_TRUE(has("notebook.none"));
    EXPECT_NEAR(page.model().result()->julianDay, DateTimeExtension::toJulianDay(presentInstant()), 1e-9);
    EXPECT_EQ(chart().outerResult(), page.model().result());
}

TEST_F(NotebookScreen, AnEntrysMenuDeletesIt) {
    auto& page = openPage<NotebookPage>(FrameIds::NOTEBOOK, "Jegyzetfüzet");
    page.model().addEntry({DateTime::utc(2024, 3, 30, 9, 30), "reggeli"});
    settle();
    const int id = page.model().dayEntries()[0].id;
    dynamic_cast<Gtk::Button&>(named("notebook.entryMenu." + std::to_string(id))).clicked();
    ASSERT_TRUE(waitFor([&] { return has("notebook.menu.delete"); }));
    settle(250);
    shoot("notebook-entry-menu.png");
    dynamic_cast<Gtk::Button&>(named("notebook.menu.delete")).clicked();
    ASSERT_TRUE(waitFor([&] { return page.model().dayEntries().empty(); }));
    settle();
    EXPECT_TRUE(has("notebook.none"));
}

TEST_F(NotebookScreen, AnEntrysTransitsOpenAtItsMoment) {
    auto& page = openPage<NotebookPage>(FrameIds::NOTEBOOK, "Jegyzetfüzet");
    page.model().addEntry({DateTime::utc(2024, 5, 8, 14, 5), "Interjú"});
    settle();
    const int id = page.model().dayEntries()[0].id;
    dynamic_cast<Gtk::Button&>(named("notebook.entryMenu." + std::to_string(id))).clicked();
    ASSERT_TRUE(waitFor([&] { return has("notebook.menu.transits"); }));
    dynamic_cast<Gtk::Button&>(named("notebook.menu.transits")).clicked();
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<TransitsPage*>(container().page()) != nullptr; }));
    settle(300);
    EXPECT_EQ(dynamic_cast<TransitsPage*>(container().page())->model().date(), DateTime::utc(2024, 5, 8, 14, 5));
}

TEST_F(NotebookScreen, PictureInTheDarkTheme) {
    useWindow(ThemeMode::dark);
    auto& page = openPage<NotebookPage>(FrameIds::NOTEBOOK, "Jegyzetfüzet");
    page.model().addEntry({DateTime::utc(2024, 3, 30, 9, 30), "Reggeli meditáció a kertben"});
    page.model().addEntry({DateTime::utc(2024, 3, 30, 14, 5), "Interjú a rádióban, utána hosszú séta a Duna-parton"});
    settle(200);
    EXPECT_EQ(page.listedEntries().size(), 2u);
    shoot("notebook-page-dark.png");
}

}  // namespace
}  // namespace nb::ui_test
