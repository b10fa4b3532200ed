#pragma once
// The title line of the alert and question cards: wrapped, left-aligned,
// 24 in from the card's edges and top, named "dialog-title" for tests.
#include <gtkmm/label.h>

#include <string>

namespace nb::DialogTitle {

void setUp(Gtk::Label& title, const std::string& text);

}  // namespace nb::DialogTitle
