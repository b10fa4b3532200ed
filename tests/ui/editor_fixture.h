#pragma once
// A root view with the library, the ephemeris, the preference store and the
// manager of open horoscopes, for the editing dialogs.
#include <filesystem>
#include <fstream>

#include "calc/ephemeris.h"
#include "models/app.h"
#include "session/db.h"
#include "session/horoscope_manager.h"
#include "base/paths.h"
#include "session/place_fixture.h"
#include "base/sqlite.h"
#include "ui_fixture.h"

namespace nb::ui_test {

class EditorTest : public RootViewTest {
protected:
    static void SetUpTestSuite() {
        static bool ready = false;
        if (ready) return;
        ready = true;
        Ephemeris::setPath(Paths::assetsDir() / "sweph");
        // The real place database: the settlement field searches it.
        test_support::usePlaceDatabase("hu");
        if (!App::hasKeyStorage()) App::openKeyStorage();
    }
    void SetUp() override {
        RootViewTest::SetUp();
        auto db = DB::open(DB::HOROSCOPES_DB);
        db.exec("DELETE FROM horoscopes; DELETE FROM tags; DELETE FROM life_events;");
        pump();
        HoroscopeManager::resetForTests();
        HoroscopeManager::init();
        pump();
    }
    void TearDown() override {
        pump();
        HoroscopeManager::resetForTests();
        RootViewTest::TearDown();
    }

    Gtk::Entry& entry(const std::string& name) { return dynamic_cast<Gtk::Entry&>(named(name)); }
    // Types into a field as the user does: the text goes through its filter.
    void type(const std::string& name, const std::string& text) {
        auto& e = entry(name);
        e.grab_focus();
        e.set_text("");
        int position = 0;
        e.insert_text(text, static_cast<int>(text.size()), position);  // bytes
        pump();
    }
    void settle() {
        pump();
        runFor(60);
    }
};

}  // namespace nb::ui_test
