#pragma once
// The device's position, for the current-position button of the place
// field: whether a location service is there, whether the program may read
// it, and where the device is.
//
// The service in use is GeoClue on the system bus (the Linux desktop's
// location service; its agent asks the user for permission when a position
// is read). Tests and other platforms install their own with setService.
#include <functional>

#include "base/outcome.h"

namespace nb {

class Geolocation {
public:
    Geolocation() = delete;

    enum class Permission { denied, deniedForever, whileInUse, always };
    struct Position {
        double latitude = 0;   // degrees, north positive
        double longitude = 0;  // degrees, east positive
    };
    struct Service {
        // Whether location services are there and switched on.
        std::function<void(std::function<void(bool)>)> isServiceEnabled;
        std::function<void(std::function<void(Permission)>)> checkPermission;
        std::function<void(std::function<void(Permission)>)> requestPermission;
        std::function<void(Reply<Position>)> currentPosition;
    };

    // Every answer comes later, on the main loop.
    static const Service& service();
    static void setService(Service service);
    // The GeoClue service (the default).
    static Service geoClue();
};

}  // namespace nb
