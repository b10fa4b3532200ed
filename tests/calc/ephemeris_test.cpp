/*
 * Exercises the Ephemeris wrapper against real data files: house-system codes, error texts, date
 * coverage, use from a second thread, fixed-star look-ups, the fallback without files, and
 * installation of the files. Calculations depend on a path that is set once and then shared, so
 * the tests that point it elsewhere put the assets folder back as their last step. The flag read
 * by lastFromDataFiles() describes the latest calculation, which is why it is read right after the
 * call it belongs to.
 */
#include "calc/ephemeris.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "calc/ephemeris_fixture.h"
#include "base/constants.h"
#include "base/error.h"
#include "base/files.h"
#include "base/paths.h"

namespace nb {
namespace {

using test_support::EphemerisTest;

TEST(EphemerisHouseSystems, CodesAreCharacterCodesAndLegacyAPCAndAxialCodesAreRead) {
    struct Case {
        int code;
        std::optional<char> letter;
    };
    // A code is the character's own number, with no case folding: 105 is accepted as 'i', while
    // 112, the lower-case 'p', is refused although 80 ('P') is valid. A negative code is refused
    // too, rather than losing its sign.
    const Case cases[] = {
        {80, 'P'}, {79, 'O'}, {75, 'K'}, {66, 'B'}, {105, 'i'}, {87, 'W'}, {71, 'G'},
        {89, 'Y'}, {88, 'X'},  // APC and axial rotation by their letters
        {59, 'Y'}, {58, 'X'},  // the same two systems under their legacy codes
        {0, std::nullopt}, {1, std::nullopt}, {3, std::nullopt}, {90, std::nullopt},
        {112, std::nullopt}, {-80, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Ephemeris::houseSystemLetter(c.code), c.letter) << c.code;
    EXPECT_EQ(Ephemeris::houseSystemCodes().size(), 25u);
    // Each listed code must map to its own character, which keeps the legacy numbers out of the
    // list: 59 reads as 'Y', but as a character it is ';'.
    for (int code : Ephemeris::houseSystemCodes())
        EXPECT_EQ(Ephemeris::houseSystemLetter(code), static_cast<char>(code));
}

TEST_F(EphemerisTest, LibraryErrorsCarryTheLibraryText) {
    try {
        // Swiss Ephemeris numbers minor planets from 10000 up, so 12345 asks for number 2345,
        // whose file is the se02345s.se1 expected in the message. The test relies on that file
        // being absent.
        Ephemeris::calcUt(2451545.0, 12345, Ephemeris::ECLIPTIC);
        // FAIL() returns from the test, so a missing exception here also skips the star half
        // below.
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_NE(std::string(e.what()).find("se02345s.se1"), std::string::npos) << e.what();
    }
    try {
        Ephemeris::fixStarUt("No Such Star Here", 2451545.0, Ephemeris::ECLIPTIC);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_NE(std::string(e.what()).find("No Such Star Here not found"), std::string::npos)
            << e.what();
    }
}

TEST_F(EphemerisTest, DataFilesCoverYearOneToYear5400) {
    for (int year : {1, 600, 1900, 2024, 3000, 5399}) {
        const double jd = Ephemeris::julDay(year, 6, 1, 12.0, 1);
        for (int body = 0; body <= 11; ++body) {
            EXPECT_NO_THROW(Ephemeris::calcUt(jd, body, Ephemeris::ECLIPTIC)) << year << " " << body;
            EXPECT_TRUE(Ephemeris::lastFromDataFiles()) << year << " " << body;
        }
    }
}

TEST_F(EphemerisTest, EveryThreadGetsThePathOnItsFirstCall) {
    const double jd = 2451545.0;
    const auto here = Ephemeris::calcUt(jd, 1, Ephemeris::ECLIPTIC);
    std::array<double, 6> there{};
    bool fromFiles = false;
    std::thread worker([&] {
        // The worker sets no path itself, so reading from the files shows that the wrapper
        // supplies it on this thread. The flag is read before close(), and both results are
        // compared exactly after the join.
        there = Ephemeris::calcUt(jd, 1, Ephemeris::ECLIPTIC);
        fromFiles = Ephemeris::lastFromDataFiles();
        Ephemeris::close();
    });
    worker.join();
    EXPECT_EQ(here, there);
    EXPECT_TRUE(fromFiles);
}

TEST_F(EphemerisTest, EveryFixedStarOfTheTableResolvesToTheClassicSearchesStar) {
    // The fast path must give exactly what the classic name search gives.
    ASSERT_EQ(builtInFixedStars().size(), 96u);
    for (double jd : {2415020.5, 2448029.0, 2460389.6}) {
        for (const auto& entry : builtInFixedStars()) {
            for (int flags : {Ephemeris::ECLIPTIC, Ephemeris::EQUATORIAL}) {
                // first call: classic search; second call: fast path
                const auto a = Ephemeris::fixStarUt(entry.lookupName, jd, flags);
                const auto b = Ephemeris::fixStarUt(entry.lookupName, jd, flags);
                EXPECT_EQ(a.name, b.name) << entry.lookupName;
                // Compared without a tolerance: both ways of finding the star must end in the same
                // computation, bit for bit.
                EXPECT_EQ(a.values, b.values) << entry.lookupName;
            }
        }
    }
    // Names the fast search alone would get wrong.
    EXPECT_EQ(Ephemeris::fixStarUt("Praesepe", 2451545.0, Ephemeris::ECLIPTIC).name,
              "Praesepe Cluster,M44");
    // The returned name is the catalogue form, traditional name and designation joined by a comma,
    // not the key that was asked for.
    EXPECT_EQ(Ephemeris::fixStarUt("Menkar", 2451545.0, Ephemeris::ECLIPTIC).name, "Menkar,alCet");
}

TEST(EphemerisFallback, AMissingDataFileGivesOneWarningAndTheAnalyticPositions) {
    const auto empty = Paths::cacheDir() / "no-ephemeris";
    std::filesystem::create_directories(empty);
    Ephemeris::setPath(empty);
    testing::internal::CaptureStderr();
    const auto a = Ephemeris::calcUt(2451545.0, 0, Ephemeris::ECLIPTIC);
    // A second body on another day gives the warning a chance to appear again, which the
    // find/rfind comparison would notice.
    const auto b = Ephemeris::calcUt(2451546.0, 2, Ephemeris::ECLIPTIC);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Ephemeris::fallbackWarned());
    EXPECT_FALSE(Ephemeris::lastFromDataFiles());
    EXPECT_NE(err.find("Warning"), std::string::npos);
    // The first and last occurrence coincide only if there is at most one; the check above rules
    // out none at all, where both would be npos.
    EXPECT_EQ(err.find("Warning"), err.rfind("Warning")) << "one warning only: " << err;
    EXPECT_NEAR(a[0], 280.37, 0.1);  // still a position
    (void)b;
    Ephemeris::setPath(Paths::assetsDir() / "sweph");
}

TEST(EphemerisSetUp, CopiesMissingFilesAndReplacesOnesThatDiffer) {
    const auto dir = Ephemeris::filesDir();
    std::filesystem::create_directories(dir);
    // A file that is not the program's copy is replaced by it.
    Files::writeAtomically(dir / "sefstars.txt", "not the catalogue");
    testing::internal::CaptureStdout();
    Ephemeris::setUp();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Sweph init"), std::string::npos);
    // The planted file is compared by content, since it is the one that had to be replaced; the
    // loop below checks the data files by existence and size.
    EXPECT_EQ(Files::readAll(dir / "sefstars.txt"), Files::readAll(Paths::assetsDir() / "sweph" / "sefstars.txt"));
    for (const auto& name : Ephemeris::dataFileNames()) {
        const auto target = dir / name;
        ASSERT_TRUE(std::filesystem::exists(target)) << name;
        EXPECT_EQ(std::filesystem::file_size(target),
                  std::filesystem::file_size(Paths::assetsDir() / "sweph" / name));
    }
    EXPECT_EQ(Ephemeris::dataFileNames().size(), 28u);
    EXPECT_EQ(Ephemeris::path(), dir);
    // No temporary copies are left behind.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
    // A calculation from the new folder shows that the copies can be read, not merely that they
    // exist.
    const double jd = Ephemeris::julDay(2000, 1, 1, 12.0);
    EXPECT_NO_THROW(Ephemeris::calcUt(jd, 0, Ephemeris::ECLIPTIC));
    EXPECT_TRUE(Ephemeris::lastFromDataFiles());
    Ephemeris::setPath(Paths::assetsDir() / "sweph");
}

}  // namespace
}  // namespace nb
