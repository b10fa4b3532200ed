#pragma once
// What the tests of the rectification workbench share: a library with the
// ephemeris and the manager (CoreFixture), the Hungarian texts, life events
// in Budapest and a Budapest chart opened with them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/controller_fixture.h"
#include "models/life_event.h"
#include "models/radix_horoscope.h"

namespace test_support {

inline nb::GeoLocation budapestPlace() {
    return nb::GeoLocation("Budapest", "Magyarország", nb::GeoPosition(19.0408, 47.4979), "Europe/Budapest");
}

inline nb::LifeEvent lifeEvent(bool active, int priority, nb::DateTime when, const std::string& name,
                               std::vector<int> analogies = {7}) {
    nb::LifeEvent e(when, budapestPlace());
    e.isActive = active;
    e.priority = priority;
    e.name = name;
    e.analogies = std::move(analogies);
    return e;
}

class RectificationTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        texts_.emplace();
        useLanguage("hu");
    }
    void TearDown() override {
        useLanguage("hu");
        CoreFixture::TearDown();
        texts_.reset();  // the texts the test found
    }
    // A chart of 8 March 1975, 8:15 in Budapest with two events that have
    // directions in the hour around the birth, opened and current.
    static std::shared_ptr<nb::RadixHoroscope> openedWithEvents(std::vector<nb::LifeEvent> events = {}) {
        auto h = budapestChart("Rektifikált", nb::DateTime::utc(1975, 3, 8, 8, 15));
        h->houseSystem = 'P';
        if (events.empty()) {
            auto a = lifeEvent(true, 1, nb::DateTime::utc(1994, 6, 2, 12, 0), "Házasság", {7});
            a.determines = {nb::Planet::VENUS};
            auto b = lifeEvent(true, 2, nb::DateTime::utc(2001, 9, 14, 12, 0), "Költözés", {4, 10});
            events = {a, b};
        }
        h->lifeEvents = std::move(events);
        nb::HoroscopeManager::open(h);
        pumpMainLoop();
        return h;
    }

private:
    std::optional<TextsState> texts_;
};

}  // namespace test_support
