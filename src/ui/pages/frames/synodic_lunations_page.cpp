/*
 * Lists the lunations of one year, each with its date, a sun side, a moon side and a polarity. The
 * stepper and the toolbar button change the year in the model, and an activated row is passed to
 * it as well. refresh() then writes the year, the busy state, the rows and the selection from the
 * model, so the widgets hold no state that the model lacks.
 */
#include "ui/pages/frames/synodic_lunations_page.h"

#include "base/texts.h"
#include "ui/guard.h"

namespace nb {

namespace {

Gtk::Widget* dateWidget(const SynodicLunationsPageModel::Row& row) {
    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0));
    auto* day = Gtk::manage(new Gtk::Label(row.day));
    auto* time = Gtk::manage(new Gtk::Label());
    // Time and offset share one label, at 12 points (12288 in Pango units) and 10 points (10240).
    // An empty offset adds no span.
    time->set_markup("<span size=\"" + std::to_string(12 * PANGO_SCALE) + "\">" +
                     Glib::Markup::escape_text(row.time).raw() + "</span>" +
                     (row.offset.empty() ? std::string()
                                         : "<span size=\"" + std::to_string(10 * PANGO_SCALE) + "\">" +
                                               Glib::Markup::escape_text(row.offset).raw() + "</span>"));
    time->get_style_context()->add_class("nb-hint");
    box->pack_start(*day, Gtk::PACK_SHRINK);
    box->pack_start(*time, Gtk::PACK_SHRINK);
    box->show_all();
    return box;
}

// "house sign → natal house", the natal house in the primary colour.
Gtk::Widget* sideWidget(const SynodicLunationsPageModel::Side& side) {
    auto* line = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0));
    line->set_halign(Gtk::ALIGN_CENTER);
    auto* first = Gtk::manage(new Gtk::Label());
    // The house and the arrow use the normal font and the sign uses the glyph font. glyphMarkup()
    // escapes its letters itself, so the sign must not be escaped here a second time.
    first->set_markup(Glib::Markup::escape_text(side.house + " ").raw() + ResultPage::glyphMarkup(side.sign, 13) +
                      " → ");
    auto* natal = Gtk::manage(new Gtk::Label());
    natal->set_markup("<span weight=\"600\">" + Glib::Markup::escape_text(side.natalHouse).raw() + "</span>");
    // A style class applies to a whole widget, which is why the natal house has a label of its own
    // instead of a span in the first one.
    natal->get_style_context()->add_class("nb-primary-text");
    line->pack_start(*first, Gtk::PACK_SHRINK);
    line->pack_start(*natal, Gtk::PACK_SHRINK);
    line->show_all();
    return line;
}

}  // namespace

SynodicLunationsPage::SynodicLunationsPage()
    : ResultPage("synodic-lunations-page"),
      stepper_("lunations", year_, [this](int by) { model_.step(by); }),
      table_(columns(), {.frozenFirstColumn = false, .minWidth = 300}) {
    watch(model_);
    year_.set_name("lunations-year");
    // Reserves more room than a four-digit year needs, so the field's requested width does not
    // change while stepping.
    year_.set_width_chars(6);
    pack_start(stepper_, Gtk::PACK_SHRINK);
    pack_start(busyBar(), Gtk::PACK_SHRINK);
    packTable(table_, "lunations-table");
    table_.signalRowActivated().connect(guarded("lunations row", [this](int row) { model_.tapRow(row); }));
    show_all();
    refresh();
}

std::vector<DataColumn> SynodicLunationsPage::columns() const {
    const auto& t = Texts::get();
    // The headings match the cells by position: A stands over the sun side and B over the moon
    // side, as refresh() pushes them. A change of order has to be made in both places.
    return {{.title = t.colPageDate(), .flex = 1.4, .minWidth = 110, .xalign = 0.5f},
            {.heading = DataCell::glyph("A", 18), .minWidth = 90, .xalign = 0.5f},
            {.heading = DataCell::glyph("B", 18), .minWidth = 90, .xalign = 0.5f},
            {.title = "+/-", .width = 60, .xalign = 0.5f}};
}

std::vector<Gtk::Widget*> SynodicLunationsPage::buildToolbar() {
    return {toolButton("page-current-year", "x-office-calendar-symbolic", Texts::get().tipSetCurrentYear(),
                       [this] { model_.setToCurrentYear(); })};
}

void SynodicLunationsPage::refresh() {
    if (languageChanged(columnsLanguage_)) table_.setColumns(columns());
    year_.set_text(std::to_string(model_.year()));
    showBusy(model_.isBusy());
    std::vector<DataRow> rows;
    // Each factory copies just the part of the row it draws, so it does not depend on the model's
    // rows after this loop.
    for (const auto& r : model_.rows())
        rows.push_back({{DataCell::widget([r] { return dateWidget(r); }),
                         DataCell::widget([s = r.sun] { return sideWidget(s); }),
                         DataCell::widget([m = r.moon] { return sideWidget(m); }),
                         DataCell::text(" " + r.polarity)}});
    table_.setRows(std::move(rows));
    const int selected = model_.selectedIndex();
    // The model's index is checked against the new rows, since an index from a longer list could
    // lie past the end; such an index, or a negative one, clears the selection.
    table_.setSelectedRow(selected >= 0 && selected < table_.rowCount() ? std::optional<int>(selected) : std::nullopt);
}

}  // namespace nb
