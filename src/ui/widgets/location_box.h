#pragma once
// The read-only place card of the transits and solar-ingress pages: the
// label "Tartózkodási hely"/"Place" in capitals, the place as
// "city, country" and its position in degrees, minutes and seconds.
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include "models/geo_location.h"
#include "base/events.h"
#include "ui/refresh_on.h"

namespace nb {

class LocationBox : public Gtk::Box {
public:
    explicit LocationBox(GeoLocation location);

    void setLocation(GeoLocation location);
    const GeoLocation& location() const { return location_; }
    void refresh();

    const Gtk::Label& titleLabel() const { return title_; }
    const Gtk::Label& placeLabel() const { return place_; }
    const Gtk::Label& positionLabel() const { return position_; }

private:
    GeoLocation location_;
    Gtk::Label title_, place_, position_;
    RefreshOn refreshOn_;  // refresh() on a language change
};

}  // namespace nb
