#include <gtest/gtest.h>

#include <map>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "controllers/settings_editor_model.h"
#include "models/app.h"
#include "base/paths.h"
#include "support/test_home.h"

namespace nb {
namespace {

std::string line(const std::string& name, const std::string& designation) {
    return name + "," + designation + ",ICRS,01,02,03.0,+04,05,06.0,0,0,0,0,2.5,0,0\n";
}

std::vector<CatalogueStar> catalogue(const std::vector<std::pair<std::string, std::string>>& stars) {
    std::string text = "# a small catalogue\n";
    for (const auto& [n, d] : stars) text += line(n, d);
    return FixedStarCatalogue::parse(text);
}

class SettingsEditorModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!App::hasKeyStorage())
            App::openKeyStorage(test_support::freshDirectory("editor-prefs") / "preferences.json");
        Preferences& p = App::keyStorage();
        savedSettings_ = App::settings;
        savedStars_ = FIXED_STARS;
        storedSettings_ = p.getString(App::SETTINGS_KEY);
        storedStars_ = p.getString(App::FIXED_STARS_KEY);
        App::settings = Settings{};
        FIXED_STARS = builtInFixedStars();
        // The star list asks the ephemeris which line a key means.
        Ephemeris::setPath(Paths::assetsDir() / "sweph");
    }
    void TearDown() override {
        Preferences& p = App::keyStorage();
        App::settings = savedSettings_;
        FIXED_STARS = savedStars_;
        auto restore = [&](const char* key, const std::optional<std::string>& v) {
            if (v) p.setString(key, *v);
            else p.remove(key);
        };
        restore(App::SETTINGS_KEY, storedSettings_);
        restore(App::FIXED_STARS_KEY, storedStars_);
    }
    static Preferences& prefs() { return App::keyStorage(); }

    Settings savedSettings_;
    FixedStarTable savedStars_;
    std::optional<std::string> storedSettings_, storedStars_;
};

TEST_F(SettingsEditorModelTest, TheWorkingCopySharesNothingWithTheLiveSettings) {
    App::settings.orbises.primaryDirection = 0.7;
    const Settings before = App::settings;
    SettingsEditorModel editor(App::settings, FIXED_STARS);
    editor.setOrb("A", Aspect::CONJUNCTION, "3");
    editor.setCuspOrb(Cusp::ANGULAR, "9");
    editor.setFixedStarOrb("4");
    editor.setScore(Planet::MARS, 1, "7");
    editor.settings().showPlanets["B"] = false;
    editor.settings().showAspects["M"] = false;
    editor.settings().showHouses = false;
    editor.settings().colors.planets[Planet::SUN] = 0xFF123456;
    editor.settings().colors.elements[AstroElement::EARTH] = 0xFF654321;
    editor.settings().defaultLocation.city = "Szeged";

    EXPECT_EQ(App::settings, before);
    EXPECT_NE(editor.settings(), before);
    EXPECT_EQ(editor.settings().orbises.planetOrbs("A")->at(Aspect::CONJUNCTION), 3);
    EXPECT_EQ(editor.settings().scoresOf(Planet::MARS), (std::array<int, 2>{1, 7}));
    // Dropping the editor (Cancel) stores nothing.
    EXPECT_EQ(prefs().getString(App::SETTINGS_KEY), storedSettings_);
}

TEST_F(SettingsEditorModelTest, CommitMakesTheCopyLiveAndStoresItWithThePrimaryDirectionOrbKept) {
    App::settings.orbises.primaryDirection = 0.7;
    SettingsEditorModel editor(App::settings, FIXED_STARS);
    editor.setCatalogue(catalogue({{"Sirius", "alCMa"}}));
    editor.setOrb("n", Aspect::CONJUNCTION, "9");
    editor.setScore(Axes::ASC, 0, "5");
    editor.settings().showMcIc = false;
    editor.settings().colors.aspects[Aspect::TRINE] = 0xFF00FF00;
    editor.commit();

    EXPECT_EQ(App::settings, editor.settings());
    EXPECT_EQ(App::settings.orbises.primaryDirection, 0.7);
    EXPECT_EQ(App::settings.orbises.planetOrbs("n")->at(Aspect::CONJUNCTION), 9);
    const auto stored = Json::parse(*prefs().getString(App::SETTINGS_KEY));
    EXPECT_EQ(stored, App::settings.toMap());
    EXPECT_EQ(stored["orbises"]["primaryDirection"], 0.7);
    EXPECT_EQ(stored["orbises"]["planets"]["n"]["M"], 9);
    EXPECT_EQ(stored["scores"]["n"], Json::array({5, 2}));
    EXPECT_EQ(stored["showMcIc"], false);
    EXPECT_EQ(stored["colors"]["aspects"]["S"], "FF00FF00");
    // No tick changed: the selection is neither replaced nor stored.
    EXPECT_EQ(FIXED_STARS, builtInFixedStars());
    EXPECT_EQ(prefs().getString(App::FIXED_STARS_KEY), storedStars_);
}

TEST_F(SettingsEditorModelTest, BuiltInDefaultsEditedAndCommittedAreStored) {
    prefs().remove(App::SETTINGS_KEY);
    SettingsEditorModel editor(App::settings, FIXED_STARS);
    editor.setScore(Planet::SUN, 0, "4");
    editor.setCatalogueError("none");
    editor.commit();
    EXPECT_EQ(Json::parse(*prefs().getString(App::SETTINGS_KEY))["scores"]["A"], Json::array({4, 2}));
}

TEST_F(SettingsEditorModelTest, NumberFieldsTakeDigitsOnlyAndAnEmptyOrOverlongTextIsZero) {
    EXPECT_EQ(SettingsEditorModel::digitsOnly("-1.5e3 x9"), "1539");
    struct Case {
        const char* text;
        long long value;
    } cases[] = {{"", 0},           {"0", 0},     {"007", 7},  {"12", 12},
                 {"9223372036854775807", 9223372036854775807LL}, {"9223372036854775808", 0},
                 {"123456789012345678901234", 0}};
    for (const auto& c : cases) EXPECT_EQ(SettingsEditorModel::wholeNumber(c.text), c.value) << c.text;
    EXPECT_EQ(SettingsEditorModel::wholeText(13.5), "14");
    EXPECT_EQ(SettingsEditorModel::wholeText(3), "3");

    SettingsEditorModel editor(App::settings, FIXED_STARS);
    editor.setOrb("A", Aspect::SQUARE, "");
    EXPECT_EQ(editor.settings().orbises.planetOrbs("A")->at(Aspect::SQUARE), 0);
    editor.setScore(Planet::MOON, 0, "99999999999");  // more than the table's whole numbers hold
    EXPECT_EQ(editor.settings().scoresOf(Planet::MOON)[0], 0);
    editor.setCuspOrb(Cusp::INTERMEDIATE, "");
    EXPECT_EQ(editor.cuspOrbText(Cusp::INTERMEDIATE), "0");
}

TEST_F(SettingsEditorModelTest, AnOrbCellChangesOnlyItsOwnEntry) {
    SettingsEditorModel editor(App::settings, FIXED_STARS);
    Orbises expected = editor.settings().orbises;
    editor.setOrb("n", Aspect::CONJUNCTION, "8");
    expected.planetOrbs("n")->at(Aspect::CONJUNCTION) = 8;
    EXPECT_EQ(editor.settings().orbises, expected);
    EXPECT_EQ(editor.orbText("o", Aspect::CONJUNCTION), "5");
    EXPECT_EQ(editor.orbText("n", Aspect::CONJUNCTION), "8");

    // A body the stored table lacks gets an entry of its own.
    editor.settings().orbises.planets.pop_back();  // "L"
    editor.setOrb("L", Aspect::TRINE, "2");
    ASSERT_NE(editor.settings().orbises.planetOrbs("L"), nullptr);
    EXPECT_EQ(editor.settings().orbises.planetOrbs("L")->at(Aspect::TRINE), 2);
}

TEST_F(SettingsEditorModelTest, TheLanguageChoiceShowsTheCopysCodeOrTheLanguageInUse) {
    const std::string language = App::language;
    SettingsEditorModel editor(App::settings, FIXED_STARS);
    editor.settings().languageCode.reset();
    App::language = "en";
    EXPECT_EQ(editor.languageChoice(), std::optional<std::string>("en"));
    // Any other code runs the English interface, and the choice says so.
    for (const char* other : {"de", "C", "", "en_US.UTF-8"}) {
        App::language = other;
        EXPECT_EQ(editor.languageChoice(), std::optional<std::string>("en")) << other;
    }
    App::language = "hu_HU.UTF-8";
    EXPECT_EQ(editor.languageChoice(), std::optional<std::string>("hu"));
    editor.settings().languageCode = "hu";
    EXPECT_EQ(editor.languageChoice(), std::optional<std::string>("hu"));
    App::language = language;
}

TEST_F(SettingsEditorModelTest, OkWaitsForTheCatalogueAndAFailedReadKeepsTheSelection) {
    SettingsEditorModel editor(App::settings, FIXED_STARS);
    EXPECT_TRUE(editor.isLoading());
    EXPECT_FALSE(editor.canConfirm());
    editor.setCatalogueError("The file cannot be read");
    EXPECT_TRUE(editor.canConfirm());
    EXPECT_EQ(editor.catalogueError(), std::optional<std::string>("The file cannot be read"));
    EXPECT_EQ(editor.newSelection(), std::nullopt);
    EXPECT_THROW(SettingsEditorModel::readCatalogue(test_support::freshDirectory("no-catalogue") / "sefstars.txt"),
                 std::exception);
}

TEST_F(SettingsEditorModelTest, AnUnchangedOkKeepsTheBuiltInSelectionIdentical) {
    SettingsEditorModel editor(App::settings, FIXED_STARS);
    editor.setCatalogue(SettingsEditorModel::readCatalogue(Paths::assetsDir() / "sweph" / "sefstars.txt"));
    EXPECT_FALSE(editor.allSelected());  // the catalogue lists far more stars
    EXPECT_FALSE(editor.starsChanged());
    // Ticking a star and unticking it again is no change either.
    const auto& rows = editor.starRows();
    std::size_t vega = 0;
    while (rows[vega].key != "Vega") ++vega;
    std::size_t deneb = 0;
    while (rows[deneb].key != "Deneb") ++deneb;
    EXPECT_TRUE(rows[vega].selected);
    EXPECT_FALSE(rows[deneb].selected);
    editor.setStarSelected(deneb, true);
    editor.setStarSelected(deneb, false);
    EXPECT_EQ(editor.newSelection(), std::nullopt);
    editor.commit();
    EXPECT_EQ(FIXED_STARS, builtInFixedStars());
    ASSERT_EQ(FIXED_STARS[1].names, (std::vector<std::string>{"Acrux", "Macula Magelanica"}));
    EXPECT_EQ(FIXED_STARS[25].names, std::vector<std::string>{"Caput Sagittarii"});
    EXPECT_EQ(prefs().getString(App::FIXED_STARS_KEY), storedStars_);
}

TEST_F(SettingsEditorModelTest, StarsTheCatalogueLacksAreListedFirstAndStaySelected) {
    FixedStarTable selection{{"Praesepe", {"Praesepe"}}, {"Sirius", {"Sirius", "Canicula"}}, {"Vega", {"Vega"}}};
    SettingsEditorModel editor(App::settings, selection);
    editor.setCatalogue(catalogue({{"Sirius", "alCMa"}, {"Vega", "alLyr"}, {"Deneb", "alCyg"}}));
    const auto& rows = editor.starRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].key, "Praesepe");
    EXPECT_FALSE(rows[0].star);
    EXPECT_TRUE(rows[0].selected);
    EXPECT_EQ(rows[3].key, "Deneb");
    EXPECT_FALSE(rows[3].selected);
    EXPECT_FALSE(editor.allSelected());

    // Another star ticked: the one the catalogue lacks is still selected and
    // the others keep their names and their places.
    editor.setStarSelected(3, true);
    EXPECT_EQ(editor.newSelection(), (FixedStarTable{{"Praesepe", {"Praesepe"}},
                                                     {"Sirius", {"Sirius", "Canicula"}},
                                                     {"Vega", {"Vega"}},
                                                     {"Deneb", {"Deneb"}}}));
    // Unticked, it goes.
    editor.setStarSelected(0, false);
    editor.setStarSelected(2, false);
    EXPECT_EQ(editor.newSelection(), (FixedStarTable{{"Sirius", {"Sirius", "Canicula"}}, {"Deneb", {"Deneb"}}}));
}

TEST_F(SettingsEditorModelTest, TheHeaderTicksEveryRowAndARowLeavesTheHeaderAlone) {
    SettingsEditorModel editor(App::settings, FixedStarTable{{"Sirius", {"Sirius"}}});
    editor.setCatalogue(catalogue({{"Sirius", "alCMa"}, {"", "omeDra"}, {"Vega", "alLyr"}}));
    editor.setAllSelected(true);
    EXPECT_TRUE(editor.allSelected());
    editor.setStarSelected(2, false);
    EXPECT_TRUE(editor.allSelected());
    EXPECT_EQ(editor.newSelection(), (FixedStarTable{{"Sirius", {"Sirius"}}, {", omeDra", {", omeDra"}}}));
}

TEST_F(SettingsEditorModelTest, AStarListedTwiceIsTickedInBothRowsAndSelectedOnce) {
    SettingsEditorModel editor(App::settings, FixedStarTable{});
    editor.setCatalogue(catalogue({{"Aldebaran", "alTau"}, {"Rohini", "alTau"}, {"Aldebaran", "alTau"}}));
    editor.setStarSelected(2, true);
    EXPECT_TRUE(editor.starRows()[0].selected);
    EXPECT_EQ(editor.newSelection(), (FixedStarTable{{"Aldebaran", {"Aldebaran"}}}));
}

TEST_F(SettingsEditorModelTest, UntickingTheHeaderLeavesNoStarToCalculate) {
    Ephemeris::setPath(Paths::assetsDir() / "sweph");
    SettingsEditorModel editor(App::settings, FIXED_STARS);
    editor.setCatalogue(SettingsEditorModel::readCatalogue(SettingsEditorModel::catalogueFile()));
    ASSERT_FALSE(editor.starRows().empty());
    EXPECT_TRUE(editor.starRows()[0].star);  // every built-in star is a line of the catalogue
    editor.setAllSelected(true);
    editor.setAllSelected(false);
    editor.commit();
    EXPECT_TRUE(FIXED_STARS.empty());
    EXPECT_TRUE(Calc::fixedStars(2451545.0).empty());
    EXPECT_EQ(prefs().getString(App::FIXED_STARS_KEY), "[]");
}

// The tab and the calculation agree on every star of the built-in
// selection: the calculation finds it in the installed catalogue, and the
// tab lists that very line, ticked, under the selection's name, and keeps
// the selection's entry when ticks around it change.
TEST_F(SettingsEditorModelTest, EveryBuiltInStarIsComputedAndListedAsItsCatalogueLine) {
    const auto installed = SettingsEditorModel::readCatalogue(SettingsEditorModel::catalogueFile());
    SettingsEditorModel editor(App::settings, builtInFixedStars());
    editor.setCatalogue(installed);
    const auto& rows = editor.starRows();
    for (const auto& entry : builtInFixedStars()) {
        const auto computed = Ephemeris::fixStarUt(entry.lookupName, 2451545.0, 0);
        const auto comma = computed.name.find(',');
        ASSERT_NE(comma, std::string::npos) << computed.name;
        const std::string name = computed.name.substr(0, comma), designation = computed.name.substr(comma + 1);
        std::size_t listed = rows.size();
        for (std::size_t i = 0; i < rows.size() && listed == rows.size(); ++i)
            if (rows[i].star && rows[i].star->name == name && rows[i].star->designation == designation) listed = i;
        ASSERT_LT(listed, rows.size()) << entry.lookupName << " computed as " << computed.name;
        EXPECT_TRUE(rows[listed].selected) << entry.lookupName;
        const std::string shown = rows[listed].displayName.empty() ? name : rows[listed].displayName;
        EXPECT_EQ(shown, entry.names.front()) << entry.lookupName;
    }
    for (const auto& r : rows) EXPECT_TRUE(r.star) << r.key << " is listed as not in the catalogue";

    // The two whose catalogue names are longer or written together.
    auto rowOf = [&](const std::string& name) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].star && rows[i].star->name == name) return i;
        return rows.size();
    };
    const std::size_t praesepe = rowOf("Praesepe Cluster");
    const std::size_t rasalhague = rowOf("Rasalhague");
    ASSERT_LT(praesepe, rows.size());
    ASSERT_LT(rasalhague, rows.size());
    EXPECT_EQ(rows[praesepe].displayName, "Praesepe");
    EXPECT_EQ(rows[rasalhague].displayName, "Ras Alhague");

    // Unticked, they leave the selection; ticked again, they come back as
    // the selection had them, in their places.
    editor.setStarSelected(praesepe, false);
    editor.setStarSelected(rasalhague, false);
    auto without = editor.newSelection();
    ASSERT_TRUE(without);
    EXPECT_EQ(without->size(), builtInFixedStars().size() - 2);
    for (const auto& e : *without) EXPECT_TRUE(e.lookupName != "Praesepe" && e.lookupName != "Ras Alhague");
    editor.setStarSelected(praesepe, true);
    editor.setStarSelected(rasalhague, true);
    EXPECT_EQ(editor.newSelection(), std::nullopt);
}

// Which line a key means is the calculation's answer; a key it finds no
// line for stays listed first as not in the catalogue.
TEST_F(SettingsEditorModelTest, TheListFollowsTheCalculationsLineForEachKey) {
    FixedStarTable selection{{"Ras Alhague", {"Ras Alhague"}}, {"Deneb", {"Deneb"}}, {"Nowhere", {"Sehol"}}};
    SettingsEditorModel editor(App::settings, selection);
    const std::map<std::string, std::string> lines{{"Ras Alhague", "Rasalhague,alOph"}, {"Deneb", "Deneb,alCyg"}};
    editor.setCatalogue(catalogue({{"Deneb Algedi", "deCap"}, {"Deneb", "alCyg"}, {"Rasalhague", "alOph"}}),
                        [&](const std::string& key) -> std::optional<std::string> {
                            auto it = lines.find(key);
                            return it == lines.end() ? std::nullopt : std::optional(it->second);
                        });
    const auto& rows = editor.starRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].key, "Nowhere");
    EXPECT_FALSE(rows[0].star);
    EXPECT_EQ(rows[0].displayName, "Sehol");
    EXPECT_FALSE(rows[1].selected);  // Deneb Algedi: not the line of "Deneb"
    EXPECT_TRUE(rows[2].selected);
    EXPECT_EQ(rows[2].displayName, "");
    EXPECT_TRUE(rows[3].selected);
    EXPECT_EQ(rows[3].displayName, "Ras Alhague");
    editor.setStarSelected(3, false);
    EXPECT_EQ(editor.newSelection(), (FixedStarTable{{"Deneb", {"Deneb"}}, {"Nowhere", {"Sehol"}}}));
    editor.setStarSelected(3, true);
    editor.setStarSelected(1, true);
    EXPECT_EQ(editor.newSelection(), (FixedStarTable{{"Ras Alhague", {"Ras Alhague"}},
                                                     {"Deneb", {"Deneb"}},
                                                     {"Nowhere", {"Sehol"}},
                                                     {"Deneb Algedi", {"Deneb Algedi"}}}));
}

}  // namespace
}  // namespace nb
