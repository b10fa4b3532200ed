/*
 * Books the points of the Ascendant, the Midheaven and the planets into the scoring grid. scoring
 * first adds every key, because book expects its item to exist, then runs each body through
 * _addScore twice, once per column, and books the planets' houses itself. The totals come last, as
 * they add up scores already booked. Points and the angular orb come from the live settings, so
 * the same chart can score differently after a settings change.
 */
#include "calc/calc.h"

#include <array>

#include "models/app.h"
#include "extensions/number.h"

namespace nb {

namespace {

const std::array<const char*, 4> kElements{"fire", "earth", "air", "water"};
const std::array<const char*, 3> kModalities{"cardinal", "fixed", "mutable"};
const std::array<const char*, 4> kSeasons{"spring", "summer", "autumn", "winter"};
const std::array<const char*, 4> kAreas{"life", "activity", "contact", "trial"};
const std::array<const char*, 3> kPhases{"heel", "follower", "declining"};

struct SignRow {
    const char* elementModality;
    const char* season;
    const char* polarity;
};
// Indexed by longitude / 30, so the rows must stay in zodiac order: 95° gives 3, the
// water_cardinal, summer, negative row.
const std::array<SignRow, 12> kSignTable{{
    {"fire_cardinal", "spring", "positive"},  {"earth_fixed", "spring", "negative"},
    {"air_mutable", "spring", "positive"},    {"water_cardinal", "summer", "negative"},
    {"fire_fixed", "summer", "positive"},     {"earth_mutable", "summer", "negative"},
    {"air_cardinal", "autumn", "positive"},   {"water_fixed", "autumn", "negative"},
    {"fire_mutable", "autumn", "positive"},   {"earth_cardinal", "winter", "negative"},
    {"air_fixed", "winter", "positive"},      {"water_mutable", "winter", "negative"},
}};

// Indexed by house number minus 1. Areas repeat every four houses and phases every three, so the
// twelve combinations are all different: house 5 is life_follower, house 10 activity_heel.
const std::array<const char*, 12> kHouseTable{
    "life_heel",       "activity_follower", "contact_declining", "trial_heel",
    "life_follower",   "activity_declining", "contact_heel",     "trial_follower",
    "life_declining",  "activity_heel",     "contact_follower",  "trial_declining",
};

// Column 0 gives no suffix and column 2 gives "_2"; no other column has keys in the grid.
std::string suffix(int column) { return column == 0 ? "" : "_" + std::to_string(column); }

void book(ScoringMap& items, const std::string& key, const ScoreKey& body, int p, int q) {
    ScoringItem& item = items.at(key);
    item.contributors.push_back(body);
    item.score += p;
    item.secondScore += q;
}

double angularCuspOrb() {
    return App::settings.orbises.cusps.at(Cusp::ANGULAR);
}

}  // namespace

const std::vector<std::string>& Calc::scoringKeys() {
    // Built once, on the first call. There are 32 element keys, 6 all_ modality keys, 8 seasons, 4
    // polarities, 16 quarters and hemispheres and 38 house keys, 104 together.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const char* e : kElements) {
            for (const char* col : {"", "_2"}) {
                for (const char* m : kModalities) k.push_back(std::string(e) + "_" + m + col);
                k.push_back(std::string(e) + "_all" + col);
            }
        }
        for (const char* col : {"", "_2"})
            for (const char* m : kModalities) k.push_back(std::string("all_") + m + col);
        for (const char* col : {"", "_2"})
            for (const char* s : kSeasons) k.push_back(std::string(s) + col);
        for (const char* col : {"", "_2"})
            for (const char* p : {"positive", "negative"}) k.push_back(std::string(p) + col);
        for (const char* col : {"", "_2"})
            for (const char* q : {"quarter_I", "quarter_II", "quarter_III", "quarter_IV", "south",
                                  "north", "east", "west"})
                k.push_back(std::string(q) + col);
        for (const char* col : {"", "_2"}) {
            for (const char* a : kAreas) {
                for (const char* ph : kPhases) k.push_back(std::string(a) + "_" + ph + col);
                k.push_back(std::string(a) + "_all" + col);
            }
            for (const char* ph : kPhases) k.push_back(std::string(ph) + "_all" + col);
        }
        return k;
    }();
    return keys;
}

std::pair<int, int> Calc::scorePoints(const ScoreKey& body) {
    const auto& pair = App::settings.scoresOf(body);
    return {pair[0], pair[1]};
}

void Calc::_addScore(const std::vector<HouseCuspInfo>& houses, ScoringMap& items, const ScoreKey& body,
              int column, int p, int q, double longitude) {
    // Without points for this column nothing is booked, so the body does not appear among the
    // contributors either.
    if (p == 0) return;
    const std::string sfx = suffix(column);
    // The range check keeps the table index within 0 to 11; a longitude of exactly 360 books no
    // sign at all.
    if (longitude >= 0 && longitude < 360) {
        const SignRow& row = kSignTable[static_cast<size_t>(longitude / 30.0)];
        book(items, row.elementModality + sfx, body, p, q);
        book(items, row.season + sfx, body, p, q);
        book(items, row.polarity + sfx, body, p, q);
    }
    // The axes stop here: they bound the quarters, so only planets are placed in them.
    if (!std::holds_alternative<Planet>(body)) return;
    const double o = angularCuspOrb();
    const double c1 = houses.at(0).longitude, c4 = houses.at(3).longitude,
                 c7 = houses.at(6).longitude, c10 = houses.at(9).longitude;
    int quarter;
    // Each quarter starts one orb before its cusp, so a planet just short of an angle already
    // counts beyond it. With cusp 1 at 100° and an orb of 5°, 96° falls in quarter 1 because the
    // range starts at 95°. Quarter 4 takes whatever the first three leave.
    if (NumExtension::isDegBetween(longitude, c1 - o, c4 - o)) quarter = 1;
    else if (NumExtension::isDegBetween(longitude, c4 - o, c7 - o)) quarter = 2;
    else if (NumExtension::isDegBetween(longitude, c7 - o, c10 - o)) quarter = 3;
    else quarter = 4;
    static const std::array<const char*, 4> quarterKeys{"quarter_I", "quarter_II", "quarter_III",
                                                         "quarter_IV"};
    book(items, quarterKeys[static_cast<size_t>(quarter - 1)] + sfx, body, p, q);
    book(items, std::string(quarter <= 2 ? "north" : "south") + sfx, body, p, q);
    book(items, std::string(quarter == 1 || quarter == 4 ? "east" : "west") + sfx, body, p, q);
}

ScoringMap Calc::scoring(const std::vector<HouseCuspInfo>& houses,
                   const std::vector<PlanetInfoPtr>& planets) {
    ScoringMap items;
    for (const auto& key : scoringKeys()) items.add(key);

    // The plain column takes first as its score, the _2 column takes second as both values. With
    // points 3 and 2 a plain sign item gains 3 and 2, its _2 twin 2 and 2.
    auto bookBoth = [&](const ScoreKey& body, double longitude) {
        auto [first, second] = scorePoints(body);
        _addScore(houses, items, body, 0, first, second, longitude);
        _addScore(houses, items, body, 2, second, second, longitude);
        return std::pair{first, second};
    };
    bookBoth(Axes::ASC, houses.at(0).longitude);
    bookBoth(Axes::MC, houses.at(9).longitude);
    for (const auto& planet : planets) {
        if (!planet) continue;
        auto [first, second] = bookBoth(planet->planet, planet->longitude);
        // The house check keeps the index into kHouseTable within its twelve entries.
        if (first == 0 || planet->house < 1 || planet->house > 12) continue;
        const std::string key = kHouseTable[static_cast<size_t>(planet->house - 1)];
        for (const std::string& k : {key, key + "_2"}) book(items, k, planet->planet, first, second);
    }

    // Totals, score only, per column.
    for (const char* col : {"", "_2"}) {
        // Parts and target get the same suffix, so the columns never mix. The sum replaces the
        // target's score and leaves its contributors and secondScore untouched: fire parts of 5, 0
        // and 3 give fire_all 8.
        auto total = [&](const std::string& target, std::initializer_list<std::string> parts) {
            int sum = 0;
            for (const auto& part : parts) sum += items.at(part + col).score;
            items.at(target + col).score = sum;
        };
        for (const char* e : kElements) {
            std::string el(e);
            total(el + "_all", {el + "_cardinal", el + "_fixed", el + "_mutable"});
        }
        for (const char* m : kModalities) {
            std::string mo(m);
            total("all_" + mo, {"fire_" + mo, "earth_" + mo, "air_" + mo, "water_" + mo});
        }
        for (const char* a : kAreas) {
            std::string ar(a);
            total(ar + "_all", {ar + "_heel", ar + "_follower", ar + "_declining"});
        }
        for (const char* ph : kPhases) {
            std::string p(ph);
            total(p + "_all", {"life_" + p, "activity_" + p, "contact_" + p, "trial_" + p});
        }
    }
    return items;
}

}  // namespace nb
