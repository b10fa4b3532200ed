/*
 * Fills the home screen's row with command buttons and the title of the open horoscope. The
 * constructor creates and wires all widgets once; after that refresh() only changes visibility,
 * sensitivity and texts, following a ToolbarModel computed from the window's width and the current
 * horoscope. No state of the horoscope is stored here, so the owner has to call refresh() after
 * each change, and once before the first display, to bring the row up to date. Commands go to the
 * HomeHost, to HomeActions or, for a recent horoscope, to the HomeController.
 */
#include "ui/screens/caption_toolbar.h"

#include "controllers/home_controller.h"
#include "controllers/toolbar_model.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "extensions/date_time.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"
#include "ui/dialogs/alert.h"
#include "ui/guard.h"
#include "ui/layers/context_menu_layer.h"
#include "ui/screens/home_actions.h"
#include "ui/widgets/horoscope_tile.h"

namespace nb {
namespace {

// A command: an icon button whose text is its tooltip. It never takes the
// focus, so the keyboard layer keeps it.
void command(Gtk::Button& b, const char* name, const char* icon, int iconSize = 18) {
    // The button is a member and outlives its image, which is managed and goes with the button.
    b.set_name(name);
    b.set_relief(Gtk::RELIEF_NONE);
    b.set_focus_on_click(false);
    b.set_can_focus(false);
    auto* image = Gtk::manage(new Gtk::Image());
    image->set_from_icon_name(icon, Gtk::ICON_SIZE_BUTTON);
    // The pixel size overrides the size that belongs to ICON_SIZE_BUTTON, so the icon is 18 pixels
    // by default and 14 for the arrows.
    image->set_pixel_size(iconSize);
    b.add(*image);
    b.get_style_context()->add_class("nb-toolbar-button");
    b.set_valign(Gtk::ALIGN_CENTER);
}

// The drop-down arrow after a command: a small icon in a box 24 wide and
// 36 high.
void arrow(Gtk::Button& b, const char* name) {
    // Built as a command first; the fixed size and the extra style class then make it the narrow
    // companion of the button before it.
    command(b, name, "pan-down-symbolic", 14);
    b.set_size_request(24, 36);
    b.get_style_context()->add_class("nb-toolbar-arrow");
}

// The rounded box around a group of commands, with 5 pixels at its sides.
void group(Gtk::Box& box, std::initializer_list<Gtk::Widget*> children) {
    box.set_orientation(Gtk::ORIENTATION_HORIZONTAL);
    box.get_style_context()->add_class("nb-toolbar-box");
    box.set_margin_start(5);
    box.set_margin_end(5);
    box.set_valign(Gtk::ALIGN_CENTER);
    // The children are packed in the order given, so each arrow follows its command.
    for (auto* c : children) box.pack_start(*c, Gtk::PACK_SHRINK);
}

}  // namespace

// controller_ and host_ are used by the click handlers long after construction, so both objects
// must outlive their use by the toolbar.
CaptionToolbar::CaptionToolbar(HomeController& controller, HomeHost& host)
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0), controller_(controller), host_(host) {
    set_name("toolbar");
    command(new_, "toolbar-new", "document-new-symbolic");
    arrow(newMenu_, "toolbar-new-menu");
    command(open_, "toolbar-open", "document-open-symbolic");
    arrow(recent_, "toolbar-recent");
    command(edit_, "toolbar-edit", "document-edit-symbolic");
    command(save_, "toolbar-save", "document-save-symbolic");
    command(narrowSave_, "toolbar-save-narrow", "document-save-symbolic");
    command(print_, "toolbar-print", "document-print-symbolic");
    command(notes_, "toolbar-notes", "accessories-text-editor-symbolic");
    command(settings_, "toolbar-settings", "emblem-system-symbolic");
    group(newBox_, {&new_, &newMenu_});
    group(openBox_, {&open_, &recent_});
    group(editBox_, {&edit_, &save_});
    group(printBox_, {&print_, &notes_});

    first_.set_name("toolbar-title-first");
    second_.set_name("toolbar-title-second");
    // Both title lines shorten with an ellipsis, so a long name cannot push the buttons out of a
    // narrow window.
    for (auto* l : {&first_, &second_}) {
        l->set_ellipsize(Pango::ELLIPSIZE_END);
        l->set_single_line_mode(true);
        l->set_max_width_chars(1);  // takes the width it is given, no more
        l->set_hexpand(true);
    }
    first_.get_style_context()->add_class("nb-toolbar-title");
    second_.get_style_context()->add_class("nb-toolbar-subtitle");
    titleLines_.set_valign(Gtk::ALIGN_CENTER);
    titleLines_.pack_start(first_, Gtk::PACK_SHRINK);
    titleLines_.pack_start(second_, Gtk::PACK_SHRINK);
    title_.set_name("toolbar-title");
    title_.add(titleLines_);
    title_.set_hexpand(true);
    title_.set_margin_start(15);
    title_.set_margin_end(15);
    title_.get_style_context()->add_class("nb-toolbar-title-box");
    // An event box does not get button presses unless they are in its event mask; the handler
    // connected below depends on this.
    title_.add_events(Gdk::BUTTON_PRESS_MASK);

    // All shapes of the toolbar share this one order. The narrow save button stands first although
    // it is hidden in the wide shape, where the save button in editBox_ takes its place.
    pack_start(narrowSave_, Gtk::PACK_SHRINK);
    pack_start(newBox_, Gtk::PACK_SHRINK);
    pack_start(openBox_, Gtk::PACK_SHRINK);
    pack_start(editBox_, Gtk::PACK_SHRINK);
    pack_start(printBox_, Gtk::PACK_SHRINK);
    pack_start(title_, Gtk::PACK_EXPAND_WIDGET);
    pack_start(settings_, Gtk::PACK_SHRINK);
    // Has to come before set_no_show_all() below: afterwards the recursion would skip those
    // widgets, and the buttons inside the boxes would stay hidden even when refresh() shows the
    // box.
    show_all_children();
    // refresh() decides what is shown; a show_all of the screen must not.
    for (Gtk::Widget* w : std::initializer_list<Gtk::Widget*>{&narrowSave_, &newBox_, &openBox_, &editBox_, &printBox_,
                                                              &settings_, &titleLines_})
        w->set_no_show_all(true);

    new_.signal_clicked().connect(guarded("new horoscope", [this] { host_.newHoroscope(); }));
    newMenu_.signal_clicked().connect(guarded("new menu", [this] { showNewMenu(); }));
    open_.signal_clicked().connect(guarded("open", [] { HomeActions::run(HomeActions::get().openHoroscope); }));
    recent_.signal_clicked().connect(guarded("recent menu", [this] { showRecentMenu(); }));
    edit_.signal_clicked().connect(guarded("edit", [this] { edit(); }));
    save_.signal_clicked().connect(guarded("save", [this] { host_.doSave(); }));
    // The second save button runs the same command; refresh() shows only one of the two at a time
    // and gives both the same sensitivity.
    narrowSave_.signal_clicked().connect(guarded("save", [this] { host_.doSave(); }));
    print_.signal_clicked().connect(guarded("print", [] { alert(Texts::get().msgNotImplemented()); }));
    notes_.signal_clicked().connect(guarded("notes", [] { HomeActions::run(HomeActions::get().notes); }));
    settings_.signal_clicked().connect(guarded("settings", [] { HomeActions::run(HomeActions::get().settings); }));
    // Pressing the title edits the horoscope, as the edit button does. The type test lets only the
    // plain press through, so the extra event GDK sends for a double click does not add another
    // call.
    title_.signal_button_press_event().connect(guardedEvent<GdkEventButton>("title", [this](GdkEventButton* e) {
        if (e->button != 1 || e->type != GDK_BUTTON_PRESS) return false;
        edit();
        return true;
    }));
}

// Can be called at any time and in any number: it sets each property outright and does not build
// on what was shown before. The texts must be loaded, because the tooltips are read here.
void CaptionToolbar::refresh(bool wide) {
    const AppLocalizations& t = Texts::get();
    const ToolbarModel m = ToolbarModel::of(wide, HoroscopeManager::current());
    // The shape is one of three: nothing open shows Settings and no title, wide shows the edit and
    // print boxes, narrow shows the separate save button. The new and open boxes follow the
    // model's item list instead.
    const bool nothing = m.shape == ToolbarModel::Shape::nothingOpen;
    const bool isWide = m.shape == ToolbarModel::Shape::wide;

    newBox_.set_visible(m.has(ToolbarItem::newHoroscope));
    openBox_.set_visible(m.has(ToolbarItem::open));
    editBox_.set_visible(isWide);
    printBox_.set_visible(isWide);
    narrowSave_.set_visible(m.shape == ToolbarModel::Shape::narrow);
    settings_.set_visible(nothing);
    // Hides the two lines inside the title, not the title box itself, which is still needed as the
    // filler of the row.
    titleLines_.set_visible(!nothing);
    title_.set_visible(true);  // with nothing open it fills the row, pushing Settings to its end

    auto openStyle = openBox_.get_style_context();
    // Style classes last from one call to the next, so the other branch has to take the class off
    // again; the same holds for the modified mark at the end.
    if (m.narrowOpenBox) {
        openStyle->add_class("nb-toolbar-box-clear");
    } else {
        openStyle->remove_class("nb-toolbar-box-clear");
    }
    save_.set_sensitive(m.saveEnabled);
    narrowSave_.set_sensitive(m.saveEnabled);
    notes_.set_sensitive(m.notesEnabled);

    // Set on each refresh and not in the constructor, so that a switch of language reaches the
    // tooltips.
    new_.set_tooltip_text(t.btnNewHoroscope());
    newMenu_.set_tooltip_text(t.tipNewSpecialHoroscope());
    open_.set_tooltip_text(t.btnOpen());
    recent_.set_tooltip_text(t.tipRecentlyOpened());
    edit_.set_tooltip_text(t.btnEditData());
    save_.set_tooltip_text(t.btnSave());
    narrowSave_.set_tooltip_text(t.btnSave());
    print_.set_tooltip_text(t.btnPrint());
    notes_.set_tooltip_text(t.btnAddNotes());
    settings_.set_tooltip_text(t.btnSettings());

    first_.set_text(m.titleFirstLine);
    second_.set_text(m.titleSecondLine);
    auto style = first_.get_style_context();
    if (m.titleModified) {
        style->add_class("nb-modified");
    } else {
        style->remove_class("nb-modified");
    }
}

// The entries are made at each press, so their labels are in the language of that moment. The
// names serve to find an entry whatever its label says.
void CaptionToolbar::showNewMenu() {
    const AppLocalizations& t = Texts::get();
    MenuEntry transit{t.menuTransitHoroscope(), [] { HomeActions::run(HomeActions::get().newTransitHoroscope); }};
    transit.name = "menu-transit";
    MenuEntry quarter{t.menuQuarterHoroscope(), [] { HomeActions::run(HomeActions::get().newQuartalHoroscope); }};
    quarter.name = "menu-quarter";
    ContextMenu::showAt(newMenu_, {transit, quarter});
}

// Builds the menu from the list as it is at the press; nothing is kept between two openings.
void CaptionToolbar::showRecentMenu() {
    std::vector<MenuEntry> entries;
    const auto recent = HoroscopeManager::recent();  // a copy: opening rereads the list
    for (std::size_t i = 0; i < recent.size(); ++i) {
        const RadixHoroscopePtr& h = recent[i];
        // A separator goes before each entry except the first: three horoscopes give five menu
        // items, with no line at either end.
        if (i > 0) entries.push_back(MenuEntry::separator());
        MenuEntry e;
        // As the welcome page's tile: the name over the birth time and the city.
        e.label = h->name.empty() ? Texts::get().lblUnnamed() : h->name;
        e.detail = HoroscopeTile::subtitle(*h);
        // Numbered by place in the list from 0, so separators do not count: the third horoscope is
        // recent-2.
        e.name = "recent-" + std::to_string(i);
        // h is a reference into the local list, but capturing it by value copies the shared
        // pointer, so the horoscope stays alive until the menu entry is gone.
        e.action = [this, h] { controller_.openRecent(h); };
        entries.push_back(std::move(e));
    }
    ContextMenu::showAt(recent_, std::move(entries));
}

// Serves both the edit button and the title. A synastry opens its own screen and is tested first;
// RadixHoroscope::current() is asked only when the open horoscope is not one. If both tests fail,
// nothing happens.
void CaptionToolbar::edit() {
    const HoroscopePtr& current = HoroscopeManager::current();
    if (auto synastry = std::dynamic_pointer_cast<SynastryHoroscope>(current)) {
        HomeActions::run(HomeActions::get().openSynastry, synastry);
    } else if (auto radix = RadixHoroscope::current()) {
        HomeActions::run(HomeActions::get().editHoroscope, radix, false);
    }
}

}  // namespace nb
