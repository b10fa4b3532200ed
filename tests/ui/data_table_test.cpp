// The data table: column widths by width, a heading row and first column
// that stay in place while the body scrolls, rows level across the frozen
// column, cell tooltips and glyph cells, the selected row, taps and long
// presses; pictures light and dark.
#include "ui/widgets/data_table.h"

#include "ui_fixture.h"

namespace nb::ui_test {
namespace {

class DataTableTest : public RootViewTest {
protected:
    static std::vector<DataColumn> starColumns() {
        return {{.title = "Állócsillag", .width = 150},
                {.title = "Nomenklatúra", .minWidth = 120},
                {.title = "Pozíció", .flex = 2, .minWidth = 160, .xalign = 0.5f},
                {.title = "Deklináció", .width = 130, .xalign = 1.0f}};
    }
    static std::vector<DataRow> starRows(int n) {
        std::vector<DataRow> rows;
        for (int i = 0; i < n; ++i) {
            DataCell star = i == 2 ? DataCell::withMarkup("Sirius\n<span size=\"9216\">Aschere, Canicula</span>")
                                   : DataCell::text("Csillag " + std::to_string(i + 1));
            rows.push_back({{star, DataCell::text("α CMa " + std::to_string(i)),
                             DataCell::glyph("a", 18, 0xFF43A047).withTooltip("<b>Kos</b> 12° 30'"),
                             DataCell::text("-16° 42' " + std::to_string(i))}});
        }
        return rows;
    }

    // The table alone in the home layer, laid out at its width.
    DataTable& show(std::vector<DataColumn> columns, std::vector<DataRow> rows, DataTableOptions options = {},
                    int width = 600, int height = 300) {
        // Exactly width by height: the rest of the window is margin.
        auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
        box->set_margin_end(WIDTH - width);
        box->set_margin_bottom(std::max(0, HEIGHT - height));
        auto* table = Gtk::manage(new DataTable(std::move(columns), options));
        table->set_name("table");
        table->setRows(std::move(rows));
        box->pack_start(*table, Gtk::PACK_EXPAND_WIDGET);
        root->setHome(box);
        box->show_all();
        waitFor([&] { return table->columnWidth(0) > 0 && table->get_allocated_width() == width; });
        runFor(40);
        return *table;
    }

    // The input window of an event box without a visible window of its own.
    static GdkWindow* eventWindowOf(Gtk::Widget& w) {
        GList* children = gdk_window_get_children(w.get_window()->gobj());
        GdkWindow* found = nullptr;
        for (GList* l = children; l; l = l->next) {
            gpointer data = nullptr;
            gdk_window_get_user_data(GDK_WINDOW(l->data), &data);
            if (data == w.gobj()) found = GDK_WINDOW(l->data);
        }
        g_list_free(children);
        return found;
    }
    static void button(Gtk::Widget& eventBox, GdkEventType type) {
        GdkEvent* ev = gdk_event_new(type);
        ev->button.window = GDK_WINDOW(g_object_ref(eventWindowOf(eventBox)));
        ev->button.x = ev->button.y = 5;
        ev->button.button = 1;
        gdk_event_set_device(ev, pointer());
        gtk_main_do_event(ev);
        gdk_event_free(ev);
    }
    static void tap(Gtk::Widget& eventBox) {
        button(eventBox, GDK_BUTTON_PRESS);
        button(eventBox, GDK_BUTTON_RELEASE);
    }

    static int xOf(Gtk::Widget& w, Gtk::Widget& relativeTo) {
        int x = 0, y = 0;
        w.translate_coordinates(relativeTo, 0, 0, x, y);
        return x;
    }
    static int yOf(Gtk::Widget& w, Gtk::Widget& relativeTo) {
        int x = 0, y = 0;
        w.translate_coordinates(relativeTo, 0, 0, x, y);
        return y;
    }
};

TEST_F(DataTableTest, FlexibleColumnsShareWhatTheFixedOnesLeaveAndNeverGoBelowTheirLeast) {
    DataTable table(starColumns(), {.minWidth = 0});
    // "NOMENKLATÚRA" is a little wider than the column's 120: the heading's word is its least.
    const int least = table.leastWidthOf(1);
    EXPECT_GE(least, 120);
    EXPECT_LT(least, 140);
    struct Case {
        int width;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {1000, {150, 240, 480, 130}},            // 720 left: 1 : 2
        {700, {150, 140, 280, 130}},             // 420 left
        {600, {150, least, 320 - least, 130}},   // 320 left: the 1-share column holds its least
        {400, {150, least, 160, 130}},           // both at their least: wider than the space
    };
    for (const auto& c : cases) EXPECT_EQ(table.columnWidthsFor(c.width), c.widths) << c.width;

    DataTable wide(starColumns(), {.minWidth = 800});
    EXPECT_EQ(wide.columnWidthsFor(500), (std::vector<int>{150, 173, 347, 130})) << "a least table width of 800";
}

TEST_F(DataTableTest, ATitleIsNeverCutItWrapsBetweenItsWordsAndHoldsItsColumnToItsLongestWord) {
    DataTable table({{.title = "Első", .width = 60},
                     {.title = "Bolygópárok és analógiák", .minWidth = 40},
                     {.title = "Fényszögek", .minWidth = 40}},
                    {.minWidth = 0});
    table.setRows(starRows(2));
    for (int c : {1, 2}) {
        auto* label = dynamic_cast<Gtk::Label*>(dynamic_cast<Gtk::Box&>(*table.headingWidget(c)).get_children().at(0));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->get_ellipsize(), Pango::ELLIPSIZE_NONE);
        EXPECT_TRUE(label->get_line_wrap());
        int minimum = 0, natural = 0;
        table.headingWidget(c)->get_preferred_width(minimum, natural);
        EXPECT_GT(minimum, 40) << c;
        EXPECT_EQ(table.leastWidthOf(c), minimum) << c;
        if (c == 1) {
            EXPECT_LT(minimum, natural) << "the longest word, not the whole title";
        }
    }
    // In a narrow table the columns keep their headings' words; the table scrolls sideways.
    const auto widths = table.columnWidthsFor(150);
    EXPECT_EQ(widths[1], table.leastWidthOf(1));
    EXPECT_EQ(widths[2], table.leastWidthOf(2));
}

TEST_F(DataTableTest, InANarrowTableTheFixedColumnsGiveUpTheirSpareBeforeItScrolls) {
    // The events tab's columns: two fixed ones that may narrow to 40 and 70, one that may not.
    const std::vector<DataColumn> columns = {{.title = "#", .width = 50, .leastWidth = 40},
                                             {.title = "Esemény", .flex = 2, .minWidth = 100},
                                             {.title = "Időpont", .flex = 2, .minWidth = 110},
                                             {.title = "Solar", .width = 80, .leastWidth = 70},
                                             {.title = "", .width = 50}};
    DataTable table(columns);
    struct Case {
        int width;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {600, {50, 210, 210, 80, 50}},  // roomy: the fixed widths, the rest by flex
        {400, {50, 110, 110, 80, 50}},  // the flexible ones at their least
        {390, {50, 100, 110, 80, 50}},  // 210 for least widths of 100 and 110
        {380, {45, 100, 110, 75, 50}},  // 10 short: the spares of 10 and 10 give 5 each
        {370, {40, 100, 110, 70, 50}},  // every spare given: the least width
        {300, {40, 100, 110, 70, 50}},  // narrower still: the table scrolls
    };
    for (const auto& c : cases) EXPECT_EQ(table.columnWidthsFor(c.width), c.widths) << c.width;
    EXPECT_EQ(table.leastWidth(), 370);
}

TEST_F(DataTableTest, ATableThatHoldsItsLeastWidthAsksForItAndNeverScrollsSideways) {
    const std::vector<DataColumn> columns = {{.title = "Időpont", .minWidth = 60},
                                             {.title = "Elfogadható", .minWidth = 0},
                                             {.title = "Eloszlás", .width = 120, .leastWidth = 60}};
    auto& table = show(columns, {}, {.holdsLeastWidth = true, .ellipsize = false}, 600, 200);
    // A heading that is never cut is a column's least width.
    int minimum = 0, natural = 0;
    table.headingWidget(1)->get_preferred_width(minimum, natural);
    EXPECT_GT(minimum, 60);
    EXPECT_EQ(table.columnWidthsFor(0)[1], minimum);
    table.get_preferred_width(minimum, natural);
    EXPECT_EQ(minimum, table.leastWidth()) << "the host is asked for the least width";
    EXPECT_GE(table.leastWidth(), 60 + 60 + 60);
    // So is a cell's text in a table that cuts none.
    table.setRows({DataRow{{DataCell::text("1975. 03. 08. 08:15:00 UTC")}}});
    runFor(40);
    int cellMinimum = 0;
    table.cellWidget(0, 0)->get_preferred_width(cellMinimum, natural);
    EXPECT_EQ(table.columnWidthsFor(0)[0], cellMinimum);

    // Laid out in less than it asked for, it shows no scroll bar.
    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
    auto* narrow = Gtk::manage(new DataTable(columns, {.holdsLeastWidth = true}));
    box->pack_start(*narrow, Gtk::PACK_EXPAND_WIDGET);
    root->setHome(box);
    box->show_all();
    runFor(60);
    EXPECT_GE(narrow->get_allocated_width(), narrow->leastWidth());
    int sum = 0;
    for (int c = 0; c < narrow->columnCount(); ++c) sum += narrow->columnWidth(c);
    EXPECT_LE(sum, narrow->get_allocated_width());
}

TEST_F(DataTableTest, TheHeadingAndTheFirstColumnStayWhileTheBodyScrolls) {
    auto& table = show(starColumns(), starRows(40), {.minWidth = 800}, 600, 300);
    Gtk::Widget* heading = table.headingWidget(1);
    Gtk::Widget* firstCell = table.cellWidget(0, 0);
    Gtk::Widget* body = table.cellWidget(0, 1);
    ASSERT_TRUE(heading && firstCell && body);
    EXPECT_EQ(table.headingWidget(0)->get_allocated_width(), 150);
    const int headingY = yOf(*heading, table), headingX = xOf(*heading, table);
    const int firstX = xOf(*firstCell, table), firstY = yOf(*firstCell, table);

    table.verticalAdjustment()->set_value(200);
    table.horizontalAdjustment()->set_value(100);
    runFor(40);

    // Down: the heading row stays; the frozen column follows the body.
    EXPECT_EQ(yOf(*heading, table), headingY);
    EXPECT_EQ(yOf(*firstCell, table), firstY - 200);
    EXPECT_EQ(yOf(*body, table), yOf(*firstCell, table));
    // Sideways: the frozen column stays; the heading follows the body.
    EXPECT_EQ(xOf(*firstCell, table), firstX);
    EXPECT_EQ(xOf(*heading, table), headingX - 100);
    EXPECT_EQ(xOf(*heading, table), xOf(*body, table));
    saveScreenshot(*root, "data_table_scrolled_light.png");
}

TEST_F(DataTableTest, ARowIsAsTallAsItsTallestCellInTheFrozenColumnAndTheBodyAlike) {
    auto& table = show(starColumns(), starRows(5), {}, 800, 400);
    // Row 2 has a two-line star cell in the frozen column.
    EXPECT_GT(table.rowHeightOf(2), table.rowHeightOf(1));
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(table.cellWidget(r, c)->get_allocated_height(), table.rowHeightOf(r)) << r << "," << c;
            EXPECT_EQ(yOf(*table.cellWidget(r, c), table), yOf(*table.cellWidget(r, 0), table)) << r << "," << c;
        }
    // Cells line up under their headings.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(xOf(*table.cellWidget(4, c), table), xOf(*table.headingWidget(c), table)) << c;
        EXPECT_EQ(table.cellWidget(4, c)->get_allocated_width(), table.headingWidget(c)->get_allocated_width()) << c;
    }

    DataTable fixedRows(starColumns(), {.rowHeight = 80});
    fixedRows.setRows(starRows(3));
    EXPECT_EQ(fixedRows.rowHeightOf(2), 80);
}

TEST_F(DataTableTest, HeadingsAreUpperCasedAndGlyphCellsCarryTheirFontColourAndTooltip) {
    auto& table = show(starColumns(), starRows(3));
    auto* heading = dynamic_cast<Gtk::Box*>(table.headingWidget(0));
    ASSERT_TRUE(heading);
    auto* label = dynamic_cast<Gtk::Label*>(heading->get_children().front());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->get_text(), "ÁLLÓCSILLAG");
    EXPECT_TRUE(heading->get_style_context()->has_class("nb-table-heading"));

    const std::string glyph = table.cellMarkup(0, 2);
    EXPECT_NE(glyph.find("font_family=\"Nembra\""), std::string::npos) << glyph;
    EXPECT_NE(glyph.find("foreground=\"#43A047\""), std::string::npos) << glyph;
    EXPECT_NE(glyph.find(">a</span>"), std::string::npos) << glyph;
    EXPECT_EQ(std::string(table.cellWidget(0, 2)->get_tooltip_markup()), "<b>Kos</b> 12° 30'");
    EXPECT_EQ(std::string(table.cellWidget(0, 1)->get_tooltip_markup()), "");
    // Plain text is escaped.
    EXPECT_EQ(DataCell::text("a < b & c").markup, "a &lt; b &amp; c");

    DataColumn glyphHeading{.heading = DataCell::glyph("n", 18), .width = 55};
    DataTable t2({glyphHeading});
    auto* h = dynamic_cast<Gtk::Box*>(t2.headingWidget(0));
    auto* l = dynamic_cast<Gtk::Label*>(h->get_children().front());
    EXPECT_EQ(l->get_text(), "n") << "a glyph heading is never upper-cased";
}

TEST_F(DataTableTest, TapsActivateARowLongPressesDoNotAndTheSelectedRowIsMarked) {
    auto& table = show(starColumns(), starRows(6));
    std::vector<int> taps, longs;
    table.signalRowActivated().connect([&](int r) { taps.push_back(r); });
    table.signalRowLongPressed().connect([&](int r) { longs.push_back(r); });
    table.longMillis = 60;

    Gtk::Widget* cell = table.cellWidget(3, 1)->get_parent();  // the event box
    ASSERT_TRUE(eventWindowOf(*cell));
    tap(*cell);
    ASSERT_TRUE(waitFor([&] { return !taps.empty(); }));
    EXPECT_EQ(taps, std::vector<int>{3});

    // A press held past longMillis is a long press, and its release no tap.
    button(*cell, GDK_BUTTON_PRESS);
    runFor(150);
    button(*cell, GDK_BUTTON_RELEASE);
    runFor(40);
    EXPECT_EQ(longs, std::vector<int>{3});
    EXPECT_EQ(taps, std::vector<int>{3});

    table.setSelectedRow(1);
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(table.cellWidget(1, c)->get_style_context()->has_class("nb-row-selected")) << c;
    table.setSelectedRow(4);
    EXPECT_FALSE(table.cellWidget(1, 0)->get_style_context()->has_class("nb-row-selected"));
    EXPECT_TRUE(table.cellWidget(4, 3)->get_style_context()->has_class("nb-row-selected"));
    table.setSelectedRow(17);
    EXPECT_EQ(table.selectedRow(), std::nullopt) << "a row that is not there selects nothing";

    // A tap whose handler replaces the rows is safe.
    table.signalRowActivated().connect([&](int) { table.setRows(starRows(2)); });
    tap(*table.cellWidget(5, 0)->get_parent());
    ASSERT_TRUE(waitFor([&] { return table.rowCount() == 2; }));
}

TEST_F(DataTableTest, AnUnscrolledTableIsAsTallAsItsRowsAndTheBottomMargin) {
    auto& table = show(starColumns(), starRows(4), {.scrollsVertically = false, .bottomMargin = 50}, 700, 10);
    int rows = 0;
    for (int r = 0; r < 4; ++r) rows += table.rowHeightOf(r);
    EXPECT_GE(table.get_allocated_height(), rows + 40 + 50);
}

TEST_F(DataTableTest, PicturesLightAndDark) {
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        makeRoot(mode);
        auto& table = show(starColumns(), starRows(12), {.minWidth = 800}, 700, 360);
        table.setSelectedRow(4);
        runFor(30);
        saveScreenshot(*root, mode == ThemeMode::dark ? "data_table_dark.png" : "data_table_light.png");
    }
}

}  // namespace
}  // namespace nb::ui_test
