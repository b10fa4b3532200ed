// The analysis tables of the TABLE tab in the real workspace: each one from
// the table menu, refreshed in place, its layouts at their widths, and
// pictures of each beside its chart in both themes.
#include <gtest/gtest.h>

#include "controllers/table_texts.h"
#include "base/constants.h"
#include "base/event_names.h"
#include "ui/pages/tables/activations_table.h"
#include "ui/pages/tables/analysis_tables.h"
#include "ui/pages/tables/fixed_stars_tables.h"
#include "ui/pages/tables/horoscope_details_table.h"
#include "ui/pages/tables/house_lords_table.h"
#include "ui/pages/tables/positions_table.h"
#include "ui/pages/tables/scoring_table.h"
#include "ui/pages/tables/zig_zag_table.h"
#include "ui/widgets/result_switcher.h"
#include "workspace_fixture.h"

namespace nb::ui_test {
namespace {

// One line of the table menu: index and label go to chooseTable together, and picture becomes the
// middle of the PNG name, so scores gives table_scores_light.png and table_scores_dark.png.
struct TableEntry {
    int index;
    const char* label;
    const char* picture;
};
const TableEntry kTables[] = {
    {1, "Pontozás", "scores"},           {2, "Házurak", "house_rulers"},
    {3, "Pozíciók", "positions"},        {4, "Állócsillag-pozíciók", "fixed_star_positions"},
    {5, "Állócsillag-fényszögek", "fixed_star_aspects"}, {6, "Képlet adatok", "horoscope_details"},
    {7, "Aktivizálódások", "activations"}, {9, "Asztro cikk-cakk", "zig_zag"},
};

class AnalysisTablesTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        AnalysisTables::install();
    }
    // The window goes first, while the workspace fixture is still up. Left to the member's own
    // destructor it would outlive WorkspaceTest::TearDown.
    void TearDown() override {
        standalone.reset();
        WorkspaceTest::TearDown();
    }

    // Returns null both when no table container is up and when the table shown is of another
    // class, so a caller asserts on the result before using it. The pointer is borrowed from the
    // container.
    template <class T>
    T* choose(int index, const char* label) {
        page->chooseTable(index, label);
        settle(200);
        if (!page->tableContainer()) return nullptr;
        return dynamic_cast<T*>(page->tableContainer()->table());
    }

    // The chart tab and then the table tab, side by side in one picture.
    void shootBesideChart(int index, const char* label, const std::string& name) {
        page->showTab(MainPage::Tab::chart);
        settle(200);
        // The size is read once the chart tab has settled, and both halves use it, which makes the
        // image exactly two widths wide.
        const int w = root->get_allocated_width(), h = root->get_allocated_height();
        auto picture = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, 2 * w, h);
        auto cr = Cairo::Context::create(picture);
        gtk_widget_draw(GTK_WIDGET(root->gobj()), cr->cobj());
        page->chooseTable(index, label);
        settle(300);
        // Moves the origin only after the chart is drawn, so the table half lands between w and 2
        // * w.
        cr->translate(w, 0);
        gtk_widget_draw(GTK_WIDGET(root->gobj()), cr->cobj());
        picture->write_to_png((screenshotDir() / name).string());
    }

    // A table alone in a window of the given width.
    template <class T>
    T* alone(int width) {
        // Assigning a new window destroys the one before it together with its table, so a pointer
        // from an earlier call is dead after the next one. The tests read sideBySide() straight
        // off the returned pointer.
        standalone = std::make_unique<Gtk::Window>();
        auto* table = Gtk::manage(new T());
        standalone->add(*table);
        standalone->set_default_size(width, 900);
        standalone->show_all();
        // The allocation arrives only once the main loop has run, and the layouts switch at a
        // single pixel, so the wait is for the exact width. EXPECT is used because ASSERT does not
        // compile in a function that returns a value.
        EXPECT_TRUE(waitFor([&] { return table->get_allocated_width() == width; })) << table->get_allocated_width();
        settle(150);
        return table;
    }

    std::unique_ptr<Gtk::Window> standalone;
};

// The count goes up by one when the table is chosen, by one for the published change and by one
// for FRAME_CLOSED, which makes 3. REVOLUTION, YEAR_CHANGED and SYNC_READY must leave it there.
TEST_F(AnalysisTablesTest, EveryTableOfTheMenuComputesOnceAndRefreshesInPlace) {
    anna();
    showWorkspace();
    for (const auto& entry : kTables) {
        page->chooseTable(entry.index, entry.label);
        settle(200);
        ASSERT_TRUE(page->tableContainer()) << entry.label;
        auto* table = dynamic_cast<AnalysisTable*>(page->tableContainer()->table());
        ASSERT_TRUE(table) << entry.label;
        EXPECT_EQ(table->computations(), 1) << entry.label;
        EXPECT_EQ(table->switcher(), nullptr) << "one chart: no switcher";
        EXPECT_EQ(table->chart(), chart().currentResult());
        AstrogramController::publishChange();
        settle(100);
        Events::trigger(EventNames::FRAME_CLOSED);
        settle(100);
        EXPECT_EQ(page->tableContainer()->table(), table) << entry.label << ": refreshed in place, not rebuilt";
        EXPECT_EQ(table->computations(), 3) << entry.label;
        for (const char* event : {EventNames::REVOLUTION, EventNames::YEAR_CHANGED, EventNames::SYNC_READY})
            Events::trigger(event);
        settle(60);
        EXPECT_EQ(table->computations(), 3) << entry.label << ": other events change nothing";
    }
}

TEST_F(AnalysisTablesTest, PicturesOfEveryTableBesideItsChartLight) {
    anna();
    showWorkspace();
    for (const auto& entry : kTables)
        shootBesideChart(entry.index, entry.label, std::string("table_") + entry.picture + "_light.png");
}

TEST_F(AnalysisTablesTest, PicturesOfEveryTableBesideItsChartDark) {
    useHungarian(ThemeMode::dark);
    anna();
    showWorkspace();
    for (const auto& entry : kTables)
        shootBesideChart(entry.index, entry.label, std::string("table_") + entry.picture + "_dark.png");
}

TEST_F(AnalysisTablesTest, PositionsFollowTheNodeSettingAndStandSideBySideFrom550) {
    anna();
    showWorkspace();
    auto* table = choose<PositionsTable>(3, "Pozíciók");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->planets().rowCount(), 14);
    ASSERT_EQ(table->houses().rowCount(), 12);
    // The angle brackets pin the letter to the text of the cell. A bare n could also match a
    // letter inside the markup's tags.
    EXPECT_NE(table->planets().cellMarkup(0, 0).find(">n<"), std::string::npos);
    EXPECT_NE(table->planets().cellMarkup(12, 0).find(">K<"), std::string::npos);
    EXPECT_NE(table->houses().cellMarkup(3, 0).find(">IV.<"), std::string::npos);
    App::settings.moonNodeType = MoonNodeType::TRUE_NODE;
    // Writing the setting is not enough for the open table; it takes up the node type on this
    // event, and row 12 changes from K to y.
    Events::trigger(EventNames::SETTINGS_CHANGED);
    settle(200);
    EXPECT_NE(table->planets().cellMarkup(12, 0).find(">y<"), std::string::npos);
    EXPECT_NE(table->planets().cellMarkup(13, 0).find(">z<"), std::string::npos);
    // Put back before the tables below are built, so they start from the mean node.
    App::settings.moonNodeType = MoonNodeType::MEAN;

    // One pixel either side of the limit: 549 stacks the two grids, 550 puts them side by side.
    EXPECT_FALSE(alone<PositionsTable>(549)->sideBySide());
    EXPECT_TRUE(alone<PositionsTable>(550)->sideBySide());
}

TEST_F(AnalysisTablesTest, HouseRulersSayNoRulerInGreyAndStandSideBySideFrom470) {
    anna();
    showWorkspace();
    auto* table = choose<HouseLordsTable>(2, "Házurak");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->horizon().rowCount(), 12);
    ASSERT_EQ(table->mundane().rowCount(), 12);
    int noRuler = 0;
    for (auto* grid : {&table->horizon(), &table->mundane()}) {
        for (int r = 0; r < 12; ++r) {
            const bool grey = grid->cellWidget(r, 1)->get_style_context()->has_class("nb-hint");
            const bool says = grid->cellMarkup(r, 1) == "Nincs ura";
            // Compared both ways: a grey cell must say that there is no ruler, and a cell that
            // says so must be grey.
            EXPECT_EQ(grey, says) << r;
            // Adds 1 for true, so noRuler counts the cells over both grids. With a count of 0 the
            // comparison above would hold without a single grey cell.
            noRuler += says;
        }
    }
    EXPECT_GT(noRuler, 0) << "this chart leaves some house without a ruler";
    EXPECT_FALSE(alone<HouseLordsTable>(469)->sideBySide());
    EXPECT_TRUE(alone<HouseLordsTable>(470)->sideBySide());
}

TEST_F(AnalysisTablesTest, TheZigZagBlocksStandSideBySideFrom380) {
    anna();
    showWorkspace();
    auto* table = choose<ZigZagTable>(9, "Asztro cikk-cakk");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->block(0).rowCount(), 5);
    EXPECT_EQ(table->block(1).rowCount(), 5);
    EXPECT_FALSE(alone<ZigZagTable>(379)->sideBySide());
    EXPECT_TRUE(alone<ZigZagTable>(380)->sideBySide());
}

TEST_F(AnalysisTablesTest, TheGenderPromptWritesTheHoroscopeAndShowsTheModel) {
    // Kept because the workspace shows this same object: the effect of the click is read from its
    // genderId and isModified.
    auto h = anna();
    showWorkspace();
    auto* table = choose<HoroscopeDetailsTable>(6, "Képlet adatok");
    ASSERT_TRUE(table);
    ASSERT_TRUE(has("gender-female"));
    EXPECT_TRUE(named("gender-female").get_sensitive());
    // The cast is to a reference, so a widget that is no button throws std::bad_cast instead of
    // being clicked through a null pointer.
    dynamic_cast<Gtk::Button&>(named("gender-female")).clicked();
    settle(300);
    EXPECT_EQ(h->genderId, 2);
    EXPECT_TRUE(h->isModified);
    EXPECT_FALSE(has("gender-female")) << "the row shows the model now";
    ASSERT_TRUE(table->findings());
    EXPECT_TRUE(table->findings()->injuredModel);
    EXPECT_FALSE(alone<HoroscopeDetailsTable>(599)->sideBySide());
    EXPECT_TRUE(alone<HoroscopeDetailsTable>(600)->sideBySide());
}

TEST_F(AnalysisTablesTest, AfterChoosingThreeStarsBothStarTablesListThoseThree) {
    // A copy, because the global list is about to be replaced by three entries picked from it.
    const FixedStarTable saved = FIXED_STARS;
    anna();
    showWorkspace();
    auto* positions = choose<FixedStarsTable>(4, "Állócsillag-pozíciók");
    ASSERT_TRUE(positions);
    EXPECT_EQ(positions->table().rowCount(), static_cast<int>(saved.size()));
    FIXED_STARS = {saved[0], saved[1], saved[2]};
    // The open positions table shortens its list on this event. The aspects table is chosen
    // afterwards and finds the three stars when it is built.
    Events::trigger(EventNames::SETTINGS_CHANGED);
    settle(200);
    EXPECT_EQ(positions->table().rowCount(), 3);
    auto* aspects = choose<FixedStarsAspectsTable>(5, "Állócsillag-fényszögek");
    ASSERT_TRUE(aspects);
    EXPECT_EQ(aspects->table().rowCount(), 3);
    EXPECT_EQ(aspects->table().columnCount(), 14);
    FIXED_STARS = saved;
}

TEST_F(AnalysisTablesTest, ASynastryShowsTheSwitcherAboveTheTablesAndItPicksTheChart) {
    auto a = anna();
    auto b = opened("Béla", DateTime::utc(1985, 1, 2, 3, 4));
    auto synastry = std::make_shared<SynastryHoroscope>(*a, *b);
    HoroscopeManager::add(synastry);
    HoroscopeManager::switchTo(synastry);
    settle(300);
    showWorkspace();
    auto* table = choose<ActivationsTable>(7, "Aktivizálódások");
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->switcher());
    // Compares result pointers, so it proves whose chart is shown even where two charts hold equal
    // values.
    EXPECT_EQ(table->chart(), synastry->first->result);
    // Segment 1 stands for the second horoscope. The table stays and computes again for the other
    // result, so its count goes from 1 to 2.
    table->switcher()->segments().setValue(1);
    settle(300);
    EXPECT_EQ(table->chart(), synastry->second->result);
    EXPECT_EQ(table->computations(), 2);
    saveScreenshot(*root, "table_activations_synastry_light.png");
}

}  // namespace
}  // namespace nb::ui_test
