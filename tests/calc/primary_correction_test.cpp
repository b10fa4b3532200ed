#include <gtest/gtest.h>

#include "calc/calc.h"
#include "calc/chart_fixture.h"
#include "calc/primary_correction.h"

using namespace nb;
using test_support::Chart;
using test_support::aspectOf;
using MT = PrimaryDirectionMatchingType;

namespace {

PrimaryCorrectionDirectionDetail detailOfType(MT type, MT mapType = MT::NONE, bool withMap = false) {
    PrimaryCorrectionDirectionDetail d;
    d.type = type;
    if (withMap) {
        PrimaryCorrectionAspect m;
        m.matchingType = mapType;
        d.aspects.push_back(m);
    }
    return d;
}

// A natal chart with cusps every 30 degrees from 5° Aries (house h lies in
// sign h): Mars at 20° Leo in house 5, conjunct Venus; Mars trine Jupiter and
// the Sun; Venus sextile Saturn.
struct NatalChart : Chart {
    PlanetInfoPtr sun, mars, venus, jupiter, saturn, node;
    NatalChart() {
        sun = add(Planet::SUN, 20, 1);
        mars = add(Planet::MARS, 140, 5);
        venus = add(Planet::VENUS, 141, 5);
        jupiter = add(Planet::JUPITER, 260, 9);
        saturn = add(Planet::SATURN, 201, 7);
        node = add(Planet::MOON_ASC_NODE, 139.5, 5);
        aspects = {aspectOf(Aspect::TRINE, mars, jupiter), aspectOf(Aspect::TRINE, sun, mars),
                   aspectOf(Aspect::CONJUNCTION, mars, venus), aspectOf(Aspect::SEXTILE, venus, saturn),
                   aspectOf(Aspect::CONJUNCTION, node, mars)};
    }

    std::vector<PrimaryCorrectionDirectionDetail> details(
        const PrimaryDirectionList& list, std::vector<Planet> analogies, std::vector<int> eventHouses,
        std::vector<Planet> determines = {},
        LifeEventAspectDirection direction = LifeEventAspectDirection::ANY) const {
        return PrimaryCorrection::details(list, analogies, planets, aspects, houses, eventHouses, determines,
                                          direction);
    }
};

PrimaryDirectionList marsConjunction() {
    PrimaryDirectionList list;
    list.directMC.push_back({Planet::MARS, Aspect::CONJUNCTION, 0, 0});
    return list;
}

const PrimaryCorrectionAspect* mapWith(const PrimaryCorrectionDirectionDetail& d, Planet other) {
    for (const auto& m : d.aspects)
        if (m.aspect.substr(m.aspect.size() - 1) == value(other) ||
            m.aspect.find("  " + value(other)) != std::string::npos)
            return &m;
    return nullptr;
}

}  // namespace

TEST(PrimaryCorrectionRating, WholeResultTakesTheFirstValidOrConjunctionElseTheLast) {
    struct Case {
        std::vector<MT> details;
        MT expected;
    };
    const std::vector<Case> cases{
        {{}, MT::NONE},
        {{MT::ONLY_DETERMINER, MT::NONE}, MT::NONE},
        {{MT::NONE, MT::ONLY_DETERMINER}, MT::ONLY_DETERMINER},
        {{MT::WITH_CONJUNCTION, MT::VALID}, MT::WITH_CONJUNCTION},
        {{MT::NONE, MT::VALID, MT::WITH_CONJUNCTION}, MT::VALID},
    };
    for (const auto& c : cases) {
        PrimaryCorrectionResult r;
        for (MT t : c.details) r.details.push_back(detailOfType(t));
        EXPECT_EQ(r.matchingType(), c.expected) << c.details.size();
        EXPECT_EQ(r.isValid(), std::any_of(c.details.begin(), c.details.end(), [](MT t) { return t != MT::NONE; }));
    }
}

TEST(PrimaryCorrectionRating, AValidAspectMapMakesTheDetailValid) {
    EXPECT_EQ(detailOfType(MT::NONE, MT::VALID, true).matchingType(), MT::VALID);
    EXPECT_EQ(detailOfType(MT::ONLY_DETERMINER, MT::VALID, true).matchingType(), MT::VALID);
    EXPECT_EQ(detailOfType(MT::ONLY_DETERMINER, MT::NONE, true).matchingType(), MT::ONLY_DETERMINER);
    EXPECT_EQ(detailOfType(MT::WITH_CONJUNCTION, MT::NONE, true).matchingType(), MT::WITH_CONJUNCTION);
}

TEST(PrimaryCorrectionRating, PerDirectionRatingFiltersByCodePlanetAndAspect) {
    PrimaryCorrectionResult r;
    auto a = detailOfType(MT::VALID);
    a.direction = "uo";
    a.planet = Planet::MOON;
    a.aspect = Aspect::TRINE;
    auto b = detailOfType(MT::ONLY_DETERMINER);
    b.direction = "Zn";
    b.planet = Planet::MOON;
    b.aspect = Aspect::TRINE;
    r.details = {a, b};
    EXPECT_EQ(r.getMatchingType("uo", Planet::MOON, Aspect::TRINE), MT::VALID);
    EXPECT_EQ(r.getMatchingType("Zn", Planet::MOON, Aspect::TRINE), MT::ONLY_DETERMINER);
    EXPECT_EQ(r.getMatchingType("un", Planet::MOON, Aspect::TRINE), MT::NONE);
    EXPECT_EQ(a.toString(), "uo  " + value(Aspect::TRINE) + "  B");
}

TEST(HouseAnalogies, RulersHouseMembersAndConjunctionChains) {
    NatalChart c;
    // House 5 lies in Leo: the Sun rules it; Mars and Venus stand in it (the
    // node does not count); Mars' conjunction pulls nothing new; Venus'
    // sextile is no conjunction.
    auto list = Calc::getHouseAnalogies(c.houses[4], c.aspects, c.planets);
    EXPECT_EQ(list, (std::vector<Planet>{Planet::SUN, Planet::MARS, Planet::VENUS}));

    // House 8 lies in Scorpio: Mars and its co-ruler Pluto; then Venus,
    // conjunct Mars; then Saturn through a later conjunction of Venus.
    c.aspects.push_back(aspectOf(Aspect::CONJUNCTION, c.saturn, c.venus));
    list = Calc::getHouseAnalogies(c.houses[7], c.aspects, c.planets);
    EXPECT_EQ(list, (std::vector<Planet>{Planet::MARS, Planet::PLUTO, Planet::VENUS, Planet::SATURN}));

    // A conjunction listed before its partner joined is not followed.
    c.aspects = {aspectOf(Aspect::CONJUNCTION, c.saturn, c.venus), aspectOf(Aspect::CONJUNCTION, c.mars, c.venus)};
    list = Calc::getHouseAnalogies(c.houses[7], c.aspects, c.planets);
    EXPECT_EQ(list, (std::vector<Planet>{Planet::MARS, Planet::PLUTO, Planet::VENUS}));
}

TEST(PrimaryCorrectionDetail, RatedByTheEventsHousesAndDeterminers) {
    NatalChart c;
    struct Case {
        std::vector<int> eventHouses;
        std::vector<Planet> determines;
        MT type;
        MT matching;
    };
    // Mars' houses: 5 (standing), 1 (Aries) and 8 (Scorpio). The Sun, a
    // house analogy, is in aspect with Mars: the analogy link holds.
    const std::vector<Case> cases{
        {{8}, {}, MT::VALID, MT::VALID},
        {{9}, {}, MT::NONE, MT::VALID},  // Jupiter's trine fits house 9
        {{}, {Planet::MARS}, MT::ONLY_DETERMINER, MT::ONLY_DETERMINER},
        {{}, {}, MT::NONE, MT::NONE},
    };
    for (const auto& k : cases) {
        auto details = c.details(marsConjunction(), {Planet::SUN}, k.eventHouses, k.determines);
        ASSERT_EQ(details.size(), 1u);
        const auto& d = details[0];
        EXPECT_EQ(d.direction, "uo");
        EXPECT_EQ(d.analogies, (std::vector<int>{1, 5, 8}));
        EXPECT_EQ(d.type, k.type) << k.eventHouses.size();
        EXPECT_EQ(d.matchingType(), k.matching) << k.eventHouses.size();
        if (k.eventHouses.empty()) {
            for (const auto& m : d.aspects) EXPECT_EQ(m.matchingType, MT::NONE) << m.aspect;
        }
    }
}

TEST(PrimaryCorrectionDetail, AspectMapsOfThePlanetAndItsPartners) {
    NatalChart c;
    auto d = c.details(marsConjunction(), {Planet::SUN}, {5, 7, 9})[0];
    // Sorted by aspect: the conjunction with Venus, Venus' sextile to Saturn
    // (weak), then the trines to Jupiter and the Sun. The node is no partner.
    ASSERT_EQ(d.aspects.size(), 4u);
    EXPECT_EQ(d.aspects[0].aspectType, Aspect::CONJUNCTION);
    EXPECT_EQ(d.aspects[0].aspect, "E  " + value(Aspect::CONJUNCTION) + "  D");
    EXPECT_EQ(d.aspects[1].aspectType, Aspect::SEXTILE);
    EXPECT_TRUE(d.aspects[1].isWeakReference);
    EXPECT_EQ(d.aspects[1].planet, Planet::VENUS);
    EXPECT_EQ(d.aspects[1].aspect, "E  " + value(Aspect::SEXTILE) + "  G");
    EXPECT_EQ(d.aspects[1].analogies, (std::vector<int>{7, 10, 11}));
    EXPECT_EQ(d.aspects[2].aspectType, Aspect::TRINE);
    EXPECT_EQ(d.aspects[3].aspectType, Aspect::TRINE);

    const auto* venus = mapWith(d, Planet::VENUS);
    ASSERT_TRUE(venus);
    EXPECT_EQ(venus->aspectDirection, AspectDirection::EXACT);  // within 1 degree
    EXPECT_TRUE(venus->isUpper);
    EXPECT_EQ(venus->matchingType, MT::VALID);  // house 5 among Venus' 2, 5, 7

    const auto* sun = mapWith(d, Planet::SUN);
    ASSERT_TRUE(sun);
    EXPECT_FALSE(sun->isUpper);  // the Sun lies behind Mars
    EXPECT_EQ(sun->matchingType, MT::NONE);
    EXPECT_EQ(sun->toMap().dump(),
              R"({"aspect":"E  )" + value(Aspect::TRINE) +
                  R"(  A","analogies":[1,5],"aspectDirection":0,"isUpper":false,"isWeakReference":false,"matchingType":0,"planet":"E","aspectType":")" +
                  value(Aspect::TRINE) + R"("})");
}

TEST(PrimaryCorrectionDetail, ExpectedAspectDirectionMustMatchUnlessExact) {
    NatalChart c;
    c.jupiter->longitude = 263;  // trine 3 degrees past exact: separating
    for (auto [expected, retrograde, valid] :
         {std::tuple{LifeEventAspectDirection::ANY, false, true},
          std::tuple{LifeEventAspectDirection::RECEDING, false, true},
          std::tuple{LifeEventAspectDirection::APPROACHING, false, false},
          std::tuple{LifeEventAspectDirection::APPROACHING, true, true}}) {
        c.jupiter->isRetrograde = retrograde;
        auto d = c.details(marsConjunction(), {Planet::SUN}, {9}, {}, expected)[0];
        const auto* jupiter = mapWith(d, Planet::JUPITER);
        ASSERT_TRUE(jupiter);
        EXPECT_EQ(jupiter->aspectDirection, retrograde ? AspectDirection::APPROACHING : AspectDirection::RECENDING);
        EXPECT_EQ(jupiter->matchingType == MT::VALID, valid) << index(expected) << retrograde;
    }
}

TEST(PrimaryCorrectionDetail, ConjunctionLinkWithoutAnAnalogyLink) {
    NatalChart c;
    // Saturn is the only house analogy: Mars has no aspect to it, its partner
    // Venus has.
    auto d = c.details(marsConjunction(), {Planet::SATURN}, {8})[0];
    EXPECT_EQ(d.type, MT::WITH_CONJUNCTION);

    // A planet without natal aspects has no link at all.
    c.aspects.clear();
    d = c.details(marsConjunction(), {Planet::SUN}, {8}, {Planet::MARS})[0];
    EXPECT_EQ(d.type, MT::NONE);
    EXPECT_TRUE(d.aspects.empty());
}

TEST(PrimaryCorrectionDetail, DirectionCodesInTheirOrder) {
    NatalChart c;
    PrimaryDirectionList list;
    list.directMC.push_back({Planet::MARS, Aspect::CONJUNCTION, 0, 0});
    list.converseMC.push_back({Planet::SUN, Aspect::TRINE, 0, 0});
    list.directASC.push_back({Planet::VENUS, Aspect::SQUARE, 0, 0});
    list.converseASC.push_back({Planet::SATURN, Aspect::OPPOSITION, 0, 0});
    list.directASC.push_back({Planet::JUPITER, Aspect::SEXTILE, 0, 0});
    auto details = c.details(list, {Planet::SUN}, {1});
    std::vector<std::string> codes;
    for (const auto& d : details) codes.push_back(d.direction + value(d.planet));
    EXPECT_EQ(codes, (std::vector<std::string>{"unD", "unF", "uoE", "ZnG", "ZoA"}));
}
