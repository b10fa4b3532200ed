// The open dialog's card and its size.
#include "ui/dialogs/open_horoscope_dialog.h"

#include <algorithm>

#include "controllers/widths.h"

namespace nb {

OpenHoroscopeDialog::OpenHoroscopeDialog(LibraryListing::Reader reader) : page_(std::move(reader)) {
    set_name("open-horoscope-dialog");
    pack_start(page_, true, true);
    // The page's close request goes through the dialog's own close(), as the page is only a child
    // of the card.
    page_.onClose = [this] { close(); };
    show_all_children();
}

void OpenHoroscopeDialog::open() {
    AbstractDialog::show(std::make_shared<OpenHoroscopeDialog>(), {}, DialogOptions{.dismissible = true, .blurSigma = 8});
}

void OpenHoroscopeDialog::availableSizeChanged(int width, int height) {
    auto style = get_style_context();
    if (Widths::dialogFramed(width)) {
        style->remove_class("nb-dialog-full");
        for (auto set : {&Gtk::Widget::set_margin_start, &Gtk::Widget::set_margin_end, &Gtk::Widget::set_margin_top,
                         &Gtk::Widget::set_margin_bottom})
            (this->*set)(MARGIN);
        // In a window of 1000 by 700 the card is min(800, 980) = 800 wide and 630 high. Up to a
        // width of 819 the margins decide: 800 gives 780.
        set_size_request(std::min(MAX_WIDTH, width - 2 * MARGIN), static_cast<int>(height * 0.9));
    } else {
        style->add_class("nb-dialog-full");
        // Margins from an earlier framed size must go back to 0, or the card would ask for the
        // whole window plus its margins.
        for (auto set : {&Gtk::Widget::set_margin_start, &Gtk::Widget::set_margin_end, &Gtk::Widget::set_margin_top,
                         &Gtk::Widget::set_margin_bottom})
            (this->*set)(0);
        set_size_request(width, height);
    }
}

}  // namespace nb
