/*
 * Lists the life events in a table, one row per event and one column per direction code, with the
 * solar return last. refresh() builds the rows anew from the model in the model's order, so a row
 * number is also an event index. An activated row is handed to the model as the event to analyse.
 */
#include "ui/pages/primary_correction/direction_list.h"

#include "controllers/rectification_model.h"
#include "controllers/rectification_rows.h"
#include "controllers/rich_text.h"
#include "models/app.h"
#include "base/texts.h"
#include "ui/guard.h"
#include "ui/pages/primary_correction/rectification_view.h"
#include "ui/widgets/scroll_group.h"

namespace nb {

using namespace RectificationView;

namespace {

// The order of the columns is the order in which refresh() adds the cells: the direction codes
// first, then the solar column. A change here has to be made there too.
std::vector<DataColumn> directionColumns() {
    std::vector<DataColumn> cols;
    for (const auto& code : RectificationRows::DIRECTION_CODES) {
        DataColumn c{.flex = 1, .minWidth = 70, .xalign = 0.5f};
        c.heading = DataCell::withMarkup(RichText({TextSpan{.text = code, .glyph = true, .size = 18, .weight = 600}}).markup());
        cols.push_back(c);
    }
    // Wide enough for its heading ("SOLAR") besides the cell margins.
    cols.push_back({.title = Texts::get().rectColSolar(), .width = 64, .xalign = 0.5f});
    return cols;
}

// The three lines of a direction cell: the name (first column), the glyph
// pairs wrapping in the middle, the directed position.
Gtk::Widget* cellWidget(const RectificationRows::DirectionCell& cell) {
    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2));
    box->set_valign(Gtk::ALIGN_CENTER);
    // A space stands in for a missing name, so the line keeps its height and the three lines match
    // across the row.
    auto* name = label(cell.name.empty() ? " " : markup(cell.name), 0);
    name->set_ellipsize(Pango::ELLIPSIZE_END);
    auto* pairs = label(markup(cell.pairs), 0.5f, true);
    pairs->set_justify(Gtk::JUSTIFY_CENTER);
    // The limit of two lines takes effect only because the label both wraps and ellipsizes.
    pairs->set_lines(2);
    pairs->set_ellipsize(Pango::ELLIPSIZE_END);
    auto* position = label(markup(cell.position), 0.5f);
    position->set_ellipsize(Pango::ELLIPSIZE_END);
    for (auto* l : {name, pairs, position}) {
        // With a requested width of one character the text cannot widen its column; what does not
        // fit is cut with dots.
        l->set_width_chars(1);
        box->pack_start(*l, Gtk::PACK_SHRINK);
    }
    return box;
}

}  // namespace

DirectionList::DirectionList(RectificationModel& model, ScrollGroup& scrollGroup)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL), model_(model) {
    set_name("rect-directions");
    table_ = Gtk::manage(new DataTable(directionColumns(),
                                       {.frozenFirstColumn = false, .holdsLeastWidth = true, .rowHeight = ROW_HEIGHT,
                                        .bottomMargin = 50, .ellipsize = true}));
    table_->set_name("rect-directions-table");
    table_->set_vexpand(true);
    pack_start(*table_, Gtk::PACK_EXPAND_WIDGET);
    // Scrolls this table up and down together with the others in the group.
    scrollGroup.join(table_->verticalAdjustment());
    table_->signalRowActivated().connect(
        guarded("direction row", [this](int row) { model_.chooseForAnalysis(row); }));
    refresh();
}

void DirectionList::refresh() {
    const auto& events = model_.lifeEvents();
    const bool useColors = App::settings.useColorsOnTables;
    const UIColors& colours = App::settings.colors;
    std::vector<DataRow> rows;
    for (std::size_t i = 0; i < events.size(); ++i) {
        DataRow r;
        for (const auto& code : RectificationRows::DIRECTION_CODES) {
            auto cell = RectificationRows::directionCell(events[i], code, useColors, colours);
            // The table calls this function later to make the widget, so the cell is captured by
            // value; a reference would outlive the loop's variable.
            r.cells.push_back(DataCell::widget([cell] { return cellWidget(cell); })
                                  .named("rect-direction-" + std::to_string(i) + "-" + code));
        }
        r.cells.push_back(DataCell::withMarkup(markup(RectificationRows::solarCell(events[i]))));
        rows.push_back(std::move(r));
    }
    table_->setRows(std::move(rows));
}

}  // namespace nb
