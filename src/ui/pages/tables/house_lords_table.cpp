/*
 * Fills two small tables, each giving a house and the text of its ruler, from the lords of the
 * current chart. The constructor builds all widgets once, and compute stores the lords in lords_.
 * After that render only swaps heading texts and rows, so it must follow compute to show a new
 * chart. layoutFor and applyLayout share one code: 1 for blocks side by side, 0 for stacked ones.
 */
#include "ui/pages/tables/house_lords_table.h"

#include "controllers/widths.h"
#include "base/texts.h"
#include "models/calculation_result.h"
#include "ui/pages/tables/table_grid.h"
#include "ui/widgets/headline.h"

namespace nb {
namespace {

// framed comes last because it marks the final row, which is known only once the list is complete.
std::vector<DataRow> rowsOf(const std::map<int, std::optional<int>>& lords) {
    std::vector<DataRow> rows;
    for (const auto& r : HouseLordsTableModel::rows(lords)) {
        DataCell label = DataCell::withMarkup(
            TableWidgets::markup(RichText().add({.text = r.label, .weight = 500, .tone = TextTone::primary})));
        DataCell value = DataCell::text(r.text);
        // A house without a ruler reads in grey (the hint colour: the
        // disabled one is too faint to read on the light card).
        if (r.noRuler) value.withClass("nb-hint").withClass("nb-no-ruler");
        rows.push_back({{label, value}});
    }
    return TableGrid::framed(std::move(rows));
}

}  // namespace

HouseLordsTable::HouseLordsTable() : AnalysisTable("house-lords-table", false) {
    horizon_ = TableGrid::make({{.width = 50, .xalign = 1}, {.flex = 1, .minWidth = 120}});
    horizon_->set_name("house-lords-horizon");
    mundane_ = TableGrid::make({{.width = 50, .xalign = 1}, {.flex = 1, .minWidth = 150}});
    mundane_->set_name("house-lords-mundane");
    horizonHeading_ = TableWidgets::heading(Texts::get().tblHorizonHouses());
    mundaneHeading_ = TableWidgets::heading(Texts::get().tblMundaneHouses());
    // 220 and 250 wide at least, so they fit side by side from 470; the
    // cards keep 5 apart where they face each other.
    horizonBlock_.set_size_request(220, -1);
    mundaneBlock_.set_size_request(250, -1);
    for (auto [block, heading, table] : {std::tuple{&horizonBlock_, horizonHeading_, horizon_},
                                         std::tuple{&mundaneBlock_, mundaneHeading_, mundane_}}) {
        TableWidgets::addSection(*block, *heading, *table);
        block->set_valign(Gtk::ALIGN_START);
        blocks_.pack_start(*block, Gtk::PACK_EXPAND_WIDGET);
    }
    blocks_.set_halign(Gtk::ALIGN_FILL);
    content().pack_start(blocks_, Gtk::PACK_SHRINK);
    // The widgets must exist before start(): render and applyLayout go through pointers that are
    // null until the lines above have set them.
    start();
}

// A missing chart replaces the lords with an empty value, so those of the previous chart do not
// linger.
void HouseLordsTable::compute(const std::shared_ptr<CalculationResult>& chart) {
    lords_ = chart ? HouseLordsTableModel::calculate(*chart) : HouseLords{};
}

void HouseLordsTable::render() {
    // The headings are fetched again at each render, so a change of texts reaches them without
    // rebuilding the widgets.
    TableWidgets::setHeading(*horizonHeading_, Texts::get().tblHorizonHouses());
    TableWidgets::setHeading(*mundaneHeading_, Texts::get().tblMundaneHouses());
    horizon_->setRows(rowsOf(lords_.horizon));
    mundane_->setRows(rowsOf(lords_.mundane));
}

int HouseLordsTable::layoutFor(int width) const { return Widths::houseLordBlocksSideBySide(width) ? 1 : 0; }

void HouseLordsTable::applyLayout(int layout) {
    blocks_.set_orientation(layout == 1 ? Gtk::ORIENTATION_HORIZONTAL : Gtk::ORIENTATION_VERTICAL);
    blocks_.set_spacing(layout == 1 ? 0 : 10);
    // The margin goes to the last child of the block, so this relies on addSection packing the
    // card after the heading. Side by side the two margins leave 5 + 5 = 10 between the cards with
    // no box spacing; stacked, they return to 0 and the spacing of 10 takes over.
    horizonBlock_.get_children().back()->set_margin_end(layout == 1 ? 5 : 0);
    mundaneBlock_.get_children().back()->set_margin_start(layout == 1 ? 5 : 0);
}

}  // namespace nb
