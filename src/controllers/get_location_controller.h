#pragma once
// The current-position button without its widget: it shows nothing until
// the location service says it is there, a progress ring while a position
// is being read, else its icon; a press asks for the permission (and for it
// again once when it was refused) and then for the position.
#include <functional>
#include <memory>
#include <string>

#include "base/geolocation.h"

namespace nb {

class GetLocationController {
public:
    // Starts the check whether location services are there (a failed check
    // counts as not there).
    explicit GetLocationController(const Geolocation::Service& service = Geolocation::service());
    ~GetLocationController();
    GetLocationController(const GetLocationController&) = delete;
    GetLocationController& operator=(const GetLocationController&) = delete;

    bool serviceEnabled() const { return serviceEnabled_; }
    bool busy() const { return busy_; }

    // The device's position, once read.
    std::function<void(double latitude, double longitude)> onPosition;
    // A short message for the user (a refused permission, a failed read).
    std::function<void(const std::string&)> onMessage;
    // After every change of serviceEnabled or busy.
    std::function<void()> onChange;

    // The button pressed (ignored while busy or without the service).
    void press();

private:
    void permitted(std::function<void(bool)> done);
    void changed();

    Geolocation::Service service_;
    bool serviceEnabled_ = false;
    bool busy_ = false;
    std::shared_ptr<GetLocationController*> self_;
};

}  // namespace nb
