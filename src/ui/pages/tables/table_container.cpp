/*
 * Chooses and places the analysis table for an index. placementOf decides how a table sits in the
 * pane, and a shared map of factories supplies the widget for indexes other than 0. The
 * constructor reads that map once, so a table has to be registered before its container is made;
 * later registrations do not alter an existing pane.
 */
#include "ui/pages/tables/table_container.h"

#include <map>

#include "base/error.h"
#include "base/texts.h"
#include "ui/pages/tables/aspects_table.h"

namespace nb {
namespace {

// The map is created on first use, so registering works even from static initialisers that run
// before those of this source.
std::map<int, TableContainer::Factory>& factories() {
    static std::map<int, TableContainer::Factory> instance;
    return instance;
}

}  // namespace

TableContainer::Placement TableContainer::placementOf(int i) {
    switch (i) {
        case 0:
            return Placement::fills;
        case 1:
        case 2:
        case 3:
        case 6:
        case 9:
            return Placement::scrolls;
        case 4:
        case 5:
        case 7:
            return Placement::fillsBelowGap;
        default:
            return Placement::none;
    }
}

void TableContainer::registerTable(int tableIndex, Factory factory) {
    if (tableIndex == 0 || placementOf(tableIndex) == Placement::none)
        throw AppError("No analysis table has the index " + std::to_string(tableIndex));
    if (!factory) throw AppError("The analysis table " + std::to_string(tableIndex) + " needs a factory");
    // Registering an index again replaces its earlier factory.
    factories()[tableIndex] = std::move(factory);
}

bool TableContainer::isRegistered(int tableIndex) {
    return tableIndex == 0 || factories().count(tableIndex) > 0;
}

void TableContainer::resetForTests() { factories().clear(); }

TableContainer::TableContainer(int tableIndex) : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0), index_(tableIndex) {
    set_name("table-container");
    const Placement placement = placementOf(tableIndex);
    if (placement == Placement::none) return;
    if (placement == Placement::fills) {
        table_ = Gtk::manage(new AspectsTable());
        pack_start(*table_, Gtk::PACK_EXPAND_WIDGET);
        show_all();
        return;
    }
    // table_ stays null in this branch, so table() returns null although a hint is on show. The
    // hint starts 66 + 24 = 90 below the top.
    auto it = factories().find(tableIndex);
    if (it == factories().end()) {
        auto* hint = Gtk::manage(new Gtk::Label(Texts::get().msgTableNotAvailable()));
        hint->set_name("table-not-available");
        hint->get_style_context()->add_class("nb-hint");
        hint->set_margin_top(TOP_GAP + 24);
        hint->set_valign(Gtk::ALIGN_START);
        pack_start(*hint, Gtk::PACK_SHRINK);
        show_all();
        return;
    }
    table_ = it->second();
    // A factory may return null; the pane then stays empty.
    if (!table_) return;
    if (placement == Placement::scrolls) {
        // The pane scrolls the whole table, headings included, as one block.
        auto* scroll = Gtk::manage(new Gtk::ScrolledWindow());
        scroll->set_name("table-scroll");
        // With no horizontal scrolling, the minimum width of the table becomes a demand on the
        // pane.
        scroll->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
        auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0));
        // The gap lies inside the scrolled column and moves away with the content, whereas in the
        // branch below it belongs to the table and stays put.
        column->set_margin_top(TOP_GAP);
        column->pack_start(*table_, Gtk::PACK_SHRINK);
        scroll->add(*column);
        pack_start(*scroll, Gtk::PACK_EXPAND_WIDGET);
    } else {
        table_->set_margin_top(TOP_GAP);
        pack_start(*table_, Gtk::PACK_EXPAND_WIDGET);
    }
    show_all();
}

}  // namespace nb
