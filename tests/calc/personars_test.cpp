// Personars: the Sun's passages over the natal points in the first year.
#include "calc/personars.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/ephemeris.h"
#include "models/house_cusp_info.h"

namespace nb {
namespace {

class PersonarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ephemeris::setPath(std::filesystem::path(NEMBRASKY_BUILD_ASSETS_DIR) / "sweph");
    }
};

double librarySun(double julianDay) {
    double x[6];
    char err[256];
    swe_calc_ut(julianDay, SE_SUN, SEFLG_SWIEPH | SEFLG_SPEED, x, err);
    return x[0];
}

double arcBetween(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// The house of a longitude among the library's own Placidus cusps.
int placidusHouse(double longitude, double julianDay, double lat, double lon) {
    double cusps[13], ascmc[10];
    swe_houses(julianDay, lat, lon, 'P', cusps, ascmc);
    std::vector<HouseCuspInfo> houses;
    for (int h = 1; h <= 12; ++h) houses.push_back({h, cusps[h], 0});
    return NumExtension::toHouse(longitude, houses);
}

const double NATAL = swe_julday(1975, 6, 15, 7.5, SE_GREG_CAL);
constexpr double LAT = 47.5, LON = 19.04;

TEST_F(PersonarsTest, TheFirstYearOfLife) {
    const double sun = librarySun(NATAL);
    auto at = [&](double offset) { return std::fmod(sun + offset, 360.0); };
    // Offsets of the natal points from the natal Sun, by glyph.
    const std::vector<std::pair<Planet, double>> offsets{
        {Planet::SUN, 0},      {Planet::MOON, 0.5},          {Planet::MERCURY, 20},
        {Planet::VENUS, 320},  {Planet::MARS, 90},           {Planet::JUPITER, 45},
        {Planet::SATURN, 135}, {Planet::URANUS, 225},        {Planet::NEPTUNE, 270},
        {Planet::PLUTO, 300},  {Planet::MOON_ASC_NODE, 150}, {Planet::MOON_DESC_NODE, 330}};
    std::vector<PlanetInfoPtr> planets;
    for (const auto& [p, o] : offsets)
        planets.push_back(std::make_shared<PlanetInfo>(p, 0, at(o), 1, 0, 0));
    const double asc = at(100), mc = at(200);

    const PersonarMap result = calcPersonars(planets, asc, mc, NATAL, LAT, LON);

    // Keys in the order of the Sun's first passage. The Moon, half a degree
    // ahead of the Sun, is passed on the first day; the Sun's own point at
    // the start is not kept and comes last, a tropical year later.
    std::vector<std::string> keys;
    for (const auto& [glyph, r] : result) keys.push_back(glyph);
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "C", "F", "E", "n", "G", "K", "o", "H", "I", "J",
                                              "D", "L", "A"}));

    const PersonarResult* own = result.find("A");
    ASSERT_NE(own, nullptr);
    EXPECT_GT(own->julianDay, NATAL + 365);
    EXPECT_LE(own->julianDay, NATAL + 366);
    EXPECT_NEAR(own->julianDay - NATAL, 365.2422, 0.01);
    // The Moon keeps its second, later passage.
    ASSERT_NE(result.find("B"), nullptr);
    EXPECT_GT(result.find("B")->julianDay, NATAL + 365);

    auto natalOf = [&](const std::string& glyph) {
        if (glyph == "n") return asc;
        if (glyph == "o") return mc;
        for (const auto& p : planets)
            if (p->glyph == glyph) return p->longitude;
        return -1.0;
    };
    for (const auto& [glyph, r] : result) {
        SCOPED_TRACE(glyph);
        EXPECT_GT(r.julianDay, NATAL);
        EXPECT_LE(r.julianDay, NATAL + 366);
        // Linear within the day: the Sun stands on the point to a few arc-seconds.
        EXPECT_LE(arcBetween(librarySun(r.julianDay), natalOf(glyph)), 5.0 / 3600);
        // The houses are Placidus.
        EXPECT_EQ(r.house, placidusHouse(natalOf(glyph), r.julianDay, LAT, LON));
    }
}

TEST_F(PersonarsTest, AStartAfterBirthGivesTheNextPassages) {
    const double sun = librarySun(NATAL);
    std::vector<PlanetInfoPtr> planets{std::make_shared<PlanetInfo>(Planet::SUN, 0, sun, 1, 0, 0)};
    const double start = NATAL + 10 * 365.25 + 100;
    const PersonarMap result = calcPersonars(planets, std::fmod(sun + 10, 360),
                                             std::fmod(sun + 280, 360), start, LAT, LON);
    EXPECT_EQ(result.size(), 3u);
    for (const auto& [glyph, r] : result) {
        EXPECT_GT(r.julianDay, start);
        EXPECT_LE(r.julianDay, start + 366);
    }
    // The Sun comes back to its natal point about 265 days after the start.
    EXPECT_NEAR(result.find("A")->julianDay - start, 265.2, 2.0);
}

}  // namespace
}  // namespace nb
