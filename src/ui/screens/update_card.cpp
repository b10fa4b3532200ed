#include "ui/screens/update_card.h"

namespace nb {

UpdateCard::UpdateCard() : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0) {
    set_name("update-card");
    set_halign(Gtk::ALIGN_END);
    set_valign(Gtk::ALIGN_END);
    set_margin_end(10);
    set_margin_bottom(10);
    set_no_show_all(true);
}

}  // namespace nb
