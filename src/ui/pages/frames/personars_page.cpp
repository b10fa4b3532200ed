/*
 * Presents the model's rows as a three-column table with a busy bar above it. A click on a row
 * goes to the model's tapRow(), and refresh() brings rows, selection and busy state back into the
 * widgets. Column headings are set anew only after a change of language, while the rows are
 * replaced on each refresh.
 */
#include "ui/pages/frames/personars_page.h"

#include "base/texts.h"
#include "ui/guard.h"

namespace nb {

namespace {

// The offset is an optional smaller addition, 10 points or 10240 Pango units; without one the date
// stands alone and centred.
Gtk::Widget* dateWidget(const PersonarsPageModel::Row& row) {
    auto* line = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0));
    line->set_halign(Gtk::ALIGN_CENTER);
    line->pack_start(*Gtk::manage(new Gtk::Label(row.date)), Gtk::PACK_SHRINK);
    if (!row.offset.empty()) {
        auto* offset = Gtk::manage(new Gtk::Label());
        offset->set_markup("<span size=\"" + std::to_string(10 * PANGO_SCALE) + "\">" +
                           Glib::Markup::escape_text(row.offset).raw() + "</span>");
        offset->get_style_context()->add_class("nb-hint");
        line->pack_start(*offset, Gtk::PACK_SHRINK);
    }
    line->show_all();
    return line;
}

}  // namespace

PersonarsPage::PersonarsPage()
    : ResultPage("personars-page"), table_(columns(), {.frozenFirstColumn = false, .minWidth = 300}) {
    watch(model_);
    pack_start(busyBar(), Gtk::PACK_SHRINK);
    packTable(table_, "personars-table");
    table_.signalRowActivated().connect(guarded("personars row", [this](int row) { model_.tapRow(row); }));
    show_all();
    refresh();
}

// Also called while table_ is being constructed, so it must not read table_ or columnsLanguage_,
// which is declared after it.
std::vector<DataColumn> PersonarsPage::columns() const {
    const auto& t = Texts::get();
    return {{.title = t.colPagePersonar(), .flex = 0.8, .minWidth = 100, .xalign = 0.5f},
            {.title = t.colPageHousePosition(), .minWidth = 150, .xalign = 0.5f},
            {.title = t.colPageDate(), .flex = 2, .minWidth = 210, .xalign = 0.5f}};
}

std::vector<Gtk::Widget*> PersonarsPage::buildToolbar() {
    return {toolButton("page-export", "document-save-as-symbolic", Texts::get().tipExport(),
                       [this] { exportList(); })};
}

void PersonarsPage::exportList() {
    exportSheet(model_.exportFileName(Texts::get().sheetPersonars()),
                [this](const std::filesystem::path& path) { model_.exportTo(path); });
}

void PersonarsPage::refresh() {
    if (languageChanged(columnsLanguage_)) table_.setColumns(columns());
    showBusy(model_.isBusy());
    const auto& t = Texts::get();
    std::vector<DataRow> rows;
    for (const auto& r : model_.rows()) {
        // The cell takes markup, so a plain house text is escaped here, while one on a cusp gets
        // its markup from nearCuspMarkup().
        DataCell house = DataCell::withMarkup(r.onCusp ? nearCuspMarkup(r.house)
                                                       : Glib::Markup::escape_text(r.house).raw());
        if (r.onCusp) house.withTooltip(Glib::Markup::escape_text(t.tipPageNearCusp()));
        // The lambda holds a copy of the row, so the widget can be built after this loop has
        // ended. A row without a date gets an empty text cell and no widget.
        DataCell date = r.date.empty() ? DataCell::text("") : DataCell::widget([r] { return dateWidget(r); });
        rows.push_back({{DataCell::withMarkup(glyphMarkup(r.glyph, 18)), house, date}});
    }
    table_.setRows(std::move(rows));
    // Set after the rows, so that the index applies to the new list.
    table_.setSelectedRow(model_.selectedRow());
}

}  // namespace nb
