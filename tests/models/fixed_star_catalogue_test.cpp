/*
 * Checks how FixedStarCatalogue turns comma-separated star lines into keyed records and how it
 * writes magnitudes as text. Most tests parse short inline texts that each isolate one rule; the
 * last reads the installed catalogue through SettingsEditorModel and checks that the same rules
 * hold for all its stars.
 */
#include <gtest/gtest.h>

#include "base/paths.h"
#include "controllers/settings_editor_model.h"
#include "models/fixed_star.h"

namespace nb {
namespace {

TEST(FixedStarCatalogue, ReadsTheFieldsOfEachStarInFileOrder) {
    const std::string text =
        "# comment line\r\n"
        "Aldebaran  ,alTau,ICRS,04,35,55.23907,+16,30,33.4885,63.45,-188.94,54.26,48.94,0.86, 16,  629\r\n"
        "\r\n"
        "Sirius     ,alCMa,ICRS,06,45,08.91728,-16,42,58.0171,-546.01,-1223.07,-5.5,379.21,-1.46,-16, 1591\r\n";
    const auto stars = FixedStarCatalogue::parse(text);
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_EQ(stars[0].key, "Aldebaran");
    EXPECT_EQ(stars[0].star.name, "Aldebaran");
    EXPECT_EQ(stars[0].star.designation, "alTau");
    // Right ascension is kept in hours, not degrees: 4 h 35 min 55.2 s is about 4.599.
    EXPECT_NEAR(stars[0].star.rightAscension, 4 + 35 / 60.0 + 55.23907 / 3600, 1e-12);
    EXPECT_NEAR(stars[0].star.declination, 16 + 30 / 60.0 + 33.4885 / 3600, 1e-12);
    EXPECT_DOUBLE_EQ(stars[0].star.magnitude, 0.86);
    EXPECT_EQ(stars[1].key, "Sirius");
    // The minus sign of the degree field covers the minutes and seconds too, which gives about
    // -16.716 and not -16 plus 0.716.
    EXPECT_NEAR(stars[1].star.declination, -(16 + 42 / 60.0 + 58.0171 / 3600), 1e-12);
    EXPECT_DOUBLE_EQ(stars[1].star.magnitude, -1.46);
}

TEST(FixedStarCatalogue, TheSignOfTheDeclinationIsTheSignOfItsDegreeField) {
    struct Case {
        const char* degrees;
        double expected;
    } cases[] = {
        {"-00", -(1 / 60.0 + 13.0 / 3600)},
        {" -00", -(1 / 60.0 + 13.0 / 3600)},
        {"+00", 1 / 60.0 + 13.0 / 3600},
        {"00", 1 / 60.0 + 13.0 / 3600},
        {"-21", -(21 + 1 / 60.0 + 13.0 / 3600)},
    };
    for (const auto& c : cases) {
        const auto stars = FixedStarCatalogue::parse(std::string("Star,zeAqr,ICRS,22,28,49.8,") + c.degrees +
                                                     ",01,13.0,0,0,0,0,3.65,0,0");
        ASSERT_EQ(stars.size(), 1u) << c.degrees;
        EXPECT_NEAR(stars[0].star.declination, c.expected, 1e-12) << c.degrees;
    }
}

TEST(FixedStarCatalogue, AStarWithoutANameIsKeyedByItsDesignation) {
    const auto stars = FixedStarCatalogue::parse(
        "           ,xi-2Sgr,ICRS,18,57,43.79908,-21,06,23.9613,31.72,-13.33,-20.1,8.93,3.51,-21, 5201\n");
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0].key, ", xi-2Sgr");
    EXPECT_EQ(stars[0].star.name, "");
    EXPECT_EQ(stars[0].star.designation, "xi-2Sgr");
    EXPECT_EQ(FixedStarCatalogue::keyOf("  Vega ", "alLyr"), "Vega");
    EXPECT_EQ(FixedStarCatalogue::keyOf("  ", " omeDra "), ", omeDra");
    // With neither part there is no key, and parse skips such a line.
    EXPECT_EQ(FixedStarCatalogue::keyOf("", ""), "");
}

TEST(FixedStarCatalogue, SkipsLinesWithoutAKeyOrWithTooFewFieldsAndReadsBadNumbersAsZero) {
    const auto stars = FixedStarCatalogue::parse(
        " ,  ,ICRS,01,02,03,+04,05,06,0,0,0,0,1.0,0,0\n"   // no key
        "Short,abc,ICRS,01,02\n"                           // too few fields
        "#Commented,abc,ICRS,01,02,03,+04,05,06,0,0,0,0,1.0\n"
        "Odd,abc,ICRS,xx,30,00,+04,yy,00,0,0,0,0,bright\n"
        "\n");
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0].key, "Odd");
    // The unreadable hour counts as 0 and the 30 minutes still count, which gives 0.5. This line
    // also ends after the magnitude, its 14th field, so the two fields behind it may be absent.
    EXPECT_DOUBLE_EQ(stars[0].star.rightAscension, 0.5);
    EXPECT_DOUBLE_EQ(stars[0].star.declination, 4);
    EXPECT_DOUBLE_EQ(stars[0].star.magnitude, 0);
}

TEST(FixedStarCatalogue, MagnitudesAreWrittenShortestWithAPointAndTheSignOfABrightness) {
    struct Case {
        double magnitude;
        const char* text;
    } cases[] = {
        {1.0, "+1.0"}, {0.86, "+0.86"}, {-1.46, "-1.46"}, {0.0, "0.0"}, {-0.0, "0.0"},
        {12, "+12.0"}, {3.65, "+3.65"}, {999.99, "+999.99"}, {-0.5, "-0.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(FixedStarCatalogue::magnitudeText(c.magnitude), c.text) << c.magnitude;
}

TEST(FixedStarCatalogue, TheInstalledCatalogueListsEveryStarOfItsFormat) {
    const auto stars = SettingsEditorModel::readCatalogue(Paths::assetsDir() / "sweph" / "sefstars.txt");
    // An assertion that stops the test, because front() needs a star and the loop below would
    // prove nothing on an empty list.
    ASSERT_GT(stars.size(), 1000u);
    EXPECT_EQ(stars.front().key, "Aldebaran");
    bool unnamed = false;
    for (const auto& s : stars) {
        EXPECT_FALSE(s.key.empty());
        if (s.star.name.empty()) {
            unnamed = true;
            EXPECT_EQ(s.key, ", " + s.star.designation);
        }
        EXPECT_GE(s.star.rightAscension, 0);
        EXPECT_LT(s.star.rightAscension, 24);
        EXPECT_LE(std::abs(s.star.declination), 90);
    }
    // Makes sure that the loop met at least one star without a name, so the key check inside it
    // really ran.
    EXPECT_TRUE(unnamed);
}

}  // namespace
}  // namespace nb
