/*
 * Lists the returns of a chosen planet and lets the user step through them, change the planet or
 * the place, and export the list. User actions go to the model, and its change notice leads back
 * to refresh(), which rebuilds the rows from the model. The planet choice is both written by the
 * page and changed by the user, so quiet_ marks the times when its signal comes from the page.
 * Rows are pushed in the model's order, so that a table row number can serve as the model's index.
 */
#include "ui/pages/frames/revolutions_page.h"

#include "controllers/result_pages.h"
#include "models/app.h"
#include "base/texts.h"
#include "ui/guard.h"

namespace nb {

namespace {

// The date cell: the moment and the zone's positive offset, the place below.
Gtk::Widget* momentWidget(const RevolutionsPageModel::Row& row) {
    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2));
    auto* line = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0));
    line->set_halign(Gtk::ALIGN_CENTER);
    auto* date = Gtk::manage(new Gtk::Label(row.date));
    line->pack_start(*date, Gtk::PACK_SHRINK);
    // Without an offset no label is added, which leaves the date centred on its own.
    if (!row.offset.empty()) {
        auto* offset = Gtk::manage(new Gtk::Label());
        offset->set_markup("<span size=\"" + std::to_string(10 * PANGO_SCALE) + "\">" +
                           Glib::Markup::escape_text(row.offset).raw() + "</span>");
        offset->get_style_context()->add_class("nb-hint");
        line->pack_start(*offset, Gtk::PACK_SHRINK);
    }
    auto* place = Gtk::manage(new Gtk::Label());
    place->set_markup("<span size=\"" + std::to_string(10 * PANGO_SCALE) + "\" weight=\"300\">" +
                      Glib::Markup::escape_text(row.place).raw() + "</span>");
    place->get_style_context()->add_class("nb-hint");
    // A long place name is cut at its end instead of widening the column.
    place->set_ellipsize(Pango::ELLIPSIZE_END);
    box->pack_start(*line, Gtk::PACK_SHRINK);
    box->pack_start(*place, Gtk::PACK_SHRINK);
    box->show_all();
    return box;
}

}  // namespace

RevolutionsPage::RevolutionsPage()
    : ResultPage("revolutions-page"),
      stepper_("revolutions", planet_, [this](int by) { model_.step(by); }),
      table_(columns(), {.frozenFirstColumn = false, .minWidth = 300}) {
    watch(model_);

    planets_ = Gtk::ListStore::create(planetColumns_);
    planet_.set_model(planets_);
    planet_.pack_start(planetRenderer_, true);
    planet_.add_attribute(planetRenderer_.property_markup(), planetColumns_.markup);
    planetRenderer_.set_alignment(0.5, 0.5);
    planet_.set_name("revolutions-planet");
    planet_.set_size_request(80, -1);
    fillPlanets();
    planet_.signal_changed().connect(guarded("revolutions planet", [this] {
        if (quiet_) return;
        auto it = planet_.get_active();
        if (!it) return;
        const int i = (*it)[planetColumns_.index];
        // The index column holds the position in planets() that fillPlanets() wrote, so both
        // places must read the same list in the same order.
        model_.choosePlanet(RevolutionsPageModel::planets()[static_cast<std::size_t>(i)]);
    }));

    pack_start(stepper_, Gtk::PACK_SHRINK);
    auto* gap = Gtk::manage(new Gtk::Box());
    gap->set_size_request(-1, 15);
    pack_start(*gap, Gtk::PACK_SHRINK);
    pack_start(busyBar(), Gtk::PACK_SHRINK);
    packTable(table_, "revolutions-table", 0);
    table_.signalRowActivated().connect(guarded("revolutions row", [this](int row) { model_.showRevolution(row); }));
    // Comes before refresh(), which may hide the table while the model is loading; calling
    // show_all() afterwards would bring the table back.
    show_all();
    refresh();
}

void RevolutionsPage::fillPlanets() {
    // Changing the active entry makes the combo box emit its changed signal. Without this flag a
    // refill would reach the model as if the user had chosen a planet.
    quiet_ = true;
    planets_->clear();
    // Zero is also the fallback: if the model's planet is not in the list, the first entry is
    // shown.
    int index = 0, active = 0;
    for (Planet p : RevolutionsPageModel::planets()) {
        auto row = *planets_->append();
        row[planetColumns_.markup] = glyphMarkup(ResultPages::shownGlyph(toString(p)), 16);
        row[planetColumns_.index] = index;
        if (p == model_.planet()) active = index;
        ++index;
    }
    planet_.set_active(active);
    // Remembers the node setting under which the entries were made; refresh() compares it with the
    // current one and refills the list when they differ.
    planetsNodeType_ = App::settings.moonNodeType;
    quiet_ = false;
}

std::vector<DataColumn> RevolutionsPage::columns() const {
    const auto& t = Texts::get();
    return {{.title = t.colPageDateAtPlace(), .flex = 2, .minWidth = 180, .xalign = 0.5f},
            {.title = t.colPageHousePosition(), .minWidth = 110, .xalign = 0.5f}};
}

std::vector<Gtk::Widget*> RevolutionsPage::buildToolbar() {
    const auto& t = Texts::get();
    return {toolButton("page-place", "mark-location-symbolic", t.tipSetPlace(), [this] { selectLocation(); }),
            toolDivider(),
            toolButton("page-export", "document-save-as-symbolic", t.tipExport(), [this] { exportList(); })};
}

void RevolutionsPage::shownInPane() {
    afterFirstFrame([this] { model_.showChart(); });
}

void RevolutionsPage::selectLocation() {
    choosePlace(model_.place(), [this](const GeoLocation& l) { model_.pickPlace(l); });
}

void RevolutionsPage::exportList() {
    exportSheet(model_.exportFileName(Texts::get().sheetRevolutions()),
                [this](const std::filesystem::path& path) { model_.exportTo(path); });
}

void RevolutionsPage::refresh() {
    if (planetsNodeType_ != App::settings.moonNodeType) fillPlanets();
    if (languageChanged(columnsLanguage_)) table_.setColumns(columns());
    showBusy(model_.isBusy());
    table_.set_visible(!model_.isLoading());
    const auto& t = Texts::get();
    std::vector<DataRow> rows;
    for (const auto& r : model_.rows()) {
        std::string house = r.onCusp ? nearCuspMarkup(r.house) : Glib::Markup::escape_text(r.house).raw();
        // Appended after the near-cusp span is closed, so the sign keeps the normal text colour
        // next to an amber house.
        if (r.retrograde) house += glyphMarkup(" r", 10);
        DataCell houseCell = DataCell::withMarkup(house);
        if (r.onCusp) houseCell.withTooltip(Glib::Markup::escape_text(t.tipPageNearCusp()));
        // The cell's factory holds a copy of the row, because a captured reference would depend on
        // the model's rows staying in place until the widget is made.
        rows.push_back({{DataCell::widget([r] { return momentWidget(r); }), houseCell}});
    }
    table_.setRows(std::move(rows));
    const int selected = model_.selectedIndex();
    // An index outside the rows clears the selection: with 11 rows, 0 to 10 select a row, while -1
    // and 11 select none. This follows setRows() so that rowCount() refers to the new rows.
    table_.setSelectedRow(selected >= 0 && selected < table_.rowCount() ? std::optional<int>(selected) : std::nullopt);
}

}  // namespace nb
