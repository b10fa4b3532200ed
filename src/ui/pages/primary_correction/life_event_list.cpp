/*
 * Shows the model's life events as table rows and turns taps, long presses and check boxes into
 * changes to that model. refresh() is the one path from the model to the table: it rebuilds the
 * columns when selection mode or the heading box's state changes, then replaces the rows. The
 * handlers leave the table alone; they change the model or open the editor, and a later refresh()
 * shows the outcome. Check boxes, texts and marks are handed over as functions that build widgets,
 * so these capture copies of what they show.
 */
#include "ui/pages/primary_correction/life_event_list.h"

#include "controllers/rectification_model.h"
#include "controllers/rectification_rows.h"
#include "base/texts.h"
#include "models/radix_horoscope.h"
#include "ui/dialogs/life_events_dialog.h"
#include "ui/guard.h"
#include "ui/pages/primary_correction/rectification_view.h"
#include "ui/widgets/scroll_group.h"

namespace nb {

using namespace RectificationView;

LifeEventList::LifeEventList(RectificationModel& model, ScrollGroup& scrollGroup)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL), model_(model) {
    set_name("rect-events");
    table_ = Gtk::manage(new DataTable(columns(), {.holdsLeastWidth = true, .rowHeight = ROW_HEIGHT, .bottomMargin = 50}));
    table_->set_name("rect-events-table");
    table_->set_vexpand(true);
    pack_start(*table_, Gtk::PACK_EXPAND_WIDGET);
    scrollGroup.join(table_->verticalAdjustment());
    table_->signalRowActivated().connect(guarded("life event row", [this](int row) { onTap(row); }));
    table_->signalRowLongPressed().connect(
        guarded("life event long press", [this](int row) { model_.beginSelectionMode(row); }));
    refresh();
}

// Reads checkColumn_, which refresh() therefore sets before calling this. The result has five
// columns, or six with the check boxes in front, and the cells pushed in refresh() must keep the
// same order.
std::vector<DataColumn> LifeEventList::columns() const {
    const auto& t = Texts::get();
    std::vector<DataColumn> cols;
    if (checkColumn_) {
        const bool all = model_.allActive();
        const bool some = model_.activeCount() > 0;
        DataColumn check{.width = 44, .leastWidth = 36, .xalign = 0.5f};
        check.heading = DataCell::widget([this, all, some] {
            auto* box = Gtk::manage(new Gtk::CheckButton());
            box->set_name("rect-select-all");
            box->get_style_context()->add_class("nb-rect-check");
            box->set_active(all);
            // With 2 of 5 events active the box is unticked and inconsistent; with 5 of 5 it is
            // ticked. Both flags are captured copies, so a change of state needs new columns,
            // which heading_ detects.
            box->set_inconsistent(some && !all);
            box->set_tooltip_text(Texts::get().rectTipSelectAll());
            box->set_halign(Gtk::ALIGN_CENTER);
            box->signal_toggled().connect(guarded("select all", [this] {
                if (!quiet_) model_.toggleAll();
            }));
            return box;
        });
        cols.push_back(check);
    }
    // In a narrow pane the fixed columns give up their spare width before
    // the event and the date are cut.
    cols.push_back({.title = "#", .width = 50, .leastWidth = 36, .xalign = 0.5f});
    cols.push_back({.title = t.rectColEvent(), .flex = 2, .minWidth = 90});
    cols.push_back({.title = t.rectColDate(), .flex = 2, .minWidth = 100});
    cols.push_back({.title = t.rectColSolar(), .width = 80, .leastWidth = 78});
    cols.push_back({.title = "", .width = 50, .leastWidth = 40, .xalign = 0.5f});
    return cols;
}

void LifeEventList::refresh() {
    quiet_ = true;
    // The check-box column (and its heading box) follows selection mode;
    // the columns are made anew only when they change, so the rows keep
    // their scroll offset.
    const int heading = !model_.selectionMode() ? -1 : model_.allActive() ? 2 : model_.activeCount() > 0 ? 1 : 0;
    // Going from 2 to 3 active events of 5 leaves the value at 1 and keeps the columns; activating
    // all five makes it 2 and rebuilds them.
    if (heading != heading_) {
        heading_ = heading;
        checkColumn_ = model_.selectionMode();
        table_->setColumns(columns());
    }
    const auto& events = model_.lifeEvents();
    const DateTime birth = model_.horoscope() ? model_.horoscope()->dateTime : DateTime();
    std::vector<DataRow> rows;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const LifeEvent& e = events[i];
        const auto row = RectificationRows::eventRow(e, birth);
        DataRow r;
        if (checkColumn_) {
            const int index = static_cast<int>(i);
            const bool active = e.isActive;
            r.cells.push_back(DataCell::widget([this, index, active] {
                auto* box = Gtk::manage(new Gtk::CheckButton());
                box->set_name("rect-check-" + std::to_string(index));
                box->get_style_context()->add_class("nb-rect-check");
                box->set_active(active);
                box->set_halign(Gtk::ALIGN_CENTER);
                box->set_can_focus(false);
                box->signal_toggled().connect(guarded("life event check", [this, index, box] {
                    // The box's new state is written, not the inverse of the captured one, so
                    // model and box agree.
                    if (!quiet_) model_.setActive(index, box->get_active());
                }));
                return box;
            }));
        }
        r.cells.push_back(DataCell::withMarkup(markup(row.priority)));
        for (const auto* lines : {&row.event, &row.date, &row.solar}) {
            const RectificationRows::TwoLines cell = *lines;
            const bool wrap = lines != &row.solar;  // the city is cut, never broken
            r.cells.push_back(DataCell::widget([cell, wrap] { return twoLines(cell, wrap); }));
        }
        // Counted from the end because the check box shifts the front: with it there are five
        // cells so far and the event is at index 2, without it four and index 1.
        r.cells[r.cells.size() - 3].named("rect-event-" + std::to_string(i));
        const auto mark = row.mark;
        DataCell markCell = DataCell::widget([mark] {
            // mark() gives null for the shape none, and an empty label then fills the cell. The
            // local variable of the same name hides the function, hence the qualified call.
            Gtk::Widget* w = RectificationView::mark(mark.shape, mark.colour, 22);
            return w ? w : Gtk::manage(new Gtk::Label());
        });
        if (!mark.tooltip.empty()) markCell.withTooltip(Glib::Markup::escape_text(mark.tooltip));
        r.cells.push_back(markCell.named("rect-mark-" + std::to_string(i)));
        rows.push_back(std::move(r));
    }
    table_->setRows(std::move(rows));
    // Lowered only after setRows(), so that a check box toggled while the rows are being replaced
    // is not taken for the user's choice.
    quiet_ = false;
}

void LifeEventList::onTap(int row) {
    auto& events = model_.lifeEvents();
    // The page refreshes in an idle turn, so for a moment the table can hold more rows than the
    // model has events; a row beyond the list is ignored.
    if (row < 0 || row >= static_cast<int>(events.size())) return;
    if (model_.selectionMode()) {
        model_.setActive(row, !events[row].isActive);
        return;
    }
    LifeEventsDialog::open(events[static_cast<std::size_t>(row)]);
}

}  // namespace nb
