/*
 * Covers how the settings document and the fixed star selection travel between App and a
 * Preferences store. Some tests give App::readStoredSettings a store of their own in a fresh
 * directory; the others share the one store that App holds for the process. App::settings and
 * FIXED_STARS belong to a thread, so a new thread begins with defaults and stands in for a new
 * program start until it calls the load methods.
 */
#include <gtest/gtest.h>

#include <thread>

#include "models/app.h"
#include "base/error.h"
#include "base/files.h"
#include "support/test_home.h"

using namespace nb;

namespace {
// Opens App's store on the first call and reuses it afterwards. The check is needed because
// opening a store that is already open throws AppError.
Preferences& storeForTests() {
    if (!App::hasKeyStorage()) App::openKeyStorage(test_support::freshDirectory("app-prefs") / "preferences.json");
    return App::keyStorage();
}
}  // namespace

TEST(AppSettings, NoStoredDocumentGivesDefaults) {
    Preferences prefs(test_support::freshDirectory("app") / "p.json");
    testing::internal::CaptureStderr();
    Settings s = App::readStoredSettings(prefs);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(s.themeMode, ThemeMode::system);
    EXPECT_EQ(s.showPlanets.size(), 12u);
}

TEST(AppSettings, BadValueAtStartGivesItsDefaultAndKeepsTheText) {
    Preferences prefs(test_support::freshDirectory("app") / "p.json");
    // Only themeMode is out of range here. The other two values are readable and must survive, so
    // the fallback works per key and not on the whole document.
    const std::string text = R"({"themeMode": 9, "showHouses": false, "moonNodeType": 1})";
    prefs.setString("settings", text);

    testing::internal::CaptureStderr();
    Settings s = App::readStoredSettings(prefs);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.themeMode, ThemeMode::system);
    EXPECT_FALSE(s.showHouses);
    EXPECT_EQ(s.moonNodeType, MoonNodeType::TRUE_NODE);
    EXPECT_EQ(prefs.getString("settings.unreadable"), text);
    EXPECT_EQ(prefs.getString("settings"), text);
    // One warning line naming the key.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("themeMode"), std::string::npos) << err;

    // A second start with the same text keeps it once.
    testing::internal::CaptureStderr();
    App::readStoredSettings(prefs);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(prefs.containsKey("settings.unreadable.2"));

    // Another unreadable text does not replace the kept one.
    prefs.setString("settings", "{\"colors\": 1");
    testing::internal::CaptureStderr();
    // This text lacks its closing brace, so nothing in it can be parsed and the whole record falls
    // back to defaults.
    Settings d = App::readStoredSettings(prefs);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(d.colors, UIColors());
    EXPECT_EQ(prefs.getString("settings.unreadable"), text);
    EXPECT_EQ(prefs.getString("settings.unreadable.2"), "{\"colors\": 1");
}

TEST(AppSettings, ApplyStoresTheDocumentAndLoadReadsItBack) {
    Preferences& prefs = storeForTests();
    Settings s;
    s.showFixedStars = false;
    s.scores[Planet::MARS] = {4, 4};
    // Sets this thread's live record and writes the same record to the store in one call.
    App::applySettings(s);
    EXPECT_FALSE(App::settings.showFixedStars);
    EXPECT_EQ(Json::parse(*prefs.getString("settings")), s.toMap());

    // Without a record the live one is written again.
    App::settings.showHouses = false;
    App::applySettings();
    EXPECT_EQ(Json::parse(*prefs.getString("settings"))["showHouses"], false);

    // A worker thread loads its own record and never sees later changes.
    Settings inWorker;
    std::thread worker([&] {
        EXPECT_TRUE(App::settings.showFixedStars);  // its own, not yet loaded
        App::loadSettings();
        inWorker = App::settings;
    });
    // The join comes before inWorker is read, so the worker's write to it has finished.
    worker.join();
    EXPECT_FALSE(inWorker.showFixedStars);
    EXPECT_FALSE(inWorker.showHouses);
    EXPECT_EQ(inWorker.scoresOf(Planet::MARS), (std::array<int, 2>{4, 4}));
    EXPECT_THROW(App::openKeyStorage(), AppError);
}

TEST(AppSettings, FixedStarSelectionIsKeptAcrossStarts) {
    Preferences& prefs = storeForTests();
    // The second star has no name, so its key is a comma, a space and the designation.
    FixedStarTable chosen{{"Sirius", {"Sirius"}}, {", xi-2Sgr", {", xi-2Sgr"}}};
    App::applyFixedStars(chosen);
    EXPECT_EQ(FIXED_STARS, chosen);

    // The next start (here a new thread, which starts with the built-in
    // table) loads the selection.
    FixedStarTable loaded;
    std::thread next([&] {
        EXPECT_EQ(FIXED_STARS.size(), 96u);
        App::loadFixedStars();
        loaded = FIXED_STARS;
    });
    next.join();
    EXPECT_EQ(loaded, chosen);
    // The settings document does not carry the selection.
    EXPECT_FALSE(Settings().toMap().contains("fixedStars"));

    // An unreadable selection keeps the built-in stars and its text.
    prefs.setString("fixedStars.selection", "[{\"names\": 1}]");
    std::thread bad([&] {
        // The capture takes the stderr of the whole process, which works here because the main
        // thread only waits in join.
        testing::internal::CaptureStderr();
        App::loadFixedStars();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Warning"), std::string::npos);
        EXPECT_EQ(FIXED_STARS, builtInFixedStars());
    });
    bad.join();
    EXPECT_EQ(prefs.getString("fixedStars.selection.unreadable"), "[{\"names\": 1}]");
    // Puts the built-in table back in this thread and in the shared store, so tests that run later
    // do not find the selections made here.
    App::applyFixedStars(builtInFixedStars());
}

TEST(AppSettings, AnOddPreferenceBesideTheSettingsLeavesThemAlone) {
    auto file = test_support::freshDirectory("app") / "p.json";
    // The settings are a JSON text inside a JSON string, hence the escaped quotes. The 1.5 beside
    // them must not make them count as unreadable.
    Files::writeAtomically(file, R"({"settings":"{\"languageCode\": \"en\", \"showHouses\": false}","x":1.5})");
    testing::internal::CaptureStderr();
    Preferences prefs(file);
    Settings s = App::readStoredSettings(prefs);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.languageCode, std::optional<std::string>("en"));
    EXPECT_FALSE(s.showHouses);
    EXPECT_FALSE(prefs.containsKey(App::UNREADABLE_SETTINGS_KEY));
}
