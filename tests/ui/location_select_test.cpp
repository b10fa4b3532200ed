// The location control in a dialog: a stored place shown and confirmed
// unchanged, the limits shown as held, the country suggestions, a picked
// settlement and a web place that lacks a value.
#include "ui/widgets/location_select.h"

#include "ui/dialogs/abstract_dialog.h"
#include "ui/widgets/location_box.h"
#include "place_fixture_ui.h"

namespace nb::ui_test {
namespace {

using Field = LocationSelectModel::Field;

// Hosts a single LocationSelect, so the control is tested inside a real dialog. The config passes
// straight through to it, and the member is public for the tests to reach.
class PlaceDialog : public AbstractDialog {
public:
    explicit PlaceDialog(LocationSelect::Config config) : select(std::move(config)) {
        // The width is fixed at 560, while -1 leaves the height to the content.
        set_size_request(560, -1);
        select.set_margin_start(24);
        select.set_margin_end(24);
        select.set_margin_top(8);
        select.set_margin_bottom(24);
        pack_start(select, false, false);
        show_all();
    }
    LocationSelect select;
};

// Each test compares two things: what the control holds, from location(), and what the host was
// told, collected in changes by the onChanged callback. A change must show up in both, and a
// refused one in neither.
class LocationSelectTest : public PlaceEntryTest {
protected:
    static GeoLocation budapest() {
        return GeoLocation("Budapest", "Hungary", GeoPosition(19.0402, 47.4979, 0), "Europe/Budapest");
    }
    void open(GeoLocation location = budapest()) {
        LocationSelect::Config config;
        config.location = std::move(location);
        config.onChanged = [this](const GeoLocation& l) { changes.push_back(l); };
        config.sources = sources();
        dialog = std::make_shared<PlaceDialog>(std::move(config));
        AbstractDialog::show(dialog);
        // Focus and typing need a control that is on screen, so the helper waits for it to be
        // mapped. A failed assertion here ends only this helper, not the calling test.
        ASSERT_TRUE(waitFor([&] { return dialog->select.get_mapped(); }));
        runFor(30);
    }
    LocationSelect& select() { return dialog->select; }
    std::string text(Field f) { return select().coordinate(f).get_text(); }
    // Focus first (the field selects its text), then the typed text.
    void typeInto(Gtk::Entry& e, const std::string& t) {
        e.grab_focus();
        runFor(20);
        e.set_text(t);
        // Moves the cursor to the end, where it would stand after real typing.
        e.set_position(-1);
        runFor(20);
    }

    std::shared_ptr<PlaceDialog> dialog;
    std::vector<GeoLocation> changes;
};

TEST_F(LocationSelectTest, AStoredPlaceIsShownToATenthOfASecondAndConfirmedUnchanged) {
    open();
    EXPECT_EQ(select().settlement().text(), "Budapest");
    EXPECT_FALSE(select().country().get_mapped()) << "collapsed at first";
    select().moreButton().clicked();
    runFor(30);
    EXPECT_TRUE(select().country().get_mapped());
    EXPECT_EQ(select().country().get_text(), "Hungary");
    // The latitude 47.4979 splits into 47 degrees; 0.4979 x 60 = 29.874 gives 29 minutes; 0.874 x
    // 60 = 52.44 gives 52.4 seconds. The longitude 19.0402 becomes 19, 2 and 24.7 in the same way.
    EXPECT_EQ(text(Field::latitudeDegrees), "47");
    EXPECT_EQ(text(Field::latitudeMinutes), "29");
    EXPECT_EQ(text(Field::latitudeSeconds), "52.4");
    EXPECT_EQ(text(Field::longitudeDegrees), "19");
    EXPECT_EQ(text(Field::longitudeMinutes), "2");
    EXPECT_EQ(text(Field::longitudeSeconds), "24.7");
    // É and K are the Hungarian letters for north and east; direction(true) is the latitude's
    // selector, direction(false) the longitude's.
    EXPECT_EQ(select().direction(true).get_active_text(), "É");
    EXPECT_EQ(select().direction(false).get_active_text(), "K");
    const GeoLocation held = select().location();
    // The tolerance is half of a tenth of a second, in degrees: the most that rounding to the
    // shown precision can shift the value.
    EXPECT_NEAR(held.position.latitude, 47.4979, 0.05 / 3600);
    EXPECT_NEAR(held.position.longitude, 19.0402, 0.05 / 3600);
    EXPECT_EQ(held.timezone, "Europe/Budapest");
    EXPECT_TRUE(changes.empty()) << "showing a place tells the host nothing";
    saveWindow("location_select_light.png");

    // A new root in the dark theme needs a dialog of its own, so open() runs again and replaces
    // the one held.
    makeRoot(ThemeMode::dark);
    fillHome();
    open();
    select().setExpanded(true);
    runFor(30);
    saveWindow("location_select_dark.png");
}

TEST_F(LocationSelectTest, NinetyFiveDegreesOfLatitudeAreShownAndHeldAsNinety) {
    open();
    select().setExpanded(true);
    runFor(20);
    // The minutes and seconds still read 29 and 52.4 here. They must drop to 0 along with the
    // clamp, as 90 degrees 29 minutes would again lie beyond the pole.
    typeInto(select().coordinate(Field::latitudeDegrees), "95");
    EXPECT_EQ(text(Field::latitudeDegrees), "90");
    EXPECT_EQ(text(Field::latitudeMinutes), "0");
    EXPECT_EQ(text(Field::latitudeSeconds), "0");
    ASSERT_FALSE(changes.empty());
    EXPECT_DOUBLE_EQ(changes.back().position.latitude, 90);
    EXPECT_DOUBLE_EQ(select().location().position.latitude, 90);
    // Only digits get into a coordinate field, and one decimal in the seconds.
    Gtk::Entry& minutes = select().coordinate(Field::latitudeMinutes);
    minutes.set_text("");
    int pos = 0;
    // The insertion is refused as a whole: the valid 1 does not get in without the letter.
    minutes.insert_text("1a", 2, pos);
    EXPECT_EQ(minutes.get_text(), "");
    // The southern hemisphere.
    typeInto(select().coordinate(Field::latitudeDegrees), "0");
    // The degrees were taken down to 0 first, since at 90 no minutes are possible.
    typeInto(minutes, "30");
    // The sign comes from the selector alone, because the text "0" cannot carry one. With 0
    // degrees, 30 minutes and the seconds left at 0 by the clamp, the result is -(30 / 60) = -0.5.
    select().direction(true).set_active_id("-1");
    runFor(20);
    EXPECT_DOUBLE_EQ(changes.back().position.latitude, -0.5);
}

TEST_F(LocationSelectTest, CountrySuggestionsInTheLanguageInUse) {
    open();
    select().setExpanded(true);
    runFor(20);
    typeInto(select().country(), "mag");
    ASSERT_TRUE(waitFor([&] { return select().countryPanel().showsRows(); }));
    ASSERT_EQ(select().countryPanel().rowCount(), 1u);
    EXPECT_EQ(select().countryPanel().rows()[0].title, "Magyarország");
    saveWindow("location_select_country_light.png");
    // Return goes to the window and reaches the suggestions because typeInto left the focus in the
    // country field; it takes the only row.
    pressKey(*window, GDK_KEY_Return);
    runFor(20);
    EXPECT_EQ(select().country().get_text(), "Magyarország");
    // A picked suggestion changes the held location as well as the text.
    EXPECT_EQ(select().location().country, "Magyarország");

    // A change of language re-labels the control; its suggestions follow.
    MyApp::setLocale("en");
    runFor(20);
    EXPECT_EQ(select().moreButton().get_label(), "Less");
    EXPECT_EQ(select().settlement().caption().get_text(), "Settlement");
    EXPECT_EQ(select().direction(true).get_active_text(), "N");
    typeInto(select().country(), "united");
    ASSERT_TRUE(waitFor([&] { return select().countryPanel().showsRows(); }));
    std::vector<std::string> titles;
    for (const auto& r : select().countryPanel().rows()) titles.push_back(r.title);
    // Comparing the whole vector checks the order and that no other country is offered.
    EXPECT_EQ(titles, (std::vector<std::string>{"United Arab Emirates", "United Kingdom", "United States"}));
}

TEST_F(LocationSelectTest, APickedSettlementFillsThePlaceAndAWebPlaceLackingAValueChangesNothing) {
    open();
    select().setExpanded(true);
    Gtk::Entry& settlement = select().settlement().entry();
    settlement.grab_focus();
    runFor(20);
    type(settlement, "Győr");
    ASSERT_TRUE(waitFor([&] { return select().settlement().panel().showsRows(); }));
    pressKey(*window, GDK_KEY_Return);
    // The pick is taken over some time after the key, so the held city is polled instead of read
    // at once.
    ASSERT_TRUE(waitFor([&] { return select().location().city == "Győr"; }));
    // The place database names the country in the interface language.
    EXPECT_EQ(select().location().country, "Magyarország");
    EXPECT_EQ(select().country().get_text(), "Magyarország");
    EXPECT_EQ(text(Field::latitudeDegrees), "47");
    EXPECT_NEAR(select().location().position.longitude, 17.63, 0.02);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().city, "Győr");

    // Typing without a pick keeps the held settlement.
    type(settlement, "Győrszentiván");
    runFor(20);
    // The entry's text and the held place may differ: only a pick replaces the city.
    EXPECT_EQ(select().location().city, "Győr");

    // The count and the location are noted beforehand, to show that the refused place neither
    // alters the value nor calls onChanged.
    const std::size_t told = changes.size();
    const GeoLocation before = select().location();
    // Has coordinates and a city but no country. The update is all or nothing, so even the usable
    // values are not taken over.
    Place noCountry;
    noCountry.lat = 40.0;
    noCountry.lng = -3.7;
    noCountry.city = "Madrid";
    select().updatePlace(noCountry);
    runFor(20);
    EXPECT_EQ(select().location(), before);
    EXPECT_EQ(changes.size(), told);
    const auto toasts = root->toastLayer().messages();
    ASSERT_FALSE(toasts.empty());
    // The message must name what is missing; "az ország" is Hungarian for "the country".
    EXPECT_NE(toasts.back().find("az ország"), std::string::npos) << toasts.back();
}

TEST_F(LocationSelectTest, ALocationBoxShowsThePlaceAndItsPosition) {
    auto* box = Gtk::manage(new LocationBox(budapest()));
    // Aligned to the start, the box keeps its natural size instead of stretching across the root.
    box->set_halign(Gtk::ALIGN_START);
    box->set_valign(Gtk::ALIGN_START);
    box->set_margin_start(40);
    box->set_margin_top(40);
    root->setHome(box);
    runFor(30);
    EXPECT_EQ(box->titleLabel().get_text(), "TARTÓZKODÁSI HELY");
    // The country appears as stored, "Hungary", although the title is in Hungarian: the box does
    // not translate it.
    EXPECT_EQ(box->placeLabel().get_text(), "Budapest, Hungary");
    // The expected text comes from toString() itself, so this checks that the box uses that
    // format, not what the format looks like.
    EXPECT_EQ(box->positionLabel().get_text(), budapest().position.toString());
    saveWindow("location_box_light.png");
}

}  // namespace
}  // namespace nb::ui_test
