/*
 * Draws the window's own title bar and keeps its maximise button in step with the window. Presses
 * and clicks are passed to WindowManager; the answer comes back through the WindowListener
 * callbacks, which set maximized_ and call refresh() to redraw icon and tooltips. The home
 * screen's row is a guest: placeRow() moves it between the caption and the bar below, and wide_
 * records where it stands, which height() relies on.
 */
#include "ui/screens/caption_bar.h"

#include "base/texts.h"
#include "ui/guard.h"

namespace nb {
namespace {

// Sets up a member button in place. It takes no keyboard focus, by click or by Tab, so using the
// window buttons leaves the focus where it was.
void windowButton(Gtk::Button& b, Gtk::Image& icon, const char* name, const char* iconName) {
    b.set_name(name);
    b.set_relief(Gtk::RELIEF_NONE);
    b.set_focus_on_click(false);
    b.set_can_focus(false);
    b.set_size_request(46, CaptionBar::WIDE_HEIGHT);
    icon.set_from_icon_name(iconName, Gtk::ICON_SIZE_MENU);
    b.add(icon);
    b.get_style_context()->add_class("nb-window-button");
}

}  // namespace

CaptionBar::CaptionBar() : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0) {
    set_name("caption");
    get_style_context()->add_class("nb-caption");
    set_valign(Gtk::ALIGN_START);

    drag_.set_name("caption-drag");
    // Without a visible window the event box receives presses but paints no background of its own
    // over the caption.
    drag_.set_visible_window(false);
    drag_.add_events(Gdk::BUTTON_PRESS_MASK);
    drag_.signal_button_press_event().connect(guardedEvent<GdkEventButton>("caption drag", [this](GdkEventButton* e) {
        // False lets other mouse buttons travel on to the parent widgets; true below ends the
        // handling of a left press here.
        if (e->button != 1) return false;
        // GDK sends the ordinary presses of a double click too, before this event, so the two
        // types must be told apart to toggle only once.
        if (e->type == GDK_2BUTTON_PRESS) {
            toggleMaximized();
        } else if (e->type == GDK_BUTTON_PRESS) {
            WindowManager::startDragging();
        }
        return true;
    }));
    top_.set_size_request(-1, WIDE_HEIGHT);
    titleArea_.set_hexpand(true);
    titleArea_.set_name("caption-title-area");
    top_.pack_start(titleArea_, Gtk::PACK_EXPAND_WIDGET);

    windowButton(minimize_, minimizeIcon_, "caption-minimize", "window-minimize-symbolic");
    windowButton(maximize_, maximizeIcon_, "caption-maximize", "window-maximize-symbolic");
    windowButton(close_, closeIcon_, "caption-close", "window-close-symbolic");
    close_.get_style_context()->add_class("nb-window-close");
    // Three buttons of 46 take 138 of the 158 pixels, so 20 stay free before the minimise button.
    buttons_.set_size_request(BUTTONS_WIDTH, WIDE_HEIGHT);
    buttons_.set_halign(Gtk::ALIGN_END);
    // pack_end() fills from the outer edge inwards, so close, packed first, stands outermost.
    buttons_.pack_end(close_, Gtk::PACK_SHRINK);
    buttons_.pack_end(maximize_, Gtk::PACK_SHRINK);
    buttons_.pack_end(minimize_, Gtk::PACK_SHRINK);
    top_.pack_end(buttons_, Gtk::PACK_SHRINK);
    drag_.add(top_);
    pack_start(drag_, Gtk::PACK_SHRINK);

    below_.set_name("caption-below");
    // 101 - 50 = 51 pixels, so both parts together give the height that height() reports for a
    // narrow window.
    below_.set_size_request(-1, NARROW_HEIGHT - WIDE_HEIGHT);
    below_.get_style_context()->add_class("nb-caption-below");
    pack_start(below_, Gtk::PACK_SHRINK);
    // Only placeRow() shows or hides this bar; a show_all() of the screen must not reveal it on a
    // wide window.
    below_.set_no_show_all(true);

    minimize_.signal_clicked().connect(guarded("minimise", [] { WindowManager::minimize(); }));
    maximize_.signal_clicked().connect(guarded("maximise", [this] { toggleMaximized(); }));
    // A close request of the window: the home screen decides (it refuses
    // closing and hears the request).
    close_.signal_clicked().connect(guarded("close window", [] { WindowManager::close(); }));

    WindowManager::addListener(this);
    // The listener reports only changes, so the present state is asked for once. If that fails,
    // maximized_ stays as it is.
    WindowManager::isMaximized(
        [this](bool m) {
            maximized_ = m;
            refresh();
        },
        [](const PlatformError&) {});
    refresh();
}

CaptionBar::~CaptionBar() { WindowManager::removeListener(this); }

// The first call always gets past the test, since row_ is still null. A widget can have only one
// parent, so the old row is removed before anything is packed.
void CaptionBar::placeRow(Gtk::Widget& row, bool wide) {
    if (row_ == &row && wide_ == wide) return;
    if (row_ && row_->get_parent()) static_cast<Gtk::Container*>(row_->get_parent())->remove(*row_);
    row_ = &row;
    wide_ = wide;
    if (wide) {
        titleArea_.pack_start(row, Gtk::PACK_EXPAND_WIDGET);
        below_.hide();
    } else {
        below_.pack_start(row, Gtk::PACK_EXPAND_WIDGET);
        below_.show();
    }
    row.show();
}

void CaptionBar::setRaised(bool raised) {
    auto style = below_.get_style_context();
    if (raised) {
        style->add_class("nb-raised-bar");
    } else {
        style->remove_class("nb-raised-bar");
    }
}

// Tooltips stay empty until the texts are loaded, so the caption can be built earlier; calling
// this again afterwards fills them in. The icon needs no texts.
void CaptionBar::refresh() {
    const bool loaded = Texts::isLoaded();
    minimize_.set_tooltip_text(loaded ? Texts::get().tipMinimize() : "");
    maximize_.set_tooltip_text(loaded ? (maximized_ ? Texts::get().tipRestore() : Texts::get().tipMaximize()) : "");
    close_.set_tooltip_text(loaded ? Texts::get().btnClose() : "");
    maximizeIcon_.set_from_icon_name(maximized_ ? "window-restore-symbolic" : "window-maximize-symbolic",
                                     Gtk::ICON_SIZE_MENU);
}

// Only sends the request. maximized_ changes when the window reports back, so the icon never runs
// ahead of the window.
void CaptionBar::toggleMaximized() {
    if (maximized_) {
        WindowManager::unmaximize();
    } else {
        WindowManager::maximize();
    }
}

void CaptionBar::onWindowMaximize() {
    maximized_ = true;
    refresh();
}

void CaptionBar::onWindowUnmaximize() {
    maximized_ = false;
    refresh();
}

}  // namespace nb
