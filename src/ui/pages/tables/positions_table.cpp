/*
 * Shows the positions of a chart in two cards, one for planets and axes and one for houses. The
 * constructor builds the cards once; render then asks the model for rows, turns each into cells
 * with rowOf and hands the framed lists to the tables. No result is kept between renders, so
 * compute is empty. applyLayout receives the code that layoutFor chose and turns the shared box.
 */
#include "ui/pages/tables/positions_table.h"

#include "controllers/positions_table_model.h"
#include "controllers/table_texts.h"
#include "controllers/widths.h"
#include "base/texts.h"
#include "models/calculation_result.h"
#include "ui/pages/tables/table_grid.h"
#include "ui/widgets/headline.h"

namespace nb {
namespace {

constexpr double kSize = 14;

// The number of cells has to match the columns made in the constructor: four with the house for
// the planets table, three without it for the houses table.
DataRow rowOf(const PositionRow& row, bool withHouse) {
    RichText label;
    label.add({.text = row.label, .glyph = row.labelIsGlyph, .size = kSize, .weight = 500, .tone = TextTone::primary});
    // The position is copied because the row is const and its spans need the size of this table;
    // their other formatting stays as the model set it.
    RichText position = row.position;
    for (auto& span : position.spans) span.size = kSize;
    RichText decan;
    decan.add({.text = row.decanGlyph, .glyph = true, .size = kSize, .tone = TextTone::decan});
    DataRow out;
    out.cells.push_back(DataCell::withMarkup(TableWidgets::markup(label)));
    out.cells.push_back(DataCell::withMarkup(TableWidgets::markup(position)));
    if (withHouse) out.cells.push_back(DataCell::text(row.houseText));
    out.cells.push_back(DataCell::withMarkup(TableWidgets::markup(decan)));
    return out;
}

}  // namespace

PositionsTable::PositionsTable() : AnalysisTable("positions-table", false) {
    // At least 255 wide each: the two cards with their margins fit side by
    // side from 550.
    planets_ = TableGrid::make({{.width = 44, .xalign = 1},
                                {.flex = 1, .minWidth = 120},
                                {.width = 44, .xalign = 0.5f},
                                {.width = 40, .xalign = 0.5f}});
    planets_->set_name("positions-planets");
    houses_ = TableGrid::make({{.flex = 1, .minWidth = 40, .xalign = 1},
                               {.flex = 3, .minWidth = 120},
                               {.flex = 1, .minWidth = 40, .xalign = 0.5f}});
    houses_->set_name("positions-houses");
    planetsHeading_ = TableWidgets::heading(Texts::get().tblPlanetsAndAxes(), 10);
    housesHeading_ = TableWidgets::heading(Texts::get().tblHouses(), 10);
    for (auto [block, heading, table] : {std::tuple{&planetsBlock_, planetsHeading_, planets_},
                                         std::tuple{&housesBlock_, housesHeading_, houses_}}) {
        // Each block asks for 255 + 20 = 275, so two of them need 550. The 10 is the same one
        // passed to heading and addSection; change them together.
        block->set_size_request(255 + 2 * 10, -1);
        TableWidgets::addSection(*block, *heading, *table, 10);
        block->set_valign(Gtk::ALIGN_START);
    }
    cards_.set_homogeneous(false);
    cards_.pack_start(planetsBlock_, Gtk::PACK_EXPAND_WIDGET);
    cards_.pack_start(housesBlock_, Gtk::PACK_EXPAND_WIDGET);
    content().pack_start(cards_, Gtk::PACK_SHRINK);
    start();
}

// Nothing to prepare: render reads chart() directly.
void PositionsTable::compute(const std::shared_ptr<CalculationResult>&) {}

void PositionsTable::render() {
    const auto& t = Texts::get();
    TableWidgets::setHeading(*planetsHeading_, t.tblPlanetsAndAxes());
    TableWidgets::setHeading(*housesHeading_, t.tblHouses());
    std::vector<DataRow> planetRows, houseRows;
    // Without a chart both lists stay empty, and setting them clears the rows of the previous
    // chart.
    if (const auto& c = chart()) {
        // The node type is read at each render rather than stored, so a changed setting shows at
        // the next render.
        for (const auto& row : PositionsTableModel::planetRows(*c, TableTexts::liveNodeType()))
            planetRows.push_back(rowOf(row, true));
        for (const auto& row : PositionsTableModel::houseRows(*c)) houseRows.push_back(rowOf(row, false));
    }
    planets_->setRows(TableGrid::framed(std::move(planetRows)));
    houses_->setRows(TableGrid::framed(std::move(houseRows)));
}

int PositionsTable::layoutFor(int width) const { return Widths::positionCardsSideBySide(width) ? 1 : 0; }

void PositionsTable::applyLayout(int layout) {
    cards_.set_orientation(layout == 1 ? Gtk::ORIENTATION_HORIZONTAL : Gtk::ORIENTATION_VERTICAL);
    // Equal shares are wanted only side by side. In a vertical box the same flag would equalise
    // the heights and leave a gap under the shorter card.
    cards_.set_homogeneous(layout == 1);
}

}  // namespace nb
