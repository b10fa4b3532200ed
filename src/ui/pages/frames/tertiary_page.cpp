/*
 * Shows a date field over a three-column table, both fed from one model. Edits in the boxes and
 * the toolbar button go to the model, and refresh() reads the date and rows back from it. The
 * constructor watches the model, packs the widgets and calls refresh() itself for the first fill.
 */
#include "ui/pages/frames/tertiary_page.h"

#include "base/texts.h"
#include "ui/pages/frames/planet_pair_cell.h"

namespace nb {

TertiaryPage::TertiaryPage()
    : ResultPage("tertiary-page"),
      dates_(false, [this](DateBox box, double value) { model_.setBox(box, value); }),
      table_(columns(), {.frozenFirstColumn = false, .scrollsVertically = false, .minWidth = 260}) {
    watch(model_);
    table_.set_name("tertiary-table");
    packScrollingBody(scroll_, body_, {&dates_, &table_});
    show_all();
    refresh();
}

std::vector<DataColumn> TertiaryPage::columns() const {
    const auto& t = Texts::get();
    return {{.title = t.colPagePlanets(), .minWidth = PlanetPairCell::PLANETS_MIN_WIDTH, .xalign = 0.5f},
            {.title = t.colPageAspect(), .minWidth = 80, .xalign = 0.5f},
            {.title = t.colPageAnalogies(), .minWidth = 100, .xalign = 0.5f}};
}

std::vector<Gtk::Widget*> TertiaryPage::buildToolbar() {
    return {toolButton("page-now", "document-open-recent-symbolic", Texts::get().tipSetCurrentDay(),
                       [this] { model_.setToNow(); })};
}

void TertiaryPage::shownInPane() {
    afterFirstFrame([this] { model_.showChart(); });
}

void TertiaryPage::refresh() {
    dates_.setReading(model_.date());
    // The headings are texts fixed at the time columns() ran, so they are built again when the
    // language differs from the remembered one.
    if (languageChanged(columnsLanguage_)) table_.setColumns(columns());
    std::vector<DataRow> rows;
    int index = 0;
    for (const auto& r : model_.rows()) {
        const std::string name = "tertiary-planets-" + std::to_string(index++);
        // The row and its name are captured by value, so the cell's maker does not depend on this
        // loop or on the model's row list. The names count from tertiary-planets-0 in row order
        // and start again at each refresh.
        rows.push_back({{DataCell::widget([r, name] { return PlanetPairCell::make(r.directed, r.reached, name); }),
                         DataCell::withMarkup(aspectMarkup(r.aspect)), DataCell::text(r.analogies)}});
    }
    table_.setRows(std::move(rows));
}

}  // namespace nb
