/*
 * Builds the right end of the caption once and rewrites its texts at each refresh from a
 * RightMenuModel snapshot. Chart data flows from HoroscopeManager through the model into the
 * labels; input flows the other way, from the badge and the button through small public methods to
 * HomeActions, Menus, HoroscopeManager or the host's controller. The two width flags are fixed at
 * construction, so another width class needs a new RightMenu. Menu actions run after the click
 * that opened the menu, so none of them captures this widget.
 */
#include "ui/screens/right_menu.h"

#include "controllers/right_menu_model.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "ui/dialogs/calculation_dialog.h"
#include "ui/guard.h"
#include "ui/layers/context_menu_layer.h"
#include "ui/screens/home_actions.h"
#include "ui/screens/menus.h"

namespace nb {
namespace {

// A vertical hairline in the middle of a space `width` wide, without indents.
Gtk::Widget* divider(int width) {
    // The margins leave one pixel for the line and add up to `width` with it: 20 gives 9 + 1 + 10,
    // 35 gives 17 + 1 + 17. The odd pixel of an even width goes to the end side.
    auto* line = Gtk::manage(new Gtk::Separator(Gtk::ORIENTATION_VERTICAL));
    line->set_margin_start((width - 1) / 2);
    line->set_margin_end(width - 1 - (width - 1) / 2);
    line->set_margin_top(12);
    line->set_margin_bottom(12);
    return line;
}

// Two left-aligned lines, each cut with an ellipsis when too long.
void twoLine(Gtk::Box& box, Gtk::Label& first, Gtk::Label& second) {
    for (auto* l : {&first, &second}) {
        l->set_xalign(0);
        l->set_ellipsize(Pango::ELLIPSIZE_END);
        l->set_single_line_mode(true);
        // Caps the natural width at about 26 characters, so a long place name is cut instead of
        // pushing the badge and the button aside.
        l->set_max_width_chars(26);
        box.pack_start(*l, Gtk::PACK_SHRINK);
    }
    first.get_style_context()->add_class("nb-two-line-first");
    second.get_style_context()->add_class("nb-two-line-second");
    box.set_valign(Gtk::ALIGN_CENTER);
}

// Without a default case, a compiler that checks enum switches can point out a new entry that has
// no icon. The divider falls through to the empty string, which openBadgeMenu() does not ask for
// because it handles dividers first.
const char* badgeIcon(BadgeMenuEntry e) {
    switch (e) {
        case BadgeMenuEntry::closeHoroscope: return "window-close-symbolic";
        case BadgeMenuEntry::closeAll: return "edit-clear-all-symbolic";
        case BadgeMenuEntry::newHoroscope: return "document-new-symbolic";
        case BadgeMenuEntry::open: return "document-open-symbolic";
        case BadgeMenuEntry::divider: break;
    }
    return "";
}

// Fixed widget names for the menu's rows, independent of the label text that RightMenuModel
// supplies.
const char* badgeName(BadgeMenuEntry e) {
    switch (e) {
        case BadgeMenuEntry::closeHoroscope: return "badge-close";
        case BadgeMenuEntry::closeAll: return "badge-close-all";
        case BadgeMenuEntry::newHoroscope: return "badge-new";
        case BadgeMenuEntry::open: return "badge-open";
        case BadgeMenuEntry::divider: break;
    }
    return "";
}

}  // namespace

// The host is kept by reference and must outlive this widget. The steps at the end depend on their
// order: every control is built and connected before the language subscription starts, and
// refresh() comes last because it decides whether the place group shows.
RightMenu::RightMenu(HomeHost& host, bool extraWide, bool wide)
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0), host_(host), extraWide_(extraWide), wide_(wide) {
    set_name("right-menu");
    set_valign(Gtk::ALIGN_CENTER);

    // The place and the sidereal time of the chart on show.
    group_.set_name("right-menu-place-group");
    placeIcon_.set_from_icon_name("mark-location-symbolic", Gtk::ICON_SIZE_BUTTON);
    timeIcon_.set_from_icon_name("preferences-system-time-symbolic", Gtk::ICON_SIZE_BUTTON);
    placeName_.set_name("right-menu-place");
    placePosition_.set_name("right-menu-position");
    siderealLabel_.set_name("right-menu-sidereal-label");
    siderealTime_.set_name("right-menu-sidereal-time");
    twoLine(placeLines_, placeName_, placePosition_);
    twoLine(timeLines_, siderealLabel_, siderealTime_);
    group_.pack_start(*divider(20), Gtk::PACK_SHRINK);
    group_.pack_start(placeIcon_, Gtk::PACK_SHRINK);
    group_.pack_start(*divider(5), Gtk::PACK_SHRINK);
    group_.pack_start(placeLines_, Gtk::PACK_SHRINK);
    group_.pack_start(*divider(20), Gtk::PACK_SHRINK);
    group_.pack_start(timeIcon_, Gtk::PACK_SHRINK);
    group_.pack_start(*divider(5), Gtk::PACK_SHRINK);
    group_.pack_start(timeLines_, Gtk::PACK_SHRINK);
    group_.pack_start(*divider(35), Gtk::PACK_SHRINK);
    // Keeps show_all() of this box or of a parent from revealing the group; only refresh() shows
    // it, when the model has a place to give.
    group_.set_no_show_all(true);
    pack_start(group_, Gtk::PACK_SHRINK);

    // The badge: a tap shows the overview, a secondary click or a long press its menu.
    badge_.set_name("right-menu-badge");
    // The event box then only catches input and paints no background of its own over the caption.
    badge_.set_visible_window(false);
    badge_.add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK);
    count_.set_name("right-menu-count");
    count_.get_style_context()->add_class("nb-badge");
    count_.set_size_request(22, 22);
    count_.set_valign(Gtk::ALIGN_CENTER);
    badge_.add(count_);
    badge_.set_valign(Gtk::ALIGN_CENTER);
    badge_.signal_button_press_event().connect(guardedEvent<GdkEventButton>("badge", [this](GdkEventButton* e) {
        // A double click also sends a GDK_2BUTTON_PRESS after its plain presses; it is swallowed
        // here so that one click is not handled twice.
        if (e->type != GDK_BUTTON_PRESS) return true;
        if (e->button == 3) openBadgeMenu();
        return true;
    }));
    badge_.signal_button_release_event().connect(guardedEvent<GdkEventButton>("badge", [this](GdkEventButton* e) {
        // The button is tested first, so only a primary release consumes the flag. The exchange
        // reads and clears it in one step: after a long press this release does nothing, and the
        // next one taps again.
        if (e->button == 1 && !std::exchange(longPressed_, false)) tapBadge();
        return true;
    }));
    badgeLongPress_ = Gtk::GestureLongPress::create(badge_);
    badgeLongPress_->set_propagation_phase(Gtk::PHASE_TARGET);
    badgeLongPress_->signal_pressed().connect(guarded("badge long press", [this](double, double) {
        // Set before the menu opens, so that the release ending this press does not open the
        // overview as well.
        longPressed_ = true;
        openBadgeMenu();
    }));
    pack_start(badge_, Gtk::PACK_SHRINK);

    // The calculation menu.
    calculations_.set_name("right-menu-calculations");
    calculations_.set_relief(Gtk::RELIEF_NONE);
    calculations_.set_focus_on_click(false);
    // Together with the line above, neither a click nor the Tab key moves the keyboard focus from
    // the page to this button.
    calculations_.set_can_focus(false);
    calculations_.set_image_from_icon_name("view-more-symbolic", Gtk::ICON_SIZE_BUTTON);
    calculations_.get_style_context()->add_class("nb-toolbar-button");
    calculations_.set_valign(Gtk::ALIGN_CENTER);
    calculations_.set_margin_start(15);
    calculations_.set_margin_end(4);
    calculations_.signal_clicked().connect(guarded("calculations", [this] { openCalculations(); }));
    pack_start(calculations_, Gtk::PACK_SHRINK);

    // Only language changes arrive this way; a change of chart reaches refresh() through the home
    // screen. The member is declared last, so it is destroyed before the labels that the callback
    // writes to.
    refreshOn_ = RefreshOn::follow("right menu", [this] { refresh(); }, RefreshOn::LANGUAGE);
    show_all_children();
    refresh();
}

// Takes one snapshot of the model and writes it into the existing widgets, so it can be called any
// number of times. The place texts are left alone while the group is hidden, and are written again
// whenever it shows.
void RightMenu::refresh() {
    const auto m = RightMenuModel::of(extraWide_, wide_, HoroscopeManager::current(), HoroscopeManager::astrogram().get());
    group_.set_visible(m.placeGroup);
    if (m.placeGroup) {
        // The group's no-show-all flag also kept its children from being shown, so they are shown
        // here explicitly.
        group_.show_all_children();
        placeName_.set_text(m.placeName);
        placePosition_.set_text(m.placePosition);
        siderealLabel_.set_text(m.siderealLabel);
        siderealTime_.set_text(m.siderealTime);
    }
    count_.set_text(std::to_string(m.openCount));
    badge_.set_tooltip_text(Texts::get().tipActiveHoroscopes());
    if (m.popupMenu) {
        calculations_.set_tooltip_text(Texts::get().tipMoreOperations());
    } else {
        // Setting a tooltip text turns the tooltip on again, so the two branches can alternate
        // freely between refreshes.
        calculations_.set_has_tooltip(false);
    }
}

// The action is looked up at the moment of the tap, so it is the one registered at that time.
void RightMenu::tapBadge() { HomeActions::run(HomeActions::get().horoscopesPreview); }

// Turns the model's entry list into menu rows: the model gives order and labels, this method the
// action, name and icon. A new BadgeMenuEntry needs a case here as well as in badgeIcon() and
// badgeName().
void RightMenu::openBadgeMenu() {
    std::vector<MenuEntry> entries;
    for (BadgeMenuEntry e : RightMenuModel::badgeMenu()) {
        if (e == BadgeMenuEntry::divider) {
            entries.push_back(MenuEntry::separator());
            continue;
        }
        std::function<void()> action;
        switch (e) {
            case BadgeMenuEntry::closeHoroscope: action = [] { HoroscopeManager::close(); }; break;
            case BadgeMenuEntry::closeAll: action = [] { Menus::closeAll(); }; break;
            case BadgeMenuEntry::newHoroscope: action = [h = &host_] { h->newHoroscope(); }; break;
            case BadgeMenuEntry::open: action = [] { HomeActions::run(HomeActions::get().openHoroscope); }; break;
            case BadgeMenuEntry::divider: break;
        }
        MenuEntry entry(RightMenuModel::badgeMenuLabel(e), action, true, badgeName(e), badgeIcon(e));
        entry.iconSize = 18;
        entries.push_back(std::move(entry));
    }
    ContextMenu::showAt(badge_, std::move(entries));
}

// The same items lead to two forms: a narrow window opens the dialog, a wide one a menu below the
// button built from `items`. Each row's action keeps its own copy of the item, since the list is
// gone once this method returns.
void RightMenu::openCalculations() {
    const auto items = CalculationMenu::items(HoroscopeManager::current());
    if (!wide_) {
        CalculationDialog::open(host_.mainController());
        return;
    }
    std::vector<MenuEntry> entries;
    for (const auto& item : items) {
        if (item.divider) {
            entries.push_back(MenuEntry::separator(CalculationMenu::DIVIDER_HEIGHT));
            continue;
        }
        // The menu acts in a later turn: it holds the host's controller, not this menu.
        MenuEntry entry(
            item.title,
            [main = &host_.mainController(), item] { CalculationMenu::choose(item, *main, &Menus::openNewSynastry); },
            true, "calc-" + item.id);
        entry.height = CalculationMenu::ENTRY_HEIGHT;
        entries.push_back(std::move(entry));
    }
    ContextMenu::showAt(calculations_, std::move(entries));
}

// Takes the same route as a row of the menu, without needing the menu to be open.
void RightMenu::choose(const CalculationMenuItem& item) {
    CalculationMenu::choose(item, host_.mainController(), &Menus::openNewSynastry);
}

}  // namespace nb
