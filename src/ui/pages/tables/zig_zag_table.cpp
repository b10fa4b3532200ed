/*
 * Draws two blocks of text pairs, positive and negative, as a path that runs across a pair and
 * then slants down to the next one. The constructor creates both tables with their headings, and
 * render refills them from the blocks the model derives from the chart. Since compute stores
 * nothing, render depends on chart() alone. The layout code from layoutFor only changes how the
 * two blocks are arranged.
 */
#include "ui/pages/tables/zig_zag_table.h"

#include "controllers/widths.h"
#include "controllers/zig_zag_table_model.h"
#include "base/texts.h"
#include "models/calculation_result.h"
#include "ui/widgets/headline.h"

namespace nb {
namespace {

constexpr Argb kPositiveArrow = 0xFF4CAF50;
constexpr Argb kNegativeArrow = 0xFFE53935;

// Arrows are plain text in the given colour; turn adds a class that sets the slanting arrows
// between pairs apart from those within a pair.
DataCell arrow(const char* letters, Argb colour, bool turn) {
    RichText text;
    text.add({.text = letters, .size = 20, .weight = 600, .tone = TextTone::colour, .colour = colour});
    DataCell cell = DataCell::withMarkup(TableWidgets::markup(text)).aligned(0.5f);
    if (turn) cell.withClass("nb-zig-zag-turn");
    return cell;
}

}  // namespace

ZigZagTable::ZigZagTable() : AnalysisTable("zig-zag-table", false) {
    const auto& t = Texts::get();
    // Index 0 is the positive block and 1 the negative one, in headings, tables and names alike;
    // render relies on the same order.
    for (int i = 0; i < 2; ++i) {
        auto* block = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0));
        headings_[i] = TableWidgets::heading(i == 0 ? t.tblPositiveExperience() : t.tblNegativeExperience());
        tables_[i] = Gtk::manage(new DataTable({{.width = 56}, {.width = 56, .xalign = 0.5f}, {.width = 56}},
                                               {.frozenFirstColumn = false,
                                                .frozenHeading = false,
                                                .scrollsVertically = false,
                                                .ellipsize = false}));
        tables_[i]->get_style_context()->add_class("nb-plain-table");
        tables_[i]->set_name(i == 0 ? "zig-zag-positive" : "zig-zag-negative");
        auto* card = TableWidgets::addSection(*block, *headings_[i], *tables_[i]);
        card->set_halign(Gtk::ALIGN_START);
        cards_->add_widget(*card);
        block->set_valign(Gtk::ALIGN_START);
        blocks_.pack_start(*block, Gtk::PACK_SHRINK);
    }
    blocks_.set_halign(Gtk::ALIGN_CENTER);
    content().pack_start(blocks_, Gtk::PACK_SHRINK);
    start();
}

void ZigZagTable::compute(const std::shared_ptr<CalculationResult>&) {}

void ZigZagTable::render() {
    const auto& t = Texts::get();
    TableWidgets::setHeading(*headings_[0], t.tblPositiveExperience());
    TableWidgets::setHeading(*headings_[1], t.tblNegativeExperience());
    // No chart, or no blocks from the model, leaves both tables without rows while their headings
    // remain.
    const auto blocks = chart() ? ZigZagTableModel::blocks(*chart()) : std::nullopt;
    // Arrow characters are not mirrored by text layout, so the ones for right-to-left reading have
    // to be picked by hand.
    const bool rtl = get_direction() == Gtk::TEXT_DIR_RTL;
    for (int i = 0; i < 2; ++i) {
        std::vector<DataRow> rows;
        if (blocks) {
            // Block i goes to table i, whose heading is fixed by position, while colour and
            // alignment follow the block's own flag. The model therefore has to deliver the
            // positive block first.
            const ZigZagBlock& block = (*blocks)[static_cast<std::size_t>(i)];
            const Argb colour = block.positive ? kPositiveArrow : kNegativeArrow;
            // The cells keep their start in the positive block and are
            // centred in the negative one.
            const float x = block.positive ? 0.0f : 0.5f;
            for (std::size_t p = 0; p < block.pairs.size(); ++p) {
                // A turn row precedes each pair but the first, so three pairs make five rows. Its
                // blank outer cells keep the arrow in the middle column.
                if (p > 0) rows.push_back({{DataCell::text(""), arrow(rtl ? "↘" : "↙", colour, true), DataCell::text("")}});
                rows.push_back({{DataCell::withMarkup(TableWidgets::markup(block.pairs[p].leftText)).aligned(x),
                                 arrow(rtl ? "←" : "→", colour, false),
                                 DataCell::withMarkup(TableWidgets::markup(block.pairs[p].rightText)).aligned(x)}});
            }
        }
        tables_[static_cast<std::size_t>(i)]->setRows(std::move(rows));
    }
}

int ZigZagTable::layoutFor(int width) const { return Widths::polarityBlocksSideBySide(width) ? 1 : 0; }

void ZigZagTable::applyLayout(int layout) {
    blocks_.set_orientation(layout == 1 ? Gtk::ORIENTATION_HORIZONTAL : Gtk::ORIENTATION_VERTICAL);
    // Side by side the blocks stand 24 apart, stacked 10.
    blocks_.set_spacing(layout == 1 ? 24 : 10);
}

}  // namespace nb
