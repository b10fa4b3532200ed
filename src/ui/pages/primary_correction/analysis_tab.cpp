/*
 * Shows a single life event in full and lets the user step through the others. The tab keeps its
 * own index beside the model's and compares a generation counter to learn when the model's choice
 * has moved and must be taken over. Arrows and chooser both end in choose(), which leads to
 * refresh(); that settles the index, empties the content and has build() fill it again. Since the
 * widgets are thrown away on each refresh, no pointer to them may be kept.
 */
#include "ui/pages/primary_correction/analysis_tab.h"

#include <algorithm>

#include "controllers/rectification_model.h"
#include "controllers/rectification_rows.h"
#include "models/app.h"
#include "base/texts.h"
#include "extensions/string.h"
#include "ui/dialogs/life_events_dialog.h"
#include "ui/guard.h"
#include "ui/layers/context_menu_layer.h"
#include "ui/pages/primary_correction/rectification_view.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/headline.h"

namespace nb {

using namespace RectificationView;

namespace {

// The least width of one direction column; build() also multiplies it to get the least width of
// the whole table.
constexpr int MIN_COLUMN = 95;

Gtk::Label* boxTitle(const std::string& text) {
    auto* l = Gtk::manage(new Gtk::Label(StringExtension::toUpperCase(text)));
    l->set_xalign(0);
    l->get_style_context()->add_class("nb-location-box-title");
    return l;
}

// A two-column table of label and value; the label columns of the box's
// tables share one width.
Gtk::Grid* pairs(const std::vector<std::pair<std::string, std::string>>& rows,
                 const Glib::RefPtr<Gtk::SizeGroup>& labels) {
    auto* grid = Gtk::manage(new Gtk::Grid());
    grid->set_column_spacing(16);
    grid->set_row_spacing(6);
    int r = 0;
    // Names are escaped here, but values are taken as finished markup. A caller with plain text
    // must escape it first, or a "&" or "<" in it would spoil the label.
    for (const auto& [name, valueMarkup] : rows) {
        auto* n = label(Glib::Markup::escape_text(name), 0);
        n->get_style_context()->add_class("nb-hint");
        labels->add_widget(*n);
        auto* v = label(valueMarkup, 0, true);
        v->set_hexpand(true);
        grid->attach(*n, 0, r);
        grid->attach(*v, 1, r);
        ++r;
    }
    return grid;
}

std::string escaped(const std::string& s) { return Glib::Markup::escape_text(s); }

}  // namespace

AnalysisTab::AnalysisTab(RectificationModel& model) : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 8), model_(model) {
    set_name("rect-analysis");
    set_margin_top(8);
    chooser_.set_margin_start(8);
    chooser_.set_margin_end(8);
    previous_.set_image_from_icon_name("go-previous-symbolic", Gtk::ICON_SIZE_BUTTON);
    next_.set_image_from_icon_name("go-next-symbolic", Gtk::ICON_SIZE_BUTTON);
    previous_.set_name("rect-previous");
    next_.set_name("rect-next");
    for (auto* b : {&previous_, &next_}) b->get_style_context()->add_class("nb-icon-button");
    pick_.set_name("rect-event-chooser");
    pick_.set_hexpand(true);
    auto* pickRow = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 6));
    // A long event name is cut with dots instead of widening the tab.
    pickLabel_.set_ellipsize(Pango::ELLIPSIZE_END);
    pickLabel_.set_xalign(0);
    pickLabel_.set_hexpand(true);
    pickRow->pack_start(pickLabel_, Gtk::PACK_EXPAND_WIDGET);
    auto* arrow = Gtk::manage(new Gtk::Image());
    arrow->set_from_icon_name("pan-down-symbolic", Gtk::ICON_SIZE_BUTTON);
    pickRow->pack_end(*arrow, Gtk::PACK_SHRINK);
    pick_.add(*pickRow);
    chooser_.pack_start(previous_, Gtk::PACK_SHRINK);
    chooser_.pack_start(pick_, Gtk::PACK_EXPAND_WIDGET);
    chooser_.pack_start(next_, Gtk::PACK_SHRINK);
    pack_start(chooser_, Gtk::PACK_SHRINK);

    // Only this window scrolls up and down; the direction table inside is made with
    // scrollsVertically off, so that there are not two vertical scroll areas in each other.
    scroll_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroll_.set_vexpand(true);
    content_.set_margin_start(8);
    content_.set_margin_end(8);
    content_.set_margin_bottom(24);
    scroll_.add(content_);
    pack_start(scroll_, Gtk::PACK_EXPAND_WIDGET);

    previous_.signal_clicked().connect(guarded("previous event", [this] { previous(); }));
    next_.signal_clicked().connect(guarded("next event", [this] { next(); }));
    pick_.signal_clicked().connect(guarded("event chooser", [this] { openChooser(); }));
    // The counter and the index are read together before the first refresh(), which then finds the
    // two counters equal and keeps this index.
    generation_ = model_.lifeEventIndexGeneration();
    index_ = model_.lifeEventIndex().value_or(0);
    refresh();
}

// Gives the index that is safe to look up after the list has changed. With index_ 4 and three
// events left, 4 < 3 fails and the model's index is returned instead. refresh() uses the result as
// a subscript, so the model's index has to lie within its list.
std::optional<int> AnalysisTab::index() const {
    const int size = static_cast<int>(model_.lifeEvents().size());
    if (size == 0) return std::nullopt;
    // After deletions in the editor the tab's own index may lie beyond the
    // list: the workbench's (or the first) event stands in.
    if (index_ >= 0 && index_ < size) return index_;
    return model_.lifeEventIndex();
}

// Takes the model's index even when the counter has not moved, unlike refresh(). A choice made
// earlier with the arrows is dropped here.
void AnalysisTab::shown() {
    generation_ = model_.lifeEventIndexGeneration();
    index_ = model_.lifeEventIndex().value_or(0);
    refresh();
}

// Searches from index(), the event really on display, and not from index_, which may be out of
// date. From event 3 with 2 and 1 inactive and 0 active it goes to 0. It does not wrap round at
// the start.
void AnalysisTab::previous() {
    const auto at = index();
    if (!at) return;
    const auto& events = model_.lifeEvents();
    for (int i = *at - 1; i >= 0; --i)
        if (events[static_cast<std::size_t>(i)].isActive) return choose(i);
}

void AnalysisTab::next() {
    const auto at = index();
    if (!at) return;
    const auto& events = model_.lifeEvents();
    // The search begins one past the shown event, so on the last one the loop does not run and the
    // display stays.
    for (int i = *at + 1; i < static_cast<int>(events.size()); ++i)
        if (events[static_cast<std::size_t>(i)].isActive) return choose(i);
}

// Changes the tab's index alone; the model is not told. If the model's counter has moved since the
// last refresh, refresh() puts the model's index in place of this one.
void AnalysisTab::choose(int index) {
    index_ = index;
    refresh();
}

void AnalysisTab::openChooser() {
    const auto& t = Texts::get();
    std::vector<MenuEntry> entries;
    const auto& events = model_.lifeEvents();
    // Inactive events get an entry too, switched off, so the entry's place equals the event's
    // index. That index is copied into the callback, which runs long after the loop has ended.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const int index = static_cast<int>(i);
        entries.emplace_back(events[i].name.empty() ? t.lblUnnamedLifeEvent() : events[i].name,
                             [this, index] { guard("choose event", [&] { choose(index); }); }, events[i].isActive,
                             "rect-choose-" + std::to_string(i));
    }
    ContextMenu::showAt(pick_, std::move(entries), MenuPlacement::below);
}

void AnalysisTab::refresh() {
    // The counters are compared, not the indexes: a tab moved from event 2 to 5 keeps 5 while the
    // counter stands still, and takes the model's index once it differs.
    if (model_.lifeEventIndexGeneration() != generation_) {
        generation_ = model_.lifeEventIndexGeneration();
        index_ = model_.lifeEventIndex().value_or(0);
    }
    const auto& t = Texts::get();
    previous_.set_tooltip_text(t.rectTipPreviousEvent());
    next_.set_tooltip_text(t.rectTipNextEvent());
    // get_children() returns a list of its own, so deleting the widgets does not disturb the loop.
    // Each one leaves content_ as it is destroyed.
    for (auto* child : content_.get_children()) delete child;
    const auto at = index();
    if (!at) {
        pickLabel_.set_text("");
        return;
    }
    const LifeEvent& event = model_.lifeEvents()[static_cast<std::size_t>(*at)];
    if (event.name.empty())
        pickLabel_.set_markup("<i>" + escaped(t.lblUnnamedLifeEvent()) + "</i>");
    else
        pickLabel_.set_text(event.name);
    build(event);
    content_.show_all();
}

// Appends to content_, which refresh() must have emptied, or the event would appear twice. The
// colour settings are read on each call, so a changed setting shows at the next refresh.
void AnalysisTab::build(const LifeEvent& event) {
    const auto& t = Texts::get();
    const bool useColors = App::settings.useColorsOnTables;
    const UIColors& colours = App::settings.colors;

    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 8));
    box->get_style_context()->add_class("nb-rect-box");
    auto* header = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL));
    auto* title = boxTitle(t.rectHeadSettings());
    title->set_hexpand(true);
    header->pack_start(*title, Gtk::PACK_EXPAND_WIDGET);
    auto* edit = Gtk::manage(new Gtk::Button());
    edit->set_name("rect-edit-event");
    edit->set_image_from_icon_name("document-edit-symbolic", Gtk::ICON_SIZE_BUTTON);
    edit->get_style_context()->add_class("nb-icon-button");
    edit->set_tooltip_text(t.rectTipEditLifeEvent());
    // The button outlives this call while the model's list may change, so the handler keeps a copy
    // of the event and not the reference.
    const LifeEvent shown = event;
    edit->signal_clicked().connect(guarded("edit life event", [shown] { LifeEventsDialog::open(shown); }));
    header->pack_end(*edit, Gtk::PACK_SHRINK);
    box->pack_start(*header, Gtk::PACK_SHRINK);
    // Both tables below join this one group, which lines up their values. The labels in it keep it
    // alive after this method returns.
    const auto labels = Gtk::SizeGroup::create(Gtk::SIZE_GROUP_HORIZONTAL);
    box->pack_start(*pairs({{t.rectLblAnalogies(), escaped(RectificationRows::analogiesValue(event))},
                            {t.rectLblDetermining(), markup(RectificationRows::determiningValue(event))},
                            {t.rectLblAspectDirection(), escaped(RectificationRows::aspectDirectionValue(event))},
                            {t.rectLblPriority(), escaped(RectificationRows::priorityValue(event))}},
                           labels),
                    Gtk::PACK_SHRINK);
    auto* divider = Gtk::manage(new Gtk::Separator());
    box->pack_start(*divider, Gtk::PACK_SHRINK);
    box->pack_start(*boxTitle(t.rectHeadSolar()), Gtk::PACK_SHRINK);
    // Without a result the solar heading stands alone, with no rows under it.
    if (event.result)
        box->pack_start(*pairs({{t.rectLblHouse(), escaped(RectificationRows::solarHouseValue(*event.result))},
                                {t.rectLblAnalogies(), markup(RectificationRows::solarAnalogiesValue(*event.result))}},
                               labels),
                        Gtk::PACK_SHRINK);
    content_.pack_start(*box, Gtk::PACK_SHRINK);

    content_.pack_start(*Gtk::manage(new Headline(t.rectHeadDirections(), HeadlineLevel::h2,
                                                  HeadlinePadding::only(12, 0, 4, 0))),
                        Gtk::PACK_SHRINK);
    if (!event.result || event.result->details.empty()) {
        auto* none = label(escaped(t.rectNoDirections()), 0);
        none->set_name("rect-no-directions");
        none->get_style_context()->add_class("nb-hint");
        none->set_markup("<span weight=\"300\">" + escaped(t.rectNoDirections()) + "</span>");
        content_.pack_start(*none, Gtk::PACK_SHRINK);
        // Leaving here guarantees the code below a result with at least one direction, and so a
        // table with at least one column.
        return;
    }
    const auto& result = *event.result;
    std::vector<DataColumn> columns;
    for (const auto& d : result.details) {
        DataColumn c{.flex = 1, .minWidth = MIN_COLUMN, .xalign = 0.5f};
        c.heading = DataCell::withMarkup(markup(RectificationRows::detailHeading(d, useColors, colours)));
        columns.push_back(c);
    }
    // Four directions give a least table width of 4 * 95 = 380.
    const int n = static_cast<int>(columns.size());
    auto* table = Gtk::manage(new DataTable(columns, {.frozenFirstColumn = false,
                                                      .scrollsVertically = false,
                                                      .minWidth = MIN_COLUMN * n,
                                                      .headingHeight = 56,
                                                      .ellipsize = false}));
    table->set_name("rect-direction-table");
    table->get_style_context()->add_class("nb-rect-grid");
    std::vector<DataRow> rows;
    // The data is held by direction but the table is filled by row, so row k gathers record k of
    // each direction.
    const int count = RectificationRows::aspectRowCount(result);
    for (int k = 0; k < count; ++k) {
        DataRow row;
        for (const auto& d : result.details) {
            if (k >= static_cast<int>(d.aspects.size())) {
                // A direction with fewer records gets empty cells, so that each row has one cell
                // per column. With three rows and a direction holding one record, its cells in
                // rows 1 and 2 are empty; leaving them out would shift the later directions to the
                // left.
                row.cells.push_back(DataCell::text(""));
                continue;
            }
            const auto& record = d.aspects[static_cast<std::size_t>(k)];
            DataCell cell = DataCell::withMarkup(markup(RectificationRows::aspectRecord(record, useColors, colours)));
            if (record.isWeakReference) cell.withClass("nb-rect-weak");
            row.cells.push_back(std::move(cell));
        }
        rows.push_back(std::move(row));
    }
    table->setRows(std::move(rows));
    content_.pack_start(*table, Gtk::PACK_SHRINK);
}

}  // namespace nb
