#include "ui/pages/frames/synodic_lunations_page.h"

#include "core/texts.h"
#include "ui/guard.h"

namespace nb {

namespace {

void yearButton(Gtk::Button& b, const char* name, const char* icon) {
    b.set_name(name);
    b.set_relief(Gtk::RELIEF_NONE);
    b.set_focus_on_click(false);
    b.set_image_from_icon_name(icon, Gtk::ICON_SIZE_BUTTON);
}

Gtk::Widget* dateWidget(const SynodicLunationsPageModel::Row& row) {
    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0));
    auto* day = Gtk::manage(new Gtk::Label(row.day));
    auto* time = Gtk::manage(new Gtk::Label());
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
    first->set_markup(Glib::Markup::escape_text(side.house + " ").raw() + ResultPage::glyphMarkup(side.sign, 13) +
                      " → ");
    auto* natal = Gtk::manage(new Gtk::Label());
    natal->set_markup("<span weight=\"600\">" + Glib::Markup::escape_text(side.natalHouse).raw() + "</span>");
    natal->get_style_context()->add_class("nb-primary-text");
    line->pack_start(*first, Gtk::PACK_SHRINK);
    line->pack_start(*natal, Gtk::PACK_SHRINK);
    line->show_all();
    return line;
}

}  // namespace

SynodicLunationsPage::SynodicLunationsPage()
    : ResultPage("synodic-lunations-page"), table_(columns(), {.frozenFirstColumn = false, .minWidth = 300}) {
    watch(model_);
    yearButton(back5_, "lunations-back-5", "media-seek-backward-symbolic");
    yearButton(back1_, "lunations-back-1", "go-previous-symbolic");
    yearButton(forward1_, "lunations-forward-1", "go-next-symbolic");
    yearButton(forward5_, "lunations-forward-5", "media-seek-forward-symbolic");
    back5_.signal_clicked().connect(guarded("lunations year", [this] { model_.setYear(model_.year() - 5); }));
    back1_.signal_clicked().connect(guarded("lunations year", [this] { model_.setYear(model_.year() - 1); }));
    forward1_.signal_clicked().connect(guarded("lunations year", [this] { model_.setYear(model_.year() + 1); }));
    forward5_.signal_clicked().connect(guarded("lunations year", [this] { model_.setYear(model_.year() + 5); }));
    year_.set_name("lunations-year");
    year_.set_width_chars(6);
    controls_.set_halign(Gtk::ALIGN_CENTER);
    controls_.set_margin_top(10);
    for (Gtk::Widget* w : std::initializer_list<Gtk::Widget*>{&back5_, &back1_, &year_, &forward1_, &forward5_})
        controls_.pack_start(*w, Gtk::PACK_SHRINK);
    pack_start(controls_, Gtk::PACK_SHRINK);
    pack_start(busyBar(), Gtk::PACK_SHRINK);
    table_.set_name("lunations-table");
    table_.set_margin_start(10);
    table_.set_margin_end(10);
    table_.set_margin_top(10);
    table_.set_vexpand(true);
    pack_start(table_, Gtk::PACK_EXPAND_WIDGET);
    table_.signalRowActivated().connect(guarded("lunations row", [this](int row) { model_.tapRow(row); }));
    show_all();
    refresh();
}

Gtk::Button& SynodicLunationsPage::stepButton(int years) {
    switch (years) {
        case -5: return back5_;
        case -1: return back1_;
        case 1: return forward1_;
        default: return forward5_;
    }
}

std::vector<DataColumn> SynodicLunationsPage::columns() const {
    const auto& t = Texts::get();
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
    for (const auto& r : model_.rows())
        rows.push_back({{DataCell::widget([r] { return dateWidget(r); }),
                         DataCell::widget([s = r.sun] { return sideWidget(s); }),
                         DataCell::widget([m = r.moon] { return sideWidget(m); }),
                         DataCell::text(" " + r.polarity)}});
    table_.setRows(std::move(rows));
    const int selected = model_.selectedIndex();
    table_.setSelectedRow(selected >= 0 && selected < table_.rowCount() ? std::optional<int>(selected) : std::nullopt);
}

}  // namespace nb
