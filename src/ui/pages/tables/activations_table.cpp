/*
 * Lists the activated years of a chart in a three-column table that fills its pane. compute()
 * keeps the activations in a map and render() makes texts and rows from it, so a redraw for a new
 * language or theme needs no new calculation.
 */
#include "ui/pages/tables/activations_table.h"

#include "controllers/activations_table_model.h"
#include "base/texts.h"
#include "models/calculation_result.h"
#include "models/radix_horoscope.h"

namespace nb {

ActivationsTable::ActivationsTable() : AnalysisTable("activations-table", false) {
    table_ = Gtk::manage(new DataTable({}, {.frozenFirstColumn = false, .minWidth = 300, .headingHeight = 40}));
    table_->set_name("activations");
    auto* card = TableWidgets::card(*table_);
    card->set_vexpand(true);
    content().pack_start(*card, Gtk::PACK_EXPAND_WIDGET);
    // Comes last because start() computes and renders, and render() writes through table_.
    start();
}

void ActivationsTable::compute(const std::shared_ptr<CalculationResult>& chart) {
    // The birth reading is the radix horoscope's also while a result page
    // shows its second chart.
    const auto radix = RadixHoroscope::current();
    // Without a chart or a radix horoscope the map is empty, which leaves the headings with no
    // rows.
    activations_ = chart && radix ? ActivationsTableModel::calculate(radix->dateTime, *chart)
                                  : std::map<int, ActivationItem>{};
}

void ActivationsTable::render() {
    const auto& t = Texts::get();
    // The column minimums add up to the table's own minWidth: 70 + 90 + 140 = 300.
    table_->setColumns({{.title = t.tblYear(), .flex = 1, .minWidth = 70},
                        {.title = t.tblAge(), .flex = 1, .minWidth = 90},
                        {.title = t.tblPlanet(), .flex = 3, .minWidth = 140}});
    std::vector<DataRow> rows;
    for (const auto& r : ActivationsTableModel::rows(activations_)) {
        // A copy, since the glyph sizes are changed below.
        RichText planets = r.planets;
        for (auto& span : planets.spans)
            if (span.glyph) span.size = 16;
        rows.push_back({{DataCell::text(r.yearText), DataCell::text(r.ageText),
                         DataCell::withMarkup(TableWidgets::markup(planets))}});
    }
    table_->setRows(std::move(rows));
}

}  // namespace nb
