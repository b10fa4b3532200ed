/*
 * Shows planet pairs with their aspect and analogies for a chosen day and place. The date boxes
 * and the place dialog change the model, and refresh() copies its date, place and rows back into
 * the widgets. The page computes nothing itself: a row is the model's pair put into three cells.
 */
#include "ui/pages/frames/solar_ingress_page.h"

#include "base/texts.h"
#include "ui/pages/frames/planet_pair_cell.h"

namespace nb {

// place_ is built from the model's place, so model_ has to stay declared before it in the class;
// members are initialized in the order of their declaration.
SolarIngressPage::SolarIngressPage()
    : ResultPage("solar-ingress-page"),
      dates_(false, [this](DateBox box, double value) { model_.setBox(box, value); }),
      place_(model_.place()),
      table_(columns(), {.frozenFirstColumn = false, .scrollsVertically = false, .minWidth = 260}) {
    watch(model_);
    // The body box has no spacing of its own, so these margins make the gaps: 20 above the place
    // and 12 above the table.
    place_.set_margin_top(20);
    table_.set_margin_top(12);
    table_.set_name("solar-ingress-table");
    packScrollingBody(scroll_, body_, {&dates_, &place_, &table_});
    show_all();
    refresh();
}

std::vector<DataColumn> SolarIngressPage::columns() const {
    const auto& t = Texts::get();
    return {{.title = t.colPagePlanets(), .minWidth = PlanetPairCell::PLANETS_MIN_WIDTH, .xalign = 0.5f},
            {.title = t.colPageAspect(), .minWidth = 80, .xalign = 0.5f},
            {.title = t.colPageAnalogies(), .minWidth = 100, .xalign = 0.5f}};
}

std::vector<Gtk::Widget*> SolarIngressPage::buildToolbar() {
    const auto& t = Texts::get();
    return {toolButton("page-now", "document-open-recent-symbolic", t.tipSetCurrentDay(), [this] { model_.setToNow(); }),
            toolButton("page-place", "mark-location-symbolic", t.tipSetPlace(), [this] { selectLocation(); })};
}

void SolarIngressPage::shownInPane() {
    afterFirstFrame([this] { model_.showChart(); });
}

void SolarIngressPage::selectLocation() {
    choosePlace(model_.place(), [this](const GeoLocation& l) { model_.pickPlace(l); });
}

void SolarIngressPage::refresh() {
    dates_.setReading(model_.date());
    place_.setLocation(model_.place());
    if (languageChanged(columnsLanguage_)) table_.setColumns(columns());
    std::vector<DataRow> rows;
    int index = 0;
    for (const auto& r : model_.rows()) {
        const std::string name = "ingress-planets-" + std::to_string(index++);
        // The aspect is optional. It must be tested before it is dereferenced, and a pair without
        // one shows a dash.
        rows.push_back({{DataCell::widget([r, name] { return PlanetPairCell::make(r.first, r.second, name); }),
                         r.aspect ? DataCell::withMarkup(aspectMarkup(*r.aspect)) : DataCell::text("-"),
                         DataCell::text(r.analogies)}});
    }
    table_.setRows(std::move(rows));
}

}  // namespace nb
