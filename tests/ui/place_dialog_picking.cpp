#include "place_dialog_picking.h"

#include "ui/dialogs/place_of_stay_dialog.h"

namespace nb::ui_test {

bool pickPlaceInDialog(Gtk::Widget& dialog, double latitude, double longitude, const std::string& city,
                       const std::string& country) {
    auto* d = dynamic_cast<PlaceOfStayDialog*>(&dialog);
    if (!d) return false;
    Place place;
    place.lat = latitude;
    place.lng = longitude;
    place.city = city;
    place.country = country;
    d->locationSelect().updatePlace(place);
    return true;
}

}  // namespace nb::ui_test
