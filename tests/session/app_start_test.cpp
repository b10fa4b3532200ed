// Start-up in a fresh home: run in child processes of this test program, each
// with its own data, config and cache folders, because start-up runs once per
// process.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "models/app.h"
#include "session/horoscope_manager.h"
#include "base/preferences.h"
#include "base/texts.h"
#include "l10n/app_localizations.h"
#include "support/test_home.h"

namespace fs = std::filesystem;

namespace {

// Passed from parent to child in the environment. Without the first one the child test skips
// itself, so an ordinary run of the whole program does not start the application here.
constexpr const char* CHILD_HOME = "NEMBRASKY_START_TEST_HOME";
constexpr const char* CHILD_LANG = "NEMBRASKY_START_TEST_LANG";

// The child: starts the application in the home it is given.
TEST(AppStartChild, Run) {
    const char* home = std::getenv(CHILD_HOME);
    if (!home) GTEST_SKIP() << "runs only as a child of AppStartTest";
    fs::path root(home);
    // The folders are redirected before init, so that start-up finds its data, settings and cache
    // below the given root.
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    // Both variables take precedence over LANG, so an inherited value would hide the language
    // under test.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    const char* lang = std::getenv(CHILD_LANG);
    setenv("LANG", lang ? lang : "hu_HU.UTF-8", 1);
    // A window whose ready step ends at once, as the entry point's does.
    nb::App::init([] { nb::App::title("Nembrasky"); });
    // This line is how the child reports to its parent, which searches the captured output for
    // parts of it. Changing its wording means changing the tests that look for it.
    std::printf("started: language=%s texts=%s title=%s recent=%zu\n", nb::App::language.c_str(),
                nb::Texts::isHungarian() ? "hu" : "en", nb::App::windowTitle().c_str(),
                nb::HoroscopeManager::recent().size());
    std::fflush(stdout);
}

// The status is what pclose returns: 0 means a normal exit with code 0, and -1 stays when the pipe
// could not be opened.
struct ChildRun {
    int status = -1;
    std::string output;
};

// Starts this same binary again through the shell, with a filter that selects only the child test,
// and collects its output until the pipe closes. The assignments before the command hold for the
// child alone. Values stand between single quotes, so they must contain none themselves. Standard
// error is merged in, because the failure test searches for the error text there too.
ChildRun runChild(const fs::path& home, const std::string& lang = "hu_HU.UTF-8") {
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string command = std::string(CHILD_HOME) + "='" + home.string() + "' " + CHILD_LANG + "='" + lang +
                          "' '" + self + "' --gtest_filter=AppStartChild.Run 2>&1";
    ChildRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    // Closing the pipe also waits for the child, so its files can be examined once this function
    // returns.
    run.status = pclose(pipe);
    return run;
}

// Modification time and inode of every file below a folder.
std::map<std::string, std::pair<long long, long long>> snapshot(const fs::path& dir) {
    std::map<std::string, std::pair<long long, long long>> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        struct stat st {};
        ::stat(entry.path().c_str(), &st);
        // The pair is inode first, then time in nanoseconds: 5 s and 7 ns give 5000000007. A file
        // replaced by renaming a new one over it shows a new inode, and one rewritten in place
        // shows a new time. Keys are relative, such as "ephe_files/semo_24.se1".
        files[fs::relative(entry.path(), dir).string()] = {
            static_cast<long long>(st.st_ino), static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec};
    }
    return files;
}

// Keeps the start-up messages in the order they were printed and drops everything else, such as
// the test framework's own lines and the child's "started:" line.
std::vector<std::string> diagnosticLines(const std::string& output) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        // A last line without a line break still counts.
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(start, end - start);
        for (const char* prefix : {"Texts init", "Sweph init", "DB init", "Open: ", "HoroscopeManager init"}) {
            // Searching backwards from position 0 can match only at the start of the line.
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

TEST(AppStartTest, FirstStartCreatesEverythingInOrderAndASecondCopiesNothing) {
    fs::path home = test_support::freshDirectory("app-start");
    ChildRun first = runChild(home);
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_NE(first.output.find("started: language=hu texts=hu title=Nembrasky :: Nembrasky recent=0"), std::string::npos)
        << first.output;

    const fs::path support = home / "data" / "nembrasky";
    const std::string dir = support.string();
    // The order is part of the check. horoscopes.db appears twice: once while the databases are
    // set up and once more after the manager announces itself.
    const std::vector<std::string> expected = {
        "Texts init",
        "Sweph init",
        "DB init",
        "Open: " + dir + " -> cities.db",
        "Open: " + dir + " -> horoscopes.db",
        "HoroscopeManager init",
        "Open: " + dir + " -> horoscopes.db",
    };
    EXPECT_EQ(diagnosticLines(first.output), expected) << first.output;

    for (const char* db : {"horoscopes.db", "cities.db", "geonames.db"})
        EXPECT_TRUE(fs::is_regular_file(support / db)) << db;
    // Nine blocks times three kinds give 27 names, from seas_00.se1 to sepl_48.se1, and the star
    // file makes 28.
    std::vector<std::string> ephemeris = {"sefstars.txt"};
    for (const char* block : {"00", "06", "12", "18", "24", "30", "36", "42", "48"})
        for (const char* kind : {"seas_", "semo_", "sepl_"}) ephemeris.push_back(std::string(kind) + block + ".se1");
    for (const auto& name : ephemeris) {
        EXPECT_TRUE(fs::is_regular_file(support / "ephe_files" / name)) << name;
        EXPECT_GT(fs::file_size(support / "ephe_files" / name), 0u) << name;
    }

    // A second start writes none of the copied files again.
    auto before = snapshot(support);
    // Deleted after the snapshot, so the second start has to notice one missing file among the
    // present ones and not just see that the folder exists.
    fs::remove(support / "ephe_files" / "semo_24.se1");
    ChildRun second = runChild(home);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(diagnosticLines(second.output), expected) << second.output;
    auto after = snapshot(support);
    for (const auto& name : ephemeris) {
        const std::string key = "ephe_files/" + name;
        // Checked before the lookup below, because operator[] would quietly add an empty entry for
        // a missing file.
        ASSERT_TRUE(after.count(key)) << key;
        if (name == "semo_24.se1") continue;  // deleted: written again
        EXPECT_EQ(after[key], before[key]) << key << " was written again";
    }
    EXPECT_EQ(after["geonames.db"], before["geonames.db"]);
}

TEST(AppStartTest, ATruncatedEphemerisFileIsReplacedAndStaleTemporariesRemoved) {
    fs::path home = test_support::freshDirectory("app-start-ephemeris");
    ASSERT_EQ(runChild(home).status, 0);
    const fs::path ephemeris = home / "data" / "nembrasky" / "ephe_files";
    const fs::path asset = fs::path(std::getenv("NEMBRASKY_ASSETS") ? std::getenv("NEMBRASKY_ASSETS") : "") / "sweph";
    // A third of the file remains, so a test for existence or for an empty file would not find the
    // damage.
    fs::resize_file(ephemeris / "sepl_18.se1", fs::file_size(ephemeris / "sepl_18.se1") / 3);
    // What a copy cut short by a power cut leaves behind.
    const fs::path stale = ephemeris / ".semo_30.se1.x1Y2z3";
    std::ofstream(stale) << "half a copy";
    // Backdated so that it counts as abandoned and not as a copy still under way.
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(3));
    // Taken after the damage, so differences come from the second start alone.
    auto before = snapshot(home / "data" / "nembrasky");

    ChildRun second = runChild(home);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_FALSE(fs::exists(stale));
    auto after = snapshot(home / "data" / "nembrasky");
    EXPECT_NE(after["ephe_files/sepl_18.se1"], before["ephe_files/sepl_18.se1"]);
    if (fs::exists(asset / "sepl_18.se1")) {
        EXPECT_EQ(fs::file_size(ephemeris / "sepl_18.se1"), fs::file_size(asset / "sepl_18.se1"));
    }
    // Only the damaged file (and the record of the check) was written.
    for (const auto& [name, state] : before) {
        // The stale temporary is in the first snapshot but gone from the second, so comparing it
        // would fail. The databases are compared like the rest: a start with nothing to change
        // must leave them unwritten.
        if (name == "ephe_files/sepl_18.se1" || name == "ephe_files/checked-files.json" ||
            name.find(".semo_30") != std::string::npos)
            continue;
        EXPECT_EQ(after[name], state) << name << " was written again";
    }
}

TEST(AppStartTest, AStartThatFailsNamesTheFileInItsLanguage) {
    // The program's ephemeris files without one of them.
    const fs::path assets = test_support::freshDirectory("assets-without-a-file");
    const fs::path real = fs::path(std::getenv("NEMBRASKY_ASSETS") ? std::getenv("NEMBRASKY_ASSETS") : "") / "sweph";
    ASSERT_TRUE(fs::is_directory(real)) << "NEMBRASKY_ASSETS names no assets";
    fs::create_directories(assets / "sweph");
    // Links stand in for copies, so the folder looks complete except for one file.
    for (const auto& e : fs::directory_iterator(real))
        if (e.path().filename() != "semo_42.se1") fs::create_symlink(e.path(), assets / "sweph" / e.path().filename());
    const fs::path missing = assets / "sweph" / "semo_42.se1";
    for (const char* lang : {"hu_HU.UTF-8", "en_GB.UTF-8"}) {
        // The child inherits this process's environment, so the variable is changed only around
        // the run and then put back for the next round and later tests.
        const std::string saved = std::getenv("NEMBRASKY_ASSETS");
        setenv("NEMBRASKY_ASSETS", assets.c_str(), 1);
        // A new home each time, so that no file copied in the first round can hide the missing
        // asset.
        ChildRun run = runChild(test_support::freshDirectory("app-start-fails"), lang);
        setenv("NEMBRASKY_ASSETS", saved.c_str(), 1);
        EXPECT_NE(run.status, 0) << run.output;
        // The first two letters select the texts: "hu_HU.UTF-8" gives "hu". The message must
        // contain the full path of the missing file.
        const auto& texts = nb::lookupAppLocalizations(std::string(lang).substr(0, 2));
        EXPECT_NE(run.output.find(texts.errEphemerisAssetMissing(missing.string())), std::string::npos) << run.output;
    }
}

// The language stays "de" as the system reports it; only the texts fall back to English.
TEST(AppStartTest, AnotherSystemLanguageStartsWithEnglishTexts) {
    ChildRun run = runChild(test_support::freshDirectory("app-start-de"), "de_DE.UTF-8");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("started: language=de texts=en"), std::string::npos) << run.output;
}

TEST(AppStartTest, SavedLanguageWinsOverTheSystemLocale) {
    fs::path home = test_support::freshDirectory("app-start-en");
    {
        // Only the file name of the default path is used, because its folder belongs to this
        // process and not to the child's config home. The settings must be written before the
        // child starts, as it reads the language during start-up.
        nb::Preferences prefs(home / "config" / "nembrasky" / fs::path(nb::Preferences::defaultFile()).filename());
        prefs.setString("settings", R"({"languageCode": "en"})");
    }
    ChildRun run = runChild(home, "hu_HU.UTF-8");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("started: language=en texts=en"), std::string::npos) << run.output;
}

}  // namespace
