/*
 * Builds the main menu as a column of widgets and turns a press on an entry into a command. Data
 * runs one way: state() gathers the open horoscope, the account, the error count and the two flags
 * held here, DrawerModel::items() turns them into a list, and build() makes one widget or row per
 * item. Any change of that input leads to refresh(), which throws the widgets away and builds them
 * anew, so nothing may keep a pointer to an entry. A press goes through activate(), which looks
 * the command up with actionOf() and decides whether it runs at once or in a later turn, after the
 * drawer has closed.
 */
#include "ui/screens/app_drawer.h"

#include <glibmm/main.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/image.h>
#include <gtkmm/separator.h>

#include <utility>

#include "api/account_sync.h"
#include "controllers/error_history.h"
#include "session/horoscope_manager.h"
#include "base/main_queue.h"
#include "base/texts.h"
#include "base/user.h"
#include "models/horoscope.h"
#include "models/radix_horoscope.h"
#include "ui/dialogs/account_dialog.h"
#include "ui/dialogs/alert.h"
#include "ui/dialogs/sync_dialog.h"
#include "ui/guard.h"
#include "ui/screens/home_actions.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

// Widget names by which an entry can be found or styled; they don't depend on the language. The
// switch has no default, so a compiler that warns about unhandled enumerators can point out a new
// entry; the return after it serves a value outside the list.
const char* nameOf(DrawerEntry e) {
    switch (e) {
        case DrawerEntry::logo: return "drawer-logo";
        case DrawerEntry::settingsButton: return "drawer-settings-button";
        case DrawerEntry::account: return "drawer-account";
        case DrawerEntry::divider: return "drawer-divider";
        case DrawerEntry::newHoroscope: return "drawer-new";
        case DrawerEntry::transit: return "drawer-transit";
        case DrawerEntry::quarter: return "drawer-quarter";
        case DrawerEntry::open: return "drawer-open";
        case DrawerEntry::editData: return "drawer-edit";
        case DrawerEntry::save: return "drawer-save";
        case DrawerEntry::closeHoroscope: return "drawer-close";
        case DrawerEntry::notes: return "drawer-notes";
        case DrawerEntry::radixStepper: return "drawer-stepper";
        case DrawerEntry::synchronize: return "drawer-sync";
        case DrawerEntry::recentErrors: return "drawer-recent-errors";
        case DrawerEntry::fullScreen: return "drawer-fullscreen";
        case DrawerEntry::settings: return "drawer-settings";
    }
    return "drawer-entry";
}

// The label is managed, so the container it is packed into owns it. A long text ends in an
// ellipsis instead of widening the drawer.
Gtk::Label* entryLabel(const std::string& text) {
    auto* label = Gtk::manage(new Gtk::Label(text));
    label->set_xalign(0);
    label->set_ellipsize(Pango::ELLIPSIZE_END);
    return label;
}

// Returns the button without a child: the caller must add exactly one widget, since a Gtk::Button
// holds a single child.
Gtk::Button* menuButton(const std::string& name) {
    auto* b = Gtk::manage(new Gtk::Button());
    b->set_name(name);
    b->set_relief(Gtk::RELIEF_NONE);
    b->get_style_context()->add_class("nb-menu-item");
    b->set_hexpand(true);
    return b;
}

}  // namespace

// Only stores a factory; a drawer is made each time HomeActions::drawer is called. The factory
// leaves synchronize, recentErrors and account empty, and the constructor fills those three with
// its defaults.
void AppDrawer::install() {
    HomeActions::get().drawer = [](HomeHost& host) -> Gtk::Widget* {
        HomeHost* h = &host;  // the home screen lives for the whole run
        Actions a;
        a.closeDrawer = [h] { h->closeDrawer(); };
        a.newHoroscope = [h] { h->newHoroscope(); };
        a.newTransit = [] { HomeActions::run(HomeActions::get().newTransitHoroscope); };
        a.newQuarter = [] { HomeActions::run(HomeActions::get().newQuartalHoroscope); };
        a.open = [] { HomeActions::run(HomeActions::get().openHoroscope); };
        a.editData = [] {
            const HoroscopePtr& current = HoroscopeManager::current();
            // A cast of a null pointer gives null, so with no horoscope open both tests fail and
            // the entry does nothing.
            if (auto radix = std::dynamic_pointer_cast<RadixHoroscope>(current)) {
                // Not dismissible by a tap outside: typed data is never lost.
                HomeActions::run(HomeActions::get().editHoroscope, radix, false);
            } else if (auto synastry = std::dynamic_pointer_cast<SynastryHoroscope>(current)) {
                HomeActions::run(HomeActions::get().openSynastry, synastry);
            }
        };
        a.save = [h] { h->doSave(); };
        a.closeHoroscope = [] { HoroscopeManager::close(); };
        a.notes = [] { HomeActions::run(HomeActions::get().notes); };
        a.radixStepper = [h] { h->toggleRadixStepper(); };
        a.toggleFullScreen = [h] { h->toggleFullScreen(); };
        a.isFullScreen = [h] { return h->isFullScreen(); };
        a.settings = [] { HomeActions::run(HomeActions::get().settings); };
        // Managed, so the container the home screen puts the drawer into takes ownership of it.
        return Gtk::manage(new AppDrawer(std::move(a)));
    };
}

// The order matters: the defaults and fullScreen_ are set before build() at the end, because the
// entries are drawn from them. An action the caller has supplied is kept; only an empty one gets a
// default.
AppDrawer::AppDrawer(Actions actions) : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0), actions_(std::move(actions)) {
    set_name("app-drawer");
    if (!actions_.synchronize) actions_.synchronize = [] { SyncDialog::start(); };
    if (!actions_.recentErrors)
        actions_.recentErrors = [] { alert(ErrorHistory::text(), {}, 640, Texts::get().drawerRecentErrors()); };
    if (!actions_.account) actions_.account = [] { AccountDialog::open(); };
    // Read once before the first build, so the full-screen entry starts with the right icon and
    // the timer below has a value to compare with. Without an isFullScreen action the flag stays
    // false.
    fullScreen_ = actions_.isFullScreen && actions_.isFullScreen();
    entries_.set_margin_top(12);
    entries_.set_margin_bottom(12);
    pack_start(entries_, Gtk::PACK_EXPAND_WIDGET);

    // The three streams carry different event types, but the drawer needs none of their data: each
    // event only says that state() has to be read again.
    auto later = [this] { guard("drawer refresh", [this] { refresh(); }); };
    subscriptions_.push_back(HoroscopeManager::onSwitch([later](const SwitchEvent&) { later(); }));
    subscriptions_.push_back(HoroscopeManager::onClose([later](const HoroscopePtr&) { later(); }));
    subscriptions_.push_back(AccountSync::onAccountChanged([later](const bool&) { later(); }));
    // Language only: this class reads no theme value while building, so a theme switch needs no
    // rebuild.
    refreshOn_ = RefreshOn::follow("drawer refresh", [this] { refresh(); }, RefreshOn::LANGUAGE);
    // The full-screen flag changes when the window has changed: the entry
    // follows the flag the home screen reports.
    watch_ = Glib::signal_timeout().connect(
        [this] {
            // Rebuilding only on a difference keeps the poll cheap: while the flag stays the same,
            // a tick costs one call and one comparison. After a change the icon follows at the
            // next tick, so normally within about 150 milliseconds.
            guard("drawer full screen", [this] {
                const bool now = actions_.isFullScreen && actions_.isFullScreen();
                if (now != fullScreen_) {
                    fullScreen_ = now;
                    refresh();
                }
            });
            // Returning true keeps the timer running; false would end it after the first tick.
            return true;
        },
        150);
    build();
}

// The timer's lambda holds a plain this, which sigc++ does not track, so it must be disconnected
// before the members go; otherwise a later tick would call into a destroyed drawer.
AppDrawer::~AppDrawer() { watch_.disconnect(); }

// Takes a fresh snapshot at each call and stores nothing, so DrawerModel can decide on the entries
// without touching a widget or a manager.
DrawerModel::State AppDrawer::state() const {
    DrawerModel::State s;
    const HoroscopePtr& current = HoroscopeManager::current();
    if (current) {
        // Anything open that is not a radix counts as a synastry. A further kind of horoscope
        // would need its own test here. With nothing open, s.current keeps the default of
        // DrawerModel::State.
        s.current = std::dynamic_pointer_cast<RadixHoroscope>(current) ? DrawerModel::Current::radix
                                                                        : DrawerModel::Current::synastry;
    }
    s.fullScreen = fullScreen_;
    s.unfolded = unfolded_;
    s.accountLoaded = AccountSync::isLoaded();
    s.accountConnected = AccountSync::isConnected();
    s.userId = AccountSync::userId();
    s.userName = User::name;
    s.userEmail = User::email;
    // The model gets only the number; the default action fetches the text itself when the entry is
    // pressed.
    s.recentErrors = ErrorHistory::recent().size();
    return s;
}

void AppDrawer::refresh() { build(); }

// Runs in two steps: empty entries_, then add one widget per item in the model's order. It deletes
// the buttons, so it must not run from within the click signal of one of them.
void AppDrawer::build() {
    for (Gtk::Widget* child : entries_.get_children()) {
        // Taking a managed child out of its container does not free it, hence the delete, which
        // also takes the managed widgets inside it. get_children() returns a list of its own, so
        // removing while looping does not disturb the loop.
        entries_.remove(*child);
        delete child;
    }
    const auto items = DrawerModel::items(state());
    // Filled by the logo case and used by the settings button, which sits in the same row. The
    // model therefore has to list the logo before that button, or the button is placed nowhere.
    Gtk::Box* logoRow = nullptr;
    for (const auto& item : items) {
        switch (item.entry) {
            case DrawerEntry::logo: {
                logoRow = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8));
                logoRow->set_margin_start(16);
                logoRow->set_margin_end(8);
                logoRow->set_margin_bottom(8);
                auto* logo = Gtk::manage(new Gtk::Label());
                logo->set_name(nameOf(item.entry));
                // The glyph of the Sun and the name, in the theme's text colour.
                logo->set_markup("<span font_family=\"Nembra\" size=\"xx-large\">A</span>"
                                 "<span size=\"x-large\" weight=\"600\">  Nembrasky</span>");
                logo->set_size_request(-1, 35);
                logo->set_xalign(0);
                logo->get_style_context()->add_class("nb-drawer-logo");
                logoRow->pack_start(*logo, Gtk::PACK_EXPAND_WIDGET);
                entries_.pack_start(*logoRow, Gtk::PACK_SHRINK);
                break;
            }
            case DrawerEntry::settingsButton: {
                auto* b = Gtk::manage(new Gtk::Button());
                b->set_name(nameOf(item.entry));
                b->set_relief(Gtk::RELIEF_NONE);
                b->set_image_from_icon_name("emblem-system-symbolic", Gtk::ICON_SIZE_BUTTON);
                b->set_tooltip_text(item.title);
                b->set_valign(Gtk::ALIGN_CENTER);
                // The item is captured by copy, here and in the other entries, because the list it
                // comes from ends with build() while the button lives on.
                b->signal_clicked().connect(guarded("drawer", [this, item] { activate(item); }));
                if (logoRow) logoRow->pack_end(*b, Gtk::PACK_SHRINK);
                break;
            }
            case DrawerEntry::divider: {
                auto* d = Gtk::manage(new Gtk::Separator());
                d->set_name(nameOf(item.entry));
                d->set_margin_top(6);
                d->set_margin_bottom(6);
                entries_.pack_start(*d, Gtk::PACK_SHRINK);
                break;
            }
            // Two labels, one over the other, inside one button, so a press on either line
            // activates the entry.
            case DrawerEntry::account: {
                auto* b = menuButton(nameOf(item.entry));
                auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2));
                auto* title = entryLabel(item.title);
                title->set_name("drawer-account-title");
                title->get_style_context()->add_class("nb-drawer-account");
                auto* subtitle = entryLabel(item.subtitle);
                subtitle->set_name("drawer-account-subtitle");
                subtitle->get_style_context()->add_class("nb-hint");
                box->pack_start(*title, Gtk::PACK_SHRINK);
                box->pack_start(*subtitle, Gtk::PACK_SHRINK);
                b->add(*box);
                b->signal_clicked().connect(guarded("drawer", [this, item] { activate(item); }));
                entries_.pack_start(*b, Gtk::PACK_SHRINK);
                break;
            }
            case DrawerEntry::newHoroscope: {
                // The text opens the editor; the arrow folds the two below.
                auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0));
                auto* b = menuButton(nameOf(item.entry));
                b->add(*entryLabel(item.title));
                b->signal_clicked().connect(guarded("drawer", [this, item] { activate(item); }));
                auto* fold = Gtk::manage(new Gtk::Button());
                fold->set_name("drawer-new-fold");
                fold->set_relief(Gtk::RELIEF_NONE);
                fold->get_style_context()->add_class("nb-menu-item");
                // The arrow shows what a press will do: down while the two entries are folded
                // away, up while they are unfolded.
                fold->set_image_from_icon_name(unfolded_ ? "pan-up-symbolic" : "pan-down-symbolic",
                                               Gtk::ICON_SIZE_BUTTON);
                fold->set_tooltip_text(Texts::get().tipDrawerUnfold());
                fold->signal_clicked().connect(guarded("drawer fold", [this] {
                    // Only the flag changes here. The rebuild passes it to the model through
                    // state(), which then decides whether the two entries are listed. The flag
                    // belongs to this drawer, so a new drawer starts folded.
                    unfolded_ = !unfolded_;
                    // Not inside the button's own signal: it is rebuilt.
                    Glib::signal_idle().connect_once(guarded("drawer fold", [this] { refresh(); }));
                }));
                row->pack_start(*b, Gtk::PACK_EXPAND_WIDGET);
                row->pack_start(*fold, Gtk::PACK_SHRINK);
                entries_.pack_start(*row, Gtk::PACK_SHRINK);
                break;
            }
            // Every entry without a layout of its own lands here, so a new plain entry needs a
            // name in nameOf() and a command in actionOf() but no case in this switch.
            default: {
                auto* b = menuButton(nameOf(item.entry));
                auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8));
                auto* label = entryLabel(item.title);
                row->pack_start(*label, Gtk::PACK_EXPAND_WIDGET);
                if (item.entry == DrawerEntry::fullScreen) {
                    auto* icon = Gtk::manage(new Gtk::Image());
                    // Reads the same fullScreen_ that the timer maintains, so the icon and the
                    // state given to the model agree within one build.
                    icon->set_from_icon_name(fullScreen_ ? "view-restore-symbolic" : "view-fullscreen-symbolic",
                                             Gtk::ICON_SIZE_BUTTON);
                    row->pack_end(*icon, Gtk::PACK_SHRINK);
                }
                // The indent marks these two as belonging to the new-horoscope entry above, whose
                // arrow folds them.
                if (item.entry == DrawerEntry::transit || item.entry == DrawerEntry::quarter) row->set_margin_start(16);
                b->add(*row);
                b->signal_clicked().connect(guarded("drawer", [this, item] { activate(item); }));
                entries_.pack_start(*b, Gtk::PACK_SHRINK);
                break;
            }
        }
    }
    // Newly made GTK 3 widgets start hidden, so each rebuild has to show them.
    entries_.show_all();
}

// Returns a copy, not a reference: activate() runs the command after the drawer, and actions_ with
// it, may be gone. The logo and the divider get an empty function, as does an entry whose action
// was not supplied, so callers must test before calling.
std::function<void()> AppDrawer::actionOf(DrawerEntry e) const {
    switch (e) {
        case DrawerEntry::settingsButton:
        case DrawerEntry::settings: return actions_.settings;
        case DrawerEntry::account: return actions_.account;
        case DrawerEntry::newHoroscope: return actions_.newHoroscope;
        case DrawerEntry::transit: return actions_.newTransit;
        case DrawerEntry::quarter: return actions_.newQuarter;
        case DrawerEntry::open: return actions_.open;
        case DrawerEntry::editData: return actions_.editData;
        case DrawerEntry::save: return actions_.save;
        case DrawerEntry::closeHoroscope: return actions_.closeHoroscope;
        case DrawerEntry::notes: return actions_.notes;
        case DrawerEntry::radixStepper: return actions_.radixStepper;
        case DrawerEntry::synchronize: return actions_.synchronize;
        case DrawerEntry::recentErrors: return actions_.recentErrors;
        case DrawerEntry::fullScreen: return actions_.toggleFullScreen;
        default: return {};
    }
}

void AppDrawer::activate(const DrawerModel::Item& item) {
    if (!item.acts) return;  // Save and the stepper of a synastry: nothing, the drawer stays
    std::function<void()> action = actionOf(item.entry);
    // The drawer stays open for such an entry, so its command can run straight away, still inside
    // the click.
    if (!item.closesDrawer) {
        if (action) action();
        return;
    }
    // The drawer goes first (the home screen destroys it), the entry acts
    // right after; neither inside this button's own signal.
    std::function<void()> closeDrawer = actions_.closeDrawer;
    // The lambda holds copies of both functions and no this, because closeDrawer() destroys the
    // object whose method posted it. Capturing this or item by reference would leave the second
    // call reading freed memory.
    MainQueue::post([closeDrawer, action] {
        // One guard surrounds both calls: if closing throws, the entry's command is not run.
        guard("drawer entry", [&] {
            if (closeDrawer) closeDrawer();
            if (action) action();
        });
    });
}

}  // namespace nb
