#pragma once
// What the GUI tests of the place entry share: a root view with the real
// place database, a loopback web service, a location service that finds the
// device in Győr, and screenshots of the whole window (suggestion panels are
// windows of their own inside it).
#include <gdk/gdk.h>

#include <memory>
#include <string>
#include <vector>

#include "session/place_fixture.h"
#include "support/places_test_server.h"
#include "ui_fixture.h"

namespace nb::ui_test {

class PlaceEntryTest : public RootViewTest {
protected:
    static constexpr const char* KEY = "AIzaTestKeyOnlyForTheLoopbackServer0001";

    void SetUp() override {
        RootViewTest::SetUp();
        // Panels appear at once: the screenshots show them in place.
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
        test_support::usePlaceDatabase("hu");
        fillHome();
    }

    // The real local search and places, the web through the loopback server;
    // the local searches are counted.
    PlacesAutocompleteController::Sources sources() {
        auto s = PlacesAutocompleteController::sourcesWith(
            PlaceApiProvider(std::make_shared<HttpClient>(), "token", "hu_HU", KEY, server.address()));
        auto local = s.localSuggestions;
        s.localSuggestions = [this, local](const std::string& text, Reply<PlacesAutocompleteController::Options> r) {
            localSearches.push_back(text);
            local(text, std::move(r));
        };
        return s;
    }
    static Geolocation::Service inGyor() {
        Geolocation::Service s;
        s.isServiceEnabled = [](std::function<void(bool)> done) { MainQueue::post([done] { done(true); }); };
        s.checkPermission = [](std::function<void(Geolocation::Permission)> done) {
            MainQueue::post([done] { done(Geolocation::Permission::whileInUse); });
        };
        s.requestPermission = s.checkPermission;
        s.currentPosition = [](Reply<Geolocation::Position> r) {
            MainQueue::post([r] { r(Outcome<Geolocation::Position>::success({47.69, 17.64})); });
        };
        return s;
    }

    // The window as it is on the screen, panels included.
    void saveWindow(const std::string& name) {
        pump();
        runFor(60);
        GdkWindow* w = window->get_window()->gobj();
        GdkPixbuf* shot = gdk_pixbuf_get_from_window(w, 0, 0, gdk_window_get_width(w), gdk_window_get_height(w));
        ASSERT_TRUE(shot);
        gdk_pixbuf_save(shot, (screenshotDir() / name).c_str(), "png", nullptr, nullptr);
        g_object_unref(shot);
    }

    // Types a text as the user would: the field's text changes.
    static void type(Gtk::Entry& entry, const std::string& text) {
        entry.set_text(text);
        entry.set_position(-1);
    }

    test_support::PlacesTestServer server;
    std::vector<std::string> localSearches;
};

}  // namespace nb::ui_test
