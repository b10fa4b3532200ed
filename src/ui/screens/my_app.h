#pragma once
// The root view: one per window, holding (bottom to top) the home layer, the
// context-menu layer, the modal layer, the toast layer and the update card.
// Every screen reaches the layers through MyApp::current(); the free
// functions toast(), alert(), confirm(), AbstractDialog::show() and
// ContextMenu do so themselves.
#include <gtkmm/box.h>
#include <gtkmm/overlay.h>

#include <functional>
#include <memory>
#include <string>

#include "base/events.h"
#include "models/settings.h"
#include "ui/layers/context_menu_layer.h"
#include "ui/layers/modal_layer.h"
#include "ui/layers/toast_layer.h"
#include "ui/refresh_on.h"

namespace nb {

class UpdateCard;

class MyApp : public Gtk::Overlay {
public:
    // Builds the home screen (a managed widget) for the bottom layer.
    using HomeFactory = std::function<Gtk::Widget*()>;

    // The root view started with a theme mode: the live settings take that
    // mode (the saved mode wins over the stored settings) and the theme is
    // installed. The home layer holds the factory's home screen, or an empty
    // placeholder while none is registered. The newest root view is
    // current() until it is destroyed (tests make their own).
    explicit MyApp(ThemeMode themeMode);
    ~MyApp() override;

    static MyApp* current();

    // The home screen's builder, registered before start().
    static void setHomeFactory(HomeFactory factory);
    // The start of the user interface, after App::init: the root view with
    // the saved theme mode (system when none) inside the window frame, in
    // the engine's view, with the update check started.
    static void start();
    static void start(ThemeMode themeMode);

    // Replaces what the home layer shows (a managed widget; nullptr: the
    // empty placeholder). The managed home it replaces is deleted.
    void setHome(Gtk::Widget* home);
    Gtk::Widget* home() const { return home_; }
    Gtk::Box& homeLayer() { return homeLayer_; }

    ContextMenuLayer& contextMenuLayer() { return menus_; }
    ModalLayer& modalLayer() { return modal_; }
    ToastLayer& toastLayer() { return toasts_; }
    UpdateCard& updateCard() { return *update_; }

    ThemeMode themeMode() const { return themeMode_; }
    // The language code in use ("hu" or "en").
    const std::string& locale() const { return locale_; }

    // Switches the language at run time: App::language, the catalogue, the
    // live settings' languageCode (not stored here: the caller stores the
    // settings), then every open dialog and the update card re-label, and
    // LanguageChanges::stream() tells the views (which follow it through
    // RefreshOn and call their refresh()).
    static void setLocale(const std::string& locale);

protected:
    bool on_key_press_event(GdkEventKey* event) override;
    bool on_focus(Gtk::DirectionType direction) override;

private:
    // Where the toast layer goes while a card is open (ToastLayer::placeClearOf).
    bool placeToasts(Gtk::Widget* widget, Gdk::Rectangle& allocation);
    ThemeMode themeMode_;
    std::string locale_;
    Gtk::Box homeLayer_;
    Gtk::Box placeholder_;
    Gtk::Widget* home_ = nullptr;
    ContextMenuLayer menus_;
    ModalLayer modal_;
    ToastLayer toasts_;
    std::unique_ptr<UpdateCard> update_;
};

}  // namespace nb
