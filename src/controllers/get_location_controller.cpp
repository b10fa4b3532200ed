/*
 * Leads a button press through the location service's callbacks to a position or a message.
 * press() sets busy_ and calls permitted(), which checks the permission and may request it; a yes
 * then starts the reading of the position. The callbacks hold only a weak pointer to self_, so an
 * answer that comes after the controller is gone does not touch it.
 */
#include "controllers/get_location_controller.h"

#include "base/texts.h"

namespace nb {

GetLocationController::GetLocationController(const Geolocation::Service& service)
    : service_(service), self_(std::make_shared<GetLocationController*>(this)) {
    std::weak_ptr<GetLocationController*> alive = self_;
    // Without this function serviceEnabled_ stays false, and press() then does nothing.
    if (!service_.isServiceEnabled) return;
    try {
        service_.isServiceEnabled([alive](bool enabled) {
            if (auto self = alive.lock()) {
                (*self)->serviceEnabled_ = enabled;
                (*self)->changed();
            }
        });
    } catch (const std::exception&) {
        serviceEnabled_ = false;
    }
}

GetLocationController::~GetLocationController() = default;

void GetLocationController::changed() {
    if (onChange) onChange();
}

// A granted permission calls done(true) at once, a plain refusal leads to one request, and a
// lasting refusal gives a message and done(false). If the controller is gone when an answer comes,
// done is not called.
void GetLocationController::permitted(std::function<void(bool)> done) {
    using P = Geolocation::Permission;
    std::weak_ptr<GetLocationController*> alive = self_;
    auto refusedForGood = [alive, done] {
        if (auto self = alive.lock())
            if ((*self)->onMessage) (*self)->onMessage(Texts::get().placesLocationDeniedForever());
        done(false);
    };
    service_.checkPermission([alive, done, refusedForGood](P p) {
        auto self = alive.lock();
        if (!self) return;
        if (p == P::deniedForever) return refusedForGood();
        if (p != P::denied) return done(true);
        (*self)->service_.requestPermission([alive, done, refusedForGood](P again) {
            auto self = alive.lock();
            if (!self) return;
            if (again == P::deniedForever) return refusedForGood();
            if (again == P::denied) {
                if ((*self)->onMessage) (*self)->onMessage(Texts::get().placesLocationDenied());
                return done(false);
            }
            done(true);
        });
    });
}

void GetLocationController::press() {
    if (busy_ || !serviceEnabled_) return;
    busy_ = true;
    changed();
    std::weak_ptr<GetLocationController*> alive = self_;
    permitted([alive](bool allowed) {
        auto self = alive.lock();
        if (!self) return;
        GetLocationController& c = **self;
        if (!allowed) {
            c.busy_ = false;
            c.changed();
            return;
        }
        c.service_.currentPosition([alive](Outcome<Geolocation::Position> o) {
            // The outer callback's lock has ended by the time a late position arrives, so the
            // pointer is locked anew.
            auto self = alive.lock();
            if (!self) return;
            GetLocationController& c = **self;
            // The flag is cleared before the handlers run, so a handler may press again.
            c.busy_ = false;
            c.changed();
            if (!o.ok()) {
                if (c.onMessage) c.onMessage(o.error());
                return;
            }
            if (c.onPosition) c.onPosition(o.value().latitude, o.value().longitude);
        });
    });
}

}  // namespace nb
