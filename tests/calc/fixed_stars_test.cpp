/*
 * Compares the program's fixed stars with what Swiss Ephemeris answers directly, and checks the
 * aspect table built on them, the parsing of catalogue lines and the way a chart computes its
 * stars on first read. Results are matched by index with the FIXED_STARS table, so its order and
 * size matter throughout. Several tests edit that global table, and the fixture restores it
 * afterwards. Where sharing is the point, star pointers are compared; where only the numbers
 * matter, expectSameStars compares field by field.
 */
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "calc/ephemeris_fixture.h"
#include "models/app.h"
#include "base/constants.h"
#include "models/fixed_star.h"

namespace nb {
namespace {

class FixedStarsTest : public test_support::EphemerisTest {
protected:
    void SetUp() override {
        EphemerisTest::SetUp();
        // The table is global and some tests insert or erase entries, so a full copy is kept and
        // written back in TearDown.
        saved_ = FIXED_STARS;
    }
    void TearDown() override { FIXED_STARS = saved_; }
    FixedStarTable saved_;
};

// What the library's catalogue function itself answers for every key of the
// table, asked on a thread of its own that has never called it before (no
// cache of the program's or of the library's in between).
struct RawStar {
    std::string name;
    // Starts negative, like the library's error return, so an entry that was not filled in fails
    // the found >= 0 check.
    int found = -1;
    double ecliptic[6]{};
    double equatorial[6]{};
};
// Returns one entry per table row, in table order. The vector has its full size before the thread
// starts, and the join comes before it is returned, so the two threads do not touch it at the same
// time.
std::vector<RawStar> rawLibraryStars(const FixedStarTable& table, double jd) {
    std::vector<RawStar> raw(table.size());
    std::thread fresh([&] {
        std::string path = Ephemeris::path().string();
        // The library keeps its state per thread where it is built with thread-local storage, so
        // this new thread has to be given the path before its first look-up.
        swe_set_ephe_path(path.data());
        char err[AS_MAXCH];
        for (size_t i = 0; i < table.size(); ++i) {
            char star[2 * AS_MAXCH];
            std::snprintf(star, sizeof star, "%s", table[i].lookupName.c_str());
            raw[i].found = swe_fixstar_ut(star, jd, SEFLG_SWIEPH | SEFLG_SPEED, raw[i].ecliptic, err);
            // The library writes the full name it found back into the buffer. It is saved here,
            // and the buffer is filled with the key again before the second call, which would
            // otherwise search for the catalogue form.
            raw[i].name = star;
            std::snprintf(star, sizeof star, "%s", table[i].lookupName.c_str());
            swe_fixstar_ut(star, jd, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_EQUATORIAL, raw[i].equatorial, err);
        }
        // Releases the library's files and memory for this thread before it ends.
        swe_close();
    });
    fresh.join();
    return raw;
}

TEST_F(FixedStarsTest, EveryStarOfTheTableInOrderWithItsNames) {
    for (double jd : {Ephemeris::julDay(1990, 5, 17, 12.5), Ephemeris::julDay(1900, 1, 1, 0.0),
                      Ephemeris::julDay(2051, 8, 3, 18.25)}) {
        // Twice on this thread: the first look-up of a key and the fast path
        // after it give the library's own answer alike.
        Calc::fixedStars(jd - 400);
        const auto stars = Calc::fixedStars(jd);
        const auto raw = rawLibraryStars(FIXED_STARS, jd);
        ASSERT_EQ(stars.size(), 96u);
        for (size_t i = 0; i < stars.size(); ++i) {
            const auto& entry = FIXED_STARS[i];
            const auto& s = *stars[i];
            EXPECT_EQ(s.name, entry.names.front());
            // The first name of an entry is the main one and the rest become otherNames, so an
            // entry with a single name gives an empty list.
            EXPECT_EQ(s.otherNames, std::vector<std::string>(entry.names.begin() + 1, entry.names.end()));
            EXPECT_EQ(s.glyph, "");
            EXPECT_EQ(s.plotPosition, s.longitude);
            ASSERT_GE(raw[i].found, 0) << entry.lookupName;
            const auto comma = raw[i].name.find(',');
            ASSERT_NE(comma, std::string::npos) << raw[i].name;
            // The library answers "name,designation"; what follows the comma is the designation.
            EXPECT_EQ(s.designation, raw[i].name.substr(comma + 1)) << raw[i].name;
            // Ecliptic place to 1e-9 degrees (the equatorial place turned by
            // the obliquity), equatorial place exactly.
            EXPECT_NEAR(s.longitude, raw[i].ecliptic[0], 1e-9) << s.name;
            EXPECT_NEAR(s.speed, raw[i].ecliptic[3], 1e-12) << s.name;
            EXPECT_EQ(s.rightAscension, raw[i].equatorial[0]) << s.name;
            EXPECT_EQ(s.declination, raw[i].equatorial[1]) << s.name;
            // Longitudes are normalised to the half-open range from 0 up to but not including 360.
            EXPECT_GE(s.longitude, 0);
            EXPECT_LT(s.longitude, 360);
        }
    }
    const double jd = Ephemeris::julDay(1990, 5, 17, 12.5);
    const auto stars = Calc::fixedStars(jd);
    EXPECT_EQ(stars.front()->name, "Achernar");
    EXPECT_EQ(stars.back()->name, "Yed Prior");
    EXPECT_EQ(stars[25]->name, "Caput Sagittarii");
    EXPECT_TRUE(stars[25]->otherNames.empty());
    EXPECT_EQ(stars[25]->designation, "xi-2Sgr");
    EXPECT_EQ(stars[5]->designation, "alTau");  // Aldebaran
    EXPECT_EQ(stars[58]->name, "Ras Elased Australis");
    EXPECT_EQ(stars[58]->otherNames, (std::vector<std::string>{"Al Gemibi", "Algenubi"}));
    // Leo begins at 120 degrees and 42 minutes are 0.70 of a degree: 120 + 29 + 0.70 = 149.70.
    EXPECT_NEAR(stars[60]->longitude, 149.70, 0.01);  // Regulus, 29° 42' Leo in 1990
}

TEST_F(FixedStarsTest, AMisspeltKeyDropsOnlyThatStar) {
    // The table now has 97 entries, one of them unknown to the catalogue, so 96 stars must remain.
    // The failure is reported on standard output instead of being thrown.
    FIXED_STARS.insert(FIXED_STARS.begin() + 3, FixedStarEntry{"Aldebaranx", {"Aldebaranx"}});
    testing::internal::CaptureStdout();
    const auto stars = Calc::fixedStars(Ephemeris::julDay(2000, 1, 1, 12));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(stars.size(), 96u);
    EXPECT_NE(out.find("Aldebaranx"), std::string::npos) << out;
    EXPECT_NE(out.find("not found"), std::string::npos) << out;
}

TEST_F(FixedStarsTest, AspectsToTheAxesAndPlanets) {
    const double jd = Ephemeris::julDay(1990, 5, 17, 12.5);
    const auto planets = Calc::planetPositions(jd);
    const auto stars = Calc::fixedStars(jd);
    // Put the Ascendant on Regulus and the Midheaven square to it.
    const double regulus = stars[60]->longitude;
    // Regulus is then 0.5 degrees from the Ascendant, a conjunction, and 90.2 degrees from the
    // Midheaven, a square that is 0.2 off.
    const auto table = Calc::fixedStarsAspects(planets, jd, regulus + 0.5, regulus + 90.2);
    ASSERT_EQ(table.size(), 96u);
    bool someEmpty = false;
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].first->name, stars[i]->name);
        someEmpty = someEmpty || table[i].second.empty();
        for (const auto& [glyph, a] : table[i].second) {
            // In each aspect the star is the first partner, as the same object as in the row, and
            // the axis or planet is the second.
            EXPECT_EQ(a.first, table[i].first);
            EXPECT_LE(a.deviation, App::settings.orbises.fixedStars);
            // "n" is the Ascendant and "o" the Midheaven. They are passed in as bare longitudes,
            // so their other values are zero.
            if (glyph == "n" || glyph == "o") {
                EXPECT_EQ(a.second->speed, 0);
                EXPECT_EQ(a.second->rightAscension, 0);
                EXPECT_EQ(a.second->declination, 0);
            } else {
                EXPECT_EQ(a.second->glyph, glyph);
            }
        }
    }
    EXPECT_TRUE(someEmpty);  // stars without aspects stay in the table
    const auto& reg = table[60].second;
    // At least two, because planets may also aspect Regulus; the axes come before them in the
    // list.
    ASSERT_GE(reg.size(), 2u);
    EXPECT_EQ(reg[0].first, "n");
    EXPECT_EQ(reg[0].second.aspect, Aspect::CONJUNCTION);
    EXPECT_EQ(reg[1].first, "o");
    EXPECT_EQ(reg[1].second.aspect, Aspect::SQUARE);
}

TEST(FixedStarLine, CatalogueLines) {
    auto s = FixedStar::parseLine(
        "Aldebaran  ,alTau,ICRS,04,35,55.23907,+16,30,33.4885,63.45,-188.94,54.26,48.94,0.86, 16,  629");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "Aldebaran");
    EXPECT_EQ(s->designation, "alTau");
    // Right ascension stays in hours, not degrees: 4 + 35/60 + 55.23907/3600 is about 4.5987. The
    // name has also lost its trailing blanks.
    EXPECT_NEAR(s->rightAscension, 4 + 35 / 60.0 + 55.23907 / 3600, 1e-12);
    EXPECT_NEAR(s->declination, 16 + 30 / 60.0 + 33.4885 / 3600, 1e-12);
    EXPECT_DOUBLE_EQ(s->magnitude, 0.86);
    // A southern star just below the equator keeps its sign.
    s = FixedStar::parseLine(",zeAqr,ICRS,22,28,49.8,-00,01,13.0,0,0,0,0,3.65,0,0");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "");
    // The degrees field is "-00", whose sign disappears once it is read as a number, so the sign
    // has to come from the text: -(1/60 + 13/3600) is about -0.0203.
    EXPECT_NEAR(s->declination, -(1 / 60.0 + 13.0 / 3600), 1e-12);
    EXPECT_FALSE(FixedStar::parseLine("# a comment"));
    EXPECT_FALSE(FixedStar::parseLine("   "));
    // Hours that are not a number reject the whole line, with an empty result just like comments
    // and blank lines.
    EXPECT_FALSE(FixedStar::parseLine("Name,desig,ICRS,xx,00,00,+00,00,00,0,0,0,0,1.0"));
}

}  // namespace
}  // namespace nb

namespace nb {
namespace {

// Compares values exactly but not the pointers, so separately computed lists can match. The size
// is asserted first because the loop indexes both lists; a failed assertion leaves only this
// helper, not the calling test.
void expectSameStars(const std::vector<FixedStarObjectPtr>& a, const std::vector<FixedStarObjectPtr>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->name, b[i]->name);
        EXPECT_EQ(a[i]->otherNames, b[i]->otherNames);
        EXPECT_EQ(a[i]->designation, b[i]->designation);
        EXPECT_EQ(a[i]->longitude, b[i]->longitude) << a[i]->name;
        EXPECT_EQ(a[i]->speed, b[i]->speed);
        EXPECT_EQ(a[i]->rightAscension, b[i]->rightAscension);
        EXPECT_EQ(a[i]->declination, b[i]->declination);
    }
}

TEST_F(FixedStarsTest, AChartComputesItsStarsOnTheFirstReadAsWhenItWasMade) {
    const double jd = Ephemeris::julDay(1990, 5, 17, 12.5);
    // A misspelt key is reported when the stars are computed: not at the
    // chart, at its first read.
    FIXED_STARS.insert(FIXED_STARS.begin(), FixedStarEntry{"Aldebaranx", {"Aldebaranx"}});
    // A copy of the table as the chart sees it, needed below to compute the expected stars after
    // the global table has been cut.
    const FixedStarTable atMaking = FIXED_STARS;
    testing::internal::CaptureStdout();
    const auto chart = Calc::radix(47.4979, 19.0402, 80, jd);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // The table changes before anybody reads: the chart keeps the stars of
    // the table it was made with.
    FIXED_STARS.erase(FIXED_STARS.begin() + 10, FIXED_STARS.end());
    testing::internal::CaptureStdout();
    // This read triggers the computation, so the capture has to be running already. The reference
    // then refers to the chart's own list, whose element address is compared at the end.
    const std::vector<FixedStarObjectPtr>& stars = chart->fixedStars;
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Aldebaranx"), std::string::npos);
    EXPECT_EQ(stars.size(), 96u);
    expectSameStars(stars, Calc::fixedStars(jd, atMaking));

    // Read again, by a copy of the record, or on another thread: the same
    // star objects, computed once.
    testing::internal::CaptureStdout();
    // The copy is made after the first read and must share the stars already computed: no second
    // message about the misspelt key, and equal pointers.
    CalculationResult record = *chart;
    std::vector<FixedStarObjectPtr> onAnotherThread;
    std::thread reader([&] {
        onAnotherThread = chart->fixedStars;
        Ephemeris::close();
    });
    reader.join();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(record.fixedStars.get(), stars);
    EXPECT_EQ(onAnotherThread, stars);
    // Equal addresses show that reading hands out the stored list itself, not a fresh vector
    // holding the same pointers.
    EXPECT_EQ(&chart->fixedStars[0], &stars[0]);
}

TEST_F(FixedStarsTest, ChartsOnManyThreadsReadTheirStarsOnce) {
    const double jd = Ephemeris::julDay(2024, 3, 20, 3.1);
    const auto chart = Calc::radix(-33.8688, 151.2093, 80, jd);
    std::vector<std::vector<FixedStarObjectPtr>> seen(4);
    std::vector<std::thread> readers;
    // Each thread writes to its own element of seen, which has its final size already, so the
    // references stay valid. close() releases what the library holds for that thread.
    for (auto& s : seen) readers.emplace_back([&] { s = chart->fixedStars; Ephemeris::close(); });
    for (auto& t : readers) t.join();
    // This compares pointers: whichever thread came first, all four must have received the same
    // star objects.
    for (const auto& s : seen) EXPECT_EQ(s, seen[0]);
    expectSameStars(seen[0], Calc::fixedStars(jd));
}

TEST_F(FixedStarsTest, TheAspectTableTakesTheChartsStarsWhenTheyAreOfItsMoment) {
    const double jd = Ephemeris::julDay(1990, 5, 17, 12.5);
    const auto chart = Calc::radix(47.4979, 19.0402, 80, jd);
    const double asc = chart->ASC->longitude, mc = chart->MC->longitude;
    const auto own = Calc::fixedStarsAspects(chart->planets, jd, asc, mc);
    // Passing the chart allows its stars to be reused instead of computed again; the aspects must
    // come out exactly as without it.
    const auto reused = Calc::fixedStarsAspects(chart->planets, jd, asc, mc, chart.get());
    ASSERT_EQ(reused.size(), own.size());
    for (size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(reused[i].first, chart->fixedStars[i]);  // the chart's own objects
        EXPECT_EQ(reused[i].first->longitude, own[i].first->longitude);
        ASSERT_EQ(reused[i].second.size(), own[i].second.size()) << own[i].first->name;
        for (size_t k = 0; k < own[i].second.size(); ++k) {
            EXPECT_EQ(reused[i].second[k].first, own[i].second[k].first);
            EXPECT_EQ(reused[i].second[k].second.aspect, own[i].second[k].second.aspect);
            EXPECT_EQ(reused[i].second[k].second.deviation, own[i].second[k].second.deviation);
            EXPECT_EQ(reused[i].second[k].second.ratio, own[i].second[k].second.ratio);
        }
    }
    // Another moment, or another table, than the chart's: stars of their own.
    const auto later = Calc::fixedStarsAspects(chart->planets, jd + 1, asc, mc, chart.get());
    // A different pointer means that new stars were computed; the next line checks that they
    // belong to the later moment.
    EXPECT_NE(later[0].first, chart->fixedStars[0]);
    expectSameStars({later[0].first}, {Calc::fixedStars(jd + 1)[0]});
    FIXED_STARS.erase(FIXED_STARS.begin());
    const auto fewer = Calc::fixedStarsAspects(chart->planets, jd, asc, mc, chart.get());
    ASSERT_EQ(fewer.size(), 95u);
    // With its first entry gone, the table begins with what is the chart's second star. The name
    // matches index 1 but the object is new, because the chart was made with another table.
    EXPECT_NE(fewer[0].first, chart->fixedStars[1]);
    EXPECT_EQ(fewer[0].first->name, chart->fixedStars[1]->name);
}

}  // namespace
}  // namespace nb
