/*
 * Builds the widgets for one section of the page model: an upper-case title, a sign glyph if there
 * is one, and a grid of labels and values. The constructor stacks these parts, table() lays out
 * the rows, and each value cell gets its text from cellMarkup(), which joins the markup of its
 * entries. The content is read once, during construction, and no reference to the section is kept.
 */
#include "ui/pages/frames/mundane_analogy_table.h"

#include "extensions/string.h"

namespace nb {

namespace {

using Model = MundaneCorrectionPageModel;

// Pango markup takes a plain number as a size in 1024ths of a point, so 14 points become "14336".
std::string size(int points) { return std::to_string(points * PANGO_SCALE); }

// Builds one span from the entry's flags. Letter spacing applies to glyph entries only, and the
// text is escaped so that a character such as "&" cannot break the markup of the whole cell.
std::string entryMarkup(const Model::Entry& e, int letterSpacing, bool rulerHeading) {
    std::string attrs;
    if (e.glyph) attrs += " font_family=\"Nembra\" size=\"" + size(rulerHeading ? 16 : 14) + "\"";
    else if (rulerHeading) attrs += " size=\"" + size(16) + "\"";
    if (e.glyph && letterSpacing > 0) attrs += " letter_spacing=\"" + std::to_string(letterSpacing * PANGO_SCALE) + "\"";
    if (e.marked) attrs += " foreground=\"#4CAF50\" weight=\"600\"";
    return "<span" + attrs + ">" + Glib::Markup::escape_text(e.text).raw() + "</span>";
}

// Wraps the content in a managed box that carries the cell's style classes. `end` and `bottom`
// mean that another column or row follows, so the last column and the last row go without those
// classes and the table has no outer border.
Gtk::Box* cellBox(Gtk::Widget& content, bool end, bool bottom, bool rulerRow) {
    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0));
    auto ctx = box->get_style_context();
    ctx->add_class("nb-analogy-cell");
    if (end) ctx->add_class("nb-analogy-cell-end");
    if (bottom) ctx->add_class("nb-analogy-cell-bottom");
    if (rulerRow) ctx->add_class("nb-ruler-row");
    box->set_hexpand(true);
    box->pack_start(content, Gtk::PACK_EXPAND_WIDGET);
    return box;
}

}  // namespace

std::string MundaneAnalogySection::cellMarkup(const Model::Cell& cell, bool rulerHeading) {
    std::string m;
    for (std::size_t i = 0; i < cell.entries.size(); ++i) {
        // The space depends on the entry that follows it: glyph, glyph, text gives the two glyphs
        // joined, then a space and the text.
        const auto& e = cell.entries[i];
        // Planet lists run on without separators; their spacing is the glyphs'.
        if (i > 0 && !e.glyph) m += " ";
        m += entryMarkup(e, cell.letterSpacing, rulerHeading);
    }
    return m;
}

MundaneAnalogySection::MundaneAnalogySection(const Model::Section& section, const std::string& name)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0) {
    set_name(name);
    auto* title = Gtk::manage(new Gtk::Label(StringExtension::toUpperCase(section.title)));
    title->set_name(name + "-title");
    title->set_xalign(0);
    title->get_style_context()->add_class("nb-title-small");
    pack_start(*title, Gtk::PACK_SHRINK);
    if (!section.signGlyph.empty()) {
        auto* sign = Gtk::manage(new Gtk::Label());
        sign->set_xalign(0);
        sign->set_markup("<span font_family=\"Nembra\" size=\"" + size(14) + "\" weight=\"600\">" +
                         Glib::Markup::escape_text(section.signGlyph).raw() + "</span>");
        pack_start(*sign, Gtk::PACK_SHRINK);
    }
    auto* grid = table(section, name);
    grid->set_margin_top(15);
    pack_start(*grid, Gtk::PACK_SHRINK);
}

Gtk::Grid* MundaneAnalogySection::table(const Model::Section& section, const std::string& name) {
    auto* grid = Gtk::manage(new Gtk::Grid());
    grid->set_name(name + "-table");
    const int columns = section.hasCoRuler ? 3 : 2;
    const int rows = static_cast<int>(section.rows.size());
    for (int r = 0; r < rows; ++r) {
        const Model::Row& row = section.rows[static_cast<std::size_t>(r)];
        const bool heading = row.style == Model::RowStyle::rulerHeading;
        // With three rows this is true for rows 0 and 1 and false for row 2.
        const bool bottom = r + 1 < rows;
        auto* label = Gtk::manage(new Gtk::Label());
        label->set_xalign(heading ? 0.5f : 0.0f);
        label->set_line_wrap(true);
        if (heading) {
            label->set_markup("<span size=\"" + size(16) + "\" weight=\"500\">" +
                              Glib::Markup::escape_text(row.label).raw() + "</span>");
            label->get_style_context()->add_class("nb-primary-text");
        } else {
            label->set_text(row.label);
        }
        auto* labelCell = cellBox(*label, true, bottom, heading);
        // Undoes the expansion cellBox() set, so that spare width goes to the value columns. The
        // size request below is a minimum, not a fixed width.
        labelCell->set_hexpand(false);
        labelCell->set_size_request(LABEL_WIDTH, -1);
        grid->attach(*labelCell, 0, r);
        // The array is indexed by grid column minus one, since column 0 holds the label. A row
        // without a co-ruler gives a null pointer: its label stays empty, but the cell is still
        // attached so that the table's lines run through.
        const Model::Cell* cells[2] = {&row.ruler, row.coRuler ? &*row.coRuler : nullptr};
        for (int c = 1; c < columns; ++c) {
            auto* value = Gtk::manage(new Gtk::Label());
            value->set_name(name + "-" + std::to_string(r) + "-" + std::to_string(c));
            value->set_xalign(0);
            value->set_line_wrap(true);
            if (const Model::Cell* cell = cells[c - 1]) value->set_markup(cellMarkup(*cell, heading));
            if (heading) value->get_style_context()->add_class("nb-primary-text");
            grid->attach(*cellBox(*value, c + 1 < columns, bottom, heading), c, r);
        }
    }
    return grid;
}

}  // namespace nb
