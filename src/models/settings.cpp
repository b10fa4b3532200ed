/*
 * Turns the settings record into one JSON document and back, and supplies its defaults and
 * lookups. A read starts from a record of defaults and walks a table of readers, one per top-level
 * key, each overwriting one field. The strict and the tolerant entry share that walk: with no
 * problem list the first exception ends the read, with one the key is noted and the walk goes on.
 * A stored field therefore needs a line in toMap and a reader under the same key. The language in
 * use has to be set before a read, as it replaces a missing code.
 */
#include "models/settings.h"

#include <cmath>
#include <functional>
#include <iostream>
#include <mutex>
#include <limits>

#include "models/app.h"
#include "base/error.h"
#include "base/num.h"
#include "base/zone_lookup.h"

namespace nb {

std::string toString(const ScoreKey& key) {
    return std::visit([](auto k) { return value(k); }, key);
}

// The two axes are compared first and any other text goes to the planet lookup, so a further
// member of Axes is refused unless a planet has its text.
ScoreKey scoreKeyFromText(std::string_view text) {
    if (text == value(Axes::ASC)) return Axes::ASC;
    if (text == value(Axes::MC)) return Axes::MC;
    if (auto p = tryFromValue<Planet>(text)) return *p;
    throw AppError("Unknown score key: \"" + std::string(text) + "\"");
}

// Bodies that score nothing still have a {0, 0} entry, because scoresOf throws for a key that is
// missing. readScores lays the stored pairs over this table.
std::map<ScoreKey, std::array<int, 2>> Settings::defaultScores() {
    return {
        {Axes::ASC, {2, 2}},           {Axes::MC, {0, 0}},
        {Planet::SUN, {2, 2}},         {Planet::MOON, {2, 2}},
        {Planet::MERCURY, {2, 2}},     {Planet::VENUS, {1, 1}},
        {Planet::MARS, {1, 1}},        {Planet::JUPITER, {1, 0}},
        {Planet::SATURN, {1, 0}},      {Planet::URANUS, {1, 0}},
        {Planet::NEPTUNE, {1, 0}},     {Planet::PLUTO, {1, 0}},
        {Planet::MOON_ASC_NODE, {0, 0}}, {Planet::MOON_DESC_NODE, {0, 0}},
    };
}

GeoLocation Settings::defaultPlace() {
    // Each default-constructed Settings asks for this place through its member initialiser, so the
    // result is kept; the mutex covers both the test and the fill, whichever thread comes first.
    static std::mutex mutex;
    static std::optional<GeoLocation> place;
    std::lock_guard lock(mutex);
    if (!place) {
        // Longitude first, then latitude, in degrees, minutes and seconds: 19 + 2/60 + 25/3600 is
        // about 19.0403, and 47 + 29/60 + 54/3600 about 47.4983.
        GeoPosition position = GeoPosition::angle(19, 2, 25, 47, 29, 54);
        try {
            place = GeoLocation("Budapest", "Magyarország", position);
        } catch (const std::exception& e) {
            // Without the zone assets the place still needs a zone; the
            // nautical zone of its longitude is the best that is known.
            // Not kept, so a later call tries the lookup again.
            std::cerr << "Warning: the zone of the default place cannot be looked up (" << e.what() << ")"
                      << std::endl;
            return GeoLocation("Budapest", "Magyarország", position, ZoneLookup::seaZone(position.longitude));
        }
    }
    return *place;
}

bool Settings::isPlanetShown(Planet p) const {
    auto it = showPlanets.find(value(p));
    return it == showPlanets.end() || it->second;
}

bool Settings::isAspectShown(Aspect a) const {
    auto it = showAspects.find(value(a));
    return it == showAspects.end() || it->second;
}

// The reference points into scores, so it lasts only until that entry is removed or the map is
// replaced.
const std::array<int, 2>& Settings::scoresOf(const ScoreKey& key) const {
    auto it = scores.find(key);
    if (it == scores.end()) throw AppError("No scores for \"" + toString(key) + "\"");
    return it->second;
}

// ------------------------------------------------------------ writing


Json Settings::toMap() const {
    Json m = Json::object();
    // Stored as a position, so reordering the members of ThemeMode changes what existing documents
    // mean.
    m["themeMode"] = index(themeMode);
    // A null here is skipped on reading, which leaves the language in use in the field.
    m["languageCode"] = languageCode ? Json(*languageCode) : Json(nullptr);
    m["showZodiacLords"] = showZodiacLords;
    m["showPolarities"] = showPolarities;
    m["showElementColors"] = showElementColors;
    m["showFixedStars"] = showFixedStars;
    m["showPlanetPositions"] = showPlanetPositions;
    m["showAscDesc"] = showAscDesc;
    m["showMcIc"] = showMcIc;
    m["showHouses"] = showHouses;
    m["showHousePositions"] = showHousePositions;
    m["showHouseScopes"] = showHouseScopes;
    m["showRuledHouses"] = showRuledHouses;
    Json planets = Json::object();
    for (const auto& [k, v] : showPlanets) planets[k] = v;
    m["showPlanets"] = std::move(planets);
    Json aspects = Json::object();
    for (const auto& [k, v] : showAspects) aspects[k] = v;
    m["showAspects"] = std::move(aspects);
    m["showPlanetScope"] = showPlanetScope;
    m["aspectLineDesign"] = toString(aspectLineDesign);
    m["isRecentListVisible"] = isRecentListVisible;
    m["defaultLocation"] = defaultLocation.toMap();
    Json sc = Json::object();
    for (const auto& [k, v] : scores) sc[toString(k)] = Json::array({v[0], v[1]});
    m["scores"] = std::move(sc);
    m["orbises"] = orbises.toMap();
    m["colors"] = colors.toMap();
    m["useColorsOnTables"] = useColorsOnTables;
    // atPosition reads this back, so the value has to be an integer equal to the member's
    // position.
    m["moonNodeType"] = value(moonNodeType);
    m["openHoroscopeViewMode"] = value(openHoroscopeViewMode);
    m["accountServiceUrl"] = accountServiceUrl;
    return m;
}

// ------------------------------------------------------------ reading

namespace {
[[noreturn]] void wrongKind(const std::string& key, const char* expected) {
    throw AppError("The setting \"" + key + "\" is not " + expected);
}

bool readBool(const Json& v, const std::string& key) {
    if (!v.is_boolean()) wrongKind(key, "a boolean");
    return v.get<bool>();
}

std::int64_t readInt(const Json& v, const std::string& key) {
    if (!v.is_number_integer()) wrongKind(key, "an integer");
    return v.get<std::int64_t>();
}

double readNumber(const Json& v, const std::string& key) {
    if (!v.is_number()) wrongKind(key, "a number");
    return v.get<double>();
}

// Returns a reference into the document, not a copy, so it must not outlive v.
const std::string& readText(const Json& v, const std::string& key) {
    if (!v.is_string()) wrongKind(key, "a text");
    return v.get_ref<const std::string&>();
}

const Json& readObject(const Json& v, const std::string& key) {
    if (!v.is_object()) wrongKind(key, "a map");
    return v;
}

// The bounds are checked on the 64-bit number before the cast, which relies on members numbered
// from 0 without gaps. For ThemeMode with its three members 0, 1 and 2 pass, while -1 and 3 raise.
template <class E>
E atPosition(std::int64_t i, const std::string& key) {
    if (i < 0 || i >= static_cast<std::int64_t>(memberCount<E>()))
        throw AppError("The setting \"" + key + "\" is out of range: " + std::to_string(i));
    return static_cast<E>(i);
}

// Each glyph of the members in order: its stored entry, drawn when missing.
template <class E>
std::map<std::string, bool> readVisibility(const Json* stored, const std::string& key, bool skipNone) {
    std::map<std::string, bool> out;
    // Walking the members rather than the stored map yields an entry for each one not skipped, and
    // a stored letter that no member has is ignored.
    for (E e : allValues<E>()) {
        if constexpr (std::is_same_v<E, Aspect>) {
            if (skipNone && e == Aspect::NONE) continue;
        }
        const std::string& letter = value(e);
        bool shown = true;
        if (stored) {
            auto it = stored->find(letter);
            if (it != stored->end() && !it->is_null()) shown = readBool(*it, key + "." + letter);
        }
        out[letter] = shown;
    }
    return out;
}

// Overlays the stored pairs on the defaults: a document that lists only "n": [3, 1] changes the
// Ascendant and leaves the other bodies as they were.
std::map<ScoreKey, std::array<int, 2>> readScores(const Json& stored) {
    auto out = Settings::defaultScores();
    for (const auto& [k, v] : readObject(stored, "scores").items()) {
        const std::string key = "scores." + k;
        if (!v.is_array() || v.size() != 2) wrongKind(key, "a list of two integers");
        std::array<int, 2> pair{};
        for (size_t i = 0; i < 2; ++i) {
            std::int64_t n = readInt(v[i], key);
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                throw AppError("The setting \"" + key + "\" is out of range");
            pair[i] = static_cast<int>(n);
        }
        out[scoreKeyFromText(k)] = pair;
    }
    return out;
}

Orbises readOrbises(const Json& stored) {
    const Json& m = readObject(stored, "orbises");
    Orbises out = OrbisDefaults();
    if (auto it = m.find("planets"); it != m.end() && !it->is_null()) {
        // A stored planet table replaces the default one as a whole, unlike the scores: a planet
        // it leaves out has no entry afterwards. An absent or null table keeps the defaults.
        out.planets.clear();
        for (const auto& [glyph, orbs] : readObject(*it, "orbises.planets").items()) {
            const std::string key = "orbises.planets." + glyph;
            AspectOrbs aspectOrbs;
            for (const auto& [letter, orb] : readObject(orbs, key).items())
                aspectOrbs[fromValue<Aspect>(letter)] = readNumber(orb, key + "." + letter);
            out.planets.emplace_back(glyph, std::move(aspectOrbs));
        }
    }
    if (auto it = m.find("cusps"); it != m.end() && !it->is_null()) {
        out.cusps.clear();
        for (const auto& [k, orb] : readObject(*it, "orbises.cusps").items()) {
            // A key that is not a number counts as 0.
            auto n = num::parseInt(k);
            long long position = n ? *n : 0;
            // Tested before the cast so that a huge key cannot wrap round to the number of a real
            // cusp.
            if (position < std::numeric_limits<int>::min() || position > std::numeric_limits<int>::max())
                throw AppError("Unknown Cusp value: " + k);
            Cusp cusp = fromValue<Cusp>(static_cast<int>(position));
            out.cusps[cusp] = static_cast<double>(readInt(orb, "orbises.cusps." + k));
        }
    }
    if (auto it = m.find("fixedStars"); it != m.end() && !it->is_null())
        out.fixedStars = readNumber(*it, "orbises.fixedStars");
    if (auto it = m.find("primaryDirection"); it != m.end() && !it->is_null())
        out.primaryDirection = readNumber(*it, "orbises.primaryDirection");
    return out;
}

// The readers of the top-level keys, in document order. Each reads one
// stored value (never null) into the record.
using Reader = std::function<void(Settings&, const Json&)>;
// Built once, on the first call. The order shows in the results: it decides which of several bad
// keys a strict read reports, and the sequence of the problems in a tolerant one.
const std::vector<std::pair<std::string, Reader>>& readers() {
    static const std::vector<std::pair<std::string, Reader>> table = [] {
        std::vector<std::pair<std::string, Reader>> t;
        t.emplace_back("themeMode", [](Settings& s, const Json& v) {
            s.themeMode = atPosition<ThemeMode>(readInt(v, "themeMode"), "themeMode");
        });
        t.emplace_back("languageCode", [](Settings& s, const Json& v) { s.languageCode = readText(v, "languageCode"); });
        // The helper may hold t by reference because it is used only while the table is built; the
        // reader it adds outlives that, so it copies the key pointer, which points to a string
        // literal, and the member pointer.
        auto flag = [&t](const char* key, bool Settings::*field) {
            t.emplace_back(key, [key, field](Settings& s, const Json& v) { s.*field = readBool(v, key); });
        };
        flag("showZodiacLords", &Settings::showZodiacLords);
        flag("showPolarities", &Settings::showPolarities);
        flag("showElementColors", &Settings::showElementColors);
        flag("showFixedStars", &Settings::showFixedStars);
        flag("showPlanetPositions", &Settings::showPlanetPositions);
        flag("showAscDesc", &Settings::showAscDesc);
        flag("showMcIc", &Settings::showMcIc);
        flag("showHouses", &Settings::showHouses);
        flag("showHousePositions", &Settings::showHousePositions);
        flag("showHouseScopes", &Settings::showHouseScopes);
        flag("showRuledHouses", &Settings::showRuledHouses);
        t.emplace_back("showPlanets", [](Settings& s, const Json& v) {
            s.showPlanets = readVisibility<Planet>(&readObject(v, "showPlanets"), "showPlanets", false);
        });
        t.emplace_back("showAspects", [](Settings& s, const Json& v) {
            s.showAspects = readVisibility<Aspect>(&readObject(v, "showAspects"), "showAspects", true);
        });
        flag("showPlanetScope", &Settings::showPlanetScope);
        t.emplace_back("aspectLineDesign", [](Settings& s, const Json& v) {
            // A word that is not a known design gives OPACITY instead of an error; a value that is
            // not a text still fails.
            s.aspectLineDesign =
                parseAspectLineDesign(readText(v, "aspectLineDesign")).value_or(AspectLineDesign::OPACITY);
        });
        flag("isRecentListVisible", &Settings::isRecentListVisible);
        t.emplace_back("defaultLocation", [](Settings& s, const Json& v) {
            s.defaultLocation = GeoLocation::fromMap(v);
        });
        t.emplace_back("scores", [](Settings& s, const Json& v) { s.scores = readScores(v); });
        t.emplace_back("orbises", [](Settings& s, const Json& v) { s.orbises = readOrbises(v); });
        t.emplace_back("colors", [](Settings& s, const Json& v) { s.colors = UIColors::fromMap(v); });
        flag("useColorsOnTables", &Settings::useColorsOnTables);
        t.emplace_back("moonNodeType", [](Settings& s, const Json& v) {
            s.moonNodeType = atPosition<MoonNodeType>(readInt(v, "moonNodeType"), "moonNodeType");
        });
        t.emplace_back("openHoroscopeViewMode", [](Settings& s, const Json& v) {
            s.openHoroscopeViewMode = fromValue<ViewMode>(readText(v, "openHoroscopeViewMode"));
        });
        t.emplace_back("accountServiceUrl",
                       [](Settings& s, const Json& v) { s.accountServiceUrl = readText(v, "accountServiceUrl"); });
        return t;
    }();
    return table;
}

// The defaults of a read: complete visibility maps and the language in use.
Settings readBase() {
    Settings s;
    // With no stored map each letter comes out as shown, so a document without these keys still
    // gives maps that toMap can write out in full.
    s.showPlanets = readVisibility<Planet>(nullptr, "showPlanets", false);
    s.showAspects = readVisibility<Aspect>(nullptr, "showAspects", true);
    if (!App::language.empty()) s.languageCode = App::language;
    return s;
}

// A null problems selects the strict mode; since s is local, an exception then leaves the caller
// with nothing half-read.
Settings read(const Json& map, std::vector<Settings::ReadProblem>* problems) {
    Settings s = readBase();
    if (!map.is_object()) {
        if (!problems) throw AppError("The settings document is not a JSON object");
        problems->push_back({"", "the settings document is not a JSON object"});
        return s;
    }
    for (const auto& [key, reader] : readers()) {
        auto it = map.find(key);
        // Keys of the document that the table does not know are never looked up, so extra ones are
        // ignored.
        if (it == map.end() || it->is_null()) continue;
        if (!problems) {
            reader(s, *it);
            continue;
        }
        // Read into a scratch copy so a key that fails half-way leaves its
        // default untouched.
        Settings scratch = s;
        try {
            // For {"showMcIc": false, "showHouses": "yes"} the first is taken over; the second
            // throws before the move, so showHouses stays true and one problem is added.
            reader(scratch, *it);
            s = std::move(scratch);
        } catch (const std::exception& e) {
            problems->push_back({key, e.what()});
        }
    }
    return s;
}
}  // namespace

Settings Settings::fromMap(const Json& map) { return read(map, nullptr); }

// Appends to problems without clearing it, so entries from an earlier call remain.
Settings Settings::fromMapTolerant(const Json& map, std::vector<ReadProblem>& problems) {
    return read(map, &problems);
}

}  // namespace nb
