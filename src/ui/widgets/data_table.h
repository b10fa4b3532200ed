#pragma once
// The one data table of the program: a heading row that stays in place while
// the rows scroll, a first column that stays in place while the table
// scrolls sideways, cells of text, Pango markup, glyphs or widgets of the
// caller's, cell tooltips, a selected row, and taps and long presses on rows.
//
//   auto* table = Gtk::manage(new DataTable({{.title = t.lblFixedStar(), .width = 150},
//                                            {.title = t.lblPosition(), .xalign = 0.5f}},
//                                           {.minWidth = 800}));
//   table->setRows({DataRow{{DataCell::text("Sirius"), DataCell::glyph("a", 18)}}});
//   table->signalRowActivated().connect(guarded("star row", [](int row) { ... }));
//
// Column widths: a column with a fixed width keeps it; the flexible ones share
// what is left of the table's width by their `flex`, never below `minWidth`
// nor below their heading's least width (a title is never cut: it wraps
// between its words, so its longest word is the least), nor, in a table that cuts no text, below the
// least width of any of their cells. Where even that is more than the table's width,
// fixed columns with a `leastWidth` give up their spare width, in proportion
// to it. When the columns still need more than the table's width the body
// scrolls sideways (the first column stays when it is frozen); a table
// that `holdsLeastWidth` asks its host for that least width instead and
// never scrolls sideways. Rows are as high as
// their tallest cell (or `rowHeight`), the same in the frozen column and in
// the body. Headings given as titles are upper-cased in the active language.
#include <gtkmm.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "extensions/color.h"

namespace nb {

// One cell: markup shown in a label, or a widget the table asks for.
struct DataCell {
    std::string markup{};                          // Pango markup of the label
    std::function<Gtk::Widget*()> make = nullptr;  // a managed widget instead of the label
    std::string tooltip{};                         // Pango markup; empty: no tooltip
    std::optional<float> xalign{};                 // none: the column's alignment
    std::vector<std::string> classes{};            // CSS classes of the cell
    std::string name{};                            // widget name of the cell (tests)
    bool fill = false;                             // a widget cell's widget takes the cell's whole width

    // Plain text (escaped).
    static DataCell text(const std::string& text);
    static DataCell withMarkup(std::string markup);
    // Letters of the glyph font, at a size in pixels, in a colour or the
    // text colour.
    static DataCell glyph(const std::string& letters, int size = 18, std::optional<Argb> colour = std::nullopt);
    static DataCell widget(std::function<Gtk::Widget*()> make);

    DataCell& withTooltip(std::string tooltipMarkup) {
        tooltip = std::move(tooltipMarkup);
        return *this;
    }
    DataCell& aligned(float x) {
        xalign = x;
        return *this;
    }
    DataCell& withClass(std::string cssClass) {
        classes.push_back(std::move(cssClass));
        return *this;
    }
    DataCell& named(std::string widgetName) {
        name = std::move(widgetName);
        return *this;
    }
    DataCell& filled() {
        fill = true;
        return *this;
    }
};

struct DataColumn {
    std::string title{};                // heading text, upper-cased by the table
    std::optional<DataCell> heading{};  // a heading cell of its own instead (glyphs, a check box)
    int width = 0;                      // fixed width; 0: flexible
    int leastWidth = 0;                 // a fixed column's width in a narrow table; 0: it keeps `width`
    double flex = 1;                    // share of the width left to flexible columns
    int minWidth = 80;                  // a flexible column's least width
    float xalign = 0;                   // cells and heading: 0 start, 0.5 centre, 1 end
};

struct DataRow {
    std::vector<DataCell> cells{};           // one per column; missing ones are empty
    std::vector<std::string> classes{};      // CSS classes of every cell of the row
};

struct DataTableOptions {
    bool frozenFirstColumn = true;
    bool frozenHeading = true;     // false: no heading row at all
    bool scrollsVertically = true; // false: as tall as its rows (the host scrolls)
    int minWidth = 0;              // narrower spaces scroll the table sideways
    bool holdsLeastWidth = false;  // asks for its columns' least width; never scrolls sideways
    int rowHeight = 0;             // 0: each row as tall as its tallest cell
    int headingHeight = 40;        // the heading row's least height
    int bottomMargin = 0;          // empty space after the last row
    bool upperCaseTitles = true;
    bool ellipsize = true;         // labels cut with an ellipsis where they do not fit
};

class DataTable : public Gtk::Grid {
public:
    explicit DataTable(std::vector<DataColumn> columns, DataTableOptions options = {});
    ~DataTable() override;

    // Replaces the rows; the scroll position stays where it can.
    void setRows(std::vector<DataRow> rows);
    // Replaces the columns (and drops the rows).
    void setColumns(std::vector<DataColumn> columns);
    // The row shown selected (class nb-row-selected), or none.
    void setSelectedRow(std::optional<int> row);
    std::optional<int> selectedRow() const { return selected_; }

    // A press and release on a row without a long press (in the idle turn
    // after the release).
    sigc::signal<void(int)>& signalRowActivated() { return rowActivated_; }
    // A press held for longMillis on a row (then no activation follows).
    sigc::signal<void(int)>& signalRowLongPressed() { return rowLongPressed_; }
    int longMillis = 500;

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    // The cell's box (it carries the tooltip and the classes); null outside.
    Gtk::Widget* cellWidget(int row, int column) const;
    Gtk::Widget* headingWidget(int column) const;
    // The cell's label markup, empty for widget cells.
    std::string cellMarkup(int row, int column) const;
    // The laid-out width of a column and height of a row (0 before layout).
    int columnWidth(int column) const;
    int rowHeightOf(int row) const;
    // The widths the columns get in a table `width` wide.
    std::vector<int> columnWidthsFor(int width) const;
    // The least width of the columns together (fixed ones at their least).
    int leastWidth() const;
    // A column's least width: its own, and no less than its heading's.
    int leastWidthOf(int column) const;

    // The body's scroll positions (to link tables or restore an offset).
    Glib::RefPtr<Gtk::Adjustment> verticalAdjustment() { return body_.get_vadjustment(); }
    Glib::RefPtr<Gtk::Adjustment> horizontalAdjustment() { return body_.get_hadjustment(); }
    // Lays the table out for its present width now (the table also does it
    // by itself in the idle turn after its width changes).
    void relayout();

protected:
    void on_size_allocate(Gtk::Allocation& allocation) override;
    void get_preferred_width_vfunc(int& minimum, int& natural) const override;
    void get_preferred_width_for_height_vfunc(int height, int& minimum, int& natural) const override;

private:
    struct CellSlot {
        Gtk::EventBox* events = nullptr;  // what the grid holds
        Gtk::Box* box = nullptr;          // inside it, styled
        Gtk::Widget* content = nullptr;   // the label or the caller's widget
        Gtk::Label* label = nullptr;
    };
    CellSlot makeCell(const DataCell& cell, float xalign, const std::vector<std::string>& classes);
    void buildHeadings();
    void buildRows();
    void applyLayout(int width);
    void connectRowEvents(Gtk::EventBox& box, int row);
    void hover(std::optional<int> row);
    void setRowClass(int row, const char* cssClass, bool on);
    void mirror(const Glib::RefPtr<Gtk::Adjustment>& from, const Glib::RefPtr<Gtk::Adjustment>& to);
    int frozenCount() const;
    void showParts();
    void emitActivated(int row);
    void emitLongPressed(int row);
    void restoreScroll(double vertical, double horizontal);

    std::vector<DataColumn> columns_;
    DataTableOptions options_;
    std::vector<DataRow> rows_;
    std::vector<std::vector<CellSlot>> slots_;
    std::vector<CellSlot> headingCells_;
    std::vector<int> widths_;
    std::vector<int> heights_;
    std::optional<int> selected_;
    std::optional<int> hovered_;

    // corner | heading           the heading row's part right of the frozen column
    // column | body              the frozen column beside the scrolling body
    Gtk::Grid cornerGrid_, headingGrid_, columnGrid_, bodyGrid_;
    Gtk::ScrolledWindow headingScroll_, columnScroll_, body_;
    Gtk::Box bottomSpacerColumn_, bottomSpacerBody_;
    bool mirroring_ = false;
    int laidOutWidth_ = -1;
    sigc::connection pendingLayout_;

    sigc::signal<void(int)> rowActivated_, rowLongPressed_;
    std::optional<int> pressedRow_;
    bool longPressFired_ = false;
    sigc::connection longPressTimer_;
};

}  // namespace nb
