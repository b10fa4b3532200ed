#pragma once
// The current-position button of the place field: nothing while no location
// service is there, a progress ring of 18 pixels while the position is read,
// else a location icon with the tooltip "Use my location".
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/spinner.h>
#include <gtkmm/stack.h>

#include <functional>

#include "controllers/get_location_controller.h"

namespace nb {

class GetLocationButton : public Gtk::Stack {
public:
    explicit GetLocationButton(std::function<void(double latitude, double longitude)> onPosition,
                               bool enabled = true, const Geolocation::Service& service = Geolocation::service());

    void setEnabled(bool enabled);
    void refresh();
    Gtk::Button& button() { return button_; }
    GetLocationController& controller() { return controller_; }

private:
    GetLocationController controller_;
    bool enabled_;
    Gtk::Box nothing_;
    Gtk::Spinner spinner_;
    Gtk::Button button_;
    Gtk::Image icon_;
};

}  // namespace nb
