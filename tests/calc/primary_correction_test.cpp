#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>

#include "calc/calc.h"
#include "calc/chart_fixture.h"
#include "calc/ephemeris.h"
#include "calc/ephemeris_fixture.h"
#include "calc/primary_correction.h"
#include "models/life_event.h"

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

TEST(PrimaryCorrectionDetail, AspectDirectionIsMeasuredAroundTheSignBoundary) {
    using AD = AspectDirection;
    struct Case {
        const char* what;
        Aspect aspect;
        double mars, other;
        bool retrograde;
        AD expected;
    };
    // Mars is the directed planet; the other planet is in the natal aspect
    // with it. The exact point is Mars + the aspect's angle.
    const std::vector<Case> cases{
        {"0.5 across a sign boundary", Aspect::TRINE, 149.8, 270.3, false, AD::EXACT},
        {"1.7 past, in the next sign", Aspect::TRINE, 149.8, 271.5, false, AD::RECENDING},
        {"the same, retrograde", Aspect::TRINE, 149.8, 271.5, true, AD::APPROACHING},
        {"2.5 short, in the sign before", Aspect::SQUARE, 150.5, 238.0, false, AD::APPROACHING},
        {"within one sign, past", Aspect::TRINE, 140.0, 263.0, false, AD::RECENDING},
        {"within one sign, short", Aspect::SEXTILE, 140.0, 197.0, false, AD::APPROACHING},
        {"conjunction 0.5 across 0 Aries", Aspect::CONJUNCTION, 359.8, 0.3, false, AD::EXACT},
        {"conjunction 1.5 ahead across 0 Aries", Aspect::CONJUNCTION, 359.5, 1.0, false, AD::RECENDING},
        {"conjunction 2 behind across 0 Aries", Aspect::CONJUNCTION, 1.0, 359.0, false, AD::APPROACHING},
    };
    for (const auto& k : cases) {
        Chart c;
        auto mars = c.add(Planet::MARS, k.mars, 5);
        auto other = c.add(Planet::JUPITER, k.other, 9);
        other->isRetrograde = k.retrograde;
        c.aspects = {aspectOf(k.aspect, mars, other)};
        PrimaryDirectionList list;
        list.directMC.push_back({Planet::MARS, Aspect::CONJUNCTION, 0, 0});
        auto details = PrimaryCorrection::details(list, {Planet::JUPITER}, c.planets, c.aspects, c.houses, {9}, {},
                                                  LifeEventAspectDirection::ANY);
        ASSERT_EQ(details.size(), 1u);
        ASSERT_EQ(details[0].aspects.size(), 1u) << k.what;
        EXPECT_EQ(details[0].aspects[0].aspectDirection, k.expected) << k.what;
    }
}

namespace {

// The house of a longitude among raw cusps: the cusp at or before it.
int houseAmong(const double* cusps, double longitude) {
    for (int h = 1; h <= 12; ++h) {
        const double from = cusps[h], to = cusps[h % 12 + 1];
        const double span = std::fmod(to - from + 360.0, 360.0);
        if (std::fmod(longitude - from + 360.0, 360.0) < span) return h;
    }
    return 0;
}

}  // namespace

// One event of a real chart, in summer (CEST) and in winter (CET), every
// figure checked against a hand computation: the instant through the zone of
// the event's place, the directed angles from the sidereal angle turned by
// the Naibod arc, the aspects within the primary-direction orb, the solar
// return, its house and the analogies and ratings that follow.
TEST(PrimaryCorrectionOfAnEvent, ARealChartInSummerAndInWinter) {
    test_support::useBuildEphemeris();
    const GeoLocation budapest("Budapest", "HU", GeoPosition(19.0402, 47.4979), std::string("Europe/Budapest"));
    const double natal = Ephemeris::julDay(1975, 3, 8, 6.25);  // 07:15 CET
    const auto chart = Calc::radix(budapest.position, 'P', natal);

    struct Case {
        const char* season;
        DateTime reading;        // wall clock at the place
        double universalHour;    // the same instant in universal time
        std::vector<std::string> directMC;
        int solarYear;
        int sunHouse;
        std::vector<Planet> analogies;
        MT matching;
    };
    const std::vector<Case> cases{
        // 14:30 CEST = 12:30 UT. The direct Midheaven at 1.85 Aquarius squares
        // Uranus at 2.07 Scorpio (0.22 within the signs) and stands a
        // semisquare from the Sun at 17.05 Pisces (16.85 against 17.05). The
        // solar return of 2001 puts the natal Sun in house 8 (Scorpio: Mars,
        // Pluto; Neptune stands there; the Moon is conjunct Mars).
        {"summer", DateTime::utc(2001, 7, 15, 14, 30), 12.5, {value(Aspect::SQUARE) + "H", value(Aspect::SEMISQUARE) + "A"},
         2001, 8, {Planet::MARS, Planet::PLUTO, Planet::NEPTUNE, Planet::MOON}, MT::VALID},
        // 14:30 CET = 13:30 UT; no angle comes within 0.3 of a planet's
        // place in its sign. Before the birthday: the return of 2000, the
        // natal Sun in house 11 (Capricorn: Saturn; the Moon, Mercury and
        // Mars stand there).
        {"winter", DateTime::utc(2001, 1, 15, 14, 30), 13.5, {}, 2000, 11,
         {Planet::SATURN, Planet::MOON, Planet::MERCURY, Planet::MARS}, MT::NONE},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.season);
        LifeEvent e(k.reading, budapest);
        e.analogies = {10};
        e.determines = {Planet::SATURN};
        const auto r = PrimaryCorrection::calcLifeEvent(budapest.position, chart->planets, chart->aspects,
                                                        chart->houses, e, natal);
        const double event = Ephemeris::julDay(k.reading.year, k.reading.month, k.reading.day, k.universalHour);
        EXPECT_EQ(r.primaryDirections.julianDay, event);
        EXPECT_EQ(r.primaryDirections.days, event - natal);

        // MC and Ascendant of a sidereal angle A: tan MC = tan A / cos e,
        // tan Asc = cos A / -(sin A cos e + tan phi sin e).
        double nut[6];
        char err[AS_MAXCH];
        swe_calc_ut(event, SE_ECL_NUT, SEFLG_SWIEPH, nut, err);
        const double eps = nut[0] * M_PI / 180, phi = 47.4979 * M_PI / 180;
        const double arc = (event - natal) / 365.24219879 * 0.985647335364406;
        const double armc = swe_sidtime(natal) * 15 + 19.0402;
        auto mc = [&](double a) {
            a *= M_PI / 180;
            return std::fmod(std::atan2(std::sin(a), std::cos(a) * std::cos(eps)) * 180 / M_PI + 360, 360);
        };
        auto asc = [&](double a) {
            a *= M_PI / 180;
            return std::fmod(std::atan2(std::cos(a), -(std::sin(a) * std::cos(eps) + std::tan(phi) * std::sin(eps))) *
                                     180 / M_PI + 360,
                             360);
        };
        EXPECT_NEAR(r.primaryDirections.directMC, mc(armc + arc), 1e-9);
        EXPECT_NEAR(r.primaryDirections.directAsc, asc(armc + arc), 1e-9);
        EXPECT_NEAR(r.primaryDirections.converseMC, mc(armc - arc), 1e-9);
        EXPECT_NEAR(r.primaryDirections.converseAsc, asc(armc - arc), 1e-9);

        std::vector<std::string> directMC;
        for (const auto& item : r.primaryDirections.directions.directMC) directMC.push_back(item.toString());
        EXPECT_EQ(directMC, k.directMC);
        EXPECT_TRUE(r.primaryDirections.directions.directASC.empty());
        EXPECT_TRUE(r.primaryDirections.directions.converseMC.empty());
        EXPECT_TRUE(r.primaryDirections.directions.converseASC.empty());

        // The return: the Sun back on its natal place to the arc-second, a
        // day or so before the birthday of the solar year, and the natal Sun
        // among the return's Placidus cusps at the event's place.
        double sun[6];
        swe_calc_ut(natal, SE_SUN, SEFLG_SWIEPH | SEFLG_SPEED, sun, err);
        double back[6];
        swe_calc_ut(r.solarReturn.julianDay, SE_SUN, SEFLG_SWIEPH, back, err);
        EXPECT_NEAR(std::fmod(back[0] - sun[0] + 540, 360) - 180, 0, 1.0 / 3600);
        EXPECT_GT(r.solarReturn.julianDay, Ephemeris::julDay(k.solarYear, 3, 6, 0));
        EXPECT_LT(r.solarReturn.julianDay, Ephemeris::julDay(k.solarYear, 3, 9, 0));
        double cusps[13], points[10];
        swe_houses_ex(r.solarReturn.julianDay, SEFLG_SWIEPH, 47.4979, 19.0402, 'P', cusps, points);
        EXPECT_EQ(houseAmong(cusps, sun[0]), k.sunHouse);
        EXPECT_EQ(r.solarReturn.house, k.sunHouse);

        EXPECT_EQ(r.houseAnalogies, k.analogies);
        EXPECT_EQ(r.matchingType(), k.matching);
    }
}

TEST(PrimaryCorrectionOfAnEvent, TheSummerDetailsRatedByHand) {
    test_support::useBuildEphemeris();
    const GeoLocation budapest("Budapest", "HU", GeoPosition(19.0402, 47.4979), std::string("Europe/Budapest"));
    const double natal = Ephemeris::julDay(1975, 3, 8, 6.25);
    const auto chart = Calc::radix(budapest.position, 'P', natal);
    LifeEvent e(DateTime::utc(2001, 7, 15, 14, 30), budapest);
    e.analogies = {10};
    e.determines = {Planet::SATURN};
    const auto r =
        PrimaryCorrection::calcLifeEvent(budapest.position, chart->planets, chart->aspects, chart->houses, e, natal);
    ASSERT_EQ(r.details.size(), 2u);
    // Uranus (house 7, ruler of the Aquarius cusp 12), square Mars, a house
    // analogy: linked, but neither house 10 nor a determiner.
    const auto& uranus = r.details[0];
    EXPECT_EQ(uranus.toString(), "uo  " + value(Aspect::SQUARE) + "  H");
    EXPECT_EQ(uranus.analogies, (std::vector<int>{7, 12}));
    EXPECT_EQ(uranus.type, MT::NONE);
    ASSERT_EQ(uranus.aspects.size(), 1u);
    EXPECT_EQ(uranus.aspects[0].aspect, "H  " + value(Aspect::SQUARE) + "  E");
    EXPECT_EQ(uranus.aspects[0].matchingType, MT::NONE);  // Mars' houses 1, 8, 11
    // The Sun (house 12, ruler of the Leo cusp 6), semisquare Mars: linked,
    // type NONE; its natal trine to Saturn (retrograde, 5.07 short of the
    // exact point, so receding; Saturn rules the Capricorn cusps 10 and 11)
    // fits house 10.
    const auto& sun = r.details[1];
    EXPECT_EQ(sun.toString(), "uo  " + value(Aspect::SEMISQUARE) + "  A");
    EXPECT_EQ(sun.analogies, (std::vector<int>{6, 12}));
    EXPECT_EQ(sun.type, MT::NONE);
    std::vector<std::string> labels;
    for (const auto& m : sun.aspects) labels.push_back(m.aspect);
    EXPECT_EQ(labels, (std::vector<std::string>{"A  " + value(Aspect::CONJUNCTION) + "  F",
                                                "A  " + value(Aspect::SEXTILE) + "  B",
                                                "A  " + value(Aspect::SQUARE) + "  I",
                                                "A  " + value(Aspect::TRINE) + "  Gr"}));
    EXPECT_TRUE(sun.aspects[1].isWeakReference);  // Jupiter's sextile, Jupiter conjunct the Sun
    const auto& saturn = sun.aspects[3];
    EXPECT_TRUE(saturn.isUpper);
    EXPECT_EQ(saturn.analogies, (std::vector<int>{4, 10, 11, 12}));
    EXPECT_EQ(saturn.aspectDirection, AspectDirection::RECENDING);
    EXPECT_EQ(saturn.matchingType, MT::VALID);
    EXPECT_EQ(sun.matchingType(), MT::VALID);
    EXPECT_TRUE(r.isValid());
}
