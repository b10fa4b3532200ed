/*
 * Holds the chart and table tabs on one side and an optional page pane on the other, and brings
 * them in line with the shared state. Menu choices, horoscope events, language changes and new
 * widths all lead to refresh(), which reads the current chart, table index and frame page anew.
 * Costly parts are made on demand: the table, the strip and the side pane exist just while their
 * conditions hold. The workspace controller is created first, because the chart page and the split
 * view are built from it.
 */
#include "ui/pages/main_page.h"

#include "controllers/astrogram_controller.h"
#include "controllers/widths.h"
#include "session/horoscope_manager.h"
#include "base/main_queue.h"
#include "base/texts.h"
#include "extensions/string.h"
#include "ui/frames/frame_container.h"
#include "ui/frames/frame_mixin.h"
#include "ui/guard.h"
#include "ui/layers/context_menu_layer.h"
#include "ui/layers/toast_layer.h"
#include "ui/pages/astrogram_page.h"
#include "ui/pages/tables/table_container.h"
#include "ui/pages/workspace_slots.h"
#include "ui/screens/home_actions.h"
#include "ui/widgets/responsive_container.h"
#include "ui/widgets/vertical_split_view.h"

namespace nb {

void MainPage::install() {
    // Registers the maker, so the home side can create a workspace without naming this class. The
    // page is managed, which leaves its destruction to the container it is put in.
    HomeActions::get().workspace = [](HomeHost& host) -> Gtk::Widget* { return Gtk::manage(new MainPage(host)); };
}

MainPage::MainPage(HomeHost& host) : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0), host_(host) {
    set_name("workspace");
    get_style_context()->add_class("nb-workspace");
    controller_ = std::make_unique<WorkspaceController>(host_.mainController(), *this);

    chartPage_ = std::make_unique<AstrogramPage>(host_, controller_->synastryFlags());
    stack_.set_transition_type(Gtk::STACK_TRANSITION_TYPE_NONE);
    stack_.add(*chartPage_, "chart");
    tableHolder_.set_name("table-tab");
    stack_.add(tableHolder_, "table");
    tabArea_.add(stack_);
    tabArea_.add_overlay(tabs_);
    tabArea_.set_hexpand(true);
    // The pane can change width while the window does not, for instance when the side pane opens
    // or the split is moved, so it is observed on its own.
    tabArea_.signal_size_allocate().connect([this](Gtk::Allocation&) { scheduleLayout(); });
    left_.pack_end(tabArea_, Gtk::PACK_EXPAND_WIDGET);
    left_.set_name("workspace-tabs-side");

    split_ = std::make_unique<VerticalSplitView>(controller_->splitController());
    split_->set_name("workspace-split");
    // The split starts with one pane; refresh() adds the second when the controller has a page.
    split_->setPanes(&left_, nullptr);
    pack_start(*split_, Gtk::PACK_EXPAND_WIDGET);

    tabs_.signalTabPicked().connect(guarded("tab", [this](Tab t) { showTab(t); }));
    tabs_.signalMenu().connect(guarded("tab menu", [this](Tab t, Gtk::Widget& anchor) {
        if (t == Tab::chart) {
            openChartMenu(anchor);
        } else {
            openTableMenu(anchor);
        }
    }));
    mainListener_ = host_.mainController().addListener([this] { guard("workspace", [this] { refresh(); }); });
    // The parameter pack takes and ignores whatever arguments an event passes, so one handler
    // serves all four horoscope events.
    auto later = [this](auto&&...) { guard("workspace", [this] { refresh(); }); };
    opened_ = HoroscopeManager::onOpen(later);
    changed_ = HoroscopeManager::onChange(later);
    closed_ = HoroscopeManager::onClose(later);
    switched_ = HoroscopeManager::onSwitch(later);
    refreshOn_ = RefreshOn::follow(
        "workspace",
        [this] {
            // The chart's stored title is renewed first, so that the refresh() after it already
            // puts the new text on the tab.
            relabelChart();
            refresh();
        },
        RefreshOn::LANGUAGE);
    // Shown before the child is chosen, since a GtkStack does not switch to a child that is not
    // visible.
    show_all();
    stack_.set_visible_child("chart");
    controller_->start();
    refresh();
}

MainPage::~MainPage() {
    // The idle callback and the listener both hold `this`, so they are cut off before any part is
    // taken down.
    pendingLayout_.disconnect();
    host_.mainController().removeListener(mainListener_);
    // The panes go before the controller whose split they read.
    split_.reset();
    frame_.reset();
}

int MainPage::windowWidth() const {
    const auto* top = get_toplevel();
    // get_toplevel() returns the topmost ancestor even if that is no window, hence the second
    // test. Outside a window the page's own width is used.
    return top && top->get_is_toplevel() ? top->get_allocated_width() : get_allocated_width();
}

void MainPage::showTab(Tab tab) {
    tab_ = tab;
    refresh();
}

void MainPage::refresh() {
    const int w = windowWidth();
    refreshStripSlot();
    const auto& chart = HoroscopeManager::astrogram();
    // Just these two chart types offer the chart menu on the tab. Without a chart the title is
    // empty and there is no menu.
    const bool chartMenu =
        chart && (chart->type() == AstrogramType::radix || chart->type() == AstrogramType::decades);
    tabs_.refresh(tab_, chart ? chart->title() : std::string(), chartMenu,
                  MainController::tableTitle(host_.mainController().currentTableIndex()), w, tabArea_.get_allocated_width());
    chartPage_->update(controller_->frameId(), controller_->year());
    stack_.set_visible_child(tab_ == Tab::chart ? "chart" : "table");
    refreshTable();

    // The side pane, while the frame controller holds a page.
    if (controller_->hasPage()) {
        if (!frame_) {
            // The close button's own handler must not destroy its card: the
            // pane closes in the next turn.
            frame_ = std::make_unique<FrameContainer>(controller_->frameController(), [this] {
                // The posted call may run after the page is gone, so it holds a weak pointer and
                // tests it before using `this`.
                MainQueue::post([this, alive = std::weak_ptr<bool>(alive_)] {
                    if (!alive.expired()) guard("frame close", [this] { controller_->closePane(); });
                });
            });
        }
        frame_->refresh();
    }
    // The split lets go of the pane before frame_ is reset on the next line; the other order would
    // leave the split with a destroyed widget.
    split_->setPanes(&left_, controller_->hasPage() ? frame_.get() : nullptr);
    if (!controller_->hasPage()) frame_.reset();
}

void MainPage::refreshTable() {
    // Only the shown TABLE tab holds a table: a hidden one never reacts.
    const int index = tab_ == Tab::table ? host_.mainController().currentTableIndex() : -1000;
    // refresh() runs often, and this keeps an unchanged table, along with its state, from being
    // rebuilt each time.
    if (index == shownTableIndex_) return;
    for (auto* child : tableHolder_.get_children()) delete child;  // its subscriptions end with it
    // The container was deleted with the children above, so the pointer must not be kept.
    table_ = nullptr;
    shownTableIndex_ = index;
    if (tab_ != Tab::table) return;
    table_ = Gtk::manage(new TableContainer(index));
    // Table 0 is packed directly and fills the tab; the others go into a responsive container with
    // padding.
    if (index == 0) {
        tableHolder_.pack_start(*table_, Gtk::PACK_EXPAND_WIDGET);
    } else {
        auto* box = Gtk::manage(new ResponsiveContainer(*table_, Padding{10, 0, 10, 10}));
        box->set_name("table-responsive");
        tableHolder_.pack_start(*box, Gtk::PACK_EXPAND_WIDGET);
    }
    tableHolder_.show_all();
}

void MainPage::refreshStripSlot() {
    const auto& factory = WorkspaceSlots::get().verticalStrip;
    const bool shown =
        factory && Widths::verticalStripShown(windowWidth(), static_cast<int>(HoroscopeManager::horoscopes().size()));
    // The strip is created or deleted only when the condition flips. If the factory returns null,
    // strip_ stays null and the next refresh asks again.
    if (shown && !strip_) {
        strip_ = factory();
        if (strip_) {
            left_.pack_start(*strip_, Gtk::PACK_SHRINK);
            strip_->show_all();
        }
    } else if (!shown && strip_) {
        delete strip_;
        strip_ = nullptr;
    }
}

void MainPage::refreshStrip() {
    // The cast gives null both for a strip that is not Refreshable and for no strip at all, so
    // neither case needs its own test.
    if (auto* r = dynamic_cast<Refreshable*>(strip_)) r->refresh();
}

void MainPage::showPage() {
    // Does nothing when the controller's current frame yields no FrameMixin.
    if (FrameMixin* page = frameMixin(controller_->frameController().frame())) page->shownInPane();
}

void MainPage::frameShown() { host_.frameShown(); }

void MainPage::pageNotAvailable() { Toast::info(Texts::get().msgPageNotAvailable()); }

void MainPage::openTableMenu(Gtk::Widget& anchor) {
    const auto& t = Texts::get();
    const int current = host_.mainController().currentTableIndex();
    std::vector<MenuEntry> entries;
    auto add = [&](int index, const std::string& label) {
        // The entry outlives this method, so it copies index and label. The inner lambda may use
        // references because guard() is given it within that same call.
        entries.emplace_back(label, [this, index, label] { guard("table menu", [&] { chooseTable(index, label); }); },
                             true, "table-menu-" + std::to_string(index),
                             index == current ? "object-select-symbolic" : "");
    };
    add(0, t.lblTableAspects());
    add(1, t.menuTableScores());
    add(2, t.menuTableHouseRulers());
    add(3, t.menuTablePositions());
    add(4, t.menuTableFixedStarPositions());
    add(5, t.menuTableFixedStarAspects());
    add(6, t.menuTableHoroscopeDetails());
    entries.push_back(MenuEntry::separator());
    add(7, t.menuTableActivations());
    entries.push_back(MenuEntry::separator());
    // The entry numbers are the table indexes themselves, not positions in the menu. They skip 8,
    // so an entry must keep its number when entries are moved or added.
    add(9, t.menuTableZigZag());
    ContextMenu::showAt(anchor, std::move(entries));
}

void MainPage::openChartMenu(Gtk::Widget& anchor) {
    const auto& t = Texts::get();
    const int current = host_.mainController().currentDiagramIndex();
    std::vector<MenuEntry> entries;
    auto add = [&](int index, const std::string& label) {
        entries.emplace_back(label, [this, index] { guard("chart menu", [&] { chooseChart(index); }); }, true,
                             "chart-menu-" + std::to_string(index), index == current ? "object-select-symbolic" : "");
    };
    add(0, t.menuChartRadix());
    add(1, t.menuChartDecades());
    ContextMenu::showAt(anchor, std::move(entries));
}

void MainPage::chooseTable(int index, const std::string& label) {
    // The label in the language on show stays the tab's title until another
    // table is chosen.
    host_.mainController().setCurrentTableTitle(label);
    host_.mainController().setCurrentTableIndex(index);
    showTab(Tab::table);
}

void MainPage::relabelChart() {
    // The decades wheel carries its title as a text; the radix's default
    // title follows the language by itself.
    const auto& chart = HoroscopeManager::astrogram();
    // Only a decades chart that was chosen through the menu, index 1, is renamed. Any other chart
    // keeps its title.
    if (!chart || chart->type() != AstrogramType::decades || host_.mainController().currentDiagramIndex() != 1) return;
    const std::string title = StringExtension::toUpperCase(Texts::get().menuChartDecades());
    // An unchanged title ends the work here, which avoids publishing a change that did not happen.
    if (chart->title() == title) return;
    chart->setTitle(title);
    AstrogramController::publishChange();
}

void MainPage::chooseChart(int index) {
    // Without an open chart there is nothing to convert, but the chosen index is still stored and
    // the chart tab shown.
    if (const auto& chart = HoroscopeManager::astrogram()) {
        if (index == 1) {
            chart->setType(AstrogramType::decades);
            chart->setTitle(StringExtension::toUpperCase(Texts::get().menuChartDecades()));
        } else {
            chart->setType(AstrogramType::radix);
            // Clearing the title returns the radix to its default one; otherwise the decades title
            // would stay on it.
            chart->setTitle(std::nullopt);
        }
        // Type and title are both set by now, so those who are told of the change see a consistent
        // chart.
        AstrogramController::publishChange();
    }
    host_.mainController().setCurrentDiagramIndex(index);
    showTab(Tab::chart);
}

void MainPage::on_size_allocate(Gtk::Allocation& allocation) {
    Gtk::Box::on_size_allocate(allocation);
    scheduleLayout();
}

void MainPage::scheduleLayout() {
    // The window's width and the chart pane's (the tab header fits the pane).
    if ((windowWidth() == laidOutWidth_ && tabArea_.get_allocated_width() == laidOutPaneWidth_) ||
        pendingLayout_.connected())
        return;
    pendingLayout_ = Glib::signal_idle().connect([this] {
        guard("workspace layout", [this] {
            // The widths are recorded before refresh(), so allocations it causes at the same
            // widths schedule nothing, and the layout does not repeat forever.
            laidOutWidth_ = windowWidth();
            laidOutPaneWidth_ = tabArea_.get_allocated_width();
            refresh();
        });
        // Returning false makes the idle callback run once. The connection then counts as closed,
        // which lets the next change of width schedule a new pass.
        return false;
    });
}

}  // namespace nb
