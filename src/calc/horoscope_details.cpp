/*
 * Derives separate readings from finished scores, planet positions, aspects and house cusps,
 * without keeping state between calls. hiddenAsc and hiddenHouse ask leader for the position of
 * the winning score key and use it as a table index, so key order and table order belong together.
 * The body that hyleg picks is what anareta takes to search the aspects. A tie gives nothing in
 * leader and -1 in strongestHouse, while seasonalDivision answers it with several pairs.
 */
#include "calc/calc.h"

#include <algorithm>
#include <array>
#include <map>

#include "base/texts.h"

namespace nb {

Json SeasonalDivisionEntry::toMap() const {
    Json m;
    m["seasons"] = seasons;
    m["zodiac"] = value(zodiac);
    return m;
}

std::string InjuredModelResult::toString() const {
    // Strong wins over injured when both flags are set. A result of injuredModel can read "-A +B"
    // for gender 1 and "+A -B" for gender 2.
    std::string sun = sunStrong ? "+A" : sunInjured ? "-A" : "";
    std::string moon = moonStrong ? " +B" : moonInjured ? " -B" : "";
    std::string all = sun + moon;
    // The Moon part brings its own leading blank, so without a Sun part " +B" has to be trimmed to
    // "+B".
    auto b = all.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    auto e = all.find_last_not_of(' ');
    return all.substr(b, e - b + 1);
}

namespace {

// Index of the candidate with the single highest score above 0, or none.
std::optional<std::size_t> leader(const ScoringMap& scoring,
                                  const std::vector<std::string_view>& keys) {
    // Starting at 0 keeps negative scores from leading, and a zero counts as a tie only until a
    // positive score comes. The scores 0, 4, 4 give none; 4, 4, 6 give index 2, because a new
    // maximum clears the tie.
    int maximum = 0;
    bool tie = false;
    std::optional<std::size_t> lead;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        int s = scoring.at(keys[i]).score;
        if (s > maximum) {
            maximum = s;
            lead = i;
            tie = false;
        } else if (s == maximum) {
            tie = true;
        }
    }
    if (tie) return std::nullopt;
    return lead;
}

bool inHouses(int house, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), house) != set.end();
}

}  // namespace

std::optional<Zodiac> Calc::hiddenAsc(Zodiac ascendantSign, const ScoringMap& scoring) {
    // Both key lists must keep the order of the table below: the first picks the row, the second
    // the column. With earth_all and all_fixed leading, signs[1][1] is TAURUS; if the Ascendant is
    // itself in Taurus, the result is empty.
    auto element = leader(scoring, {"fire_all", "earth_all", "air_all", "water_all"});
    if (!element) return std::nullopt;
    auto modality = leader(scoring, {"all_cardinal", "all_fixed", "all_mutable"});
    if (!modality) return std::nullopt;
    static constexpr std::array<std::array<Zodiac, 3>, 4> signs{{
        {Zodiac::ARIES, Zodiac::LEO, Zodiac::SAGITTARIUS},
        {Zodiac::CAPRICORN, Zodiac::TAURUS, Zodiac::VIRGO},
        {Zodiac::LIBRA, Zodiac::AQUARIUS, Zodiac::GEMINI},
        {Zodiac::CANCER, Zodiac::SCORPIO, Zodiac::PISCES},
    }};
    Zodiac sign = signs[*element][*modality];
    if (sign == ascendantSign) return std::nullopt;
    return sign;
}

std::optional<int> Calc::hiddenHouse(const ScoringMap& scoring) {
    // Works like hiddenAsc, but without a final comparison: activity_all and follower_all leading
    // give houses[1][1], which is house 2.
    auto area = leader(scoring, {"life_all", "activity_all", "contact_all", "trial_all"});
    if (!area) return std::nullopt;
    auto phase = leader(scoring, {"heel_all", "follower_all", "declining_all"});
    if (!phase) return std::nullopt;
    static constexpr std::array<std::array<int, 3>, 4> houses{{
        {1, 5, 9}, {10, 2, 6}, {7, 11, 3}, {4, 8, 12},
    }};
    return houses[*area][*phase];
}

ScoreKey Calc::hyleg(const std::vector<PlanetInfoPtr>& planets) {
    // When both lights stand in such a house, the one listed first wins. Null entries are passed
    // over, and an empty list gives the Ascendant.
    for (const auto& p : planets) {
        if (!p) continue;
        if ((p->planet == Planet::SUN || p->planet == Planet::MOON) &&
            inHouses(p->house, {7, 9, 10, 11}))
            return p->planet;
    }
    return Axes::ASC;
}

std::optional<Planet> Calc::anareta(const ScoreKey& hylegBody, const std::vector<AspectInfo>& aspects) {
    // Aspects are matched by glyph text, so toString must give the hyleg the same glyph that the
    // bodies in the aspects carry.
    const std::string glyph = toString(hylegBody);
    auto excluded = [](const std::string& g) { return g == "K" || g == "L" || g == "n" || g == "o"; };
    auto strongest = [&](Aspect kind) -> std::optional<Planet> {
        // The strict comparison below means that a ratio of 0 does not qualify and that the
        // earlier of two equal aspects stays.
        double best = 0;
        std::optional<Planet> candidate;
        for (const auto& a : aspects) {
            if (a.aspect != kind || !a.isParticipateByGlyph(glyph)) continue;
            const auto& other = a.otherByGlyph(glyph);
            if (!other || excluded(other->glyph)) continue;
            if (a.ratio > best) {
                best = a.ratio;
                candidate = other->toPlanet();
            }
        }
        return candidate;
    };
    // Kind goes before strength: an opposition with ratio 0.2 is taken even if a square has 0.9.
    if (auto c = strongest(Aspect::OPPOSITION)) return c;
    return strongest(Aspect::SQUARE);
}

std::optional<InjuredModelResult> Calc::injuredModel(int genderId,
                                               const std::vector<PlanetInfoPtr>& planets,
                                               const std::vector<AspectInfo>& aspects) {
    if (genderId == 0) return std::nullopt;
    InjuredModelResult r;
    // Gender selects the light that is tested for injury, the Sun for 1 and the Moon for 2; the
    // second loop tests the other light for strength.
    const std::string light = genderId == 1 ? "A" : "B";
    for (const auto& a : aspects) {
        if (a.aspect != Aspect::SQUARE && a.aspect != Aspect::OPPOSITION) continue;
        if (!a.isParticipateByGlyph(light)) continue;
        const auto& other = a.otherByGlyph(light);
        if (!other || (other->glyph != "E" && other->glyph != "F")) continue;
        (genderId == 1 ? r.sunInjured : r.moonInjured) = true;
    }
    for (const auto& p : planets) {
        if (!p) continue;
        // Houses 2, 3, 6 and 7 are in neither set and change nothing. Flags are only raised here,
        // so an injury found through an aspect stays even if the house is not a weak one.
        bool strong = inHouses(p->house, {1, 5, 9, 10, 11});
        bool weak = inHouses(p->house, {4, 8, 12});
        if (p->planet == Planet::SUN) {
            if (genderId == 2) r.sunStrong = r.sunStrong || strong;
            else r.sunInjured = r.sunInjured || weak;
        } else if (p->planet == Planet::MOON) {
            if (genderId == 1) r.moonStrong = r.moonStrong || strong;
            else r.moonInjured = r.moonInjured || weak;
        }
    }
    return r;
}

int Calc::strongestHouse(const std::vector<HouseCuspInfo>& houses) {
    // Lies below a count of 0, so the first house is taken even when it is empty. Counts 2, 2, 3
    // give the third house, since a new maximum clears the flag; 3, 3, 2 give -1, as does an empty
    // list.
    int best = -1;
    double bestCount = -1;
    bool shared = false;
    for (const auto& h : houses) {
        if (h.planetCount > bestCount) {
            bestCount = h.planetCount;
            best = h.house;
            shared = false;
        } else if (h.planetCount == bestCount) {
            shared = true;
        }
    }
    return shared ? -1 : best;
}

std::vector<SeasonalDivisionEntry> Calc::seasonalDivision(const ScoringMap& scoring) {
    struct Season {
        std::string name;
        int score;
        int second;
    };
    std::vector<Season> s;
    for (const char* name : {"spring", "summer", "autumn", "winter"})
        s.push_back({name, scoring.at(name).score, scoring.at(std::string(name) + "_2").score});
    // The _2 score only orders seasons whose main scores are equal; if it is equal too, the stable
    // sort keeps the order from spring to winter. The comparisons below rely on this descending
    // order.
    std::stable_sort(s.begin(), s.end(), [](const Season& a, const Season& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.second > b.second;
    });

    std::vector<std::pair<int, int>> pairs;
    // The pairs are indices into the sorted list. A shared top gives each pair in both orders,
    // because the sign depends on the order. Three equal leaders give six pairs; a fourth with the
    // same score adds none.
    if (s[0].score == s[1].score) {
        pairs = {{0, 1}, {1, 0}};
        if (s[2].score == s[0].score) pairs.insert(pairs.end(), {{0, 2}, {2, 0}, {1, 2}, {2, 1}});
    } else {
        // A clear leader comes first in each pair, joined by the runner-up and the seasons equal
        // to it: main scores 5, 3, 3, 1 give {0, 1} and {0, 2}.
        pairs = {{0, 1}};
        if (s[2].score == s[1].score) pairs.push_back({0, 2});
        if (s[3].score == s[1].score) pairs.push_back({0, 3});
    }

    // All twelve ordered pairs of different seasons are present, so the lookup below finds an
    // entry for each pair built above.
    static const std::map<std::string, Zodiac> signOfPair{
        {"spring-summer", Zodiac::GEMINI},    {"spring-autumn", Zodiac::TAURUS},
        {"spring-winter", Zodiac::ARIES},     {"summer-spring", Zodiac::CANCER},
        {"summer-autumn", Zodiac::LEO},       {"summer-winter", Zodiac::VIRGO},
        {"autumn-spring", Zodiac::LIBRA},     {"autumn-summer", Zodiac::SAGITTARIUS},
        {"autumn-winter", Zodiac::SCORPIO},   {"winter-spring", Zodiac::AQUARIUS},
        {"winter-summer", Zodiac::PISCES},    {"winter-autumn", Zodiac::CAPRICORN},
    };
    auto display = [](const std::string& season) -> std::string {
        if (season == "spring") return Texts::pick("Tavasz", "Spring");
        if (season == "summer") return Texts::pick("Nyár", "Summer");
        if (season == "autumn") return Texts::pick("Ősz", "Autumn");
        return Texts::pick("Tél", "Winter");
    };
    std::vector<SeasonalDivisionEntry> out;
    for (auto [i, j] : pairs) {
        // The untranslated names form the lookup key and only the output text goes through
        // display, so the interface language has no effect on the sign.
        const std::string& a = s[static_cast<size_t>(i)].name;
        const std::string& b = s[static_cast<size_t>(j)].name;
        out.push_back({display(a) + " - " + display(b), signOfPair.at(a + "-" + b)});
    }
    return out;
}

}  // namespace nb
