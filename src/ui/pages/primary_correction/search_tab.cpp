/*
 * Shows the birth-time search: the original time, the settings, three boxes for a trial time, and
 * the candidates as a chart and a table. The state lives in the search object and the model;
 * refresh() writes it into the widgets and leaves the result part to showResult(). Input takes the
 * opposite way, through setTimePart(), start(), restore() and pick(), and the search answers
 * through onUpdate(). applyWidth() arranges the boxes, once while building and later in an idle
 * turn after a change of width.
 */
#include "ui/pages/primary_correction/search_tab.h"

#include <algorithm>

#include "controllers/rectification_model.h"
#include "controllers/search_result_rows.h"
#include "base/texts.h"
#include "extensions/string.h"
#include "models/radix_horoscope.h"
#include "ui/guard.h"
#include "ui/pages/primary_correction/rectification_view.h"
#include "ui/themes/theme_mode_service.h"
#include "ui/widgets/circular_progress.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/mark_icon.h"
#include "ui/widgets/stacked_bar_chart.h"

namespace nb {

using namespace RectificationView;

namespace {

constexpr int BOXES_IN_ROW_WIDTH = 450;
constexpr int BOXES_MAX_WIDTH = 400;
constexpr int START_MAX_WIDTH = 350;
// The index into this array also selects the spin button, its label, its cell and its widget name,
// so a change of order has to be made in all of them.
constexpr std::array<TimePart, 3> PARTS = {TimePart::hour, TimePart::minute, TimePart::second};

void title(Gtk::Label& l) {
    l.set_xalign(0);
    l.get_style_context()->add_class("nb-location-box-title");
}

// A row of a label and a value at its right.
Gtk::Box* valueRow(Gtk::Label& name, Gtk::Label& value) {
    // Only the row is managed by its container; the two labels belong to the caller, who keeps
    // setting their text.
    auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8));
    name.set_xalign(0);
    value.set_xalign(1);
    row->pack_start(name, Gtk::PACK_EXPAND_WIDGET);
    row->pack_end(value, Gtk::PACK_SHRINK);
    return row;
}

// The acceptance column: the mark above "v / n".
Gtk::Widget* acceptableCell(RectificationRows::MarkShape shape, const std::string& countMarkup) {
    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 5));
    box->set_valign(Gtk::ALIGN_CENTER);
    // For the shape none there is no mark, and the count stands alone in the centre of the cell.
    if (auto* m = mark(shape, RectificationRows::kGreen, 24)) box->pack_start(*m, Gtk::PACK_SHRINK);
    box->pack_start(*label(countMarkup, 0.5f), Gtk::PACK_SHRINK);
    return box;
}

// The mundane column: a house mark for every house, a second one 10 pixels
// to the right for an axis.
Gtk::Widget* mundaneCell(bool houses, bool axis, const std::string& housesTip, const std::string& axisTip) {
    auto* fixed = Gtk::manage(new Gtk::Fixed());
    fixed->set_halign(Gtk::ALIGN_CENTER);
    fixed->set_valign(Gtk::ALIGN_CENTER);
    const Argb colour = ThemeModeService::theme().primary;
    // Stays 0 unless the house mark is drawn, so a lone axis mark takes the left place. With both,
    // the 18-pixel marks start at 0 and 10, overlap by 8 and fill 28 pixels.
    int x = 0;
    std::string tip;
    if (houses) {
        fixed->put(*Gtk::manage(new MarkIcon(MarkIconShape::house, colour, 18)), x, 0);
        x += 10;
        tip = housesTip;
    }
    if (axis) {
        // An alpha of 170 out of 255 makes this mark about two thirds opaque, which tells it from
        // the first where they overlap.
        fixed->put(*Gtk::manage(new MarkIcon(MarkIconShape::house, ColorExtension::withAlpha(colour, 170), 18)), x, 0);
        // The line break is added only when the houses' tip is already there, so an axis alone
        // gives a single line.
        tip += (tip.empty() ? "" : "\n") + axisTip;
    }
    if (!tip.empty()) fixed->set_tooltip_text(tip);
    return fixed;
}

}  // namespace

SearchTab::SearchTab(RectificationModel& model)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL), model_(model), search_([this](BirthTimeSearch::Update u) { onUpdate(u); }) {
    set_name("rect-search");
    // Without horizontal scrolling the content's least width becomes the scroller's own, and so
    // reaches the width the workbench asks for.
    scroll_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroll_.set_vexpand(true);
    content_.set_margin_start(10);
    content_.set_margin_end(10);
    content_.set_margin_top(10);
    content_.set_margin_bottom(24);
    scroll_.add(content_);
    pack_start(scroll_, Gtk::PACK_EXPAND_WIDGET);

    // The original time with Restore; the settings of the search.
    box_.get_style_context()->add_class("nb-rect-box");
    auto* top = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8));
    auto* original = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2));
    title(originalTitle_);
    original_.set_xalign(0);
    original_.set_name("rect-original");
    original->pack_start(originalTitle_, Gtk::PACK_SHRINK);
    original->pack_start(original_, Gtk::PACK_SHRINK);
    top->pack_start(*original, Gtk::PACK_EXPAND_WIDGET);
    restore_.set_name("rect-restore");
    restore_.set_valign(Gtk::ALIGN_CENTER);
    restore_.get_style_context()->add_class("nb-outlined-button");
    top->pack_end(restore_, Gtk::PACK_SHRINK);
    box_.pack_start(*top, Gtk::PACK_SHRINK);
    box_.pack_start(*Gtk::manage(new Gtk::Separator()), Gtk::PACK_SHRINK);
    title(settingsTitle_);
    box_.pack_start(settingsTitle_, Gtk::PACK_SHRINK);
    activeValue_.set_name("rect-active-counts");
    box_.pack_start(*valueRow(activeLabel_, activeValue_), Gtk::PACK_SHRINK);
    box_.pack_start(*valueRow(intervalLabel_, intervalValue_), Gtk::PACK_SHRINK);
    content_.pack_start(box_, Gtk::PACK_SHRINK);

    // The trial time.
    boxes_.set_column_spacing(10);
    boxes_.set_row_spacing(6);
    boxes_.set_column_homogeneous(true);
    boxes_.set_halign(Gtk::ALIGN_START);
    static const char* names[] = {"rect-hour", "rect-minute", "rect-second"};
    for (std::size_t i = 0; i < PARTS.size(); ++i) {
        const auto range = BirthTimeSearch::rangeOf(PARTS[i]);
        auto& spin = spins_[i];
        spin.set_name(names[i]);
        // The page size of 0 matters: GTK limits a value to the upper bound less the page size, so
        // a page size of 1 would turn a highest value of 59 into 58.
        spin.set_adjustment(Gtk::Adjustment::create(0, range.lowest, range.highest, 1, 1, 0));
        spin.set_digits(0);
        spin.set_numeric(true);
        spin.set_hexpand(true);
        // Connected after the adjustment is set, so the starting 0 is not passed to the search as
        // input. quiet_ does the same for the values refresh() writes.
        spin.signal_value_changed().connect(guarded("trial time", [this, i] {
            if (!quiet_) search_.setTimePart(PARTS[i], spins_[i].get_value());
        }));
        boxLabels_[i].set_xalign(0);
        boxLabels_[i].get_style_context()->add_class("nb-input-label");
        boxCells_[i].set_orientation(Gtk::ORIENTATION_VERTICAL);
        boxCells_[i].set_spacing(2);
        boxCells_[i].pack_start(boxLabels_[i], Gtk::PACK_SHRINK);
        boxCells_[i].pack_start(spin, Gtk::PACK_SHRINK);
    }
    content_.pack_start(boxes_, Gtk::PACK_SHRINK);
    // This first call is what puts the box cells into the grid. A width of 0 gives the stacked
    // arrangement and a start button of 160 pixels; the chart is made further down, hence the null
    // check in applyWidth().
    applyWidth(0);

    start_.set_name("rect-start-search");
    start_.get_style_context()->add_class("nb-raised");
    start_.set_halign(Gtk::ALIGN_FILL);
    auto* startRow = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL));
    startRow->set_halign(Gtk::ALIGN_CENTER);
    startRow->pack_start(start_, Gtk::PACK_SHRINK);
    content_.pack_start(*startRow, Gtk::PACK_SHRINK);

    progress_ = Gtk::manage(new CircularProgress(72));
    progress_->set_halign(Gtk::ALIGN_CENTER);
    searchingLabel_.set_name("rect-searching");
    searching_.pack_start(searchingLabel_, Gtk::PACK_SHRINK);
    searching_.pack_start(*progress_, Gtk::PACK_SHRINK);
    // The page's show_all() skips a no-show-all box together with its contents, so the children
    // are shown by hand. After that, set_visible() on the box alone decides.
    searchingLabel_.show();
    progress_->show();
    searching_.set_no_show_all(true);
    content_.pack_start(searching_, Gtk::PACK_SHRINK);
    error_.set_name("rect-search-error");
    error_.get_style_context()->add_class("nb-error-text");
    error_.set_line_wrap(true);
    error_.set_no_show_all(true);
    content_.pack_start(error_, Gtk::PACK_SHRINK);

    chart_ = Gtk::manage(new StackedBarChart());
    // The chart's bars and the table's rows both report an index into the result's items, so one
    // handler serves the two.
    chart_->signalBarChosen().connect(guarded("candidate bar", [this](int i) { pickAt(i); }));
    // Four bare columns for now; showResult() sets the headings. The table does not scroll
    // vertically because the whole tab does.
    table_ = Gtk::manage(new DataTable({{.xalign = 0.5f}, {.xalign = 0.5f}, {.xalign = 0.5f}, {.xalign = 0.5f}},
                                       {.frozenFirstColumn = false, .scrollsVertically = false, .holdsLeastWidth = true,
                                        .rowHeight = 60, .ellipsize = false}));
    table_->set_name("rect-candidates");
    table_->signalRowActivated().connect(guarded("candidate row", [this](int i) { pickAt(i); }));
    // Above the result while its events have changed since the search.
    stale_.set_name("rect-result-stale");
    stale_.get_style_context()->add_class("nb-error-text");
    stale_.set_line_wrap(true);
    stale_.set_xalign(0);
    stale_.set_no_show_all(true);
    resultBox_.pack_start(stale_, Gtk::PACK_SHRINK);
    resultBox_.pack_start(*chart_, Gtk::PACK_SHRINK);
    // The candidates fit the tab: the workbench is never narrower than
    // their columns' least width.
    resultBox_.pack_start(*table_, Gtk::PACK_SHRINK);
    chart_->show();
    table_->show();
    resultBox_.set_no_show_all(true);
    content_.pack_start(resultBox_, Gtk::PACK_SHRINK);

    // The search gets the events as they are at the click; showResult() later asks isStale() with
    // the current ones to decide on the notice above the result.
    start_.signal_clicked().connect(guarded("start search", [this] { search_.start(model_.lifeEvents()); }));
    restore_.signal_clicked().connect(guarded("restore birth time", [this] { search_.restore(); }));
    refreshOn_ = RefreshOn::follow("search tab", [this] { refresh(); });
    refresh();
}

// The queued layout slot captures this tab and must not outlive it.
SearchTab::~SearchTab() { pendingLayout_.disconnect(); }

void SearchTab::onUpdate(BirthTimeSearch::Update update) {
    // Progress moves only the ring. A full refresh for every step would rewrite the trial-time
    // boxes and rebuild the candidate rows each time.
    if (update == BirthTimeSearch::Update::progress) {
        progress_->setFraction(search_.progress());
        return;
    }
    refresh();
}

void SearchTab::refresh() {
    const auto& t = Texts::get();
    auto horoscope = model_.horoscope();
    originalTitle_.set_text(StringExtension::toUpperCase(t.rectOriginalDateTime()));
    original_.set_text(horoscope ? DateTimeExtension::YYMMDDHHmmss(horoscope->_originalDateTime) : "");
    restore_.set_label(t.rectBtnRestore());
    settingsTitle_.set_text(StringExtension::toUpperCase(t.rectHeadSettings()));
    activeLabel_.set_text(t.rectLblActiveEvents());
    const auto counts = model_.activeByPriority();
    activeValue_.set_text(std::to_string(counts[0]) + " / " + std::to_string(counts[1]) + " / " +
                          std::to_string(counts[2]));
    intervalLabel_.set_text(t.rectLblInterval());
    intervalValue_.set_text(t.rectInterval30());
    const std::array<std::string, 3> labels = {t.rectLblHour(), t.rectLblMinute(), t.rectLblSecond()};
    // set_value() emits the same signal as typing, and without the flag each box would write its
    // value back into the search while the others still wait for theirs.
    quiet_ = true;
    for (std::size_t i = 0; i < PARTS.size(); ++i) {
        boxLabels_[i].set_text(labels[i]);
        spins_[i].set_value(search_.timePart(PARTS[i]));
    }
    quiet_ = false;
    start_.set_label(t.rectBtnStartSearch());
    // Start cannot be clicked again until the search has ended and a refresh has run.
    start_.set_sensitive(!search_.isSearching());
    searchingLabel_.set_text(t.rectSearching());
    progress_->setFraction(search_.progress());
    searching_.set_visible(search_.isSearching());
    error_.set_text(search_.error());
    error_.set_visible(!search_.error().empty());
    showResult();
}

void SearchTab::showResult() {
    auto horoscope = model_.horoscope();
    auto result = search_.result();
    // The whole block is hidden without a horoscope, without a result, or with a result that has
    // no candidates. The code below dereferences both pointers and relies on this check.
    const bool shown = horoscope && result && !result->items.empty();
    resultBox_.set_visible(shown);
    if (!shown) return;
    const auto& t = Texts::get();
    stale_.set_text(t.rectResultOutOfDate());
    stale_.set_visible(search_.isStale(model_.lifeEvents()));
    // Worked out once and used for the chart and for every row, so the two views rest on the same
    // events, birth candidate and colour.
    const auto context = SearchResultRows::contextOf(model_.lifeEvents(), search_.birthCandidate(),
                                                     ThemeModeService::theme().primary);
    chart_->setData(SearchResultRows::chart(*result, context, *horoscope));
    // Each column as narrow as its heading and cells allow, so the table
    // fits a narrow pane; the width beyond is shared equally.
    table_->setColumns({{.title = t.rectColDate(), .minWidth = 0, .xalign = 0.5f},
                        {.title = t.rectColAcceptable(), .minWidth = 0, .xalign = 0.5f},
                        {.title = t.rectColMundane(), .minWidth = 0, .xalign = 0.5f},
                        {.title = t.rectColDistribution(), .minWidth = 0, .xalign = 0.5f}});
    std::vector<DataRow> rows;
    // Each cell's function takes its own copy of these texts and of the row's values, so it does
    // not depend on the locals of this call.
    const std::string housesTip = t.rectTipAllHousesMatch(), axisTip = t.rectTipAnyAxisMatches();
    for (std::size_t i = 0; i < result->items.size(); ++i) {
        const auto row = SearchResultRows::candidateRow(result->items[i], context, *horoscope);
        DataRow r;
        r.cells.push_back(DataCell::withMarkup(markup(row.date)).named("rect-candidate-" + std::to_string(i)));
        const auto shape = row.mark;
        const std::string count = markup(row.acceptable);
        r.cells.push_back(DataCell::widget([shape, count] { return acceptableCell(shape, count); }));
        const bool houses = row.allHousesMatch, axis = row.anyAxisMatches;
        r.cells.push_back(DataCell::widget(
            [houses, axis, housesTip, axisTip] { return mundaneCell(houses, axis, housesTip, axisTip); }));
        r.cells.push_back(DataCell::withMarkup(markup(row.distribution)));
        rows.push_back(std::move(r));
    }
    table_->setRows(std::move(rows));
    // Comes after setRows(), because the index refers to the rows just set.
    table_->setSelectedRow(context.birthCandidate);
}

void SearchTab::pickAt(int index) {
    auto result = search_.result();
    // The result is fetched anew at the click instead of being remembered from the last drawing,
    // so the index is checked against the list as it is now; anything outside it is ignored.
    if (!result || index < 0 || index >= static_cast<int>(result->items.size())) return;
    search_.pick(result->items[static_cast<std::size_t>(index)]);
}

void SearchTab::on_size_allocate(Gtk::Allocation& allocation) {
    Gtk::Box::on_size_allocate(allocation);
    const int width = allocation.get_width();
    // Once a layout is queued, further allocations add nothing: the slot reads the allocated width
    // when it runs, and so uses the latest one.
    if (width == laidOutWidth_ || pendingLayout_.connected()) return;
    // Never re-lay out inside an allocation: in the idle turn after it.
    pendingLayout_ = Glib::signal_idle().connect([this] {
        guard("search tab layout", [&] { applyWidth(get_allocated_width()); });
        return false;
    });
}

void SearchTab::applyWidth(int width) {
    // Recorded before the size requests below, which can bring about another allocation; at an
    // unchanged width that one finds nothing to do, and the cycle ends.
    laidOutWidth_ = width;
    const bool inRow = width >= BOXES_IN_ROW_WIDTH;
    if (chart_) chart_->setAspectRatio(SearchResultRows::aspectRatio(width));
    // The 20 pixels are the content's side margins of 10 each. A width of 300 gives 280, a width
    // of 500 is held at 350, and a width of 100 is raised to 160.
    start_.set_size_request(std::min(START_MAX_WIDTH, std::max(160, width - 20)), 36);
    // The cells are moved only when the width crosses BOXES_IN_ROW_WIDTH, 449 being stacked and
    // 450 in a row, or when the grid is still empty on the first call.
    if (inRow == boxesInRow_ && !boxes_.get_children().empty()) return;
    boxesInRow_ = inRow;
    // A GTK widget can have only one parent, so each cell leaves the grid before it is attached at
    // its new place. The cells are members of the tab and survive the removal.
    for (auto& cell : boxCells_)
        if (cell.get_parent()) boxes_.remove(cell);
    for (std::size_t i = 0; i < boxCells_.size(); ++i) {
        const int k = static_cast<int>(i);
        // The minute box, index 1, goes to column 1 of row 0 when side by side, and to column 0 of
        // row 1 when stacked.
        boxes_.attach(boxCells_[i], inRow ? k : 0, inRow ? 0 : k);
    }
    boxes_.set_size_request(inRow ? BOXES_MAX_WIDTH : std::min(BOXES_MAX_WIDTH, std::max(120, width - 20)), -1);
    boxes_.show_all();
}

}  // namespace nb
