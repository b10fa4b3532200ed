#pragma once
// The content of the TABLE tab: the analysis table of an index, placed as
// that table wants it (the aspects table fills the pane; the others start
// 66 below the top, under the tab header, and either scroll as one block or
// fill the remaining height and scroll inside themselves). Index 8 and any
// index outside 0..9 give an empty pane.
//
// The aspects table (0) is built in; the other tables register how they are
// made at start-up:
//
//   TableContainer::registerTable(3, [] { return Gtk::manage(new PositionsTable()); });
//
// A table that is not built in yet shows that it is not available.
#include <gtkmm.h>

#include <functional>

namespace nb {

class TableContainer : public Gtk::Box {
public:
    enum class Placement {
        fills,           // the whole pane (the aspects table)
        scrolls,         // 66 below the top; the pane scrolls the whole table
        fillsBelowGap,   // 66 below the top, filling the rest (a data table)
        none,            // an empty pane
    };
    static constexpr int TOP_GAP = 66;

    using Factory = std::function<Gtk::Widget*()>;

    explicit TableContainer(int tableIndex);

    int tableIndex() const { return index_; }
    // The table shown (null for an empty pane).
    Gtk::Widget* table() const { return table_; }

    static Placement placementOf(int tableIndex);
    // Installs the table of an index (1 to 7 or 9); AppError for others.
    static void registerTable(int tableIndex, Factory factory);
    static bool isRegistered(int tableIndex);
    static void resetForTests();

private:
    int index_;
    Gtk::Widget* table_ = nullptr;
};

}  // namespace nb
