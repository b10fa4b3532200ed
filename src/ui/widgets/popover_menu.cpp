// A menu in a popover.
#include "ui/widgets/popover_menu.h"

#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include "base/main_queue.h"
#include "ui/guard.h"

namespace nb {

PopoverMenu::PopoverMenu(Gtk::Widget& relativeTo)
    : relative_(relativeTo),
      popover_(Gtk::manage(new Gtk::Popover(relativeTo))),
      box_(Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0))) {
    popover_->get_style_context()->add_class("nb-menu");
    popover_->set_position(Gtk::POS_BOTTOM);
    box_->set_margin_top(6);
    box_->set_margin_bottom(6);
    popover_->add(*box_);
    // The extra reference keeps the popover object alive if the window destroys it first, so the
    // destructor still has something to destroy and release.
    popover_->reference();
}

PopoverMenu::~PopoverMenu() {
    // Destroying takes the popover out of the window; our own reference is dropped last.
    gtk_widget_destroy(GTK_WIDGET(popover_->gobj()));
    popover_->unreference();
}

void PopoverMenu::show(const std::vector<PopoverMenuEntry>& entries, Gdk::Rectangle at) {
    for (Gtk::Widget* child : box_->get_children()) box_->remove(*child);  // managed: destroyed
    for (const auto& entry : entries) {
        auto* button = Gtk::manage(new Gtk::Button());
        button->get_style_context()->add_class("nb-menu-item");
        if (!entry.name.empty()) button->set_name(entry.name);
        auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 10));
        auto* mark = Gtk::manage(new Gtk::Image());
        mark->set_from_icon_name(entry.marked ? "object-select-symbolic" : "", Gtk::ICON_SIZE_MENU);
        // An unmarked entry keeps the empty 16 by 16 space, so the labels line up.
        mark->set_size_request(16, 16);
        auto* label = Gtk::manage(new Gtk::Label(entry.label));
        label->set_xalign(0);
        row->pack_start(*mark, false, false);
        row->pack_start(*label, true, true);
        button->add(*row);
        button->signal_clicked().connect(guarded("menu entry", [this, action = entry.action] {
            close();
            // The posted call holds a copy of the action and not the menu, so the action may call
            // show() again, which destroys this button, or delete the menu's owner.
            if (action) MainQueue::post([action] { guard("menu entry", action); });
        }));
        box_->pack_start(*button, false, false);
    }
    box_->show_all();
    if (at.get_width() <= 0)
        at = Gdk::Rectangle(0, 0, relative_.get_allocated_width(), relative_.get_allocated_height());
    popover_->set_pointing_to(at);
    popover_->popup();
}

void PopoverMenu::close() {
    if (popover_->get_visible()) popover_->popdown();
    // popdown() may play a closing transition with the popover still visible; hide() ends it at
    // once, so isOpen() is false on return.
    popover_->hide();
}

bool PopoverMenu::isOpen() const { return popover_->get_visible(); }

}  // namespace nb
