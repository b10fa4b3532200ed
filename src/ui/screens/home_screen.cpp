/*
 * Builds the main window's one screen and keeps its widgets in step with the program's state. Most
 * changes arrive as a call to refresh(), which rewrites the caption, the right-hand menu, the body
 * and the shortcuts from the controller and HoroscopeManager. User input goes the other way, to
 * HomeController, which answers through the HomeView methods. Work that must not run inside a draw
 * or an allocation is posted to the main loop and checks alive_ first, because the screen may be
 * gone by then. Contents made by the HomeActions factories are deleted here when they are
 * replaced.
 */
#include "ui/screens/home_screen.h"

#include <glibmm/main.h>

#include <chrono>

#include "session/horoscope_manager.h"
#include "base/main_queue.h"
#include "session/sync.h"
#include "base/texts.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"
#include "ui/dialogs/alert.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/guard.h"
#include "ui/layers/context_menu_layer.h"
#include "ui/layers/toast_layer.h"
#include "ui/painters/radix_painter.h"
#include "ui/pages/workspace_slots.h"
#include "ui/platform/engine.h"
#include "ui/screens/home_bodies.h"
#include "ui/screens/my_app.h"
#include "ui/themes/theme_mode_service.h"
#include "controllers/widths.h"

namespace nb {

// The order matters: the toolbar takes a reference to the controller, so the controller is made
// first, and the closing refresh() touches nearly every widget, so the whole tree must stand
// before it.
HomeScreen::HomeScreen() {
    set_name("home-screen");
    controller_ = std::make_unique<HomeController>(
        *this, std::make_shared<AstrogramController>(AstrogramPainters::context([] { return ThemeModeService::colors(); })));
    toolbar_ = std::make_unique<CaptionToolbar>(*controller_, *this);

    // The main-menu button, with the synchronisation's busy ring around it.
    mainMenu_.set_name("caption-main-menu");
    mainMenu_.set_relief(Gtk::RELIEF_NONE);
    mainMenu_.set_focus_on_click(false);
    mainMenu_.set_can_focus(false);
    mainMenu_.set_image_from_icon_name("open-menu-symbolic", Gtk::ICON_SIZE_BUTTON);
    mainMenu_.set_valign(Gtk::ALIGN_CENTER);
    mainMenu_.get_style_context()->add_class("nb-toolbar-button");
    mainMenu_.signal_clicked().connect(guarded("main menu", [this] { openDrawer(); }));
    syncRing_.set_name("sync-ring");
    syncRing_.set_size_request(30, 30);
    syncRing_.set_halign(Gtk::ALIGN_CENTER);
    syncRing_.set_valign(Gtk::ALIGN_CENTER);
    // Kept out of show_all_children() below, which would otherwise show the ring while nothing is
    // synchronising; refresh() alone decides its visibility.
    syncRing_.set_no_show_all(true);
    mainMenuHolder_.add(mainMenu_);
    mainMenuHolder_.add_overlay(syncRing_);
    // The ring lies above the button in the overlay; without the pass-through it would take the
    // clicks meant for the main menu.
    mainMenuHolder_.set_overlay_pass_through(syncRing_, true);
    mainMenuHolder_.set_margin_start(4);
    row_.set_name("caption-row");
    row_.pack_start(mainMenuHolder_, Gtk::PACK_SHRINK);
    row_.pack_start(*toolbar_, Gtk::PACK_EXPAND_WIDGET);
    rightMenuSlot_.set_name("caption-right-menu");
    row_.pack_start(rightMenuSlot_, Gtk::PACK_SHRINK);
    caption_.placeRow(row_, true);

    // The stepper's banner, under the caption.
    banner_.set_name("stepper-banner");
    banner_.get_style_context()->add_class("nb-banner");
    bannerContent_.set_hexpand(true);
    banner_.pack_start(bannerContent_, Gtk::PACK_EXPAND_WIDGET);
    bannerClose_.set_name("stepper-banner-close");
    bannerClose_.set_relief(Gtk::RELIEF_NONE);
    bannerClose_.set_focus_on_click(false);
    bannerClose_.set_image_from_icon_name("window-close-symbolic", Gtk::ICON_SIZE_BUTTON);
    bannerClose_.get_style_context()->add_class("nb-banner-close");
    bannerClose_.signal_clicked().connect(guarded("stepper close", [this] { controller_->closeRadixStepper(); }));
    banner_.pack_end(bannerClose_, Gtk::PACK_SHRINK);
    banner_.set_no_show_all(true);

    bodyHolder_.set_name("home-body");
    bodyHolder_.set_visible_window(false);
    bodyHolder_.set_vexpand(true);
    bodyHolder_.add_events(Gdk::POINTER_MOTION_MASK);
    // The pointer over the body drives the full-screen caption, also where
    // the body's own widgets take the movement.
    pointer_ = gtk_event_controller_motion_new(GTK_WIDGET(bodyHolder_.gobj()));
    gtk_event_controller_set_propagation_phase(pointer_, GTK_PHASE_CAPTURE);
    g_signal_connect(pointer_, "motion", G_CALLBACK(+[](GtkEventControllerMotion*, double, double y, gpointer self) {
                         guard("pointer", [&] { static_cast<HomeScreen*>(self)->bodyPointerMoved(y); });
                     }),
                     this);

    // The caption itself floats in the overlay, so this empty box reserves its height in the
    // column. In full screen refresh() sets it to 0 and the caption then lies over the body
    // instead of pushing it down.
    column_.pack_start(captionSpace_, Gtk::PACK_SHRINK);
    column_.pack_start(banner_, Gtk::PACK_SHRINK);
    column_.pack_start(bodyHolder_, Gtk::PACK_EXPAND_WIDGET);
    column_.get_style_context()->add_class("nb-root");
    overlay_.add(column_);
    overlay_.add_overlay(caption_);

    // The drawer: a panel at the start over a dimmed screen.
    scrim_.set_name("drawer-scrim");
    scrim_.get_style_context()->add_class("nb-scrim");
    scrim_.add_events(Gdk::BUTTON_PRESS_MASK);
    scrim_.signal_button_press_event().connect(guardedEvent<GdkEventButton>("drawer scrim", [this](GdkEventButton*) {
        closeDrawer();
        return true;
    }));
    scrim_.set_no_show_all(true);
    drawerPanel_.set_name("drawer");
    drawerPanel_.get_style_context()->add_class("nb-drawer");
    drawerPanel_.set_halign(Gtk::ALIGN_START);
    drawerPanel_.set_size_request(304, -1);
    drawerPanel_.set_no_show_all(true);
    // Later overlay children lie above earlier ones: the scrim covers the caption as well as the
    // body, and the drawer panel, added last, stays above the scrim.
    overlay_.add_overlay(scrim_);
    overlay_.add_overlay(drawerPanel_);
    add(overlay_);
    show_all_children();

    WindowManager::addListener(this);
    // From now on a close request only reaches onWindowClose.
    WindowManager::setPreventClose(true);
    refreshOn_ = RefreshOn::follow("home screen", [this] { refresh(); }, RefreshOn::LANGUAGE);
    refresh();
}

// alive_ has no other owner, so the weak pointers held by posted tasks expire with this object and
// those tasks do nothing. GTK 3 leaves the event controller's reference with its creator, hence
// the unref, done while bodyHolder_ still exists.
HomeScreen::~HomeScreen() {
    *alive_ = false;
    WindowManager::removeListener(this);
    if (pointer_) g_object_unref(pointer_);
}

void HomeScreen::install() {
    MyApp::setHomeFactory([] { return Gtk::manage(new HomeScreen()); });
}

// Can be repeated at will: the body and the right-hand menu are rebuilt only when their kind or
// width class changes, the rest is overwritten in place. The caption is written before its
// height() is used for the space below it and for the toasts. Full screen with the caption shown
// gives a space of 0 but a toast top of height() + TOP; with the caption hidden the toasts start
// at TOP.
void HomeScreen::refresh() {
    const HomeController& c = *controller_;
    caption_.placeRow(row_, wide_);
    caption_.setRaised(c.isFullScreen());
    caption_.set_visible(c.isCaptionShown());
    caption_.refresh();
    captionSpace_.set_size_request(-1, c.isFullScreen() ? 0 : caption_.height());
    // A toast never covers the caption's commands (the "⋮" menu sits under the first one).
    if (MyApp* root = MyApp::current())
        root->toastLayer().setTop((c.isCaptionShown() ? caption_.height() : 0) + ToastLayer::TOP);
    mainMenu_.set_tooltip_text(Texts::get().tipMainMenu());
    syncRing_.set_visible(Sync::isSyncing());
    if (Sync::isSyncing()) {
        syncRing_.start();
    } else {
        syncRing_.stop();
    }
    toolbar_->refresh(wide_);
    refreshRightMenu();
    refreshBody();
    // Comes last because setActions() also reclaims the focus, and that has to look at the widgets
    // as this refresh leaves them.
    setActions(shortcuts(), Widths::helpColumns(get_allocated_width()));
}

void HomeScreen::refreshRightMenu() {
    const bool current = HoroscopeManager::current() != nullptr;
    // Empty means that no menu should exist: no current horoscope, or no factory registered.
    // Otherwise it is the pair (extraWide, wide) the menu was built for. Growing from wide to
    // extra wide turns (false, true) into (true, true), which differs from the stored shape and so
    // rebuilds the menu.
    const std::optional<std::pair<bool, bool>> shape =
        current && HomeActions::get().rightMenu ? std::optional(std::make_pair(extraWide_, wide_)) : std::nullopt;
    if (shape == rightMenuShape_) {
        // Made for a width class; what it shows follows every redraw.
        if (auto* r = dynamic_cast<Refreshable*>(rightMenu_)) r->refresh();
        return;
    }
    if (rightMenu_) {
        rightMenuSlot_.remove(*rightMenu_);
        delete rightMenu_;
        rightMenu_ = nullptr;
    }
    // Stored before the factory is asked, so a factory that returns null is not asked again until
    // the shape changes.
    rightMenuShape_ = shape;
    if (!shape) return;
    rightMenu_ = HomeActions::get().rightMenu(*this, extraWide_, wide_);
    if (!rightMenu_) return;
    rightMenuSlot_.pack_start(*rightMenu_, Gtk::PACK_SHRINK);
    rightMenu_->show_all();
}

void HomeScreen::refreshBody() {
    const Body want = HoroscopeManager::current() ? Body::workspace : Body::welcome;
    // bodyKind_ starts as none, so the first call always builds a body. Changing from one current
    // horoscope to another keeps Body::workspace and thus the same widget, which the refresh at
    // the end brings up to date.
    if (want != bodyKind_) {
        if (body_) {
            bodyHolder_.remove();
            delete body_;  // its subscriptions end with it
            body_ = nullptr;
        }
        // Set before the factory runs, so that a refresh() called from inside it would not start
        // building a second body.
        bodyKind_ = want;
        const auto& factory = want == Body::workspace ? HomeActions::get().workspace : HomeActions::get().welcomePage;
        body_ = factory ? factory(*this) : HomeBodies::standIn(want == Body::workspace, controller_->chart());
        if (body_) {
            bodyHolder_.add(*body_);
            body_->show_all();
        }
    }
    // A null body_ passes both casts as null, so a factory that returned nothing is harmless here.
    if (auto* chart = dynamic_cast<HomeBodies::ChartStandIn*>(body_)) chart->refresh();
    // The workspace is laid out again with every redraw of the home screen.
    if (auto* page = dynamic_cast<Refreshable*>(body_)) page->refresh();
}

// Called at each refresh, but the current horoscopes are looked up inside the lambdas, when the
// key is pressed. Do not move those lookups out, or a shortcut would act on the horoscope that was
// current at the last refresh.
std::vector<KeyAction> HomeScreen::shortcuts() {
    HomeShortcutActions a;
    a.openHoroscope = [] { HomeActions::run(HomeActions::get().openHoroscope); };
    // Typed data is never lost by a stray click: not dismissible.
    a.newHoroscope = [this] { newHoroscope(); };
    a.closeCurrent = [] { HoroscopeManager::close(); };
    a.save = [this] { doSave(); };
    a.editRadix = [] { HomeActions::run(HomeActions::get().editHoroscope, RadixHoroscope::current(), false); };
    a.editSynastry = [] { HomeActions::run(HomeActions::get().openSynastry, SynastryHoroscope::current()); };
    a.settings = [] { HomeActions::run(HomeActions::get().settings); };
    a.toggleFullScreen = [this] { toggleFullScreen(); };
    a.toggleRadixStepper = [this] { toggleRadixStepper(); };
    a.switchHoroscopes = [] { HomeActions::run(HomeActions::get().horoscopesPreview); };
    return homeShortcuts(a);
}

// Covers everything inside banner_, the close button included. The const_cast is there only
// because is_ancestor() takes a non-const reference.
bool HomeScreen::keepsFocus(Gtk::Widget& focused) const {
    // The stepper's buttons keep the focus, so that Enter repeats a step.
    return focused.is_ancestor(const_cast<Gtk::Box&>(banner_));
}

void HomeScreen::newHoroscope() { HomeActions::run(HomeActions::get().newHoroscope, false); }

// The redraw request makes sure that a frame follows even if nothing on the screen changed; the
// tasks are picked up in on_draw().
void HomeScreen::afterNextFrame(std::function<void()> task) {
    frameTasks_.push_back(std::move(task));
    queue_draw();
}

// Draws first and only then hands work to the main queue, so that nothing posted here can change
// the layout in the middle of a draw.
bool HomeScreen::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    const bool drawn = KeyboardWidget::on_draw(cr);
    guard("home frame", [this] {
        if (firstFrame_) {
            // Cleared at once and not in the posted task: a second draw may come before that task
            // runs and must not post it again.
            firstFrame_ = false;
            const int w = get_allocated_width(), h = get_allocated_height();
            MainQueue::post([this, alive = std::weak_ptr<bool>(alive_), w, h] {
                if (alive.expired()) return;
                guard("first frame", [&] {
                    WindowManager::setBrightness(ThemeModeService::isDark() ? Brightness::dark : Brightness::light);
                    controller_->firstFrame(w, h);
                    // The desktop entry's action that started the program.
                    if (auto action = HomeController::quickActionOf(Engine::arguments())) {
                        // Read after firstFrame(), so a quick action finds the controller already
                        // started. The time is passed on in milliseconds since the epoch.
                        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch());
                        controller_->quickAction(*action, now.count());
                    }
                });
            });
        }
        if (frameTasks_.empty()) return;
        // After this frame: the chart view has its new size by then.
        MainQueue::post([tasks = std::exchange(frameTasks_, {}), alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired()) return;
            for (const auto& t : tasks) guard("after frame", t);
        });
    });
    return drawn;
}

// One Escape closes one thing: with a context menu and the drawer both open, the first press
// closes the menu and the second the drawer. Every other key goes on to the keyboard layer.
bool HomeScreen::on_key_press_event(GdkEventKey* event) {
    const bool handled = guard("home key", false, [&] {
        if (event->type != GDK_KEY_PRESS || event->keyval != GDK_KEY_Escape) return false;
        if (ContextMenu::isOpen()) {
            ContextMenu::close();
            return true;
        }
        MyApp* root = MyApp::current();
        // An open dialog comes before the drawer, so Escape is then left to others. Without a root
        // view no dialog counts as open.
        if (drawerOpen_ && !(root && root->modalLayer().isOpen())) {
            closeDrawer();
            return true;
        }
        return false;
    });
    return handled || KeyboardWidget::on_key_press_event(event);
}

void HomeScreen::on_size_allocate(Gtk::Allocation& allocation) {
    KeyboardWidget::on_size_allocate(allocation);
    const int w = allocation.get_width();
    if (w == laidOutWidth_) return;
    laidOutWidth_ = w;
    const bool wide = Widths::isWide(w), extraWide = Widths::isExtraWide(w);
    // Only crossing a width class needs a new layout. Both flags start as true, so a window that
    // opens extra wide schedules nothing, while one that opens narrow gets its refresh from the
    // idle handler below.
    if (wide == wide_ && extraWide == extraWide_) return;
    wide_ = wide;
    extraWide_ = extraWide;
    // Never a new layout inside an allocation.
    Glib::signal_idle().connect_once([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) guard("home layout", [this] { refresh(); });
    });
}

void HomeScreen::askUnsavedChanges(const std::shared_ptr<RadixHoroscope>&,
                                   std::function<void(std::optional<bool>)> answer) {
    UnsavedHoroscopeDialog::ask(std::move(answer));
}

// The nb:: prefix is needed: inside the class the plain name finds this member, which would call
// itself. The same holds for alert() below.
void HomeScreen::confirmExit(std::function<void(bool)> answer) { nb::confirmExit(std::move(answer)); }

void HomeScreen::destroyWindow() { WindowManager::destroy(); }

void HomeScreen::setFullScreen(bool fullScreen, std::function<void()> done) {
    WindowManager::ensureInitialized();
    WindowManager::setFullScreen(fullScreen, std::move(done));
}

// False means that no stepper is registered and the user has been told. Old content is removed
// first, so calling this twice does not put two steppers side by side.
bool HomeScreen::showStepperBanner() {
    const auto& factory = HomeActions::get().radixStepper;
    if (!factory) {
        HomeActions::notAvailable();
        return false;
    }
    removeBanners();
    if (Gtk::Widget* content = factory(*this)) {
        bannerContent_.pack_start(*content, Gtk::PACK_EXPAND_WIDGET);
        content->show_all();
    }
    // The banner is excluded from show_all, which also kept its children from being shown, so each
    // of them is shown here by name.
    banner_.show();
    bannerContent_.show();
    bannerClose_.show();
    return true;
}

// get_children() returns a separate list, so removing and deleting inside the loop does not
// disturb the walk.
void HomeScreen::removeBanners() {
    for (Gtk::Widget* child : bannerContent_.get_children()) {
        bannerContent_.remove(*child);
        delete child;
    }
    banner_.hide();
}

void HomeScreen::toast(const std::string& message) { Toast::success(message); }
void HomeScreen::toastError(const std::string& message) { Toast::error(message); }
void HomeScreen::alert(const std::string& message) { nb::alert(message); }

void HomeScreen::openDrawer() {
    const auto& factory = HomeActions::get().drawer;
    if (!factory) {
        HomeActions::notAvailable();
        return;
    }
    // Drops any earlier content, so the drawer is built afresh at each opening and never holds two
    // panels.
    closeDrawer();
    if (Gtk::Widget* content = factory(*this)) {
        drawerPanel_.pack_start(*content, Gtk::PACK_EXPAND_WIDGET);
        content->show_all();
    }
    scrim_.show();
    drawerPanel_.show();
    drawerOpen_ = true;
}

// The content is deleted before this returns, so a handler inside the drawer must not touch its
// own widget after calling it. The focus is reclaimed last, once the drawer's controls are gone,
// so that the shortcuts work again. With the drawer already closed the loop finds nothing.
void HomeScreen::closeDrawer() {
    for (Gtk::Widget* child : drawerPanel_.get_children()) {
        drawerPanel_.remove(*child);
        delete child;
    }
    scrim_.hide();
    drawerPanel_.hide();
    drawerOpen_ = false;
    reclaimFocus();
}

// The request by itself closes nothing; the controller decides, and destroyWindow() is its way to
// end the window.
void HomeScreen::onWindowClose() {
    guard("window close", [this] { controller_->windowCloseRequested(); });
}

void HomeScreen::onWindowFocus() {
    guard("window focus", [this] { controller_->windowFocused(); });
}

}  // namespace nb
