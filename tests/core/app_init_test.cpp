/*
 * Exercises the process-wide state of nb::App: the window title with its change handler, the
 * ephemeris folder, and the settings that a worker thread loads for itself. In the last test the
 * data travels through the key storage: the main thread writes a settings record under
 * SETTINGS_KEY, the worker calls initIsolate() and copies what it sees into locals, and these are
 * compared after the join. The handler and the stored record outlive a single test, so each is
 * cleared again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/paths.h"

namespace {

TEST(AppTitleTest, TitleIsStoredAndShownWithTheProductSuffix) {
    std::vector<std::string> shown;
    nb::App::setWindowTitleHandler([&](const std::string& t) { shown.push_back(t); });
    nb::App::title("Kovács Anna");
    EXPECT_EQ(nb::App::title(), "Kovács Anna");
    EXPECT_EQ(nb::App::windowTitle(), "Kovács Anna :: Nembrasky");
    nb::App::title("Nembrasky");
    EXPECT_EQ(shown, (std::vector<std::string>{"Kovács Anna :: Nembrasky", "Nembrasky :: Nembrasky"}));
    // The handler holds a reference to the local vector, so it is dropped before the vector goes;
    // the title set next must add no third entry.
    nb::App::setWindowTitleHandler({});
    nb::App::title("");
    EXPECT_EQ(shown.size(), 2u);
}

TEST(AppEpheFilesPathTest, CreatesTheFolderUnderTheDataHome) {
    auto expected = nb::Paths::appSupportDir() / "ephe_files";
    // Removed first, so that the call below has to create the folder rather than find an earlier
    // one.
    std::filesystem::remove_all(expected);
    std::string path = nb::App::getEpheFilesPath();
    EXPECT_EQ(std::filesystem::path(path), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    EXPECT_EQ(nb::App::getEpheFilesPath(), path);  // an existing folder is fine
}

}  // namespace

#include <thread>

#include "calc/ephemeris.h"

namespace {

TEST(AppInitIsolateTest, AWorkerGetsItsOwnSettingsAndEphemeris) {
    if (!nb::App::hasKeyStorage()) nb::App::openKeyStorage();
    nb::Settings stored;
    stored.showFixedStars = false;
    stored.moonNodeType = nb::MoonNodeType::TRUE;
    nb::App::keyStorage().setString(nb::App::SETTINGS_KEY, stored.toMap().dump());
    const bool mainBefore = nb::App::settings.showFixedStars;

    // These start out different from what is expected, so a worker that set nothing would fail the
    // checks.
    bool workerFixedStars = true;
    nb::MoonNodeType workerNode = nb::MoonNodeType::MEAN;
    std::string workerLanguage = "unset";
    std::string workerPath;
    std::thread worker([&] {
        nb::App::initIsolate();
        workerFixedStars = nb::App::settings.showFixedStars;
        workerNode = nb::App::settings.moonNodeType;
        workerLanguage = nb::App::language;
        workerPath = nb::Ephemeris::path().string();
    });
    // Only after the join may the main thread read the locals that the worker wrote.
    worker.join();
    EXPECT_FALSE(workerFixedStars);
    EXPECT_EQ(workerNode, nb::MoonNodeType::TRUE);
    EXPECT_EQ(workerLanguage, "");
    EXPECT_EQ(std::filesystem::path(workerPath), std::filesystem::path(nb::App::getEpheFilesPath()));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(workerPath) / "sefstars.txt"));
    EXPECT_EQ(nb::App::settings.showFixedStars, mainBefore);  // the main thread's record is its own
    nb::App::keyStorage().remove(nb::App::SETTINGS_KEY);
}

}  // namespace
