/*
 * Gives dialogs their common card layout and passes showing and closing on to the modal layer. The
 * `layer` pointer links the two: while it is null, close does nothing and isShown is false.
 */
#include "ui/dialogs/abstract_dialog.h"

#include <iostream>

#include "base/main_queue.h"
#include "ui/screens/my_app.h"

namespace nb {

AbstractDialog::AbstractDialog() : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0) {
    get_style_context()->add_class("nb-dialog");
    set_halign(Gtk::ALIGN_CENTER);
    set_valign(Gtk::ALIGN_CENTER);
    set_margin_start(40);
    set_margin_end(40);
    set_margin_top(24);
    set_margin_bottom(24);
}

AbstractDialog::~AbstractDialog() = default;

void AbstractDialog::show(std::shared_ptr<AbstractDialog> dialog, OnClosed onClosed, DialogOptions options) {
    MyApp* root = MyApp::current();
    if (!root || !dialog) {
        std::cerr << "A dialog cannot be shown: there is no root view" << std::endl;
        // Posted instead of called directly, so that the callback never runs inside show, whatever
        // the outcome.
        if (onClosed) MainQueue::post([onClosed = std::move(onClosed)] { onClosed(std::any{}); });
        return;
    }
    root->modalLayer().open(std::move(dialog), options, std::move(onClosed));
}

void AbstractDialog::close(std::any value) {
    if (layer) layer->close(*this, std::move(value));
}

bool AbstractDialog::isShown() const { return layer && layer->contains(*this); }

void AbstractDialog::packActions(Gtk::Box& row, const std::vector<Gtk::Widget*>& buttons, int top, int start) {
    // Only the address is kept, so the row must live as long as the dialog; a member of the
    // subclass does.
    buttonRow_ = &row;
    row.get_style_context()->add_class("nb-dialog-actions");
    row.set_halign(Gtk::ALIGN_END);
    row.set_margin_start(start);
    row.set_margin_end(8);
    row.set_margin_top(top);
    row.set_margin_bottom(8);
    for (auto* button : buttons) row.pack_start(*button, Gtk::PACK_SHRINK);
    pack_start(row, Gtk::PACK_SHRINK);
}

}  // namespace nb
