/*
 * Exercises the application's shared state: the window title, the ephemeris folder under the data
 * home, and the set-up of a worker thread. The thread test stores settings through the key
 * storage, lets a worker run initIsolate and compares what both threads see. Settings belong to a
 * thread, while the ephemeris path belongs to the process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "models/app.h"
#include "base/paths.h"

namespace {

TEST(AppTitleTest, TitleIsStoredAndShownWithTheProductSuffix) {
    std::vector<std::string> shown;
    nb::App::setWindowTitleHandler([&](const std::string& t) { shown.push_back(t); });
    nb::App::title("Kovács Anna");
    EXPECT_EQ(nb::App::title(), "Kovács Anna");
    EXPECT_EQ(nb::App::windowTitle(), "Kovács Anna :: Nembrasky");
    nb::App::title("Nembrasky");
    EXPECT_EQ(shown, (std::vector<std::string>{"Kovács Anna :: Nembrasky", "Nembrasky :: Nembrasky"}));
    // The handler holds a reference to the local vector, so it is detached before the test ends.
    // The count staying at 2 shows that the next title reaches no handler.
    nb::App::setWindowTitleHandler({});
    nb::App::title("");
    EXPECT_EQ(shown.size(), 2u);
}

TEST(AppEpheFilesPathTest, CreatesTheFolderUnderTheDataHome) {
    auto expected = nb::Paths::appSupportDir() / "ephe_files";
    // Removing the folder first proves that the call itself creates it.
    std::filesystem::remove_all(expected);
    std::string path = nb::App::getEpheFilesPath();
    EXPECT_EQ(std::filesystem::path(path), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    EXPECT_EQ(nb::App::getEpheFilesPath(), path);  // an existing folder is fine
}

}  // namespace

#include <array>
#include <thread>

#include "calc/ephemeris.h"

namespace {

TEST(AppInitIsolateTest, AWorkerGetsItsOwnSettingsAndTheProcessEphemeris) {
    // The key storage is open once per process, and another test may have opened it.
    if (!nb::App::hasKeyStorage()) nb::App::openKeyStorage();
    nb::Settings stored;
    stored.showFixedStars = false;
    stored.moonNodeType = nb::MoonNodeType::TRUE;
    nb::App::keyStorage().setString(nb::App::SETTINGS_KEY, stored.toMap().dump());
    const bool mainBefore = nb::App::settings.showFixedStars;

    // The process's data folder: the build's files, not the program's own
    // folder that a worker's set-up would install.
    nb::Ephemeris::setPath(nb::Paths::assetsDir() / "sweph");
    const auto processPath = nb::Ephemeris::path();
    const double jd = nb::Ephemeris::julDay(1990, 5, 17, 12.0);
    const auto sunHere = nb::Ephemeris::calcUt(jd, nb::Ephemeris::SUN, nb::Ephemeris::ECLIPTIC);
    const unsigned setsHere = nb::Ephemeris::threadPathSets();

    // Each start value differs from the expected one (true against false, "unset" against ""), so
    // a worker that loads nothing fails the checks.
    bool workerFixedStars = true;
    nb::MoonNodeType workerNode = nb::MoonNodeType::MEAN;
    std::string workerLanguage = "unset";
    std::filesystem::path workerPath;
    std::array<double, 6> sunThere{};
    bool fromFiles = false;
    std::thread worker([&] {
        nb::App::initIsolate();
        workerFixedStars = nb::App::settings.showFixedStars;
        workerNode = nb::App::settings.moonNodeType;
        workerLanguage = nb::App::language;
        workerPath = nb::Ephemeris::path();
        sunThere = nb::Ephemeris::calcUt(jd, nb::Ephemeris::SUN, nb::Ephemeris::ECLIPTIC);
        fromFiles = nb::Ephemeris::lastFromDataFiles();
        nb::Ephemeris::close();
    });
    // The worker writes these locals by reference, so they may be read only after the join.
    worker.join();
    EXPECT_FALSE(workerFixedStars);
    EXPECT_EQ(workerNode, nb::MoonNodeType::TRUE);
    EXPECT_EQ(workerLanguage, "");
    EXPECT_EQ(nb::App::settings.showFixedStars, mainBefore);  // the main thread's record is its own

    // The worker works on the process's folder and leaves it, and this
    // thread's library state, as they were.
    EXPECT_EQ(workerPath, processPath);
    EXPECT_TRUE(fromFiles);
    EXPECT_EQ(sunThere, sunHere);
    EXPECT_EQ(nb::Ephemeris::path(), processPath);
    // One more calculation here must not need the path set again, so the count stays at its value
    // from before the worker.
    nb::Ephemeris::calcUt(jd + 1, nb::Ephemeris::SUN, nb::Ephemeris::ECLIPTIC);
    EXPECT_EQ(nb::Ephemeris::threadPathSets(), setsHere);
    // Stored settings would otherwise reach later tests of this process.
    nb::App::keyStorage().remove(nb::App::SETTINGS_KEY);
}

}  // namespace
