// The place field on the screen: no search at the first focus, suggestions
// with the keyboard's pick, the nothing-found panel and its web search, the
// service menu and the current position.
#include "ui/widgets/places_autocomplete.h"

#include "base/main_queue.h"
#include "place_fixture_ui.h"

namespace nb::ui_test {
namespace {

// Drives a PlacesAutocomplete in a window through its entry, keys and buttons, and checks what it
// shows, which place it hands over and which searches it sends. make() puts the field in a card,
// and its callback collects the places handed over in picked, while localSearches and the server's
// requests tell which source was asked. Answers arrive through the main loop, so a test waits for
// a state with waitFor before it reads rows, text or requests. The field pointer is null until
// make() has run, so make() comes first in each test.
class PlaceField : public PlaceEntryTest {
protected:
    void make(const std::string& initialText = "") {
        // The card takes over the managed field, so the pointer kept here does not own it. The
        // callback captures the fixture and may only run while the fixture lives.
        field = Gtk::manage(new PlacesAutocomplete([this](const Place& p) { picked.push_back(p); },
                                                   {.initialText = initialText}, sources(), inGyor()));
        auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
        box->set_margin_start(40);
        box->set_margin_top(40);
        box->set_size_request(420, -1);
        box->set_halign(Gtk::ALIGN_START);
        box->set_valign(Gtk::ALIGN_START);
        box->get_style_context()->add_class("nb-card");
        field->set_margin_start(16);
        field->set_margin_end(16);
        field->set_margin_top(12);
        field->set_margin_bottom(16);
        box->pack_start(*field, false, false);
        box->show_all();
        root->setHome(box);
        pump();
        ASSERT_TRUE(waitFor([&] { return field->get_mapped(); }));
    }
    bool panelShowsRows() {
        return waitFor([&] { return field->panel().showsRows(); });
    }

    PlacesAutocomplete* field = nullptr;
    std::vector<Place> picked;
};

TEST_F(PlaceField, APresetTextIsNotSearchedAtTheFirstFocusButTypingIs) {
    make("Szeged");
    field->entry().grab_focus();
    // That nothing happens cannot be waited for, so the loop runs on for 50 milliseconds to give
    // an unwanted search time to show.
    runFor(50);
    EXPECT_TRUE(localSearches.empty());
    EXPECT_FALSE(field->panel().isOpen());
    type(field->entry(), "Buda");
    ASSERT_TRUE(panelShowsRows());
    // One entry and no more: the preset "Szeged" was never sent, and typing replaced it rather
    // than adding to it.
    EXPECT_EQ(localSearches, std::vector<std::string>{"Buda"});
    EXPECT_EQ(field->panel().rows().at(0).title, "Budapest");
    EXPECT_EQ(field->panel().rows().at(0).subtitle, "Magyarország");  // the interface's language
    EXPECT_EQ(field->panel().highlighted(), 0u);
    saveWindow("place_field_suggestions_light.png");

    // Down, then Enter: the second suggestion is picked and its place handed over.
    pressKey(*window, GDK_KEY_Down);
    // Down has moved the highlight from row 0 to row 1. The title is copied before Enter, because
    // the pick closes the panel.
    const std::string second = field->panel().rows().at(1).title;
    pressKey(*window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return !picked.empty(); }));
    EXPECT_EQ(picked[0].city, second);
    EXPECT_EQ(field->text(), second);
    // The pick has just changed the entry's text; the extra time would reveal a panel reopened by
    // that change.
    runFor(50);
    EXPECT_FALSE(field->panel().isOpen()) << "the panel stays closed after a pick";
    EXPECT_TRUE(field->entry().has_focus());
}

TEST_F(PlaceField, NothingFoundOffersTheWebSearchAndEnterThereDoesNothing) {
    make();
    field->entry().grab_focus();
    type(field->entry(), "Qxzqxzq");
    ASSERT_TRUE(waitFor([&] { return field->panel().showsContent(); }));
    EXPECT_TRUE(field->startSearchButton().is_visible());
    saveWindow("place_field_not_found_light.png");
    pressKey(*window, GDK_KEY_Return);
    runFor(50);
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(field->text(), "Qxzqxzq");

    field->startSearchButton().clicked();
    ASSERT_TRUE(waitFor([&] { return server.requests().size() == 1; }));
    EXPECT_EQ(server.requests()[0].value("input"), "Qxzqxzq");
    EXPECT_EQ(field->controller().service(), PlaceSearchService::googlemaps);
    // The offer and the no-result panel both count as content, so the vanished search button is
    // what tells the second from the first.
    ASSERT_TRUE(waitFor([&] { return field->panel().showsContent() && !field->startSearchButton().get_mapped(); }));
    EXPECT_TRUE(findByName(field->panel().popover(), "place-no-result"));
    saveWindow("place_field_no_result_light.png");
}

TEST_F(PlaceField, TheServiceMenuSwitchesServiceAndSearchesTheTextAgain) {
    server.setHandler([](const test_support::PlacesTestServer::Request&) {
        return test_support::PlacesTestServer::Answer{
            200, test_support::PlacesTestServer::predictions({{"g1", "Győr", "Magyarország"}}), 0};
    });
    make();
    field->entry().grab_focus();
    type(field->entry(), "Győr");
    ASSERT_TRUE(panelShowsRows());
    field->serviceButton().clicked();
    ASSERT_TRUE(waitFor([&] { return field->serviceMenu().get_visible(); }));
    saveWindow("place_field_service_menu_light.png");
    dynamic_cast<Gtk::Button&>(*findByName(field->serviceMenu(), "place-service-web")).clicked();
    ASSERT_TRUE(waitFor([&] { return server.requests().size() == 1; }));
    EXPECT_EQ(server.requests()[0].value("input"), "Győr");
    ASSERT_TRUE(waitFor([&] { return field->panel().showsRows() && field->panel().rows()[0].subtitle == "Magyarország"; }));
}

TEST_F(PlaceField, TheCurrentPositionGivesTheNearestSettlement) {
    make();
    ASSERT_TRUE(waitFor([&] { return field->locationButton().button().get_mapped(); }));
    field->locationButton().button().clicked();
    // The position is handed over through the same callback as a pick from the list, so picked is
    // what to wait for.
    ASSERT_TRUE(waitFor([&] { return !picked.empty(); }));
    EXPECT_EQ(field->text(), "Győr");
    EXPECT_EQ(picked[0].country, "Magyarország");
    EXPECT_TRUE(waitFor([&] { return field->locationButton().button().get_mapped(); })) << "the icon is back";
}

}  // namespace
}  // namespace nb::ui_test
