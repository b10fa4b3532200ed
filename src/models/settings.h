#pragma once
// All user settings in one record: theme and language, the chart's display
// switches, the planets and aspects drawn, the default place, the scores, the
// orbs, the chart colours, the node kind and the library's start view. The
// record is stored as one JSON document (toMap/fromMap) under the preference
// key "settings".
#include <array>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/constants.h"
#include "base/enums.h"
#include "base/json.h"
#include "models/geo_location.h"
#include "models/ui_colors.h"

namespace nb {

// The window theme; stored as its position in this list.
enum class ThemeMode { light, dark, system };
template <> struct EnumTraits<ThemeMode> {
    static constexpr std::string_view name = "ThemeMode";
    static constexpr std::array<std::string_view, 3> memberNames{"light", "dark", "system"};
};

// A key of the score table: the Ascendant or the Midheaven, or a planet.
// Ordered axes first, then the planets, each in enumeration order.
using ScoreKey = std::variant<Axes, Planet>;
// The key's text form: its glyph letter ("n", "o", "A" ... "L").
std::string toString(const ScoreKey& key);
// "n" the Ascendant, "o" the Midheaven, any other text a planet's glyph;
// AppError for a text no planet has.
ScoreKey scoreKeyFromText(std::string_view text);

class Settings {
public:
    std::optional<std::string> languageCode;
    ThemeMode themeMode = ThemeMode::system;
    bool showZodiacLords = true;
    bool showPolarities = true;
    bool showElementColors = true;
    bool showFixedStars = true;
    bool showPlanetPositions = true;
    bool showAscDesc = true;
    bool showMcIc = true;
    bool showHouses = true;
    bool showHousePositions = true;
    bool showHouseScopes = true;
    bool showRuledHouses = false;
    // Glyph letter -> drawn; a letter missing from the map is drawn.
    std::map<std::string, bool> showPlanets;
    std::map<std::string, bool> showAspects;
    bool showPlanetScope = true;
    bool isRecentListVisible = true;
    bool useColorsOnTables = false;
    // Of new transit charts, of the transit and quarterly pages, and of the
    // life events of a horoscope that has no place yet.
    GeoLocation defaultLocation = defaultPlace();
    // The two score columns of each body for the scoring table.
    std::map<ScoreKey, std::array<int, 2>> scores = defaultScores();
    Orbises orbises = OrbisDefaults();
    AspectLineDesign aspectLineDesign = AspectLineDesign::OPACITY;
    UIColors colors;
    MoonNodeType moonNodeType = MoonNodeType::MEAN;
    ViewMode openHoroscopeViewMode = ViewMode::list;
    // The base address of the account service that the library is
    // synchronised with ("https://host[/prefix]"); empty: none, and no
    // synchronisation runs.
    std::string accountServiceUrl;

    static std::map<ScoreKey, std::array<int, 2>> defaultScores();
    // Budapest, Magyarország at 19° 2' 25" E, 47° 29' 54" N, with the zone
    // of that position (looked up once per process).
    static GeoLocation defaultPlace();

    // Whether a planet or an aspect is drawn (missing from the map: drawn).
    bool isPlanetShown(Planet p) const;
    bool isAspectShown(Aspect a) const;
    // The scores of a body; AppError when the table has none for it.
    const std::array<int, 2>& scoresOf(const ScoreKey& key) const;

    // The settings document, keys in a fixed order.
    Json toMap() const;
    // Reads a settings document; absent or null keys keep their defaults
    // (an absent "languageCode" is the language in use). A value of the
    // wrong kind, an unknown glyph or word, or an out-of-range position
    // raises AppError, and nothing of the document is used.
    static Settings fromMap(const Json& map);

    // The keys of a settings document that could not be read, with the
    // reason for each.
    struct ReadProblem {
        std::string key;
        std::string message;
    };
    // Reads what can be read: each top-level key that fails takes its
    // default and is reported in `problems`. A map that is not a JSON object
    // gives all defaults and one problem with an empty key.
    static Settings fromMapTolerant(const Json& map, std::vector<ReadProblem>& problems);

    // A record with the same values and colours of its own.
    Settings copyWith() const { return *this; }

    bool operator==(const Settings&) const = default;
};

}  // namespace nb
