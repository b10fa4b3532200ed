/*
 * Shows a command bar and a strip of previews inside an event box that fills the window and closes
 * the overview when pressed. The actions for a new horoscope and for opening one come in as
 * functions and run after the overview has closed, whereas closing all horoscopes starts while it
 * is still shown. availableSizeChanged() derives narrow_ from the width, and layoutCommands()
 * arranges the bar to match. refresh() needs the buttons and strip_ to exist, so the constructor
 * calls it last.
 */
#include "ui/dialogs/horoscopes_preview_dialog.h"

#include "controllers/preview_strip_model.h"
#include "base/texts.h"
#include "ui/guard.h"
#include "ui/layers/context_menu_layer.h"
#include "ui/screens/home_actions.h"
#include "ui/screens/menus.h"
#include "ui/widgets/preview_strip.h"

namespace nb {
namespace {

// A command of the bar: white icon and text (the text set by refresh).
void command(Gtk::Button& b, const char* name, const char* icon, bool withText = true) {
    b.set_name(name);
    b.set_relief(Gtk::RELIEF_NONE);
    // Managed widgets belong to the container they are added to, so the row, image and label go
    // away with the button.
    auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8));
    auto* image = Gtk::manage(new Gtk::Image());
    image->set_from_icon_name(icon, Gtk::ICON_SIZE_BUTTON);
    row->pack_start(*image, Gtk::PACK_SHRINK);
    // The label starts empty; setText() finds it later by searching the row.
    if (withText) row->pack_start(*Gtk::manage(new Gtk::Label()), Gtk::PACK_SHRINK);
    row->set_halign(Gtk::ALIGN_CENTER);
    b.add(*row);
    b.get_style_context()->add_class("nb-overview-command");
}

// Relies on the structure made by command(): a box as the button's child with the label inside it.
// A button without a label is left unchanged.
void setText(Gtk::Button& b, const std::string& text) {
    if (auto* row = dynamic_cast<Gtk::Box*>(b.get_child()))
        for (auto* child : row->get_children())
            if (auto* label = dynamic_cast<Gtk::Label*>(child)) label->set_text(text);
}

}  // namespace

HoroscopesPreviewDialog::HoroscopesPreviewDialog(std::function<void()> onNew, std::function<void()> onOpen)
    : onNew_(std::move(onNew)), onOpen_(std::move(onOpen)) {
    set_name("horoscopes-preview");
    // The whole window, on a transparent background.
    get_style_context()->remove_class("nb-dialog");
    get_style_context()->add_class("nb-overview");
    set_halign(Gtk::ALIGN_FILL);
    set_valign(Gtk::ALIGN_FILL);
    set_hexpand(true);
    set_vexpand(true);
    set_margin_start(0);
    set_margin_end(0);
    set_margin_top(0);
    set_margin_bottom(0);

    command(new_, "overview-new", "document-new-symbolic");
    command(open_, "overview-open", "document-open-symbolic");
    command(closeAll_, "overview-close-all", "edit-clear-all-symbolic");
    command(more_, "overview-more", "view-more-symbolic", false);
    new_.signal_clicked().connect(guarded("overview new", [this] { newHoroscope(); }));
    open_.signal_clicked().connect(guarded("overview open", [this] { openHoroscope(); }));
    closeAll_.signal_clicked().connect(guarded("overview close all", [this] { closeAll(); }));
    more_.signal_clicked().connect(guarded("overview more", [this] {
        // The narrow bar's menu: the overview goes, the command follows a moment later.
        auto later = [this](std::function<void()> action) {
            return [this, action] {
                // The timer keeps a copy of the action and not the dialog, so it can still fire
                // after closing has destroyed the overview.
                close();
                Glib::signal_timeout().connect_once([action] { guard("overview command", action); }, 100);
            };
        };
        ContextMenu::showAt(more_, {{Texts::get().menuNewHoroscope(), later(onNew_), true, "overview-more-new"},
                                    {Texts::get().menuOpenHoroscope(), later(onOpen_), true, "overview-more-open"}});
    }));
    commands_.set_name("overview-commands");
    commands_.get_style_context()->add_class("nb-overview-commands");
    commands_.set_border_width(10);
    commands_.pack_start(new_, Gtk::PACK_SHRINK);
    commands_.pack_start(open_, Gtk::PACK_SHRINK);
    commands_.pack_start(closeAll_, Gtk::PACK_SHRINK);
    commands_.pack_start(more_, Gtk::PACK_SHRINK);

    PreviewStripOptions o;
    o.direction = Gtk::ORIENTATION_HORIZONTAL;
    o.size = 150;
    // The strip leaves scrolling to scroller_ around it, which scrolls vertically only and so
    // holds the strip to the window's width.
    o.scrollable = false;
    o.showDetails = true;
    o.lightText = true;
    o.focusCurrent = true;
    // Both callbacks ignore the horoscope they are given; all that is left to do here is to close
    // the overview.
    o.onTap = [this](const std::shared_ptr<Horoscope>&) { close(); };
    o.onClose = [this](const std::shared_ptr<Horoscope>&) { close(); };
    strip_ = std::make_unique<PreviewStrip>(o);
    strip_->set_halign(Gtk::ALIGN_FILL);
    strip_->set_valign(Gtk::ALIGN_START);
    scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroller_.set_shadow_type(Gtk::SHADOW_NONE);
    scroller_.add(*strip_);
    scroller_.set_vexpand(true);
    scroller_.get_style_context()->add_class("nb-overview-scroller");

    column_.pack_start(commands_, Gtk::PACK_SHRINK);
    column_.pack_start(scroller_, Gtk::PACK_EXPAND_WIDGET);
    background_.set_name("overview-background");
    // Without a visible window the event box receives presses but paints no background of its own,
    // so the blurred screen shows through.
    background_.set_visible_window(false);
    background_.add_events(Gdk::BUTTON_PRESS_MASK);
    // A press outside the commands and the tiles closes the overview.
    background_.signal_button_press_event().connect(guardedEvent<GdkEventButton>("overview", [this](GdkEventButton* e) {
        // Only a single press of the left button closes. GDK reports a double click with
        // additional events of another type, which the type check leaves out. Returning true ends
        // the handling of other presses here too.
        if (e->button == 1 && e->type == GDK_BUTTON_PRESS) close();
        return true;
    }));
    background_.add(column_);
    pack_start(background_, Gtk::PACK_EXPAND_WIDGET);
    show_all_children();
    // This has to follow show_all_children(), which would otherwise skip the button and leave the
    // icon inside it hidden. From here on a show_all() does not touch the button, and
    // layoutCommands() decides whether it is visible.
    more_.set_no_show_all(true);
    refresh();
}

HoroscopesPreviewDialog::~HoroscopesPreviewDialog() { *alive_ = false; }

// The actions are looked up in HomeActions when a command runs, not when the overview opens.
void HoroscopesPreviewDialog::open() {
    auto dialog = std::make_shared<HoroscopesPreviewDialog>(
        [] { HomeActions::run(HomeActions::get().newHoroscope, false); },
        [] { HomeActions::run(HomeActions::get().openHoroscope); });
    AbstractDialog::show(dialog, {}, DialogOptions{.dismissible = true, .blurSigma = 8});
}

// The button for more operations has only an icon, so its text goes into the tooltip.
void HoroscopesPreviewDialog::refresh() {
    const AppLocalizations& t = Texts::get();
    setText(new_, t.menuNewHoroscope());
    setText(open_, t.menuOpenHoroscope());
    setText(closeAll_, t.menuCloseAll());
    more_.set_tooltip_text(t.tipMoreOperations());
    strip_->refresh();
}

// Only the width decides the layout; too little height is handled by scrolling.
void HoroscopesPreviewDialog::availableSizeChanged(int width, int) {
    narrow_ = PreviewStripModel::overviewNarrow(width);
    layoutCommands();
}

// Sets each property for both layouts, since resizing can cross the limit in either direction. In
// the narrow one the new and open buttons give way to the menu button, "close all" expands over
// the free width, and the margin of 20 drops to 0 so that the bar reaches the edges.
void HoroscopesPreviewDialog::layoutCommands() {
    new_.set_visible(!narrow_);
    open_.set_visible(!narrow_);
    more_.set_visible(narrow_);
    const int margin = narrow_ ? 0 : 20;
    commands_.set_margin_start(margin);
    commands_.set_margin_end(margin);
    commands_.set_margin_top(margin);
    commands_.set_margin_bottom(margin);
    commands_.set_halign(narrow_ ? Gtk::ALIGN_FILL : Gtk::ALIGN_CENTER);
    commands_.child_property_expand(closeAll_) = narrow_;
    auto style = commands_.get_style_context();
    if (narrow_) {
        style->add_class("nb-overview-commands-narrow");
    } else {
        style->remove_class("nb-overview-commands-narrow");
    }
}

// The action is copied first because closing may destroy the dialog and onNew_ with it. Closing
// comes before the action so that whatever it opens does not meet the overview still on screen. An
// empty action just closes.
void HoroscopesPreviewDialog::newHoroscope() {
    const auto action = onNew_;
    close();
    if (action) action();
}

// Keeps the same order as newHoroscope(), for the same reason.
void HoroscopesPreviewDialog::openHoroscope() {
    const auto action = onOpen_;
    close();
    if (action) action();
}

// The answer may come after the overview has been destroyed, so the callback holds alive_ weakly
// and tests it before using the dialog. A shared copy in the callback would keep the flag from
// expiring and defeat the test.
void HoroscopesPreviewDialog::closeAll() {
    // The questions about unsaved charts come over the overview; it goes
    // once everything is closed and stays when the user cancelled.
    Menus::closeAll([this, alive = std::weak_ptr<bool>(alive_)](bool closed) {
        if (closed && !alive.expired()) close();
    });
}

}  // namespace nb
