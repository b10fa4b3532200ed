/*
 * Builds the workbench's widgets once and afterwards rewrites them from the model. A change in the
 * model, or an event followed through RefreshOn, calls requestRefresh(), which queues an idle turn
 * for refresh(); that sets the texts, picks the visible stack children, refreshes the tabs and
 * hands the tab index to showTab(). Clicks go the other way: they change the model or open the
 * event dialog and do not switch widgets themselves. Width changes and the alignment of the scroll
 * positions have idle turns of their own.
 */
#include "ui/pages/primary_correction/primary_correction_page.h"

#include <algorithm>

#include "controllers/frame_pages.h"
#include "base/texts.h"
#include "extensions/string.h"
#include "ui/dialogs/life_events_dialog.h"
#include "ui/guard.h"
#include "ui/pages/primary_correction/analysis_tab.h"
#include "ui/pages/primary_correction/direction_list.h"
#include "ui/pages/primary_correction/life_event_list.h"
#include "ui/pages/primary_correction/search_tab.h"

namespace nb {

namespace {
constexpr int FAB_MILLIS = 180;
// The position in this array is the model's tab index: showTab() looks the name up by it, and the
// labels in refresh() follow the same order. A new or moved tab has to change in all these places.
const char* const TAB_NAMES[] = {"events", "directions", "analysis", "search"};
}  // namespace

void PrimaryCorrectionPage::install() {
    FramePages::registerPage(FrameIds::PRIMARY_CORRECTION,
                             [](const std::optional<DateTime>&) { return std::make_shared<PrimaryCorrectionPage>(); });
}

// The callback uses pending_, a member constructed after model_, so the model may call it only
// once the page's members exist, not from its own constructor.
PrimaryCorrectionPage::PrimaryCorrectionPage() : model_([this] { requestRefresh(); }) {
    set_name("primary-correction-page");
    buildEmptyState();
    buildHeader();

    events_ = Gtk::manage(new LifeEventList(model_, scrollGroup_));
    directions_ = Gtk::manage(new DirectionList(model_, scrollGroup_));
    analysis_ = Gtk::manage(new AnalysisTab(model_));
    search_ = Gtk::manage(new SearchTab(model_));
    tabStack_.add(*events_, TAB_NAMES[0]);
    tabStack_.add(*directions_, TAB_NAMES[1]);
    tabStack_.add(*analysis_, TAB_NAMES[2]);
    tabStack_.add(*search_, TAB_NAMES[3]);
    tabStack_.set_vexpand(true);
    overlay_.add(tabStack_);

    // The extended floating button over the bottom centre of the tabs.
    auto* fabRow = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8));
    auto* plus = Gtk::manage(new Gtk::Image());
    plus->set_from_icon_name("list-add-symbolic", Gtk::ICON_SIZE_BUTTON);
    fabRow->pack_start(*plus, Gtk::PACK_SHRINK);
    fabRow->pack_start(fabLabel_, Gtk::PACK_SHRINK);
    fab_.add(*fabRow);
    fab_.set_name("rect-fab");
    fab_.get_style_context()->add_class("nb-fab-extended");
    fabRevealer_.set_transition_type(Gtk::REVEALER_TRANSITION_TYPE_CROSSFADE);
    fabRevealer_.set_transition_duration(FAB_MILLIS);
    fabRevealer_.add(fab_);
    fabRevealer_.set_halign(Gtk::ALIGN_CENTER);
    fabRevealer_.set_valign(Gtk::ALIGN_END);
    fabRevealer_.set_margin_bottom(16);
    overlay_.add_overlay(fabRevealer_);
    overlay_.set_overlay_pass_through(fabRevealer_, false);
    fab_.signal_clicked().connect(guarded("new life event", [] { LifeEventsDialog::open(std::nullopt, true); }));

    main_.pack_start(header_, Gtk::PACK_SHRINK);
    main_.pack_start(overlay_, Gtk::PACK_EXPAND_WIDGET);
    body_.add(empty_, "empty");
    body_.add(main_, "tabs");
    body_.set_vexpand(true);
    pack_start(body_, Gtk::PACK_EXPAND_WIDGET);
    // Must come before refresh(): a Gtk::Stack switches only to a child that is itself visible.
    // Widgets marked no-show-all in the search tab stay hidden here.
    show_all();

    refreshOn_ = RefreshOn::follow("birth-time search", [this] { requestRefresh(); });
    refresh();
}

PrimaryCorrectionPage::~PrimaryCorrectionPage() {
    // The queued idle slots capture this page, so one that ran after its destruction would use
    // freed memory.
    pending_.disconnect();
    pendingWidth_.disconnect();
    pendingSync_.disconnect();
}

void PrimaryCorrectionPage::buildEmptyState() {
    empty_.set_halign(Gtk::ALIGN_CENTER);
    empty_.set_valign(Gtk::ALIGN_CENTER);
    empty_.set_margin_start(20);
    empty_.set_margin_end(20);
    emptyText_.set_justify(Gtk::JUSTIFY_CENTER);
    emptyText_.set_line_wrap(true);
    emptyText_.set_max_width_chars(40);
    emptyText_.get_style_context()->add_class("nb-hint");
    emptyText_.set_name("rect-empty-text");
    newEvent_.set_name("rect-new-event");
    newEvent_.get_style_context()->add_class("nb-raised");
    newEvent_.set_halign(Gtk::ALIGN_CENTER);
    newEvent_.signal_clicked().connect(guarded("new life event", [] { LifeEventsDialog::open(); }));
    empty_.pack_start(emptyText_, Gtk::PACK_SHRINK);
    empty_.pack_start(newEvent_, Gtk::PACK_SHRINK);
}

void PrimaryCorrectionPage::buildHeader() {
    // Only the model learns of the choice; the stack switches when the refresh that follows
    // reaches showTab().
    tabBar_.signalChosen().connect(guarded("rectification tab", [this](int i) { model_.setTabIndex(i); }));
    tabBar_.set_margin_top(6);
    tabBar_.set_margin_bottom(6);
    tabBar_.set_margin_start(6);
    tabBar_.set_margin_end(6);
    back_.set_name("rect-back");
    back_.set_image_from_icon_name("go-previous-symbolic", Gtk::ICON_SIZE_BUTTON);
    back_.get_style_context()->add_class("nb-icon-button");
    back_.signal_clicked().connect(guarded("end selection mode", [this] { model_.endSelectionMode(); }));
    activeCount_.set_name("rect-active-count");
    selectionHeader_.set_margin_start(8);
    selectionHeader_.set_margin_top(4);
    selectionHeader_.set_margin_bottom(4);
    selectionHeader_.pack_start(back_, Gtk::PACK_SHRINK);
    selectionHeader_.pack_start(activeCount_, Gtk::PACK_SHRINK);
    header_.add(tabBar_, "tabs");
    header_.add(selectionHeader_, "selection");
    // The header then takes the height of the child on show instead of the taller of the two.
    header_.set_homogeneous(false);
}

void PrimaryCorrectionPage::requestRefresh() {
    // Three changes in one turn queue one refresh: the first connects, the other two find the
    // connection alive and return. The slot returns false, which removes it after its single run.
    if (pending_.connected()) return;
    pending_ = Glib::signal_idle().connect([this] {
        guard("rectification", [&] { refresh(); });
        return false;
    });
}

void PrimaryCorrectionPage::refresh() {
    // A direct call makes a queued refresh needless, so it is dropped. Within the idle turn this
    // also frees the slot, so a change reported while refreshing queues another turn; changing the
    // model from here on every pass would thus never come to rest.
    pending_.disconnect();
    const auto& t = Texts::get();
    // Pango reads a plain size in 1024ths of a point, so 16 * 750 = 12000 is about 11.7 points,
    // and the 15000 of the active count below about 14.6.
    emptyText_.set_markup("<span size=\"" + std::to_string(16 * 750) + "\" weight=\"600\">" +
                          Glib::Markup::escape_text(t.rectNoEventsTitle()) + "</span>\n\n<span weight=\"300\">" +
                          Glib::Markup::escape_text(t.rectNoEventsText()) + "</span>");
    newEvent_.set_label(t.btnNewLifeEvent());
    fabLabel_.set_text(t.btnNewLifeEvent());
    const std::array<std::string, 4> labels = {t.rectTabEvents(), t.rectTabDirections(), t.rectTabAnalysis(),
                                               t.rectTabSearch()};
    std::vector<std::string> upper;
    for (const auto& l : labels) upper.push_back(StringExtension::toUpperCase(l));
    tabBar_.setLabels(upper);
    tabBar_.setCurrent(model_.tabIndex());
    back_.set_tooltip_text(t.rectTipBack());
    activeCount_.set_markup("<span size=\"" + std::to_string(20 * 750) + "\">" +
                            std::to_string(model_.activeCount()) + "</span>");

    body_.set_visible_child(model_.isEmpty() ? "empty" : "tabs");
    header_.set_visible_child(model_.selectionMode() ? "selection" : "tabs");
    // The analysis tab is absent from these calls because showTab() updates it, and only while it
    // is the tab on show.
    events_->refresh();
    directions_->refresh();
    search_->refresh();
    showTab(model_.tabIndex());
    fabRevealer_.set_reveal_child(
        RectificationModel::showsFloatingButton(width_, model_.tabIndex(), model_.selectionMode()));
}

void PrimaryCorrectionPage::showTab(int index) {
    // This runs on every refresh, mostly with the same index, so the flag separates a real switch
    // from a repeat. shownTab_ starts at -1, which makes the first call a switch. The index must
    // lie within TAB_NAMES.
    const bool changed = index != shownTab_;
    shownTab_ = index;
    tabStack_.set_visible_child(TAB_NAMES[index]);
    if (index == RectificationModel::TAB_ANALYSIS) {
        // Coming into view, the analysis starts on the workbench's event.
        if (changed) analysis_->shown();
        else analysis_->refresh();
    }
    // Both lists were given the same scroll group. Aligning them waits for an idle turn, so it
    // runs after the stack has switched and not in the middle of it.
    if (changed && (index == RectificationModel::TAB_EVENTS || index == RectificationModel::TAB_DIRECTIONS))
        pendingSync_ = Glib::signal_idle().connect([this] {
            guard("scroll group", [&] { scrollGroup_.sync(); });
            return false;
        });
}

void PrimaryCorrectionPage::on_size_allocate(Gtk::Allocation& allocation) {
    FrameBox::on_size_allocate(allocation);
    // Widgets are not changed during an allocation. If the width goes from 800 to 700 and then 650
    // before the idle turn, the first step queues it, the second returns, and the slot reads the
    // final 650.
    if (allocation.get_width() == width_ || pendingWidth_.connected()) return;
    pendingWidth_ = Glib::signal_idle().connect([this] {
        guard("rectification width", [&] {
            width_ = get_allocated_width();
            fabRevealer_.set_reveal_child(
                RectificationModel::showsFloatingButton(width_, model_.tabIndex(), model_.selectionMode()));
        });
        return false;
    });
}

void PrimaryCorrectionPage::get_preferred_width_vfunc(int& minimum, int& natural) const {
    FrameBox::get_preferred_width_vfunc(minimum, natural);
    // A tab row of 400 pixels with its margins of 6 on either side asks for 412. The natural width
    // is raised along with the minimum, since GTK expects it never to be smaller.
    const int row = tabBar_.rowWidth() + tabBar_.get_margin_start() + tabBar_.get_margin_end();
    minimum = std::max(minimum, row);
    natural = std::max(natural, minimum);
}

}  // namespace nb
