/*
 * Shows pairs of natal and transit planets with their aspect and the fixed stars of either side,
 * for the moment set in the date boxes. An edit in a box goes to the model through setBox(), and
 * refresh() writes the model's date back into the boxes and rebuilds the table. Natal items are
 * green and transit items red throughout a row, in the glyphs as well as in the star names. The
 * chart and the export are left to the model.
 */
#include "ui/pages/frames/royal_transit_page.h"

#include "base/texts.h"
#include "ui/themes/theme_mode_service.h"

namespace nb {

namespace {

// The mask removes the alpha byte, so 0xFFFF5252 gives "#FF5252".
std::string hex(Argb colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
    return text;
}

// One side's fixed stars: two lines at most, cut with an ellipsis, every
// name in the tooltip.
Gtk::Label* starsLabel(const RoyalTransitPageModel::StarLines& lines, Argb colour, const std::string& name) {
    auto* l = Gtk::manage(new Gtk::Label());
    l->set_name(name);
    l->set_markup("<span foreground=\"" + hex(colour) + "\">" + Glib::Markup::escape_text(lines.shown).raw() +
                  "</span>");
    // One name a line (the model keeps two at most), each cut with an
    // ellipsis where the column is too narrow for it.
    l->set_justify(Gtk::JUSTIFY_CENTER);
    l->set_ellipsize(Pango::ELLIPSIZE_END);
    // Together with the ellipsis this makes the label ask for almost no width of its own, so long
    // star names cannot widen the table; the expand flag then lets it take the room its cell
    // offers.
    l->set_max_width_chars(1);
    l->set_hexpand(true);
    // The tooltip is set as plain text, so the names are not escaped here as they are in the
    // markup above.
    l->set_tooltip_text(lines.full);
    return l;
}

// The natal green, lightened on a dark background so that it stays legible.
Argb natalGreen() {
    // The theme is asked again whenever the rows are built, so the shade follows a switch between
    // light and dark at the next refresh.
    return ThemeModeService::isDark() ? ColorExtension::lighten(RoyalTransitPage::NATAL_GREEN, 35)
                                      : RoyalTransitPage::NATAL_GREEN;
}

}  // namespace

// Builds up to two spans in one colour: sign and planet at 14 points (14336 in Pango units) with
// one point between the letters, then the marks at 10 points (10240). A label without marks gets
// the first span alone.
std::string RoyalTransitPage::planetMarkup(const RoyalTransitPageModel::PlanetLabel& label, Argb colour) {
    std::string m = "<span font_family=\"Nembra\" size=\"" + std::to_string(14 * PANGO_SCALE) +
                    "\" letter_spacing=\"" + std::to_string(PANGO_SCALE) + "\" foreground=\"" + hex(colour) + "\">" +
                    Glib::Markup::escape_text(label.sign + label.planet).raw() + "</span>";
    if (!label.marks.empty())
        m += "<span font_family=\"Nembra\" size=\"" + std::to_string(10 * PANGO_SCALE) + "\" foreground=\"" +
             hex(colour) + "\">" + Glib::Markup::escape_text(label.marks).raw() + "</span>";
    return m;
}

RoyalTransitPage::RoyalTransitPage(const std::optional<DateTime>& start)
    : ResultPage("royal-transit-page"),
      model_(start),
      dates_(true, [this](DateBox box, double value) { model_.setBox(box, value); }),
      table_(columns(), {.frozenFirstColumn = false, .scrollsVertically = false, .minWidth = 420}) {
    watch(model_);
    table_.set_name("royal-transit-table");
    // The boxes and the table scroll together in this body, which is why the table was created
    // with its own vertical scrolling off.
    packScrollingBody(scroll_, body_, {&dates_, &table_});
    show_all();
    refresh();
}

std::vector<DataColumn> RoyalTransitPage::columns() const {
    const auto& t = Texts::get();
    return {{.title = t.colPageRadix(), .minWidth = 70, .xalign = 0.5f},
            {.title = t.colPageTransit(), .minWidth = 70, .xalign = 0.5f},
            {.title = t.colPageAspect(), .minWidth = 70, .xalign = 0.5f},
            {.title = t.colPageFixedStar(), .flex = 2.5, .minWidth = 180, .xalign = 0.5f}};
}

std::vector<Gtk::Widget*> RoyalTransitPage::buildToolbar() {
    const auto& t = Texts::get();
    return {toolButton("page-now", "document-open-recent-symbolic", t.tipSetCurrentTime(),
                       [this] { model_.setToNow(); }),
            toolDivider(),
            toolButton("page-export", "document-save-as-symbolic", t.tipExport(), [this] { exportList(); })};
}

void RoyalTransitPage::shownInPane() {
    // Waiting for a drawn frame lets the page appear before the work on the chart begins.
    afterFirstFrame([this] { model_.showChart(); });
}

void RoyalTransitPage::exportList() {
    exportSheet(model_.exportFileName(Texts::get().lblRoyalTransitTitle()),
                [this](const std::filesystem::path& path) { model_.exportTo(path); });
}

void RoyalTransitPage::refresh() {
    dates_.setReading(model_.date());
    if (languageChanged(columnsLanguage_)) table_.setColumns(columns());
    std::vector<DataRow> rows;
    int index = 0;
    for (const auto& r : model_.rows()) {
        // The number makes the widget names unique within the table: the first row gets
        // natal-stars-0 and transit-stars-0. Counting starts again at each refresh.
        const std::string n = std::to_string(index++);
        const Argb green = natalGreen();
        rows.push_back({{DataCell::withMarkup(planetMarkup(r.natal, natalGreen())),
                         DataCell::withMarkup(planetMarkup(r.transit, TRANSIT_RED)),
                         DataCell::withMarkup(aspectMarkup(r.aspect)),
                         DataCell::widget([r, n, green] {
                             auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8));
                             // Equal halves keep the natal stars on the left and the transit stars
                             // on the right, however long either text is; a side without stars
                             // still keeps its half.
                             box->set_homogeneous(true);
                             box->pack_start(*starsLabel(r.natalStars, green, "natal-stars-" + n));
                             box->pack_start(*starsLabel(r.transitStars, TRANSIT_RED, "transit-stars-" + n));
                             box->show_all();
                             return box;
                         }).filled()}});
    }
    table_.setRows(std::move(rows));
}

}  // namespace nb
