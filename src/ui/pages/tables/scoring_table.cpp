/*
 * Presents the scoring of a chart as a column of sections, some as grids with sums and the others
 * as plain lists. The constructor makes one heading and one table per section, and render walks
 * the sections again, matching them to those widgets by index. Between the two, compute keeps the
 * scores in scoring_, from which wideRows and listRows build their cells. The sections must
 * therefore come in the same order and with the same kinds at each call.
 */
#include "ui/pages/tables/scoring_table.h"

#include "calc/calc.h"
#include "extensions/string.h"
#include "models/calculation_result.h"
#include "ui/pages/tables/table_grid.h"
#include "ui/widgets/headline.h"

namespace nb {
namespace {

constexpr double kGlyphSize = 16;

DataCell weighted(const std::string& text, int weight, float xalign) {
    return DataCell::withMarkup(TableWidgets::markup(RichText().add({.text = text, .weight = weight}))).aligned(xalign);
}

// An item without glyphs gives an empty cell, even where a score was asked for.
DataCell glyphCell(const ScoringItem& item, bool withScore) {
    RichText text;
    const std::string glyphs = ScoringTableModel::glyphs(item);
    if (!glyphs.empty()) text.glyph(glyphs, kGlyphSize);
    if (withScore && !glyphs.empty()) text.add({.text = ScoringTableModel::gridCellScore(item), .weight = 300});
    return DataCell::withMarkup(TableWidgets::markup(text)).aligned(0.5f);
}

}  // namespace

ScoringTable::ScoringTable() : AnalysisTable("scoring-table", true) {
    for (const auto& section : ScoringTableModel::sections()) {
        auto* heading = TableWidgets::heading(section.title);
        DataTable* table = nullptr;
        if (section.kind == ScoringSection::Kind::wide) {
            table = TableGrid::make({{.width = 150, .xalign = 1},
                                     {.flex = 1, .minWidth = 90, .xalign = 0.5f},
                                     {.flex = 1, .minWidth = 90, .xalign = 0.5f},
                                     {.flex = 1, .minWidth = 90, .xalign = 0.5f},
                                     {.width = 60, .xalign = 0.5f}},
                                    true);
        } else {
            table = TableGrid::make({{.width = 150, .xalign = 1},
                                     {.flex = 1, .minWidth = 90, .xalign = 0.5f},
                                     {.width = 60, .xalign = 0.5f}});
        }
        // The name takes the size before the table is added, so numbering starts at 0 and agrees
        // with the index section() expects.
        table->set_name("scoring-section-" + std::to_string(tables_.size()));
        headings_.push_back(heading);
        tables_.push_back(table);
        TableWidgets::addSection(column_, *heading, *table);
    }
    content().pack_start(*Gtk::manage(new MaxWidthBox(column_, 950)), Gtk::PACK_SHRINK);
    start();
}

// Without a chart the previous scoring stays in place, and render goes on showing it.
void ScoringTable::compute(const std::shared_ptr<CalculationResult>& chart) {
    if (chart) scoring_ = Calc::scoring(chart->houses, chart->planets);
}

std::vector<DataRow> ScoringTable::wideRows(const ScoringSection& s) const {
    std::vector<DataRow> rows;
    // Until a first chart is scored there are no items to look up, so the table gets no rows
    // instead of failing in at().
    if (scoring_.size() == 0) return rows;
    for (int r = 0; r < 4; ++r) {
        DataRow row;
        row.cells.push_back(weighted(StringExtension::toUpperCase(s.rowLabels[r]), 500, 1));
        // The keys lie row by row, three to a row: row 2, column 1 reads key 2 * 3 + 1 = 7. A wide
        // section thus needs twelve keys and four row labels.
        for (int c = 0; c < 3; ++c) row.cells.push_back(glyphCell(scoring_.at(s.keys[r * 3 + c]), true));
        row.cells.push_back(weighted(ScoringTableModel::pair(ScoringTableModel::rowSum(s, scoring_, r)), 500, 0.5f));
        rows.push_back(std::move(row));
    }
    // The closing row holds the column sums. Its first and last cells are blank but must be there
    // to keep five cells in line with the columns.
    DataRow sums;
    sums.cells.push_back(DataCell::text(""));
    for (int c = 0; c < 3; ++c)
        sums.cells.push_back(weighted(ScoringTableModel::pair(ScoringTableModel::columnSum(s, scoring_, c)), 500, 0.5f));
    sums.cells.push_back(DataCell::text(""));
    rows.push_back(std::move(sums));
    return TableGrid::framed(std::move(rows));
}

std::vector<DataRow> ScoringTable::listRows(const ScoringSection& s) const {
    std::vector<DataRow> rows;
    if (scoring_.size() == 0) return rows;
    // Labels and keys run in parallel, so a list needs at least as many row labels as keys.
    for (std::size_t i = 0; i < s.keys.size(); ++i) {
        const ScoringItem& item = scoring_.at(s.keys[i]);
        rows.push_back({{weighted(StringExtension::toUpperCase(s.rowLabels[i]), 500, 1), glyphCell(item, false),
                         weighted(ScoringTableModel::pair(item.score, item.secondScore), 600, 0.5f)}});
    }
    return TableGrid::framed(std::move(rows));
}

void ScoringTable::render() {
    const auto sections = ScoringTableModel::sections();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const auto& s = sections[i];
        TableWidgets::setHeading(*headings_[i], s.title);
        if (s.kind == ScoringSection::Kind::wide) {
            // The columns are rebuilt because their titles come from the section's current labels.
            // Widths and alignments repeat those of the constructor and need changing in both
            // places; three labels are expected, as wideRows writes three middle cells.
            std::vector<DataColumn> columns{{.width = 150, .xalign = 1}};
            for (const auto& label : s.columnLabels)
                columns.push_back({.title = label, .flex = 1, .minWidth = 90, .xalign = 0.5f});
            // framed marks only the cells of the rows, so the last heading cell gets its class
            // here.
            columns.push_back({.heading = DataCell::text("").withClass("nb-last-column"), .width = 60, .xalign = 0.5f});
            tables_[i]->setColumns(std::move(columns));
            tables_[i]->setRows(wideRows(s));
        } else {
            tables_[i]->setRows(listRows(s));
        }
    }
}

}  // namespace nb
