/*
 * Fills the two fixed-star tables, one with positions and one with aspects. Each constructor puts
 * its DataTable on a card and calls start(), after which compute() keeps what the chart yields and
 * render() turns it into cells. The position rows are finished in compute(); the aspect rows are
 * made from aspects_ in render(), because they carry colours from the settings.
 */
#include "ui/pages/tables/fixed_stars_tables.h"

#include "controllers/table_texts.h"
#include "models/app.h"
#include "base/texts.h"
#include "models/calculation_result.h"

namespace nb {

namespace TableWidgets {

// The line break is added only with other names, so a star without them stays one line high.
DataCell starCell(const StarCell& star) {
    RichText text;
    text.plain(star.name);
    if (!star.otherNames.empty()) {
        text.plain("\n");
        text.add({.text = star.otherNames, .size = 12, .tone = TextTone::primary});
    }
    return DataCell::withMarkup(markup(text));
}

}  // namespace TableWidgets

namespace {

// The card both expands and is packed to expand, so the table gets all the height below the
// switcher and scrolls inside it.
Gtk::Widget& cardFilling(Gtk::Box& content, DataTable& table) {
    auto* card = TableWidgets::card(table);
    card->set_vexpand(true);
    content.pack_start(*card, Gtk::PACK_EXPAND_WIDGET);
    return *card;
}

}  // namespace

// ---- positions

FixedStarsTable::FixedStarsTable() : AnalysisTable("fixed-stars-table", false) {
    table_ = Gtk::manage(new DataTable({}, {.minWidth = 800, .headingHeight = 44}));
    table_->set_name("fixed-stars-positions");
    cardFilling(content(), *table_);
    start();
}

void FixedStarsTable::compute(const std::shared_ptr<CalculationResult>& chart) {
    // Cleared first, so that without a chart no stars of the last one remain.
    rows_.clear();
    if (chart) rows_ = FixedStarsTableModel::positionRows(FixedStarsTableModel::stars(*chart));
}

void FixedStarsTable::render() {
    const auto& t = Texts::get();
    // Set again at each render because the titles follow the language. The cells of each row below
    // must keep this order.
    table_->setColumns({{.title = t.tblFixedStar(), .width = 200},
                        {.title = t.tblNomenclature(), .flex = 1, .minWidth = 120},
                        {.title = t.tblPosition(), .flex = 1.2, .minWidth = 150},
                        {.title = t.tblRectascension(), .flex = 1, .minWidth = 130},
                        {.title = t.tblDeclination(), .flex = 1, .minWidth = 130}});
    std::vector<DataRow> rows;
    rows.reserve(rows_.size());
    for (const auto& r : rows_) {
        rows.push_back({{TableWidgets::starCell(r.star), DataCell::text(r.designation),
                         DataCell::withMarkup(TableWidgets::markup(r.position)), DataCell::text(r.rightAscension),
                         DataCell::text(r.declination)}});
    }
    table_->setRows(std::move(rows));
}

// ---- aspects

FixedStarsAspectsTable::FixedStarsAspectsTable() : AnalysisTable("fixed-stars-aspects-table", false) {
    table_ = Gtk::manage(new DataTable({}, {.minWidth = 800, .headingHeight = 44}));
    table_->set_name("fixed-stars-aspects");
    cardFilling(content(), *table_);
    start();
}

void FixedStarsAspectsTable::compute(const std::shared_ptr<CalculationResult>& chart) {
    aspects_.clear();
    if (chart) aspects_ = FixedStarsTableModel::aspects(*chart);
}

void FixedStarsAspectsTable::render() {
    // The aspect colours are always the settings', whatever the tables'
    // colour switch says.
    rows_ = FixedStarsTableModel::aspectRows(aspects_, App::settings.colors.aspects);
    std::vector<DataColumn> columns{{.title = Texts::get().tblFixedStar(), .width = 150}};
    // The columns depend on the node kind in force, so they are built here and not in the
    // constructor.
    for (const auto& column : FixedStarsTableModel::aspectColumns(TableTexts::liveNodeType())) {
        RichText title;
        title.add({.text = column.title, .glyph = true, .size = 18});
        // The heading is a glyph with its own size, so it goes in as a markup cell where the star
        // column has a plain title. The name comes from the column's key and stays the same in
        // every language.
        columns.push_back({.heading = DataCell::withMarkup(TableWidgets::markup(title)).named("star-column-" + column.key),
                           .flex = 1,
                           .minWidth = 48,
                           .xalign = 0.5f});
    }
    table_->setColumns(std::move(columns));
    std::vector<DataRow> rows;
    rows.reserve(rows_.size());
    for (const auto& r : rows_) {
        // The star cell stands first and the aspect cells follow in the model's order, so they
        // must match aspectColumns() in number and order: 13 aspect columns need rows of 14 cells.
        DataRow row{{TableWidgets::starCell(r.star)}};
        for (const auto& cell : r.cells) {
            RichText text = cell.text();
            // Brings the glyphs to the size of those in the headings; other spans keep theirs.
            for (auto& span : text.spans)
                if (span.glyph) span.size = 18;
            row.cells.push_back(DataCell::withMarkup(TableWidgets::markup(text)));
        }
        rows.push_back(std::move(row));
    }
    table_->setRows(std::move(rows));
}

}  // namespace nb
