#pragma once
// Picks a place in an open place-of-stay dialog as a chosen suggestion
// does. Kept in a file of its own: the place editor's heading and the chart
// controller each declare a different nb::EdgeInsets, so one translation
// unit cannot see both.
#include <gtkmm/widget.h>

#include <string>

namespace nb::ui_test {

// `dialog` is the PlaceOfStayDialog; true when it was one.
bool pickPlaceInDialog(Gtk::Widget& dialog, double latitude, double longitude, const std::string& city,
                       const std::string& country);

}  // namespace nb::ui_test
