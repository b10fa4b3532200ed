/*
 * Runs the life that the analysis tables share. A chart arrives in the TableController's callback,
 * goes through compute(), and refresh() then updates the switcher and calls render(). A settings
 * change asks the controller to read the chart again, while RefreshOn only redraws. The layout
 * goes its own way, from on_size_allocate() through an idle turn to applyLayout(). A derived
 * constructor has to make its widgets before it calls start().
 */
#include "ui/pages/tables/analysis_table.h"

#include "base/event_names.h"
#include "extensions/string.h"
#include "ui/guard.h"
#include "ui/themes/theme_mode_service.h"
#include "ui/widgets/headline.h"
#include "ui/widgets/result_switcher.h"

namespace nb {

AnalysisTable::AnalysisTable(const std::string& name, bool centredSwitcher)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 10), where_(name), centredSwitcher_(centredSwitcher) {
    set_name(name);
    switcherSlot_.set_name("table-switcher-slot");
    switcherSlot_.set_halign(centredSwitcher ? Gtk::ALIGN_CENTER : Gtk::ALIGN_START);
    // Keeps the show_all() in start() from revealing an empty slot; refreshSwitcher() alone
    // decides when it shows. As show_all() also stops here, the switcher inside needs its own
    // call.
    switcherSlot_.set_no_show_all(true);
    pack_start(switcherSlot_, Gtk::PACK_SHRINK);
    pack_start(content_, Gtk::PACK_EXPAND_WIDGET);
}

// The idle callback holds a bare `this`, so it must not outlive the table.
AnalysisTable::~AnalysisTable() { layoutIdle_.disconnect(); }

void AnalysisTable::start() {
    // The star table and the node kind are settings: a new settings record
    // is read again (the charts' own recalculation comes as
    // the chart's change after it).
    settings_ = Events::on([this](const Event& e) {
        if (e.name == EventNames::SETTINGS_CHANGED) guard(where_.c_str(), [this] { recompute(); });
    });
    refreshOn_ = RefreshOn::follow(where_, [this] { refresh(); });
    controller_ = std::make_unique<TableController>([this](const std::shared_ptr<CalculationResult>& chart) {
        guard(where_.c_str(), [&] {
            chart_ = chart;
            ++computations_;
            compute(chart);
            refresh();
        });
    });
    show_all();
}

void AnalysisTable::recompute() {
    // The settings subscription is made before the controller, so there may be none yet.
    if (controller_) controller_->recompute();
}

void AnalysisTable::refresh() {
    refreshSwitcher();
    render();
}

void AnalysisTable::refreshSwitcher() {
    const bool shown = TableController::showsSwitcher();
    if (shown && !switcher_) {
        switcher_ = Gtk::manage(new ResultSwitcher());
        switcher_->set_halign(centredSwitcher_ ? Gtk::ALIGN_CENTER : Gtk::ALIGN_START);
        switcherSlot_.pack_start(*switcher_, Gtk::PACK_SHRINK);
    } else if (!shown && switcher_) {
        delete switcher_;  // leaves the slot; its segment control goes with it
        switcher_ = nullptr;
    }
    switcherSlot_.set_visible(shown);
    if (switcher_) switcher_->show_all();
}

// Tables with one arrangement keep this answer. As layout_ starts at -1, the first allocation
// still leads to one applyLayout(0).
int AnalysisTable::layoutFor(int) const { return 0; }

void AnalysisTable::applyLayout(int) {}

// A worked case: layout_ is 0 and a new width makes layoutFor() answer 1. pendingLayout_ becomes
// 1, further allocations with the same answer return early, and the idle turn sets layout_ to 1
// and pendingLayout_ back to -1, which means nothing is waiting.
void AnalysisTable::on_size_allocate(Gtk::Allocation& allocation) {
    Gtk::Box::on_size_allocate(allocation);
    const int wanted = layoutFor(allocation.get_width());
    if (wanted == layout_ || wanted == pendingLayout_) return;
    pendingLayout_ = wanted;
    // Never inside an allocation: the next idle turn arranges the table.
    layoutIdle_.disconnect();
    layoutIdle_ = Glib::signal_idle().connect([this] {
        guard(where_.c_str(), [this] {
            // Recorded before applyLayout(), so an allocation that the new arrangement causes at
            // the same width finds nothing to do.
            layout_ = pendingLayout_;
            pendingLayout_ = -1;
            applyLayout(layout_);
        });
        return false;
    });
}

namespace TableWidgets {

ToneColours tones() {
    const ThemeData& t = ThemeModeService::theme();
    return {.primary = t.primary, .disabled = t.disabled};
}

// The colours are written into the string, so a change of theme shows only once the markup is made
// again, as render() does.
std::string markup(const RichText& text) { return text.markup(tones()); }

Gtk::Widget* card(Gtk::Widget& child, int margin) {
    auto* frame = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0));
    frame->get_style_context()->add_class("nb-card");
    frame->get_style_context()->add_class("nb-table-card");
    frame->set_margin_start(margin);
    frame->set_margin_end(margin);
    frame->set_margin_top(margin);
    frame->set_margin_bottom(margin);
    frame->pack_start(child, Gtk::PACK_EXPAND_WIDGET);
    return frame;
}

Headline* heading(const std::string& text, int indent) {
    auto* h = Gtk::manage(new Headline(StringExtension::toUpperCase(text), HeadlineLevel::h3,
                                       HeadlinePadding{12, 0, 6, indent}));
    h->label().get_style_context()->add_class("nb-primary-text");
    return h;
}

// Upper-cases as heading() does, so a heading keeps its look when its text is replaced.
void setHeading(Headline& heading, const std::string& text) { heading.setText(StringExtension::toUpperCase(text)); }

Gtk::Widget* addSection(Gtk::Box& column, Headline& heading, Gtk::Widget& table, int margin) {
    Gtk::Widget* frame = card(table, margin);
    column.pack_start(heading, Gtk::PACK_SHRINK);
    column.pack_start(*frame, Gtk::PACK_SHRINK);
    return frame;
}

}  // namespace TableWidgets
}  // namespace nb
