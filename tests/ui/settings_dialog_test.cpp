// The settings editor in a root view: Cancel leaves everything as it was, OK
// applies and stores it all, the tabs write the working copy only.
#include <gtest/gtest.h>

#include <sstream>


#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "base/event_names.h"
#include "base/events.h"
#include "base/paths.h"
#include "extensions/canvas_recording.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/pages/settings/display_settings.h"
#include "ui/pages/settings/fixed_stars_settings.h"
#include "ui/pages/settings/general_settings.h"
#include "ui/painters/radix_painter.h"
#include "ui/themes/themes.h"
#include "ui/widgets/astro_sign.h"
#include "ui/widgets/colorpicker_button.h"
#include "ui/widgets/location_select.h"
#include "ui_fixture.h"

namespace nb::ui_test {
namespace {

// Opens the settings editor in a test root view, works it through its named widgets and compares
// the places an edit can land: the dialog's working copy, the live App::settings and the stored
// document. Edits go to the working copy first; OK carries them to the live settings and the
// store, while Cancel or a press outside drops them. The fixture notes the stored values and the
// star table before a test and puts them back afterwards, because they outlive it. Results that
// arrive through the event loop are checked after pump, runFor or waitFor.
class SettingsDialogTest : public RootViewTest {
protected:
    void SetUp() override {
        RootViewTest::SetUp();
        if (!App::hasKeyStorage()) App::openKeyStorage();
        Preferences& p = App::keyStorage();
        // Taken before anything below can write to the store. An empty optional records that the
        // key was absent, so that TearDown can remove it again.
        for (const char* key : KEYS) saved_.push_back(p.getString(key));
        savedStars_ = FIXED_STARS;
        Ephemeris::setPath(Paths::assetsDir() / "sweph");
        // No field of the editor shows this orb. A distinctive value lets a test see whether OK
        // keeps the settings it has no field for.
        App::settings.orbises.primaryDirection = 0.7;
        App::applySettings();
        // The string is dereferenced without a check, so the key must hold a document by now;
        // reading it after applySettings matters. Both \"before\" copies include the 0.7 set
        // above.
        storedBefore_ = *p.getString(App::SETTINGS_KEY);
        liveBefore_ = App::settings;
        fillHome();
    }
    // Values are matched to keys by position, in the order SetUp read them. The root goes down
    // before the theme and language are set back, and Texts::init comes after the language is
    // assigned because it picks the texts from it.
    void TearDown() override {
        Preferences& p = App::keyStorage();
        for (std::size_t i = 0; i < std::size(KEYS); ++i) {
            if (saved_[i]) p.setString(KEYS[i], *saved_[i]);
            else p.remove(KEYS[i]);
        }
        FIXED_STARS = savedStars_;
        RootViewTest::TearDown();
        ThemeModeService::install(ThemeMode::light);
        App::language = "hu";
        Texts::init();
    }

    // Opens the dialog and waits until OK can be pressed, which happens once the star catalogue
    // has been read. It throws when no settings dialog is on top, since gtest's ASSERT macros work
    // only in functions returning void. The reference is good as long as the dialog lives, so
    // tests do not use it after closing.
    SettingsDialog& openDialog() {
        SettingsDialog::open();
        pump();
        auto* d = dynamic_cast<SettingsDialog*>(root->modalLayer().top());
        if (!d) throw std::runtime_error("no settings dialog");
        EXPECT_TRUE(waitFor([&] { return d->okButton().get_sensitive(); }));
        runFor(30);
        return *d;
    }
    // Gives null when another dialog, such as the colour picker, lies on top. Tests use this to
    // see that a small dialog has closed and the editor is in front again.
    SettingsDialog* shownDialog() { return dynamic_cast<SettingsDialog*>(root->modalLayer().top()); }
    void showTab(SettingsDialog& d, SettingsPage::Tab tab) {
        d.page().selectTab(tab);
        runFor(40);
    }
    Gtk::Entry& entry(const std::string& name) { return dynamic_cast<Gtk::Entry&>(named(name)); }
    // Replaces an entry's text as typing does (through the field's filters).
    void type(const std::string& name, const std::string& text) {
        Gtk::Entry& e = entry(name);
        // Clearing the field is a change of its own: for a number field it stores 0 for a moment,
        // before the insertion stores the new number. The length passed to insert_text is in
        // bytes, and pos is a variable because GTK moves it past the inserted text.
        e.delete_text(0, -1);
        int pos = 0;
        e.insert_text(text, static_cast<int>(text.size()), pos);
        pump();
    }
    // The chart of 1990-06-15 as the live settings draw it, written down
    // operation by operation (kind, colour, text).
    static std::string recordedChart() {
        // The calculation is done once and kept for the whole process. Two recordings can
        // therefore differ through the painting alone, which follows the live settings; the light
        // colours are fixed for the same reason.
        static const CalculationResultPtr result =
            Calc::radix(47.4984, 19.0404, 'P', Ephemeris::julDay(1990, 6, 15, 12));
        AstrogramRadixPainter painter(LightTheme::colors(), result);
        RecordingCanvas canvas;
        painter.paint(canvas, {800, 800});
        // std::hex stays in force on the stream, so from the second line on the kind is written in
        // hex as well. Recordings are compared with each other and all are written the same way.
        std::ostringstream out;
        for (const auto& op : canvas.ops())
            out << static_cast<int>(op.kind) << ' ' << std::hex << op.paint.color << ' ' << op.text.text << '\n';
        return out.str();
    }
    // Edits an orb, a score, a display switch and a colour in the open dialog.
    void editEverything(SettingsDialog& d) {
        showTab(d, SettingsPage::ORBISES);
        type("orb-A-M", "3");
        showTab(d, SettingsPage::SCORES);
        type("score-E-1", "9");
        showTab(d, SettingsPage::DISPLAY);
        dynamic_cast<Gtk::Switch&>(named("show-houses")).set_active(false);
        showTab(d, SettingsPage::COLORS);
        button("color-planet-A").clicked();
        pump();
        auto* picker = dynamic_cast<ColorPickerDialog*>(root->modalLayer().top());
        // ASSERT leaves this helper but not the test that called it, so the caller goes on with
        // its own checks after a failure here.
        ASSERT_NE(picker, nullptr);
        // Six digits carry no alpha, and the colour becomes opaque: 123456 is expected as
        // 0xFF123456 in the working copy.
        picker->picker().hexField().set_text("123456");
        button("color-ok").clicked();
        runFor(30);
        EXPECT_EQ(shownDialog(), &d);
    }

    // The order matters: saved_ is filled in parallel, and a test reads saved_[1] as the stored
    // star selection.
    static constexpr const char* KEYS[] = {App::SETTINGS_KEY, App::FIXED_STARS_KEY, ThemeModeService::KEY};
    std::vector<std::optional<std::string>> saved_;
    FixedStarTable savedStars_;
    std::string storedBefore_;
    Settings liveBefore_;
};

TEST_F(SettingsDialogTest, CancelLeavesTheLiveSettingsTheStoredDocumentAndTheChartAsTheyWere) {
    const std::string chartBefore = recordedChart();
    SettingsDialog& d = openDialog();
    editEverything(d);
    // Shows that the edit did reach the working copy. Without this, unchanged live settings would
    // prove nothing about Cancel.
    EXPECT_EQ(d.page().model().settings().colors.planets.at(Planet::SUN), 0xFF123456u);
    EXPECT_EQ(App::settings, liveBefore_);  // nothing reaches the application before OK
    button("settings-cancel").clicked();
    runFor(40);
    EXPECT_FALSE(root->modalLayer().isOpen());
    EXPECT_EQ(App::settings, liveBefore_);
    EXPECT_EQ(*App::keyStorage().getString(App::SETTINGS_KEY), storedBefore_);
    EXPECT_EQ(FIXED_STARS, savedStars_);
    EXPECT_EQ(recordedChart(), chartBefore);

    // A press outside is Cancel too.
    SettingsDialog& again = openDialog();
    editEverything(again);
    root->modalLayer().backdropPress();
    runFor(40);
    EXPECT_EQ(App::settings, liveBefore_);
    EXPECT_EQ(*App::keyStorage().getString(App::SETTINGS_KEY), storedBefore_);
}

TEST_F(SettingsDialogTest, OkMakesEveryEditLiveStoresItAndAnnouncesIt) {
    const std::string chartBefore = recordedChart();
    int announced = 0;
    Subscription bus = Events::on([&](const Event& e) {
        if (e.name == EventNames::SETTINGS_CHANGED) ++announced;
    });
    SettingsDialog& d = openDialog();
    editEverything(d);
    button("settings-ok").clicked();
    // No turn of the event loop lies between the click and this check, so a count of 0 shows that
    // the event is queued and not delivered inside the click.
    EXPECT_EQ(announced, 0);  // the bus delivers later
    runFor(40);
    EXPECT_FALSE(root->modalLayer().isOpen());
    EXPECT_EQ(announced, 1);
    const Settings& s = App::settings;
    EXPECT_EQ(s.orbises.planetOrbs("A")->at(Aspect::CONJUNCTION), 3);
    // Just the second score was typed, as 9; the 1 before it is the value that was there already.
    EXPECT_EQ(s.scoresOf(Planet::MARS), (std::array<int, 2>{1, 9}));
    EXPECT_FALSE(s.showHouses);
    EXPECT_EQ(s.colors.planets.at(Planet::SUN), 0xFF123456u);
    EXPECT_EQ(s.orbises.primaryDirection, 0.7);  // no field edits it
    const Json stored = Json::parse(*App::keyStorage().getString(App::SETTINGS_KEY));
    // The stored text is parsed and compared as JSON, so the order of keys and the spacing do not
    // matter. The 0.7 has to come through writing and reading unchanged.
    EXPECT_EQ(stored, s.toMap());
    EXPECT_EQ(stored["orbises"]["primaryDirection"], 0.7);
    EXPECT_NE(recordedChart(), chartBefore);
    // No star was ticked or unticked: the selection is as it was, not stored anew.
    EXPECT_EQ(FIXED_STARS, savedStars_);
    // Compared as optionals: if the key was absent before the test, it must still be absent after
    // OK.
    EXPECT_EQ(App::keyStorage().getString(App::FIXED_STARS_KEY), saved_[1]);
}

TEST_F(SettingsDialogTest, OkWaitsUntilTheCatalogueHasBeenRead) {
    // Built and shown by hand, since openDialog would wait out the very state tested here. The
    // shared pointer also keeps the dialog valid for the calls that follow.
    auto dialog = std::make_shared<SettingsDialog>();
    EXPECT_FALSE(dialog->okButton().get_sensitive());
    EXPECT_TRUE(dialog->page().model().isLoading());
    AbstractDialog::show(dialog);
    // The star tab is opened before the event loop has had a chance to report the catalogue as
    // read, so the loading notice must be showing. After the wait the heading has taken its place.
    dialog->page().selectTab(SettingsPage::FIXED_STARS);
    EXPECT_TRUE(named("fixed-stars-loading").get_visible());
    ASSERT_TRUE(waitFor([&] { return dialog->okButton().get_sensitive(); }));
    runFor(30);
    EXPECT_TRUE(named("fixed-stars-heading").is_visible());
    dialog->close();
    runFor(30);
}

TEST_F(SettingsDialogTest, NumberFieldsTakeDigitsOnlyAndAnEmptyFieldStoresZero) {
    SettingsDialog& d = openDialog();
    showTab(d, SettingsPage::ORBISES);
    // The filter drops the minus and the point and keeps the rest, so \"-1.5\" becomes 15, not 1
    // or 2.
    type("orb-n-M", "-1.5");
    EXPECT_EQ(entry("orb-n-M").get_text(), "15");
    // A reference into the model, not a copy of its own, so the checks below see the edits made
    // after this line.
    const Settings& copy = d.page().model().settings();
    EXPECT_EQ(copy.orbises.planetOrbs("n")->at(Aspect::CONJUNCTION), 15);
    EXPECT_EQ(copy.orbises.planetOrbs("o")->at(Aspect::CONJUNCTION), 5);  // the next row keeps its value
    type("orb-n-M", "");
    EXPECT_EQ(entry("orb-n-M").get_text(), "");  // stays empty until something is typed
    // The field stays blank on screen while the working copy holds 0. The two may differ until a
    // digit is typed.
    EXPECT_EQ(copy.orbises.planetOrbs("n")->at(Aspect::CONJUNCTION), 0);
    type("orb-angular", "7");
    type("orb-fixed-stars", "2");
    EXPECT_EQ(copy.orbises.cusps.at(Cusp::ANGULAR), 7);
    EXPECT_EQ(copy.orbises.fixedStars, 2);
    showTab(d, SettingsPage::SCORES);
    type("score-n-0", "x4");
    EXPECT_EQ(copy.scoresOf(Axes::ASC)[0], 4);
    d.close();
    runFor(30);
}

TEST_F(SettingsDialogTest, EnglishTakesEffectOnOkOnly) {
    SettingsDialog& d = openDialog();
    auto& language = dynamic_cast<Gtk::ComboBoxText&>(named("settings-language"));
    EXPECT_EQ(language.get_active_id(), "hu");
    language.set_active_id("en");
    pump();
    // The choice is already in the working copy, yet the tab labels and the texts in force stay
    // Hungarian, because the language is switched by OK.
    EXPECT_EQ(d.page().model().settings().languageCode, std::optional<std::string>("en"));
    EXPECT_EQ(button("settings-tab-0").get_label(), "Általános");  // the dialog stays Hungarian
    EXPECT_TRUE(Texts::isHungarian());
    button("settings-ok").clicked();
    runFor(40);
    EXPECT_EQ(App::language, "en");
    EXPECT_FALSE(Texts::isHungarian());
    EXPECT_EQ(Json::parse(*App::keyStorage().getString(App::SETTINGS_KEY))["languageCode"], "en");
    SettingsDialog& english = openDialog();
    EXPECT_EQ(button("settings-tab-0").get_label(), "General");
    EXPECT_EQ(button("settings-cancel").get_label(), "Cancel");
    english.close();
    runFor(30);
}

TEST_F(SettingsDialogTest, TheLanguageChoiceShowsTheLanguageInForceWithNoneStored) {
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        for (const char* running : {"C", "hu_HU.UTF-8"}) {
            // With no code stored, the list has to show the language that is running. \"C\" names
            // no language of the program and ends up as English; \"hu_HU.UTF-8\" counts as
            // Hungarian.
            App::settings.languageCode.reset();
            App::language = running;
            Texts::init();
            // The root is made again after Texts::init, so that its widgets are built with the
            // texts of this round. Two themes and two languages give four screenshots under
            // different names.
            makeRoot(mode);
            SettingsDialog& d = openDialog();
            const bool hungarian = std::string(running) != "C";
            auto& language = dynamic_cast<Gtk::ComboBoxText&>(named("settings-language"));
            EXPECT_EQ(language.get_active_id(), hungarian ? "hu" : "en") << running;
            saveScreenshot(*root, std::string("settings-language-") + (hungarian ? "hu" : "en") +
                                      (mode == ThemeMode::dark ? "-dark.png" : "-light.png"));
            d.close();
            runFor(30);
        }
    }
    App::language = "hu";
    Texts::init();
}

TEST_F(SettingsDialogTest, TheThemeSwitchesOnOkOnly) {
    SettingsDialog& d = openDialog();
    button("settings-theme-row").clicked();
    pump();
    ASSERT_NE(dynamic_cast<ThemeChoiceDialog*>(root->modalLayer().top()), nullptr);
    EXPECT_TRUE(dynamic_cast<Gtk::RadioButton&>(named("theme-light")).get_active());
    // Ticking a choice is enough to close the small dialog; it is not confirmed with a button. The
    // editor is on top again and its row shows the new name, while the theme on screen is still
    // light.
    dynamic_cast<Gtk::RadioButton&>(named("theme-dark")).set_active(true);
    runFor(30);
    EXPECT_EQ(shownDialog(), &d);
    EXPECT_EQ(dynamic_cast<Gtk::Label&>(named("settings-theme-value")).get_text(), "Sötét");
    EXPECT_FALSE(ThemeModeService::isDark());
    button("settings-cancel").clicked();
    runFor(30);
    EXPECT_FALSE(ThemeModeService::isDark());
    EXPECT_EQ(App::settings.themeMode, ThemeMode::light);

    // The same choice again, this time ended with OK. The running theme, the theme's own key and
    // the live settings must then all say dark.
    SettingsDialog& again = openDialog();
    button("settings-theme-row").clicked();
    pump();
    dynamic_cast<Gtk::RadioButton&>(named("theme-dark")).set_active(true);
    runFor(30);
    (void)again;
    button("settings-ok").clicked();
    runFor(40);
    EXPECT_TRUE(ThemeModeService::isDark());
    EXPECT_EQ(ThemeModeService::savedMode(), ThemeMode::dark);
    EXPECT_EQ(App::settings.themeMode, ThemeMode::dark);
}

TEST_F(SettingsDialogTest, TheDefaultLocationChangesOnTheLocationDialogsOkOnly) {
    SettingsDialog& d = openDialog();
    auto& position = dynamic_cast<Gtk::Label&>(named("settings-location-position"));
    const std::string shown = position.get_text();
    auto edit = [&] {
        button("settings-location-row").clicked();
        runFor(40);
        auto* dialog = dynamic_cast<LocationChoiceDialog*>(root->modalLayer().top());
        if (!dialog) throw std::runtime_error("no location dialog");
        // Replaces the degrees and leaves minutes and seconds alone. The position expected after
        // OK is therefore 46 + 29/60 + 54/3600, about 46.4983, with the city's name unchanged.
        dialog->select().coordinate(LocationSelect::Field::latitudeDegrees).set_text("46");
        pump();
    };
    edit();
    button("location-cancel").clicked();
    runFor(30);
    EXPECT_EQ(position.get_text(), shown);
    EXPECT_EQ(d.page().model().settings().defaultLocation, liveBefore_.defaultLocation);

    edit();
    button("location-ok").clicked();
    runFor(30);
    EXPECT_EQ(shownDialog(), &d);
    const GeoLocation& chosen = d.page().model().settings().defaultLocation;
    EXPECT_EQ(chosen.city, "Budapest");
    EXPECT_NEAR(chosen.position.latitude, 46 + 29 / 60.0 + 54 / 3600.0, 1e-3);
    EXPECT_NE(position.get_text(), shown);
    // The location dialog's OK reaches the working copy only. The live location would change with
    // the editor's own OK, and this test closes the editor without it.
    EXPECT_EQ(App::settings.defaultLocation, liveBefore_.defaultLocation);
    d.close();
    runFor(30);
}

TEST_F(SettingsDialogTest, PickerCancelKeepsTheButtonAndTheNextOpeningStartsOnTheLastPick) {
    SettingsDialog& d = openDialog();
    showTab(d, SettingsPage::COLORS);
    auto& sun = dynamic_cast<ColorpickerButton&>(named("color-planet-A"));
    const Argb before = sun.color();
    sun.clicked();
    pump();
    auto* picker = dynamic_cast<ColorPickerDialog*>(root->modalLayer().top());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->picker().color(), before);
    picker->picker().hexField().set_text("AA3300");
    // The button keeps two colours. selectedColor follows the picker while it is open, and color
    // changes when the picker is confirmed. After the cancel below they differ, and the next
    // opening starts from selectedColor.
    EXPECT_EQ(sun.selectedColor(), 0xFFAA3300u);
    button("color-cancel").clicked();
    runFor(30);
    EXPECT_EQ(sun.color(), before);
    EXPECT_EQ(d.page().model().settings().colors.planets.at(Planet::SUN), before);

    sun.clicked();
    pump();
    picker = dynamic_cast<ColorPickerDialog*>(root->modalLayer().top());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->picker().color(), 0xFFAA3300u);  // the last pick, not the button's colour
    saveScreenshot(*root, "settings-color-picker.png");
    button("color-ok").clicked();  // OK at once applies that pick
    runFor(30);
    EXPECT_EQ(sun.color(), 0xFFAA3300u);
    EXPECT_EQ(d.page().model().settings().colors.planets.at(Planet::SUN), 0xFFAA3300u);
    // Confirming the picker changes the button and the working copy. The live colour still waits
    // for the editor's OK.
    EXPECT_NE(App::settings.colors.planets.at(Planet::SUN), 0xFFAA3300u);
    d.close();
    runFor(30);
}

TEST_F(SettingsDialogTest, TheNodeGlyphsFollowTheLiveSettingsNotTheWorkingCopy) {
    auto nodeGlyph = [&](SettingsDialog& d) {
        showTab(d, SettingsPage::DISPLAY);
        auto& box = dynamic_cast<Gtk::Bin&>(named("show-planet-K"));
        return dynamic_cast<AstroSign*>(box.get_child())->get_text();
    };
    SettingsDialog& d = openDialog();
    EXPECT_EQ(nodeGlyph(d), "K");
    dynamic_cast<Gtk::ComboBoxText&>(named("moon-node-type")).set_active(1);
    pump();
    EXPECT_EQ(d.page().model().settings().moonNodeType, MoonNodeType::TRUE_NODE);
    showTab(d, SettingsPage::SCORES);
    // The tab was left and entered again after the node type changed in the working copy, and the
    // glyph is still K. It turns to y in a dialog opened after OK, when the live settings hold the
    // true node.
    EXPECT_EQ(nodeGlyph(d), "K");
    button("settings-ok").clicked();
    runFor(40);
    EXPECT_EQ(App::settings.moonNodeType, MoonNodeType::TRUE_NODE);
    SettingsDialog& next = openDialog();
    EXPECT_EQ(nodeGlyph(next), "y");
    showTab(next, SettingsPage::COLORS);
    // From the colour button two parents up is the row, and its last child is the label with the
    // glyph. A change in how the row is nested breaks this lookup.
    EXPECT_EQ(dynamic_cast<Gtk::Label&>(*dynamic_cast<Gtk::Box&>(*named("color-planet-L").get_parent()->get_parent())
                                             .get_children()
                                             .back())
                  .get_text(),
              "z");
    next.close();
    runFor(30);
}

TEST_F(SettingsDialogTest, TheStarListMakesOnlyTheRowsInViewAndAnUntickedHeaderLeavesNoStar) {
    SettingsDialog& d = openDialog();
    showTab(d, SettingsPage::FIXED_STARS);
    auto* view = dynamic_cast<FixedStarsSettings*>(d.page().view(SettingsPage::FIXED_STARS));
    ASSERT_NE(view, nullptr);
    const std::size_t rows = d.page().model().starRows().size();
    ASSERT_GT(rows, 1000u);
    // The model has more than a thousand rows, but widgets exist for fewer than 20. They are
    // filled again as the list scrolls, so a row's widget should not be kept across a scroll.
    EXPECT_LT(view->rowWidgetCount(), 20u);
    EXPECT_TRUE(named("star-row-0").is_visible());
    // Scrolled to the end, the last star is listed by the same few rows.
    auto adj = view->verticalAdjustment();
    // An adjustment's highest reachable value is upper less the page size; there the last row
    // stands at the bottom of the view.
    adj->set_value(adj->get_upper() - adj->get_page_size());
    runFor(40);
    EXPECT_NE(findByName(*root, "star-row-" + std::to_string(rows - 1)), nullptr);
    EXPECT_LT(view->rowWidgetCount(), 20u);
    adj->set_value(0);
    runFor(30);

    EXPECT_FALSE(view->headerCheck().get_active());
    // The header starts unticked, and setting it to false straight away would change nothing and
    // send no signal. Ticking it first makes the second call a real change, which clears the whole
    // selection.
    view->headerCheck().set_active(true);
    view->headerCheck().set_active(false);
    pump();
    EXPECT_FALSE(dynamic_cast<Gtk::CheckButton&>(*findByName(named("star-row-1"), "star-check")).get_active());
    button("settings-ok").clicked();
    runFor(40);
    EXPECT_TRUE(FIXED_STARS.empty());
    EXPECT_TRUE(Calc::fixedStars(2451545.0).empty());
    // An empty selection is stored as an empty list. That is different from a missing key, which
    // means that no selection was stored.
    EXPECT_EQ(App::keyStorage().getString(App::FIXED_STARS_KEY), std::optional<std::string>("[]"));
}

TEST_F(SettingsDialogTest, TheDisplayGroupsStandSideBySideFrom650) {
    SettingsDialog& d = openDialog();
    showTab(d, SettingsPage::DISPLAY);
    auto* display = dynamic_cast<DisplaySettings*>(d.page().view(SettingsPage::DISPLAY));
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->groupsSideBySide());
    // The width handed over includes 8 that the groups do not get. 657 leaves them 649 and they
    // are stacked; 658 leaves 650 and they stand side by side.
    display->layOut(649 + 8);
    EXPECT_FALSE(display->groupsSideBySide());
    display->layOut(650 + 8);
    EXPECT_TRUE(display->groupsSideBySide());
    d.close();
    runFor(30);
}

TEST_F(SettingsDialogTest, ScreenshotsOfTheSixTabsLightAndDark) {
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        ThemeModeService::install(mode);
        runFor(30);
        SettingsDialog& d = openDialog();
        // Indexed by the tab's number, so the names must stay in the order of SettingsPage::Tab,
        // with one for each tab up to TAB_COUNT.
        const char* names[] = {"general", "display", "orbises", "scores", "colors", "fixed-stars"};
        for (int tab = 0; tab < SettingsPage::TAB_COUNT; ++tab) {
            showTab(d, static_cast<SettingsPage::Tab>(tab));
            runFor(60);
            saveScreenshot(*root, std::string("settings-") + names[tab] + (mode == ThemeMode::dark ? "-dark" : "-light") +
                                      ".png");
        }
        {
            // A star of the selection under its own name over the catalogue's:
            // Praesepe is the line "Praesepe Cluster".
            const auto& rows = d.page().model().starRows();
            // The search goes by the catalogue's name, as the row shows another one. If the star
            // is missing, the index ends at rows.size() and the assertion stops before it is used.
            std::size_t praesepe = 0;
            while (praesepe < rows.size() && !(rows[praesepe].star && rows[praesepe].star->name == "Praesepe Cluster"))
                ++praesepe;
            ASSERT_LT(praesepe, rows.size());
            EXPECT_EQ(rows[praesepe].displayName, "Praesepe");
            EXPECT_TRUE(rows[praesepe].selected);
            auto* stars = dynamic_cast<FixedStarsSettings*>(d.page().view(SettingsPage::FIXED_STARS));
            ASSERT_TRUE(stars);
            // Row height times index is the top of the row in the list. Taking off 120 leaves the
            // row that far below the upper edge, with its neighbours in the picture.
            stars->verticalAdjustment()->set_value(static_cast<double>(praesepe) * FixedStarsSettings::ROW_HEIGHT - 120);
            runFor(400);  // the ticks of refilled rows animate
            saveScreenshot(*root, std::string("settings-fixed-stars-praesepe") +
                                      (mode == ThemeMode::dark ? "-dark" : "-light") + ".png");
        }
        if (mode == ThemeMode::light) {
            // The end of the Display tab, and the small dialogs of the General tab.
            showTab(d, SettingsPage::DISPLAY);
            auto adj = dynamic_cast<Gtk::ScrolledWindow*>(d.page().view(SettingsPage::DISPLAY))->get_vadjustment();
            // GTK limits the value to upper less the page size, so passing upper itself scrolls to
            // the end.
            adj->set_value(adj->get_upper());
            runFor(60);
            saveScreenshot(*root, "settings-display-end-light.png");
            showTab(d, SettingsPage::GENERAL);
            button("settings-theme-row").clicked();
            runFor(60);
            saveScreenshot(*root, "settings-theme-choice-light.png");
            // Closes the theme choice without picking anything, so the location dialog opened next
            // belongs to an editor with no changes.
            root->modalLayer().escape();
            runFor(30);
            button("settings-location-row").clicked();
            runFor(100);
            saveScreenshot(*root, "settings-location-light.png");
            button("location-cancel").clicked();
            runFor(30);
        }
        d.close();
        runFor(30);
    }
}

}  // namespace
}  // namespace nb::ui_test
