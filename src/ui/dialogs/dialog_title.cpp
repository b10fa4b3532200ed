/*
 * Turns a label supplied by the caller into a card's title by setting its text, layout, name and
 * style class.
 */
#include "ui/dialogs/dialog_title.h"

namespace nb::DialogTitle {

void setUp(Gtk::Label& title, const std::string& text) {
    title.set_text(text);
    title.set_xalign(0);
    title.set_line_wrap(true);
    title.set_margin_start(24);
    title.set_margin_end(24);
    title.set_margin_top(24);
    title.set_name("dialog-title");
    title.get_style_context()->add_class("nb-dialog-title");
}

}  // namespace nb::DialogTitle
