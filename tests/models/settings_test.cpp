/*
 * Checks how a Settings record and its JSON document turn into each other, and how the colour
 * tables inside it are read and written. Most tests feed a small document through read(), which
 * uses the strict Settings::fromMap, and compare the result with a default record changed by hand.
 * Others start from a record, write it with toMap and read it back. App::language is state shared
 * with the reader, so tests that depend on it hold a LanguageScope. The tolerant read, copying and
 * the colour text have tests of their own.
 */
#include <gtest/gtest.h>

#include "models/app.h"
#include "base/error.h"
#include "models/settings.h"
#include "models/ui_colors.h"

using namespace nb;

namespace {
// Runs with App::language set for the test and restores it.
struct LanguageScope {
    // Initialised before the constructor body runs, so it holds the old language and not the one
    // about to be set.
    std::string saved = App::language;
    explicit LanguageScope(std::string lang) { App::language = std::move(lang); }
    // Being a destructor, this also runs when a failed ASSERT returns early or an exception leaves
    // the test.
    ~LanguageScope() { App::language = saved; }
};

// Strict read: one bad value makes fromMap throw AppError instead of returning a partly filled
// record.
Settings read(const char* text) { return Settings::fromMap(Json::parse(text)); }
}  // namespace

TEST(Settings, DefaultsOfTheRecord) {
    Settings s;
    EXPECT_FALSE(s.languageCode.has_value());
    EXPECT_EQ(s.themeMode, ThemeMode::system);
    EXPECT_TRUE(s.showZodiacLords);
    EXPECT_FALSE(s.showRuledHouses);
    EXPECT_TRUE(s.showPlanets.empty());
    // The map is still empty here, so a planet without an entry counts as shown.
    EXPECT_TRUE(s.isPlanetShown(Planet::PLUTO));
    EXPECT_FALSE(s.useColorsOnTables);
    EXPECT_EQ(s.scores.size(), 14u);
    EXPECT_EQ(s.scoresOf(Axes::ASC), (std::array<int, 2>{2, 2}));
    EXPECT_EQ(s.scoresOf(Planet::VENUS), (std::array<int, 2>{1, 1}));
    EXPECT_EQ(s.scoresOf(Planet::JUPITER), (std::array<int, 2>{1, 0}));
    // A pair of zeros is a stored score and differs from having none: Axes::IC has no entry, and
    // scoresOf throws for it.
    EXPECT_EQ(s.scoresOf(Planet::MOON_DESC_NODE), (std::array<int, 2>{0, 0}));
    EXPECT_THROW(s.scoresOf(Axes::IC), AppError);
    EXPECT_EQ(s.orbises, OrbisDefaults());
    EXPECT_EQ(s.aspectLineDesign, AspectLineDesign::OPACITY);
    EXPECT_EQ(s.moonNodeType, MoonNodeType::MEAN);
    EXPECT_EQ(s.openHoroscopeViewMode, ViewMode::list);
    EXPECT_EQ(s.colors.aspect(Aspect::CONJUNCTION), 0xFF800080u);
    EXPECT_EQ(s.colors.element(AstroElement::WATER), 0xFF81D4FAu);
    EXPECT_EQ(s.colors.planet(Planet::MOON), 0xFF2E7D32u);
    EXPECT_EQ(s.colors.zodiac(Zodiac::PISCES), 0xFF000000u);
    EXPECT_THROW(s.colors.aspect(Aspect::NONE), AppError);
    EXPECT_EQ(s.defaultLocation.city, "Budapest");
    EXPECT_EQ(s.defaultLocation.country, "Magyarország");
    // Degrees, minutes and seconds: 19° 2' 25" is about 19.040278, and 47° 29' 54" is about
    // 47.498333. The tolerance absorbs rounding in the sums.
    EXPECT_NEAR(s.defaultLocation.position.longitude, 19 + 2 / 60.0 + 25 / 3600.0, 1e-12);
    EXPECT_NEAR(s.defaultLocation.position.latitude, 47 + 29 / 60.0 + 54 / 3600.0, 1e-12);
    EXPECT_EQ(s.defaultLocation.timezone, "Europe/Budapest");
}

// Reading even an empty document differs from constructing a record: the reader writes out true
// for each planet and aspect letter, and takes the language from App::language.
TEST(Settings, EmptyDocumentGivesDefaultsWithCompleteVisibilityAndTheLanguageInUse) {
    LanguageScope lang("hu");
    Settings s = read("{}");
    Settings expected;
    expected.languageCode = "hu";
    for (Planet p : allValues<Planet>()) expected.showPlanets[value(p)] = true;
    for (Aspect a : allValues<Aspect>())
        if (a != Aspect::NONE) expected.showAspects[value(a)] = true;
    EXPECT_EQ(s, expected);
    // The loops above follow the enums, so these fixed counts are what notices a planet or aspect
    // being added or dropped.
    EXPECT_EQ(s.showPlanets.size(), 12u);
    EXPECT_EQ(s.showAspects.size(), 9u);
    EXPECT_FALSE(s.showAspects.contains(""));
}

// With no language in use, languageCode stays without a value; a code stored in the document is
// taken as it is.
TEST(Settings, LanguageAbsentAndUnsetIsNull) {
    LanguageScope lang("");
    EXPECT_FALSE(read("{}").languageCode.has_value());
    EXPECT_EQ(read(R"({"languageCode": "en"})").languageCode, "en");
}

TEST(Settings, DocumentKeysInOrder) {
    Json m = Settings().toMap();
    std::vector<std::string> keys;
    // The order is not alphabetical, so this also relies on Json keeping keys in the order they
    // were inserted.
    for (const auto& [k, v] : m.items()) keys.push_back(k);
    std::vector<std::string> expected{
        "themeMode", "languageCode", "showZodiacLords", "showPolarities", "showElementColors",
        "showFixedStars", "showPlanetPositions", "showAscDesc", "showMcIc", "showHouses",
        "showHousePositions", "showHouseScopes", "showRuledHouses", "showPlanets", "showAspects",
        "showPlanetScope", "aspectLineDesign", "isRecentListVisible", "defaultLocation", "scores", "orbises", "colors",
        "useColorsOnTables", "moonNodeType", "openHoroscopeViewMode", "accountServiceUrl"};
    EXPECT_EQ(keys, expected);
    // Theme and moon node are stored as numbers, the line design and view mode as names.
    // Renumbering the first two would change what existing documents mean.
    EXPECT_EQ(m["themeMode"], 2);
    // An unset language is written as null; its key is not left out.
    EXPECT_TRUE(m["languageCode"].is_null());
    EXPECT_EQ(m["aspectLineDesign"], "opacity");
    EXPECT_EQ(m["scores"]["n"], Json::array({2, 2}));
    EXPECT_EQ(m["scores"].begin().key(), "n");
    // Orbs nest by planet letter, then aspect letter.
    EXPECT_EQ(m["orbises"]["planets"]["A"]["M"], 15);
    EXPECT_EQ(m["orbises"]["cusps"]["1"], 3);
    EXPECT_EQ(m["orbises"]["primaryDirection"], 0.3);
    EXPECT_EQ(m["moonNodeType"], 0);
    EXPECT_EQ(m["openHoroscopeViewMode"], "list");
    EXPECT_EQ(m["colors"]["aspects"]["M"], "FF800080");
}

TEST(Settings, RoundTripKeepsEveryValue) {
    Settings s;
    // Theme, language, line design, node type and view mode are moved off their defaults, so a key
    // lost in writing or reading shows up as a difference.
    s.languageCode = "en";
    s.themeMode = ThemeMode::dark;
    s.showPolarities = false;
    s.showRuledHouses = true;
    s.showPlanets = {{"A", false}, {"J", true}};
    s.showAspects = {{"W", false}};
    s.showPlanetScope = false;
    s.isRecentListVisible = false;
    s.useColorsOnTables = true;
    s.scores[Planet::SUN] = {3, 1};
    s.scores[Axes::MC] = {-1, 4};
    s.orbises.fixedStars = 1.5;
    s.orbises.primaryDirection = 0.25;
    s.orbises.cusps[Cusp::ANGULAR] = 7;
    // planetOrbs gives a pointer to the live table, so the assignment changes the record itself.
    s.orbises.planetOrbs("B")->at(Aspect::TRINE) = 7.5;
    s.aspectLineDesign = AspectLineDesign::DASHED;
    s.colors.aspects[Aspect::SQUARE] = 0x80FF0000;
    s.colors.astrogramBackground = 0x11223344;
    s.moonNodeType = MoonNodeType::TRUE_NODE;
    s.openHoroscopeViewMode = ViewMode::tags;
    s.defaultLocation = GeoLocation("Debrecen", "Magyarország", GeoPosition(21.6273, 47.5316), "Europe/Budapest");

    // Going through dump and parse tests the actual text, not just the Json object in memory.
    Settings back = Settings::fromMap(Json::parse(s.toMap().dump()));
    Settings expected = s;
    // Visibility comes back complete: the missing letters drawn.
    for (Planet p : allValues<Planet>()) expected.showPlanets.try_emplace(value(p), true);
    // try_emplace leaves existing entries alone, so "W" stays false while absent letters become
    // true.
    for (Aspect a : allValues<Aspect>())
        if (a != Aspect::NONE) expected.showAspects.try_emplace(value(a), true);
    EXPECT_EQ(back, expected);
    EXPECT_FALSE(back.isPlanetShown(Planet::SUN));
    EXPECT_FALSE(back.isAspectShown(Aspect::OPPOSITION));
    // And the document of the read record is the same text again.
    EXPECT_EQ(Settings::fromMap(back.toMap()).toMap().dump(), back.toMap().dump());
}

// Stored scores are merged over the defaults: of 14 entries one changes and 13 must stay equal.
TEST(Settings, ScoresReplaceOnlyTheStoredKeys) {
    Settings s = read(R"({"scores": {"A": [3, 1]}})");
    EXPECT_EQ(s.scoresOf(Planet::SUN), (std::array<int, 2>{3, 1}));
    auto defaults = Settings::defaultScores();
    int same = 0;
    // Each equal pair adds 1 to the count; at() would throw if the read had brought in a key the
    // defaults lack.
    for (const auto& [k, v] : s.scores)
        if (!(k == ScoreKey(Planet::SUN))) same += v == defaults.at(k);
    EXPECT_EQ(same, 13);
    EXPECT_EQ(read(R"({"scores": {"n": [5, 6], "o": [7, 8]}})").scoresOf(Axes::MC), (std::array<int, 2>{7, 8}));
}

TEST(Settings, OrbsReadKeyByKey) {
    // Each part of "orbises" falls back separately: giving fixedStars leaves the primary direction
    // orb and both tables at their defaults.
    Settings s = read(R"({"orbises": {"fixedStars": 2}})");
    EXPECT_EQ(s.orbises.fixedStars, 2);
    EXPECT_EQ(s.orbises.primaryDirection, 0.3);
    EXPECT_EQ(s.orbises.planets, OrbisDefaults().planets);
    EXPECT_EQ(s.orbises.cusps, OrbisDefaults().cusps);

    // "planets" replaces the whole table; a missing glyph has no orbs.
    Settings p = read(R"({"orbises": {"planets": {"A": {"M": 10, "W": 9.5}}, "cusps": {"1": 4, "x": 6}}})");
    ASSERT_EQ(p.orbises.planets.size(), 1u);
    EXPECT_EQ(p.orbises.planetOrbs("A")->at(Aspect::OPPOSITION), 9.5);
    // A null pointer means no orbs for that letter, so callers have to test it before use.
    EXPECT_EQ(p.orbises.planetOrbs("B"), nullptr);
    // A cusp key that is not a number counts as 0.
    EXPECT_EQ(p.orbises.cusps, (std::map<Cusp, double>{{Cusp::ANGULAR, 6}, {Cusp::INTERMEDIATE, 4}}));
}

TEST(Settings, TextChoices) {
    EXPECT_EQ(read(R"({"aspectLineDesign": "dashed"})").aspectLineDesign, AspectLineDesign::DASHED);
    // An unknown line design falls back to OPACITY, whereas an unknown view mode such as "grid"
    // fails the read.
    EXPECT_EQ(read(R"({"aspectLineDesign": "wavy"})").aspectLineDesign, AspectLineDesign::OPACITY);
    EXPECT_EQ(read(R"({"openHoroscopeViewMode": "tags"})").openHoroscopeViewMode, ViewMode::tags);
    EXPECT_EQ(read(R"({"themeMode": 0})").themeMode, ThemeMode::light);
    EXPECT_EQ(read(R"({"moonNodeType": 1})").moonNodeType, MoonNodeType::TRUE_NODE);
    // Null counts as an absent key, for a flag like showHouses too.
    EXPECT_EQ(read(R"({"themeMode": null, "showHouses": null})").themeMode, ThemeMode::system);
    Settings placed = read(R"({"defaultLocation": {"city": "Szeged", "country": "Magyarország",
        "position": {"longitude": 20, "latitude": 46.25}, "timezone": "Europe/Budapest"}})");
    EXPECT_EQ(placed.defaultLocation.city, "Szeged");
    EXPECT_EQ(placed.defaultLocation.position.longitude, 20.0);
}

TEST(Settings, BadValuesFailTheWholeRead) {
    // Each document breaks one rule. Numbered choices must be in range, flags must be real
    // booleans, a score needs two whole numbers, and letters must be known. Cusp orbs must be
    // whole although planet orbs may be fractions such as 9.5. A "colors" object needs all four of
    // its maps, and the document itself must be an object.
    const char* bad[] = {
        R"({"openHoroscopeViewMode": "grid"})",
        R"({"themeMode": 3})",
        R"({"themeMode": -1})",
        R"({"themeMode": "dark"})",
        R"({"moonNodeType": 2})",
        R"({"showHouses": 1})",
        R"({"showPlanets": {"A": "no"}})",
        R"({"scores": {"A": [3, 1.5]}})",
        R"({"scores": {"A": [3]}})",
        R"({"scores": {"Z": [1, 1]}})",
        R"({"orbises": {"cusps": {"0": 2.5}}})",
        R"({"orbises": {"cusps": {"2": 2}}})",
        R"({"orbises": {"planets": {"A": {"Q": 1}}}})",
        R"({"orbises": {"planets": {"A": {"M": "x"}}}})",
        R"({"colors": {"aspects": {}, "planets": {}, "zodiacs": {}}})",
        R"({"colors": {"aspects": {"M": "red"}, "planets": {}, "zodiacs": {}, "elements": {}}})",
        R"({"colors": {"aspects": {}, "planets": {"Z": "FF000000"}, "zodiacs": {}, "elements": {}}})",
        R"({"languageCode": 5})",
        R"({"defaultLocation": {"city": 5}})",
        R"({"defaultLocation": "Budapest"})",
        R"([1, 2])",
    };
    for (const char* text : bad) EXPECT_THROW(read(text), AppError) << text;
}

TEST(Settings, TolerantReadKeepsTheGoodKeys) {
    std::vector<Settings::ReadProblem> problems;
    Settings s = Settings::fromMapTolerant(
        Json::parse(R"({"themeMode": 7, "showHouses": false, "scores": {"A": [3, 1], "B": "x"},
                        "moonNodeType": 1, "openHoroscopeViewMode": "grid"})"),
        problems);
    // Stops the test on a wrong count, since the lines below index into the vector.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].key, "themeMode");
    EXPECT_EQ(problems[1].key, "scores");
    EXPECT_EQ(problems[2].key, "openHoroscopeViewMode");
    EXPECT_EQ(s.themeMode, ThemeMode::system);
    EXPECT_FALSE(s.showHouses);
    EXPECT_EQ(s.moonNodeType, MoonNodeType::TRUE_NODE);
    // A key that fails half-way keeps its whole default.
    EXPECT_EQ(s.scores, Settings::defaultScores());
    EXPECT_EQ(s.openHoroscopeViewMode, ViewMode::list);

    // Cleared so that the next count belongs to the second call alone.
    problems.clear();
    // A document that is no object gives one problem and a default record whose visibility is
    // still filled in.
    Settings all = Settings::fromMapTolerant(Json::parse("[]"), problems);
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(all.showPlanets.size(), 12u);
}

TEST(Settings, CopyHasColoursOfItsOwn) {
    Settings a;
    Settings b = a.copyWith();
    // Changes go to the copy, and the original must keep its values; shared maps would show up
    // here.
    b.colors.planets[Planet::SUN] = 0xFF123456;
    b.scores[Planet::SUN] = {9, 9};
    EXPECT_EQ(a.colors.planet(Planet::SUN), 0xFF2E7D32u);
    EXPECT_EQ(a.scoresOf(Planet::SUN), (std::array<int, 2>{2, 2}));
}

TEST(UIColors, ColourText) {
    EXPECT_EQ(colorFromText("80ff0000"), 0x80FF0000u);
    EXPECT_EQ(colorToText(0x80FF0000), "80FF0000");
    EXPECT_EQ(colorToText(0x02000000), "02000000");
    EXPECT_EQ(colorFromText("ff2E7d32"), 0xFF2E7D32u);
    // Exactly eight hex digits are accepted. "0x80ff00" has eight characters, but x is no digit;
    // "180ff0000" has nine digits. The sign and the leading space are forms that strtoul-like
    // parsing would let through.
    for (const char* bad : {"", "zz000000", "-1", "0x80ff00", "180ff0000", " 80ff0000"})
        EXPECT_THROW(colorFromText(bad), AppError) << bad;
}

TEST(UIColors, StoredMapsReplaceTheDefaultsWhole) {
    UIColors c = UIColors::fromMap(Json::parse(R"({
        "aspects": {"M": "80ff0000"}, "planets": {"A": "FF000001"},
        "zodiacs": {"a": "ff000002"}, "elements": {"fire": "FF000003"}})"));
    EXPECT_EQ(c.aspect(Aspect::CONJUNCTION), 0x80FF0000u);
    EXPECT_EQ(c.aspects.size(), 1u);
    // A colour absent from a stored map throws; it does not fall back to the default colour.
    EXPECT_THROW(c.aspect(Aspect::TRINE), AppError);
    EXPECT_EQ(c.element(AstroElement::FIRE), 0xFF000003u);
    // Unlike the four maps, these two single colours may be left out and then keep their defaults.
    EXPECT_EQ(c.fixedStars, 0xFF2E7D32u);
    EXPECT_EQ(c.astrogramBackground, 0x02000000u);
    Json m = c.toMap();
    std::vector<std::string> keys;
    for (const auto& [k, v] : m.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"aspects", "planets", "zodiacs", "elements", "fixedStars",
                                              "astrogramBackground"}));
    EXPECT_EQ(m["aspects"]["M"], "80FF0000");
    EXPECT_EQ(UIColors::fromMap(UIColors().toMap()), UIColors());
}
