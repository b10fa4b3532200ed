/*
 * Shows a date and time field, a place card and a table of paired bodies, all read from one model.
 * The boxes, the place choice and the toolbar write to the model; refresh() takes the date, place
 * and rows back out and rebuilds the table. Export takes its file name from the model too, and
 * hands it the chosen path to write.
 */
#include "ui/pages/frames/transits_page.h"

#include "base/texts.h"

namespace nb {

namespace {

// A body of the list: its house label, then the sign's glyph and its own
// in the glyph font.
std::string bodyMarkup(const std::string& house, const std::string& sign, const std::string& body) {
    // The house label is plain text and must be escaped, since the result is parsed as markup. The
    // sign is passed with a space on either side, inside the glyph markup, which sets it apart
    // from the body.
    return Glib::Markup::escape_text(house).raw() + "  " + ResultPage::glyphMarkup(" " + sign + " ", 16) +
           ResultPage::glyphMarkup(body, 16);
}

}  // namespace

// model_ must stay declared before place_ in the class: members are built in declaration order,
// and place_ reads its first location from the model.
TransitsPage::TransitsPage(const std::optional<DateTime>& start)
    : ResultPage("transits-page"),
      model_(start),
      dates_(true, [this](DateBox box, double value) { model_.setBox(box, value); }),
      place_(model_.place()),
      table_(columns(), {.frozenFirstColumn = false, .scrollsVertically = false, .minWidth = 360}) {
    watch(model_);
    table_.set_name("transits-table");
    packScrollingBody(scroll_, body_, {&dates_, &place_, &table_});
    show_all();
    refresh();
}

std::vector<DataColumn> TransitsPage::columns() const {
    const auto& t = Texts::get();
    return {{.title = t.colPageRadix(), .minWidth = 110, .xalign = 0.5f},
            {.title = t.colPageTransit(), .minWidth = 110, .xalign = 0.5f},
            {.title = t.colPageExactAspect(), .minWidth = 110, .xalign = 0.5f}};
}

std::vector<Gtk::Widget*> TransitsPage::buildToolbar() {
    const auto& t = Texts::get();
    return {toolButton("page-now", "document-open-recent-symbolic", t.tipSetCurrentTime(), [this] { setToNow(); }),
            toolButton("page-place", "mark-location-symbolic", t.tipSetPlace(), [this] { selectLocation(); }),
            toolDivider(),
            toolButton("page-export", "document-save-as-symbolic", t.tipExport(), [this] { exportList(); })};
}

void TransitsPage::shownInPane() {
    afterFirstFrame([this] { model_.showChart(); });
}

void TransitsPage::selectLocation() {
    // The chooser starts from the model's current place, and a pick goes to the model rather than
    // straight to the card, which refresh() fills.
    choosePlace(model_.place(), [this](const GeoLocation& l) { model_.pickPlace(l); });
}

void TransitsPage::exportList() {
    exportSheet(model_.exportFileName(Texts::get().sheetTransits()),
                [this](const std::filesystem::path& path) { model_.exportTo(path); });
}

void TransitsPage::refresh() {
    dates_.setReading(model_.date());
    place_.setLocation(model_.place());
    if (languageChanged(columnsLanguage_)) table_.setColumns(columns());
    std::vector<DataRow> rows;
    // The natal body goes into the first column and the transit body into the second, matching the
    // order of columns().
    for (const auto& r : model_.rows())
        rows.push_back({{DataCell::withMarkup(bodyMarkup(r.natalHouse, r.natalSign, r.natalBody)),
                         DataCell::withMarkup(bodyMarkup(r.transitHouse, r.transitSign, r.transitBody)),
                         DataCell::withMarkup(aspectMarkup(r.aspect))}});
    table_.setRows(std::move(rows));
}

}  // namespace nb
