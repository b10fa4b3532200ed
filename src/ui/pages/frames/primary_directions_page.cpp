/*
 * Shows a year's directions as a table, with a year stepper on top and a card naming the place of
 * the solar returns. Stepping, returning to the current year and choosing a place all go to the
 * model, and refresh() writes year, place and rows back into the widgets. The direction cells are
 * handed to the table as builder functions that carry their own data. The columns and the cells of
 * each row are put together separately but must follow the same order.
 */
#include "ui/pages/frames/primary_directions_page.h"

#include "controllers/astrogram_controller.h"
#include "base/event_names.h"
#include "base/events.h"
#include "base/texts.h"
#include "extensions/string.h"
#include "ui/guard.h"
#include "ui/widgets/wrap_box.h"

namespace nb {

namespace {

using Model = PrimaryDirectionsPageModel;

constexpr int TABLE_MARGIN = 6;

// Pango's size attribute of a size in logical pixels.
std::string px(int pixels) { return std::to_string(pixels * PANGO_SCALE * 3 / 4); }

// One direction cell: the directions as aspect and planet glyphs (each with
// its period as tooltip), as many to a line as the column's width holds,
// centred and 5 pixels apart both ways, the directed angle's place below.
Gtk::Widget* directionCell(const Model::Cell& cell, const std::string& name) {
    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 5));
    box->set_name(name);
    box->set_valign(Gtk::ALIGN_CENTER);
    auto* pairs = Gtk::manage(new WrapBox(5, 5));
    pairs->set_name(name + "-pairs");
    pairs->setCentred(true);
    for (std::size_t i = 0; i < cell.directions.size(); ++i) {
        const auto& d = cell.directions[i];
        auto* l = Gtk::manage(new Gtk::Label());
        // The index is added to the cell's name, so the first direction of a cell named "x-2" is
        // called "x-2-0".
        l->set_name(name + "-" + std::to_string(i));
        l->set_markup(ResultPage::aspectMarkup(d.aspect, 13) + ResultPage::glyphMarkup(d.planetGlyph, 13));
        l->set_tooltip_text(d.period);
        pairs->append(*l);
    }
    if (!cell.directions.empty()) box->pack_start(*pairs, Gtk::PACK_SHRINK);
    // An empty list keeps its (empty) line above the angle's place.
    if (cell.directions.empty()) box->pack_start(*Gtk::manage(new Gtk::Label(" ")), Gtk::PACK_SHRINK);
    auto* place = Gtk::manage(new Gtk::Label());
    // px() turns pixels into Pango units at 96 dpi, where a pixel is 3/4 of a point: 11 * 1024 * 3
    // / 4 = 8448, or 8.25 points.
    place->set_markup("<span size=\"" + px(11) + "\"><span font_family=\"Nembra\">" +
                      Glib::Markup::escape_text(cell.signGlyph).raw() + "</span> " +
                      Glib::Markup::escape_text(cell.position).raw() + "</span>");
    place->get_style_context()->add_class("nb-hint");
    box->pack_start(*place, Gtk::PACK_SHRINK);
    box->show_all();
    return box;
}

std::string headingGlyphs(Model::Column c) {
    return "<span font_family=\"Nembra\" weight=\"600\" size=\"" + std::to_string(15 * PANGO_SCALE) + "\">" +
           Model::headingGlyphs(c) + "</span>";
}

}  // namespace

// Members are initialised in the order of their declaration, so model_ and year_ exist before the
// stepper that uses them. The table leaves vertical scrolling to scroll_, so that the card and the
// list move together.
PrimaryDirectionsPage::PrimaryDirectionsPage()
    : ResultPage("primary-directions-page"),
      stepper_("directions", year_, [this](int by) { model_.step(by); }),
      table_(columns(), {.frozenFirstColumn = false,
                         .scrollsVertically = false,
                         .minWidth = 482,
                         .rowHeight = ROW_HEIGHT}) {
    watch(model_);
    year_.set_name("directions-year");
    year_.set_width_chars(6);
    pack_start(stepper_, Gtk::PACK_SHRINK);

    scroll_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroll_.set_vexpand(true);
    // The list is wide (six columns): it keeps only 6 pixels beside it, so
    // that at the pane's usual width every column fits without scrolling
    // sideways; the card keeps the 10 of the other pages.
    body_.set_margin_start(TABLE_MARGIN);
    body_.set_margin_end(TABLE_MARGIN);
    body_.set_margin_top(10);
    body_.set_margin_bottom(10);
    // Adds to the margin body_ already has: 6 + 4 = 10 pixels on each side.
    card_.set_margin_start(10 - TABLE_MARGIN);
    card_.set_margin_end(10 - TABLE_MARGIN);
    body_.pack_start(*makeCard(), Gtk::PACK_SHRINK);
    table_.set_name("directions-table");
    body_.pack_start(table_, Gtk::PACK_SHRINK);
    scroll_.add(body_);
    pack_start(scroll_, Gtk::PACK_EXPAND_WIDGET);
    show_all();
    refresh();
}

// Fills the member card_ and returns it, so the widget belongs to the page and is not managed.
// Meant for a single call, since the labels can be packed into only one parent.
Gtk::Widget* PrimaryDirectionsPage::makeCard() {
    card_.set_name("directions-solar-place");
    card_.get_style_context()->add_class("nb-location-box");
    cardTitle_.set_xalign(0);
    cardTitle_.set_ellipsize(Pango::ELLIPSIZE_END);
    cardTitle_.get_style_context()->add_class("nb-location-box-title");
    place_.set_xalign(0);
    place_.set_ellipsize(Pango::ELLIPSIZE_END);
    position_.set_xalign(0);
    position_.get_style_context()->add_class("nb-location-box-position");
    card_.pack_start(cardTitle_, Gtk::PACK_SHRINK);
    card_.pack_start(place_, Gtk::PACK_SHRINK);
    card_.pack_start(position_, Gtk::PACK_SHRINK);
    return &card_;
}

// Two fixed columns, then one for each entry of Model::COLUMNS. refresh() must add the cells of a
// row in this same order, or they end up under the wrong heading.
std::vector<DataColumn> PrimaryDirectionsPage::columns() const {
    const auto& t = Texts::get();
    std::vector<DataColumn> c{{.title = t.colPageDate(), .minWidth = 100, .xalign = 0.5f},
                              {.title = t.colDirectionsSolar(), .flex = 0.6, .minWidth = 62, .xalign = 0.5f}};
    for (Model::Column col : Model::COLUMNS)
        c.push_back({.heading = DataCell::withMarkup(headingGlyphs(col)), .minWidth = 80, .xalign = 0.5f});
    return c;
}

std::vector<Gtk::Widget*> PrimaryDirectionsPage::buildToolbar() {
    const auto& t = Texts::get();
    return {toolButton("page-now", "document-open-recent-symbolic", t.tipSetCurrentYear(),
                       [this] { model_.setToCurrentYear(); }),
            toolButton("page-place", "mark-location-symbolic", t.tipSetPlaceOfSolar(), [this] { selectLocation(); })};
}

// Opens the choice with the model's present place; the picked one goes back to the model, not into
// the card's labels, which refresh() fills.
void PrimaryDirectionsPage::selectLocation() {
    choosePlace(model_.place(), [this](const GeoLocation& l) { model_.pickPlace(l); });
}

void PrimaryDirectionsPage::refresh() {
    year_.set_text(std::to_string(model_.year()));
    cardTitle_.set_text(StringExtension::toUpperCase(Texts::get().headDefaultSolarPlace()));
    place_.set_text(model_.place().toString());
    position_.set_text(model_.place().position.toString());
    if (languageChanged(columnsLanguage_)) table_.setColumns(columns());
    std::vector<DataRow> rows;
    int index = 0;
    for (const auto& r : model_.rows()) {
        // Counts rows from 0. The number becomes part of the widget names and keeps cells of the
        // same column apart.
        const std::string n = std::to_string(index++);
        std::string solar;
        // Puts a line break before each entry but the first: two entries "a" and "b" become two
        // lines, and an empty list gives an empty text.
        for (std::size_t i = 0; i < r.solar.size(); ++i) solar += (i ? "\n" : "") + r.solar[i];
        DataRow row{{DataCell::text(r.date), DataCell::text(solar).named("directions-solar-" + n)}};
        for (Model::Column c : Model::COLUMNS) {
            // The column's enum value serves as the index into the row's cells, so the values in
            // COLUMNS must stay within that container. The cell is copied because the builder
            // below may run after r is gone.
            const Model::Cell cell = r.cells[static_cast<std::size_t>(c)];
            const std::string name = "directions-" + Model::headingGlyphs(c) + "-" + n;
            row.cells.push_back(DataCell::widget([cell, name] { return directionCell(cell, name); }));
        }
        rows.push_back(std::move(row));
    }
    // Replaces the whole list, so nothing from the previous year's rows remains.
    table_.setRows(std::move(rows));
}

void PrimaryDirectionsPage::shownInPane() {
    // Put off through afterFirstFrame(), and it captures nothing, so the call does not depend on
    // the page still existing.
    afterFirstFrame([] { AstrogramController::publishChange(); });
}

}  // namespace nb
