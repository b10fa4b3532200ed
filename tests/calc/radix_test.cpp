/*
 * Checks the chart calculation in Calc against reference positions, direct Ephemeris calls and its
 * own internal rules. Most tests build a chart or a part of it from a Julian day, a latitude, a
 * longitude and a house-system code, then compare planets, cusps, angles and aspects. The node
 * type comes from App::settings rather than from an argument, so the fixture saves and restores
 * the settings around each test. House systems are passed as character codes, such as 80 for 'P',
 * or as small numbers for the Sun-based ones.
 */
#include "calc/calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <thread>

#include "calc/ephemeris.h"
#include "calc/ephemeris_fixture.h"
#include "models/app.h"

namespace nb {
namespace {

// One arc second in degrees, about 0.000278, the unit of the compared angles.
constexpr double ARC_SECOND = 1.0 / 3600.0;

// Gives the shorter way round the circle, between 0 and 180, for two angles in [0, 360). For
// 359.9999 and 0.0001 the raw difference is 359.9998, which becomes 0.0002; a plain subtraction
// would report a huge error there.
double arcDiff(double a, double b) {
    double d = std::fabs(a - b);
    return d > 180 ? 360 - d : d;
}

// Positions taken once from the Swiss Ephemeris test program (swetest, with
// the Debian data files): per body longitude, speed, right ascension,
// declination; the twelve cusps; Ascendant, Midheaven, ARMC (degrees),
// vertex, equatorial ascendant, co-ascendant (Munkasey), polar ascendant.
struct Golden {
    const char* name;
    int year, month, day;
    // Written in the table as hours plus minutes / 60, so 6:30 is 6.5.
    double hour;
    // Latitude comes first, the order in which Calc::radix takes the two numbers.
    double latitude, longitude;
    char system;
    // Rows 0 to 9 follow the numeric Planet values and row 10 is the ascending node. The
    // descending node has no row, because the test derives it from the ascending one.
    std::array<std::array<double, 4>, 11> bodies;
    // Cusp 1 is at index 0. In these rows cusps 1 and 10 equal the Ascendant and Midheaven in
    // points, and cusps 7 to 12 lie opposite 1 to 6.
    std::array<double, 12> cusps;
    std::array<double, 7> points;
};

// The rows cover northern, southern and western places, two house systems, and latitude 66, just
// short of the polar circle where Placidus stops being defined. The 2024 row puts the Sun at
// 359.9997, so a result slightly past 0 exercises the wrap in arcDiff.
const Golden GOLDEN[] = {
    {"1900", 1900, 1, 1, 12.0 + 00.0 / 60, 47.4979, 19.0402, 'P',
        {{{280.6632879, 1.0198555, 281.5984368, -23.0230593},
         {279.6163788, 14.4736455, 280.3285381, -21.3630941},
         {259.6393502, 1.2896033, 258.8179633, -21.9942713},
         {306.9961523, 1.2433435, 309.8496579, -20.1643465},
         {284.2530337, 0.7707463, 285.5848200, -23.6116908},
         {241.2336110, 0.1950479, 239.2794155, -19.6203291},
         {267.7749544, 0.1162224, 267.5931874, -22.4257389},
         {250.1669247, 0.0551576, 248.5476662, -21.9226785},
         {85.2050724, -0.0271203, 84.8264289, 22.0660693},
         {75.2428651, -0.0171855, 75.0759814, 12.9141733},
         {259.1348538, -0.0529079, 258.1829579, -23.0068299}}},
        {{53.8323371, 79.0758805, 98.2791965, 117.6422455, 142.0192107, 179.5561929, 233.8323371, 259.0758805, 278.2791965, 297.6422455, 322.0192107, 359.5561929}},
        {53.8323371, 297.6422455, 299.7213429, 203.1165793, 31.8934673, 48.9323266, 201.9371250}},
    {"1950", 1950, 6, 15, 6.0 + 30.0 / 60, 51.5074, -0.1278, 'P',
        {{{83.5908572, 0.9554208, 83.0194061, 23.2930663},
         {79.2196910, 12.1118827, 77.8330773, 27.8337746},
         {60.8115506, 1.2391610, 59.3048052, 17.4297229},
         {45.7745768, 1.1620663, 43.9338814, 14.5592684},
         {181.2852028, 0.3863052, 181.3298194, -0.1637958},
         {337.2316372, 0.0374778, 339.3245122, -9.8041681},
         {163.3915776, 0.0514077, 165.4886582, 8.4166884},
         {94.4651367, 0.0593119, 94.8750107, 23.6387593},
         {194.6088365, -0.0058538, 194.0810224, -4.2557666},
         {136.2796008, 0.0203812, 141.3722117, 23.6636047},
         {3.3611190, -0.0529157, 3.0841213, 1.3368033}}},
        {{116.8366188, 132.9001611, 152.8660494, 180.3775243, 219.0778277, 262.7907905, 296.8366188, 312.9001611, 332.8660494, 0.3775243, 39.0778277, 82.7907905}},
        {116.8366188, 0.3775243, 0.3463496, 252.7298366, 90.3177490, 107.8478209, 243.6716242}},
    {"1990", 1990, 5, 17, 12.0 + 30.0 / 60, 47.4979, 19.0402, 'P',
        {{{56.3439290, 0.9635317, 54.0312782, 19.3380288},
         {322.6998839, 12.9699508, 324.6839069, -12.9167955},
         {37.9241156, 0.0333653, 36.5079987, 11.4302800},
         {15.1266122, 1.1438311, 14.6467137, 4.2476162},
         {349.8339088, 0.7418601, 351.3480890, -5.6364000},
         {99.9265767, 0.1916543, 100.8112368, 23.2157984},
         {295.2120170, -0.0201028, 297.1361447, -20.9454128},
         {279.1328425, -0.0259207, 279.9623462, -23.4423131},
         {284.3222044, -0.0156352, 285.4504554, -21.8043169},
         {226.1115399, -0.0275488, 228.1933002, -1.3140081},
         {311.2321521, -0.0529587, 313.6895456, -17.4084267}}},
        {{173.7036881, 197.7611895, 227.4403187, 262.1817040, 297.5160234, 328.3152667, 353.7036881, 17.7611895, 47.4403187, 82.1817040, 117.5160234, 148.3152667}},
        {173.7036881, 82.1817040, 81.4882308, 344.7470014, 170.7352278, 173.3623863, 342.6322011}},
    {"2024", 2024, 3, 20, 3.0 + 06.0 / 60, 40.7128, -74.006, 'K',
        {{{359.9997213, 0.9934877, 359.9997024, -0.0000144},
         {123.8151783, 12.0925584, 127.4173164, 24.1599624},
         {17.4409184, 1.4535615, 15.5087289, 8.2120256},
         {340.1712955, 1.2370763, 342.1871082, -8.9485370},
         {327.7734097, 0.7779087, 330.3715778, -13.3478137},
         {44.8856376, 0.2008729, 42.6818166, 15.4869101},
         {342.2254459, 0.1183785, 344.2449357, -8.4948932},
         {50.2537731, 0.0415377, 47.8892474, 17.5423112},
         {357.4602982, 0.0379387, 358.1535930, -2.1266147},
         {301.6606806, 0.0197536, 304.6054803, -22.6266110},
         {16.6869924, -0.0529538, 15.3779563, 6.5584215}}},
        {{227.7325423, 254.5395200, 285.4203559, 328.4845947, 354.9302778, 21.4767144, 47.7325423, 74.5395200, 105.4203559, 148.4845947, 174.9302778, 201.4767144}},
        {227.7325423, 148.4845947, 150.6389555, 90.8141334, 242.6992380, 223.6977931, 82.9642275}},
    {"southern", 1975, 11, 3, 22.0 + 15.0 / 60, -33.8688, 151.2093, 'P',
        {{{220.8706091, 1.0021749, 218.4466252, -15.0879443},
         {226.1170811, 14.6842642, 223.4934514, -17.1602206},
         {206.1348293, 1.5609084, 204.9353738, -8.3109396},
         {174.3441920, 0.9794285, 174.9728120, 2.6276990},
         {92.6177817, 0.0363294, 92.8715963, 24.2762954},
         {16.9464520, -0.1117766, 16.2239506, 5.2053135},
         {122.8646339, 0.0204139, 125.1861057, 19.6565970},
         {213.3273966, 0.0624950, 211.2700136, -12.1720574},
         {250.4084775, 0.0337109, 249.0268076, -20.5302112},
         {190.3283045, 0.0346277, 195.9782346, 11.0039837},
         {232.3424041, -0.0529473, 229.9320238, -18.3566359}}},
        {{274.0142541, 295.5110576, 318.5897826, 346.4221289, 20.9455827, 59.1306037, 94.0142541, 115.5110576, 138.5897826, 166.4221289, 200.9455827, 239.1306037}},
        {274.0142541, 166.4221289, 167.5060141, 50.9799628, 258.5085231, 291.9873024, 64.5095199}},
    {"north66", 1985, 12, 21, 9.0 + 00.0 / 60, 66.0, 25.7, 'P',
        {{{269.4430298, 1.0182381, 269.3929224, -23.4418814},
         {24.7401409, 11.8458200, 23.3562389, 8.4801589},
         {248.5415253, 1.2154663, 247.0910946, -20.0538835},
         {262.4349934, 1.2583099, 261.7690418, -23.1349121},
         {214.0568118, 0.6149818, 212.1780122, -11.8578312},
         {316.0594150, 0.1995044, 318.7694069, -16.7936627},
         {244.0106286, 0.1114007, 242.3710327, -19.1851729},
         {258.8698173, 0.0602915, 257.8917282, -23.0321807},
         {273.1846139, 0.0377855, 273.4427667, -22.3411683},
         {216.6440410, 0.0277362, 219.5982677, 1.6729848},
         {36.3834571, -0.0529611, 34.0586238, 13.6500723}}},
        {{265.1339413, 32.1986537, 61.7435257, 72.0742276, 77.8189799, 81.8312220, 85.1339413, 212.1986537, 241.7435257, 252.0742276, 257.8189799, 261.8312220}},
        {265.1339413, 252.0742276, 250.5777404, 162.3068279, 338.9774744, 334.2082332, 169.2937650}},
};

class RadixTest : public test_support::EphemerisTest {
protected:
    // The base set-up runs first, so the ephemeris is prepared before the settings are copied.
    void SetUp() override {
        EphemerisTest::SetUp();
        saved_ = App::settings;
    }
    // Undoes changes such as the true-node setting, which would otherwise carry over into later
    // tests of the same process.
    void TearDown() override { App::settings = saved_; }
    Settings saved_;
};

TEST_F(RadixTest, GoldenChartsAgreeWithTheReferenceToAnArcSecond) {
    for (const auto& g : GOLDEN) {
        SCOPED_TRACE(g.name);
        const double jd = Ephemeris::julDay(g.year, g.month, g.day, g.hour, 1);
        const auto r = Calc::radix(g.latitude, g.longitude, g.system, jd);
        ASSERT_EQ(r->planets.size(), 12u);
        // Stops at 11 although the chart has 12 bodies; the last one, the descending node, is
        // checked against the ascending node below.
        for (size_t i = 0; i < 11; ++i) {
            const auto& p = *r->planets[i];
            const auto& e = g.bodies[i];
            EXPECT_EQ(p.planet, i < 10 ? static_cast<Planet>(i) : Planet::MOON_ASC_NODE);
            EXPECT_LT(arcDiff(p.longitude, e[0]), ARC_SECOND) << p.glyph;
            EXPECT_NEAR(p.speed, e[1], 1e-6) << p.glyph;
            EXPECT_LT(arcDiff(p.rightAscension, e[2]), ARC_SECOND) << p.glyph;
            // Declination lies between -90 and 90 and does not wrap, so a plain difference is
            // enough here, unlike for longitude and right ascension.
            EXPECT_NEAR(p.declination, e[3], ARC_SECOND) << p.glyph;
        }
        const auto& node = *r->planets[10];
        const auto& desc = *r->planets[11];
        EXPECT_EQ(desc.planet, Planet::MOON_DESC_NODE);
        // The descending node is the opposite point of the sky: longitude and right ascension
        // differ by half a circle, the declination changes sign and the speed stays the same.
        EXPECT_NEAR(arcDiff(desc.longitude, node.longitude), 180, 1e-9);
        EXPECT_NEAR(arcDiff(desc.rightAscension, node.rightAscension), 180, 1e-9);
        EXPECT_DOUBLE_EQ(desc.declination, -node.declination);
        EXPECT_DOUBLE_EQ(desc.speed, node.speed);
        ASSERT_EQ(r->houses.size(), 12u);
        for (int k = 0; k < 12; ++k) {
            EXPECT_EQ(r->houses[static_cast<size_t>(k)].house, k + 1);
            EXPECT_LT(arcDiff(r->houses[static_cast<size_t>(k)].longitude, g.cusps[static_cast<size_t>(k)]), ARC_SECOND)
                << "cusp " << k + 1;
        }
        EXPECT_LT(arcDiff(r->ASC->longitude, g.points[0]), ARC_SECOND);
        EXPECT_LT(arcDiff(r->MC->longitude, g.points[1]), ARC_SECOND);
        // The chart keeps the ARMC in sidereal hours and the table in degrees; one hour is 15
        // degrees. For the 1990 row 81.4882308 degrees correspond to about 5.4325 hours.
        EXPECT_LT(arcDiff(r->armc * 15, g.points[2]), ARC_SECOND);
        EXPECT_LT(arcDiff(r->vertex, g.points[3]), ARC_SECOND);
        EXPECT_LT(arcDiff(r->equatorialAsc, g.points[4]), ARC_SECOND);
        EXPECT_LT(arcDiff(r->coAsc, g.points[5]), ARC_SECOND);
        EXPECT_LT(arcDiff(r->polarAsc, g.points[6]), ARC_SECOND);
        // The glyphs "n" and "o" identify the Ascendant and Midheaven; the aspect test below
        // relies on them to recognise the axes.
        EXPECT_EQ(r->ASC->glyph, "n");
        EXPECT_EQ(r->MC->glyph, "o");
        // Every planet's house is the house rule over these cusps, and the
        // counts add up to the twelve bodies.
        double total = 0;
        for (const auto& h : r->houses) total += h.planetCount;
        EXPECT_EQ(total, 12);
        // Houses are worked out again from the finished cusps, so a planet placed with other cusps
        // than the chart's own would be noticed.
        for (const auto& p : r->planets) EXPECT_EQ(p->house, NumExtension::toHouse(p->longitude, r->houses));
        for (const auto& h : r->houses) {
            int n = 0;
            for (const auto& p : r->planets) n += p->house == h.house;
            EXPECT_EQ(h.planetCount, n);
        }
        EXPECT_EQ(r->julianDay, jd);
        EXPECT_EQ(r->siderialTime, Ephemeris::sidTime(jd));
        EXPECT_EQ(r->fixedStars.size(), 96u);
        EXPECT_EQ(r->mundaneCorrection.houses.size(), 16u);
        // The chart was requested with bare coordinates and a Julian day, so it has no location or
        // time record to carry.
        EXPECT_FALSE(r->location);
        EXPECT_FALSE(r->gmt);
    }
}

TEST_F(RadixTest, AstronomicalQuantitiesOfTheMoment) {
    const double jd = Ephemeris::julDay(1990, 5, 17, 12.5);
    const auto r = Calc::radix(47.4979, 19.0402, 80, jd);
    // For ECL_NUT the Swiss Ephemeris returns the true obliquity first, the mean obliquity second
    // and the nutation in longitude third. The next three lines pin which chart field takes which
    // of them.
    const auto nut = Ephemeris::calcUt(jd, Ephemeris::ECL_NUT, 0);
    EXPECT_EQ(r->epsTrue, nut[0]);
    EXPECT_EQ(r->obliquityEcliptic, nut[1]);
    EXPECT_EQ(r->nutation, nut[2]);
    EXPECT_NEAR(r->epsTrue, 23.44, 0.01);
    EXPECT_EQ(r->deltaT, Ephemeris::deltaT(jd));
    // Delta T is kept in days, so it is multiplied by 86400 to compare it in seconds.
    EXPECT_NEAR(r->deltaT * 86400, 56.9, 1.0);
    EXPECT_NEAR(r->ayanamsa, 24.61, 0.01);  // the library's default mode (Fagan/Bradley)
    EXPECT_GE(r->armc, 0);
    EXPECT_LT(r->armc, 24);
    // The angles carry their equatorial place (ecliptic latitude 0).
    const auto eq = Ephemeris::cotrans({r->ASC->longitude, 0, 1}, -r->epsTrue);
    // The chart must agree with turning the ecliptic point into equatorial coordinates by the
    // negative true obliquity; a positive angle would turn it the other way.
    EXPECT_DOUBLE_EQ(r->ASC->rightAscension, eq[0]);
    EXPECT_DOUBLE_EQ(r->ASC->declination, eq[1]);
    EXPECT_NE(r->ASC->speed, 0);
    // The reference program's equatorial places of the two angles.
    EXPECT_NEAR(r->ASC->rightAscension, 174.2196975, ARC_SECOND);
    EXPECT_NEAR(r->ASC->declination, 2.5005753, ARC_SECOND);
    // Equals the ARMC of the 1990 row, since the Midheaven is the ecliptic point on the meridian
    // and shares its right ascension.
    EXPECT_NEAR(r->MC->rightAscension, 81.4882308, ARC_SECOND);
    EXPECT_NEAR(r->MC->declination, 23.2114371, ARC_SECOND);
}

// The Julian day at which the Sun stands at `longitude` (near 1990).
double sunAt(double longitude) {
    // Newton's method from a date when the Sun is near 45 degrees. Each round divides the
    // remaining arc by the Sun's daily motion: 0.29 degrees left at 0.967 degrees a day moves the
    // date by 0.3 day. There is no convergence test, so the caller checks the position itself.
    double jd = Ephemeris::julDay(1990, 5, 6, 0);
    for (int i = 0; i < 20; ++i) {
        const auto sun = Ephemeris::calcUt(jd, 0, Ephemeris::ECLIPTIC);
        double d = longitude - sun[0];
        // Brings the arc into -180 to 180, so that the step goes the short way and does not jump
        // most of a year.
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        jd += d / sun[3];
    }
    return jd;
}

TEST_F(RadixTest, SunHouseSystems) {
    // At 45.5 the Sun is neither on a sign boundary nor in the middle of a sign, so the three
    // systems below give three different first cusps.
    const double jd = sunAt(45.5);
    ASSERT_NEAR(Ephemeris::calcUt(jd, 0, Ephemeris::ECLIPTIC)[0], 45.5, 1e-9);
    struct Case {
        int code;
        double cusp1, asc, mc;
    };
    // Code 1 starts the houses at the Sun, 45.5. Code 2 starts at the beginning of its sign, 30.
    // Code 3 puts the Sun in the middle of house 1, so cusp 1 is 45.5 - 15 = 30.5. The Midheaven
    // is cusp 1 plus 270 for codes 1 and 2, but for code 3 it is the Sun plus 270, 315.5, and not
    // cusp 10 at 300.5.
    const Case cases[] = {{1, 45.5, 45.5, 315.5}, {2, 30, 30, 300}, {3, 30.5, 30.5, 315.5}};
    const double longitude = 19.0402;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto cusps = Calc::houses(jd, 47.4979, longitude, c.code);
        ASSERT_EQ(cusps.houses.size(), 12u);
        for (int k = 0; k < 12; ++k)
            EXPECT_NEAR(cusps.houses[static_cast<size_t>(k)].longitude,
                        std::fmod(c.cusp1 + 30.0 * k, 360.0), 1e-8);
        EXPECT_NEAR(cusps.ASC->longitude, c.asc, 1e-8);
        EXPECT_NEAR(cusps.MC->longitude, c.mc, 1e-8);
        // These angles are tied to the Sun, so both take its daily motion, index 3 of the
        // calculated values.
        EXPECT_DOUBLE_EQ(cusps.ASC->speed, Ephemeris::calcUt(jd, 0, Ephemeris::ECLIPTIC)[3]);
        EXPECT_DOUBLE_EQ(cusps.MC->speed, cusps.ASC->speed);
        // The four extra points stay unset in the cusps, while the chart shows 0 for them, as
        // checked below for two of them.
        EXPECT_FALSE(cusps.vertex);
        EXPECT_FALSE(cusps.equatorialAsc);
        EXPECT_FALSE(cusps.coAsc);
        EXPECT_FALSE(cusps.polarAsc);
        // The chart carries the local sidereal time as its ARMC.
        const double lst = std::fmod(Ephemeris::sidTime(jd) + longitude / 15.0, 24.0);
        // Local sidereal time is Greenwich's plus longitude / 15, here about 1.269 hours, brought
        // back below 24.
        EXPECT_NEAR(cusps.armc, lst, 1e-12);
        const auto r = Calc::radix(47.4979, longitude, c.code, jd, {false, false});
        EXPECT_EQ(r->vertex, 0);
        EXPECT_EQ(r->coAsc, 0);
        EXPECT_NEAR(r->armc, lst, 1e-12);
    }
    // Whole signs: cusp 12 at exactly 0.
    EXPECT_EQ(Calc::houses(jd, 47.4979, longitude, 2).houses[11].longitude, 0.0);
    // West of Greenwich the local sidereal time still lies in [0, 24).
    const auto west = Calc::houses(jd, 40, -170, 1);
    // A longitude of -170 adds -11.33 hours, so a smaller Greenwich sidereal time would go
    // negative without a wrap.
    EXPECT_GE(west.armc, 0);
    EXPECT_LT(west.armc, 24);
}

TEST_F(RadixTest, UnknownOrRefusedHouseSystemsGivePorphyry) {
    const double jd = Ephemeris::julDay(1990, 5, 17, 12.5);
    struct Case {
        const char* what;
        double latitude;
        int code;
    };
    // The first four codes name no known system. The last two are valid, but Placidus and Koch are
    // not defined beyond the polar circles, at about 66.6 degrees, so they must fall back as well.
    // Code 79, 'O', is Porphyry and serves as the reference.
    const Case cases[] = {{"code 0", 47.5, 0},   {"unknown code", 47.5, 12345}, {"negative", 47.5, -80},
                          {"lower-case p", 47.5, 'p'}, {"Placidus at 80 N", 80, 80},
                          {"Koch at 75 S", -75, 75}};
    for (const auto& c : cases) {
        const auto porphyry = Calc::houses(jd, c.latitude, 19.04, 79);
        const auto got = Calc::houses(jd, c.latitude, 19.04, c.code);
        for (size_t k = 0; k < 12; ++k)
            EXPECT_DOUBLE_EQ(got.houses[k].longitude, porphyry.houses[k].longitude) << c.what << " " << k;
        EXPECT_DOUBLE_EQ(got.ASC->longitude, porphyry.ASC->longitude) << c.what;
    }
    // APC and axial rotation are read by their letters' codes and by the
    // legacy ones, and differ from Porphyry.
    const auto porphyry = Calc::houses(jd, 47.5, 19.04, 79);
    // The first number of each pair is the letter's code, 89 for 'Y' and 88 for 'X'; the second is
    // the legacy number, which must give identical cusps.
    for (auto [code, legacy] : {std::pair{89, 59}, std::pair{88, 58}}) {
        const auto a = Calc::houses(jd, 47.5, 19.04, code);
        const auto b = Calc::houses(jd, 47.5, 19.04, legacy);
        // Cusp 2 is compared because different systems can share the Ascendant as cusp 1 and would
        // look equal there.
        EXPECT_NE(a.houses[1].longitude, porphyry.houses[1].longitude) << code;
        for (size_t k = 0; k < 12; ++k) EXPECT_DOUBLE_EQ(a.houses[k].longitude, b.houses[k].longitude);
    }
}

TEST_F(RadixTest, TrueNodeSetting) {
    const double jd = Ephemeris::julDay(1990, 5, 17, 12.5);
    const auto mean = Calc::planetPositions(jd);
    // Has to come after the first calculation, which serves as the comparison under the previous
    // setting. The fixture puts the old value back.
    App::settings.moonNodeType = MoonNodeType::TRUE_NODE;
    const auto truth = Calc::planetPositions(jd);
    ASSERT_EQ(truth.size(), 12u);
    const auto& node = *truth[10];
    const auto& desc = *truth[11];
    EXPECT_EQ(node.planet, Planet::MOON_ASC_NODE);
    EXPECT_EQ(node.glyph, "K");
    // The true node must come from the library's own body for it, bit for bit, and not from a
    // correction of the mean node.
    EXPECT_EQ(node.longitude, Ephemeris::calcUt(jd, Ephemeris::TRUE_NODE, Ephemeris::ECLIPTIC)[0]);
    EXPECT_NE(node.longitude, mean[10]->longitude);
    EXPECT_EQ(desc.glyph, "L");
    EXPECT_NEAR(arcDiff(desc.longitude, node.longitude), 180, 1e-12);
    EXPECT_EQ(desc.speed, node.speed);
    EXPECT_NEAR(arcDiff(desc.rightAscension, node.rightAscension), 180, 1e-12);
    EXPECT_EQ(desc.declination, -node.declination);
    EXPECT_FALSE(desc.isStationary);
}

TEST_F(RadixTest, PlanetPositionsWithoutCuspsAndWithAFilter) {
    const double jd = Ephemeris::julDay(2024, 3, 20, 3.1);
    const auto all = Calc::planetPositions(jd);
    ASSERT_EQ(all.size(), 12u);
    // Without cusps no house can be assigned, and 0 stands for that; real houses run from 1 to 12.
    for (const auto& p : all) EXPECT_EQ(p->house, 0) << p->glyph;  // descending node too
    const std::array<Planet, 3> some{Planet::SUN, Planet::MARS, Planet::PLUTO};
    const auto few = Calc::planetPositions(jd, nullptr, std::span<const Planet>(some));
    ASSERT_EQ(few.size(), 3u);
    EXPECT_EQ(few[0]->planet, Planet::SUN);
    EXPECT_EQ(few[1]->planet, Planet::MARS);
    EXPECT_EQ(few[2]->planet, Planet::PLUTO);
    // Index 4 of the full list is Mars, because the list follows the numeric planet values.
    // Filtering may not change the position.
    EXPECT_EQ(few[1]->longitude, all[4]->longitude);
    // The display position starts at the true longitude until the drawing moves it.
    EXPECT_EQ(few[1]->plotPosition, few[1]->longitude);

    // One node in the filter: the ascending node brings the descending node
    // after it; the descending node alone brings none.
    struct Case {
        std::vector<Planet> filter;
        std::vector<Planet> expected;
    };
    // The last case lists the nodes in reverse and still expects the ascending one first, so the
    // order of the result does not follow the filter for the nodes.
    const std::vector<Case> cases{
        {{Planet::MOON_ASC_NODE}, {Planet::MOON_ASC_NODE, Planet::MOON_DESC_NODE}},
        {{Planet::MOON_DESC_NODE}, {}},
        {{Planet::MOON, Planet::MOON_DESC_NODE}, {Planet::MOON}},
        {{Planet::MOON_DESC_NODE, Planet::MOON_ASC_NODE}, {Planet::MOON_ASC_NODE, Planet::MOON_DESC_NODE}},
    };
    for (const auto& c : cases) {
        const auto got = Calc::planetPositions(jd, nullptr, std::span<const Planet>(c.filter));
        std::vector<Planet> planets;
        for (const auto& p : got) planets.push_back(p->planet);
        EXPECT_EQ(planets, c.expected) << c.filter.size() << " " << value(c.filter[0]);
        // index() maps the planet to its slot in the unfiltered list, so the descending node that
        // was added is checked as well.
        for (const auto& p : got) EXPECT_EQ(p->longitude, all[static_cast<size_t>(index(p->planet))]->longitude);
    }
}

TEST_F(RadixTest, OptionsLeaveOutStarsAndMundaneCorrection) {
    const double jd = Ephemeris::julDay(2024, 3, 20, 3.1);
    const auto r = Calc::radix(40.7, -74.0, 80, jd, {false, false});
    EXPECT_TRUE(r->fixedStars.empty());
    EXPECT_TRUE(r->mundaneCorrection.houses.empty());
    EXPECT_FALSE(r->mundaneCorrection.allHousesMatch);
    EXPECT_FALSE(r->mundaneCorrection.anyAxisMatches);
    // Aspects are still calculated; the two options switch off the stars and the mundane
    // correction alone.
    EXPECT_FALSE(r->aspects.empty());
}

TEST_F(RadixTest, AspectsReferToTheChartsOwnBodies) {
    const double jd = Ephemeris::julDay(1950, 6, 15, 6.5);
    const auto r = Calc::radix(51.5, -0.13, 80, jd);
    for (const auto& a : r->aspects) {
        // The descending node, glyph "L", takes no part in aspects. It lies opposite the ascending
        // node and would repeat its aspects in mirrored form.
        EXPECT_NE(a.first->glyph, "L");
        EXPECT_NE(a.second->glyph, "L");
        // Compares pointers, not values: an aspect must share the chart's planet object, so that a
        // later change to the planet shows up in the aspect too.
        const bool firstIsChartPlanet = std::any_of(r->planets.begin(), r->planets.end(),
                                                    [&](const auto& p) { return p == a.first; });
        EXPECT_TRUE(firstIsChartPlanet);
        // The Ascendant and Midheaven appear as separate copies with speed 0, although the chart's
        // own Ascendant moves. They are therefore told apart by glyph and not looked up among the
        // planets.
        if (a.second->glyph == "n" || a.second->glyph == "o") {
            EXPECT_EQ(a.second->speed, 0);  // fresh axis copies
            EXPECT_NE(a.second, r->ASC);
        } else {
            EXPECT_TRUE(std::any_of(r->planets.begin(), r->planets.end(),
                                    [&](const auto& p) { return p == a.second; }));
        }
        EXPECT_GE(a.ratio, 0);
        EXPECT_LE(a.ratio, 1);
        EXPECT_FALSE(std::isnan(a.ratio));
    }
    // The drawing moves display positions in place.
    r->planets[0]->plotPosition = 1.0;
    // The Sun's display position was changed through the chart, and aspects starting from the Sun
    // must show the new value because they hold the same object.
    for (const auto& a : r->aspects) {
        if (a.first == r->planets[0]) {
            EXPECT_EQ(a.first->plotPosition, 1.0);
        }
    }
}

TEST_F(RadixTest, WorkerThreadsCalculateWithTheirOwnState) {
    // A worker has its own settings record, star table and library state; its
    // chart equals the one calculated here.
    const double jd = Ephemeris::julDay(1975, 11, 3, 22.25);
    const auto here = Calc::radix(-33.8688, 151.2093, 80, jd);
    // Sized before the threads start, so each worker writes its own slot and the vector does not
    // reallocate; no lock is needed.
    std::vector<CalculationResultPtr> there(3);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < there.size(); ++i)
        workers.emplace_back([&, i] {
            there[i] = Calc::radix(-33.8688, 151.2093, 80, jd);
            // Runs on the worker after its chart is finished and releases that thread's library
            // state before the thread ends. The chart stays usable, as the comparisons below read
            // it.
            Ephemeris::close();  // the library's state of this thread
        });
    // The results are read after the joins, which make the workers' writes visible here.
    for (auto& w : workers) w.join();
    for (const auto& r : there) {
        ASSERT_TRUE(r);
        ASSERT_EQ(r->planets.size(), here->planets.size());
        // Exact equality, since the same inputs and library must give the same doubles on each
        // thread; a difference would point to state leaking between threads or to other settings.
        for (size_t k = 0; k < r->planets.size(); ++k) EXPECT_EQ(r->planets[k]->longitude, here->planets[k]->longitude);
        for (size_t k = 0; k < 12; ++k) EXPECT_EQ(r->houses[k].longitude, here->houses[k].longitude);
        ASSERT_EQ(r->fixedStars.size(), here->fixedStars.size());
        for (size_t k = 0; k < r->fixedStars.size(); ++k)
            EXPECT_EQ(r->fixedStars[k]->longitude, here->fixedStars[k]->longitude);
        // Aspects are compared by number alone, and the mundane correction by one flag; the
        // positions they derive from were compared in full.
        EXPECT_EQ(r->aspects.size(), here->aspects.size());
        EXPECT_EQ(r->mundaneCorrection.allHousesMatch, here->mundaneCorrection.allHousesMatch);
    }
}

}  // namespace
}  // namespace nb
