/*
 * Ties each table number to a lambda that makes the matching widget. The widgets are managed, so
 * whatever container one is added to owns it, and each run of a lambda gives a new table with its
 * own state.
 */
#include "ui/pages/tables/analysis_tables.h"

#include "ui/pages/tables/activations_table.h"
#include "ui/pages/tables/fixed_stars_tables.h"
#include "ui/pages/tables/horoscope_details_table.h"
#include "ui/pages/tables/house_lords_table.h"
#include "ui/pages/tables/positions_table.h"
#include "ui/pages/tables/scoring_table.h"
#include "ui/pages/tables/table_container.h"
#include "ui/pages/tables/zig_zag_table.h"

namespace nb::AnalysisTables {

// The number is the key a table is registered under. 8 is not used here, so the numbers are not a
// plain count of the tables.
void install() {
    TableContainer::registerTable(1, [] { return Gtk::manage(new ScoringTable()); });
    TableContainer::registerTable(2, [] { return Gtk::manage(new HouseLordsTable()); });
    TableContainer::registerTable(3, [] { return Gtk::manage(new PositionsTable()); });
    TableContainer::registerTable(4, [] { return Gtk::manage(new FixedStarsTable()); });
    TableContainer::registerTable(5, [] { return Gtk::manage(new FixedStarsAspectsTable()); });
    TableContainer::registerTable(6, [] { return Gtk::manage(new HoroscopeDetailsTable()); });
    TableContainer::registerTable(7, [] { return Gtk::manage(new ActivationsTable()); });
    TableContainer::registerTable(9, [] { return Gtk::manage(new ZigZagTable()); });
}

}  // namespace nb::AnalysisTables
