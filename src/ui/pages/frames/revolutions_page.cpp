#include "ui/pages/frames/revolutions_page.h"

#include "controllers/result_pages.h"
#include "core/app.h"
#include "core/texts.h"
#include "ui/guard.h"

namespace nb {

namespace {

void iconButton(Gtk::Button& b, const char* name, const char* icon) {
    b.set_name(name);
    b.set_relief(Gtk::RELIEF_NONE);
    b.set_focus_on_click(false);
    b.set_image_from_icon_name(icon, Gtk::ICON_SIZE_BUTTON);
}

// The date cell: the moment and the zone's positive offset, the place below.
Gtk::Widget* momentWidget(const RevolutionsPageModel::Row& row) {
    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2));
    auto* line = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0));
    line->set_halign(Gtk::ALIGN_CENTER);
    auto* date = Gtk::manage(new Gtk::Label(row.date));
    line->pack_start(*date, Gtk::PACK_SHRINK);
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
    place->set_ellipsize(Pango::ELLIPSIZE_END);
    box->pack_start(*line, Gtk::PACK_SHRINK);
    box->pack_start(*place, Gtk::PACK_SHRINK);
    box->show_all();
    return box;
}

}  // namespace

RevolutionsPage::RevolutionsPage()
    : ResultPage("revolutions-page"),
      table_(columns(), {.frozenFirstColumn = false, .minWidth = 300}) {
    watch(model_);
    iconButton(back5_, "revolutions-back-5", "media-seek-backward-symbolic");
    iconButton(back1_, "revolutions-back-1", "go-previous-symbolic");
    iconButton(forward1_, "revolutions-forward-1", "go-next-symbolic");
    iconButton(forward5_, "revolutions-forward-5", "media-seek-forward-symbolic");
    back5_.signal_clicked().connect(guarded("revolutions step", [this] { model_.step(-5); }));
    back1_.signal_clicked().connect(guarded("revolutions step", [this] { model_.step(-1); }));
    forward1_.signal_clicked().connect(guarded("revolutions step", [this] { model_.step(1); }));
    forward5_.signal_clicked().connect(guarded("revolutions step", [this] { model_.step(5); }));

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
        model_.choosePlanet(RevolutionsPageModel::planets()[static_cast<std::size_t>(i)]);
    }));

    controls_.set_halign(Gtk::ALIGN_CENTER);
    controls_.set_margin_top(10);
    for (Gtk::Widget* w : std::initializer_list<Gtk::Widget*>{&back5_, &back1_, &planet_, &forward1_, &forward5_})
        controls_.pack_start(*w, Gtk::PACK_SHRINK);
    pack_start(controls_, Gtk::PACK_SHRINK);
    auto* gap = Gtk::manage(new Gtk::Box());
    gap->set_size_request(-1, 15);
    pack_start(*gap, Gtk::PACK_SHRINK);
    pack_start(busyBar(), Gtk::PACK_SHRINK);
    table_.set_name("revolutions-table");
    table_.set_margin_start(10);
    table_.set_margin_end(10);
    table_.set_vexpand(true);
    pack_start(table_, Gtk::PACK_EXPAND_WIDGET);
    table_.signalRowActivated().connect(guarded("revolutions row", [this](int row) { model_.showRevolution(row); }));
    show_all();
    refresh();
}

Gtk::Button& RevolutionsPage::stepButton(int n) {
    switch (n) {
        case -5: return back5_;
        case -1: return back1_;
        case 1: return forward1_;
        default: return forward5_;
    }
}

void RevolutionsPage::fillPlanets() {
    quiet_ = true;
    planets_->clear();
    int index = 0, active = 0;
    for (Planet p : RevolutionsPageModel::planets()) {
        auto row = *planets_->append();
        row[planetColumns_.markup] = glyphMarkup(ResultPages::shownGlyph(toString(p)), 16);
        row[planetColumns_.index] = index;
        if (p == model_.planet()) active = index;
        ++index;
    }
    planet_.set_active(active);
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

void RevolutionsPage::show() {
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
        if (r.retrograde) house += glyphMarkup(" r", 10);
        DataCell houseCell = DataCell::withMarkup(house);
        if (r.onCusp) houseCell.withTooltip(Glib::Markup::escape_text(t.tipPageNearCusp()));
        rows.push_back({{DataCell::widget([r] { return momentWidget(r); }), houseCell}});
    }
    table_.setRows(std::move(rows));
    const int selected = model_.selectedIndex();
    table_.setSelectedRow(selected >= 0 && selected < table_.rowCount() ? std::optional<int>(selected) : std::nullopt);
}

}  // namespace nb
