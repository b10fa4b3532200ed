#include "ui/screens/my_app.h"

#include "ui/dialogs/abstract_dialog.h"

#include <gtkmm/window.h>

#include <vector>

#include "models/app.h"
#include "base/error.h"
#include "base/texts.h"
#include "l10n/language_changes.h"
#include "l10n/locale.h"
#include "ui/guard.h"
#include "ui/platform/engine.h"
#include "ui/platform/window_frame.h"
#include "ui/screens/update_card.h"
#include "ui/themes/theme_mode_service.h"

namespace nb {

namespace {
std::vector<MyApp*>& roots() {
    static std::vector<MyApp*> r;
    return r;
}
MyApp::HomeFactory& homeFactory() {
    static MyApp::HomeFactory f;
    return f;
}
}  // namespace

MyApp::MyApp(ThemeMode themeMode) : themeMode_(themeMode), modal_(homeLayer_), update_(std::make_unique<UpdateCard>()) {
    set_name("root-view");
    // The saved mode wins over the stored settings; the settings follow it.
    App::settings.themeMode = themeMode;
    ThemeModeService::install(themeMode);
    locale_ = !App::language.empty() ? App::language
              : App::settings.languageCode ? *App::settings.languageCode
                                           : languageOfLocaleName(systemLocaleName());

    homeLayer_.set_name("home-layer");
    homeLayer_.get_style_context()->add_class("nb-root");
    placeholder_.set_name("home-placeholder");
    homeLayer_.pack_start(placeholder_, Gtk::PACK_EXPAND_WIDGET);
    add(homeLayer_);

    // Bottom to top above the home layer.
    add_overlay(menus_);
    add_overlay(modal_);
    add_overlay(toasts_);
    set_overlay_pass_through(toasts_, false);
    // Toasts keep clear of an open card's header and buttons.
    signal_get_child_position().connect(
        [this](Gtk::Widget* widget, Gdk::Rectangle& allocation) {
            return guard("toast place", false, [&] { return placeToasts(widget, allocation); });
        },
        false);
    add_overlay(*update_);
    // A menu opened from a dialog (a row's actions) shows over the dialogs,
    // and goes back under them when it closes.
    // (The toolkit picks the place to insert before it takes the layer out,
    // so "just after the modal layer" is position 2, not 1.)
    menus_.onOpenChanged = [this](bool open) { reorder_overlay(menus_, open && modal_.isOpen() ? 2 : 0); };
    show_all();

    roots().push_back(this);
    if (auto& factory = homeFactory()) setHome(factory());
}

MyApp::~MyApp() { std::erase(roots(), this); }

bool MyApp::placeToasts(Gtk::Widget* widget, Gdk::Rectangle& allocation) {
    AbstractDialog* card = modal_.top();
    if (widget != &toasts_ || !card || !card->get_mapped() || !toasts_.get_visible()) return false;
    int cx = 0, cy = 0;
    if (!card->translate_coordinates(*this, 0, 0, cx, cy)) return false;
    const ToastLayer::Box window{0, 0, get_allocated_width(), get_allocated_height()};
    const ToastLayer::Box box{cx, cy, card->get_allocated_width(), card->get_allocated_height()};
    int actionsTop = box.bottom();
    if (Gtk::Widget* row = card->buttonRow(); row && row->get_mapped()) {
        int rx = 0, ry = 0;
        if (row->translate_coordinates(*this, 0, 0, rx, ry)) actionsTop = ry;
    }
    int minimum = 0, natural = 0, height = 0, ignored = 0;
    toasts_.get_preferred_width(minimum, natural);
    toasts_.get_preferred_height_for_width(minimum, height, ignored);
    const int width = minimum - toasts_.get_margin_end();
    const int top = toasts_.get_margin_top();
    height -= top;
    const ToastLayer::Box at =
        ToastLayer::placeClearOf(window, box, actionsTop, width, height, top, toasts_.get_margin_end());
    // The allocation holds the layer's margins (above it and at its end).
    allocation = Gdk::Rectangle(at.x, at.y - top, width + toasts_.get_margin_end(), height + top);
    return true;
}

MyApp* MyApp::current() { return roots().empty() ? nullptr : roots().back(); }

void MyApp::setHomeFactory(HomeFactory factory) { homeFactory() = std::move(factory); }

void MyApp::setHome(Gtk::Widget* home) {
    // The home that goes is deleted when it is managed: its subscriptions end
    // with it (removing a managed widget alone would keep it alive).
    for (auto* child : homeLayer_.get_children()) {
        if (child == home) continue;
        homeLayer_.remove(*child);
        if (child != &placeholder_ && child->is_managed_()) delete child;
    }
    if (home && home->get_parent() == &homeLayer_) return;
    home_ = home;
    Gtk::Widget& shown = home ? *home : placeholder_;
    homeLayer_.pack_start(shown, Gtk::PACK_EXPAND_WIDGET);
    shown.show_all();
}

void MyApp::start() { start(ThemeModeService::savedMode().value_or(ThemeMode::system)); }

void MyApp::start(ThemeMode themeMode) {
    Gtk::Widget::set_default_direction(Gtk::TEXT_DIR_LTR);
    GtkWidget* view = Engine::view();
    if (!view || !GTK_IS_BOX(view)) throw AppError("The window has no place for the application's content");
    auto* frame = Gtk::manage(new WindowFrame());
    auto* root = Gtk::manage(new MyApp(themeMode));
    frame->add(*root);
    gtk_box_pack_start(GTK_BOX(view), GTK_WIDGET(frame->gobj()), TRUE, TRUE, 0);
    frame->show_all();
    root->updateCard().startCheck();
}

void MyApp::setLocale(const std::string& locale) {
    const std::string code = languageOfLocaleName(locale);
    App::language = code;
    // The toolkit's own texts (entry menus, the file chooser) follow where
    // its translations are installed.
    g_setenv("LANGUAGE", code.c_str(), TRUE);
    Texts::init();
    App::settings.languageCode = code;
    if (MyApp* root = current()) {
        root->locale_ = code;
        root->modal_.refreshDialogs();
        root->update_->refresh();
    }
    LanguageChanges::stream().add(code);
}

bool MyApp::on_key_press_event(GdkEventKey* event) {
    return guard("root key", false, [&] {
        if (event->keyval == GDK_KEY_Escape) {
            // Escape goes to the top card only: an open menu first, then the
            // top dialog.
            if (menus_.isOpen()) {
                menus_.close();
                return true;
            }
            if (modal_.escape()) return true;
        }
        return Gtk::Overlay::on_key_press_event(event);
    });
}

bool MyApp::on_focus(Gtk::DirectionType direction) {
    // Keyboard traversal stays inside the top card while one is open; false
    // lets the window wrap around to its first control again.
    if (menus_.isOpen()) return menus_.child_focus(direction);
    if (modal_.isOpen()) return modal_.focusTop(direction);
    return Gtk::Overlay::on_focus(direction);
}

}  // namespace nb
