// The horoscope library when it cannot be written or is damaged, on real
// SQLite files. Each case runs in a child process with its own databases;
// the read-only cases run without root's rights, so the file permissions
// hold as they do for any user.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "models/app.h"
#include "session/db.h"
#include "base/error.h"
#include "base/files.h"
#include "session/horoscope_manager.h"
#include "base/main_loop.h"
#include "base/paths.h"
#include "base/preferences.h"
#include "session/sync.h"
#include "session/core_fixture.h"
#include "base/texts.h"
#include "models/radix_horoscope.h"
#include "support/test_home.h"

using namespace nb;
namespace fs = std::filesystem;

namespace {

// Builds small horoscope libraries on disk, takes away write rights or damages the file, and
// checks that the program still starts, lists and opens what it can, and refuses to save. The
// tests share one pattern: makeLibrary fills a folder, snapshot records it, a child process runs
// DB::init and whatever follows it, and a second snapshot is compared with the first. The child's
// checks reach the parent only through its exit status, or through printed lines in the case of
// the whole program start. The snapshot has to be taken after the rights or bytes are changed,
// since it is the state the child must leave alone.
const AppLocalizations& english() { return lookupAppLocalizations("en"); }

// A library of `count` horoscopes, each with a life event and its chart, in
// `dir` (made in a child, so this process keeps its own databases).
void makeLibrary(const fs::path& dir, int count) {
    fs::create_directories(dir);
    // An empty file stands in for the place database.
    std::ofstream(dir / DB::GEONAMES_DB, std::ios::app).close();
    int status = test_support::runInChild([&] {
        Ephemeris::setPath(Paths::assetsDir() / "sweph");
        testing::internal::CaptureStdout();
        DB::init(dir, Paths::assetsDir());
        std::vector<RadixHoroscopePtr> charts;
        for (int i = 0; i < count; ++i) {
            // The index runs through all the values, so a test can name what it expects: chart 2
            // is born on 4 March 1942, has "Event 2" in January 1972 and carries "tag 2".
            auto h = test_support::budapestChart("Chart " + std::to_string(i), DateTime::utc(1940 + i, 3, 4, 5, 6));
            LifeEvent e(DateTime::utc(1970 + i, 1, 2, 3), h->location);
            e.name = "Event " + std::to_string(i);
            e.analogies = {1, 7};
            h->lifeEvents = {e};
            // Tags repeat after three charts. With a count of 3 each tag belongs to one chart;
            // with 40, "tag 0" has 14 charts and the other two have 13 each.
            h->tags = {"tag " + std::to_string(i % 3)};
            h->result = Calc::radixFromHoroscope(*h);
            charts.push_back(h);
        }
        RadixHoroscope::saveAll(charts);
        testing::internal::GetCapturedStdout();
    });
    // A fatal assertion leaves only this helper; the calling test goes on with whatever is in the
    // folder.
    ASSERT_EQ(status, 0);
}

// Size, modification time and content of every file in a folder.
struct FileState {
    std::uintmax_t size;
    // Nanoseconds since the epoch, put together from both parts of the time stamp: 5 s and 7 ns
    // become 5,000,000,007.
    long long mtime;
    std::string content;
    // Compares all three members. The time is what shows a file that was written again with the
    // very same bytes.
    bool operator==(const FileState&) const = default;
};
// Keyed by file name, so a file that appears or vanishes, such as a journal left beside the
// database, makes two snapshots differ just as changed content does. File modes are not recorded.
std::map<std::string, FileState> snapshot(const fs::path& dir) {
    std::map<std::string, FileState> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        // Subfolders are neither recorded nor entered; the comparison covers the files directly in
        // the folder.
        if (!e.is_regular_file()) continue;
        struct stat st {};
        ::stat(e.path().c_str(), &st);
        files[e.path().filename().string()] = {
            e.file_size(), static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec,
            Files::readAll(e.path())};
    }
    return files;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One way of making a library read-only, with the access the program should report for it.
// folderWritable also decides which path the message must name: the file if the folder can be
// written, else the folder.
struct ReadOnlyCase {
    const char* name;
    LibraryAccess access;
    mode_t fileMode;
    bool folderWritable;
};

}  // namespace

TEST(LibraryAccess, AReadOnlyLibraryStartsListsOpensAndRefusesASave) {
    // Each case puts up one obstacle only. SQLite creates its journal beside the database, so a
    // file with mode 0666 in a closed folder is still read-only in effect.
    const std::vector<ReadOnlyCase> cases = {
        {"file", LibraryAccess::READ_ONLY_FILE, 0444, true},
        {"folder", LibraryAccess::READ_ONLY_FOLDER, 0666, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = test_support::freshDirectory(std::string("read-only-") + c.name);
        // The library has to be complete before the rights are taken away, as making it writes to
        // both the file and the folder.
        makeLibrary(dir, 3);
        const fs::path file = dir / DB::HOROSCOPES_DB;
        ::chmod(file.c_str(), c.fileMode);
        test_support::openFolder(dir, c.folderWritable);
        const auto before = snapshot(dir);

        int status = test_support::runInChild(
            [&] {
                Ephemeris::setPath(Paths::assetsDir() / "sweph");
                EXPECT_NO_THROW(DB::init(dir, Paths::assetsDir()));
                const LibraryStatus library = DB::libraryStatus();
                EXPECT_EQ(library.access, c.access);
                EXPECT_TRUE(DB::isReadOnly());
                EXPECT_TRUE(contains(library.message(), c.folderWritable ? file.string() : dir.string()))
                    << library.message();

                HoroscopeManager::init();
                EXPECT_EQ(HoroscopeManager::recent().size(), 3u);
                // Of the three charts only number 1 has this tag (1 % 3 = 1), so the filter must
                // leave exactly one.
                auto listed = HoroscopeManager::all({{"tags", {"tag 1"}}});
                // Fatal, because the next lines index into the list.
                ASSERT_EQ(listed.size(), 1u);
                EXPECT_EQ(listed[0]->name, "Chart 1");

                auto h = RadixHoroscope::open(*listed[0]->id);
                ASSERT_EQ(h->lifeEvents.size(), 1u);
                HoroscopeManager::open(h);
                EXPECT_EQ(HoroscopeManager::current(), h);
                EXPECT_TRUE(h->result);

                // A real change is made first, so that the save has something it would have to
                // write.
                h->name = "Renamed";
                h->isModified = true;
                try {
                    h->save();
                    ADD_FAILURE() << "saved into a read-only library";
                } catch (const AppError& e) {
                    // The refusal names the library file in both cases, even where the status
                    // message above names the folder.
                    EXPECT_EQ(std::string(e.what()), english().errSaveRefusedReadOnly(file.string()));
                }
                // The flag must outlive the refused save; if it were cleared, the renamed chart
                // would pass for a saved one.
                EXPECT_TRUE(h->isModified);
                // Nor does a synchronisation start: it would merge into the library.
                int runs = 0;
                // A counting runner takes the place of the real one, so a synchronisation that did
                // start would show up as a number and do nothing else.
                Sync::setRunner([&] { ++runs; });
                Sync::horoscopes();
                EXPECT_EQ(runs, 0);
                // The runner holds a reference to the local counter, so it is replaced before the
                // lambda returns and the counter is gone.
                Sync::setRunner({});
                test_support::pumpMainLoop();
                HoroscopeManager::resetForTests();
            },
            true);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(snapshot(dir), before) << "the library folder was written";
        ::chmod(file.c_str(), 0644);
        ::chmod(dir.c_str(), 0755);
    }
}

// Runs two kinds of damage through the same steps: a file with some of its pages overwritten, and
// one that holds no database at all. In both the start must succeed, keep one exact copy, and
// leave the damaged file as it was.
TEST(LibraryAccess, ADamagedLibraryIsCopiedAsideAndNeverWritten) {
    struct DamageCase {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const std::vector<DamageCase> cases = {
        {"overwritten pages",
         [](const fs::path& file) {
             std::string bytes = Files::readAll(file);
             // Makes sure that content remains behind the overwritten stretch, which ends at byte
             // 20,480, while the file must be longer than 24,576.
             ASSERT_GT(bytes.size(), 6u * 4096);
             // Overwrites bytes 12,288 to 20,479. The start of the file, with SQLite's header,
             // stays intact, so the damage lies further inside.
             for (std::size_t i = 3 * 4096; i < 5 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
             // Opening for both reading and writing does not truncate, so the bytes are replaced
             // in place and the file keeps its length.
             std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
             out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
         }},
        {"not a database", [](const fs::path& file) { std::ofstream(file, std::ios::trunc) << std::string(8192, 'x'); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = test_support::freshDirectory("damaged");
        makeLibrary(dir, 40);
        const fs::path file = dir / DB::HOROSCOPES_DB;
        c.damage(file);
        // The case proves something only if the check reports this damage; otherwise the start
        // would take the library for a sound one.
        ASSERT_FALSE(DB::quickCheck(file).empty());
        const auto before = snapshot(dir);

        fs::path copy;
        int status = test_support::runInChild([&] {
            Ephemeris::setPath(Paths::assetsDir() / "sweph");
            testing::internal::CaptureStderr();
            DB::init(dir, Paths::assetsDir());
            const std::string err = testing::internal::GetCapturedStderr();
            const LibraryStatus library = DB::libraryStatus();
            ASSERT_EQ(library.access, LibraryAccess::DAMAGED);
            // Fatal, because the optional path is dereferenced from here on.
            ASSERT_TRUE(library.damagedCopy);
            EXPECT_EQ(library.damagedCopy->parent_path(), dir);
            // A search from the end that may only match at position 0 is a test for the prefix;
            // what follows it in the name is left open.
            EXPECT_EQ(library.damagedCopy->filename().string().rfind("horoscopes.db.damaged-", 0), 0u);
            EXPECT_EQ(Files::readAll(*library.damagedCopy), Files::readAll(file));
            // The user is told which file is damaged and where the copy is.
            EXPECT_TRUE(contains(library.message(), file.string())) << library.message();
            EXPECT_TRUE(contains(library.message(), library.damagedCopy->string())) << library.message();
            EXPECT_TRUE(contains(err, library.damagedCopy->string())) << err;

            // The start goes on; whatever can be read is shown, nothing is written.
            testing::internal::CaptureStderr();
            EXPECT_NO_THROW(HoroscopeManager::init());
            testing::internal::GetCapturedStderr();
            auto h = test_support::budapestChart("New");
            try {
                h->save();
                ADD_FAILURE() << "saved into a damaged library";
            } catch (const AppError& e) {
                EXPECT_EQ(std::string(e.what()), english().errSaveRefusedDamaged(file.string()));
            }
            // Plain SQL does not go through save(), so this checks that a connection from DB::open
            // refuses the write as well.
            EXPECT_THROW(DB::open(DB::HOROSCOPES_DB).exec("DELETE FROM tags"), sql::Error);

            // A later start finds the copy it made and makes no other.
            testing::internal::CaptureStderr();
            DB::init(dir, Paths::assetsDir());
            testing::internal::GetCapturedStderr();
            // The same path must be reported again. A second copy would also raise the count taken
            // by the parent below.
            EXPECT_EQ(DB::libraryStatus().damagedCopy, library.damagedCopy);
            test_support::pumpMainLoop();
            HoroscopeManager::resetForTests();
        });
        EXPECT_EQ(status, 0);
        auto after = snapshot(dir);
        int copies = 0;
        // Takes the copies out of the second snapshot, so that the rest can be compared with the
        // first as a whole. erase() returns the next element, hence the step forward only in the
        // other branch.
        for (auto it = after.begin(); it != after.end();) {
            if (it->first.rfind("horoscopes.db.damaged-", 0) == 0) {
                ++copies;
                EXPECT_EQ(it->second.content, before.at(DB::HOROSCOPES_DB).content);
                it = after.erase(it);
            } else {
                ++it;
            }
        }
        EXPECT_EQ(copies, 1);
        EXPECT_EQ(after, before) << "the damaged library or its folder was written";
    }
}

// Checks both halves of the rule for the built-in life event schemes: a start that finds them in
// order writes nothing, and one that finds some changed or missing restores those and keeps the
// user's own row.
TEST(LibraryAccess, AnUnchangedLibraryIsNotWrittenAtStart) {
    const fs::path dir = test_support::freshDirectory("unchanged");
    makeLibrary(dir, 1);
    const auto before = snapshot(dir);
    int status = test_support::runInChild([&] {
        testing::internal::CaptureStdout();
        DB::init(dir, Paths::assetsDir());
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(DB::isReadOnly());
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(snapshot(dir), before);

    // A changed built-in scheme and a missing one are written again, alone.
    {
        // Opened directly by path, past DB, and closed at the end of the block, before the child
        // opens the same file.
        auto db = sql::Connection::open(dir / DB::HOROSCOPES_DB);
        db.run("UPDATE life_event_schemes SET priority = 1 WHERE name = ?", "Válás");
        db.run("UPDATE life_event_schemes SET determines = 'GJ' WHERE name = ?", "Vizsga");
        db.run("DELETE FROM life_event_schemes WHERE name = ?", "Diploma");
        db.run("INSERT INTO life_event_schemes (name, analogies, determines) VALUES ('Saját', '2', '')");
    }
    status = test_support::runInChild([&] {
        testing::internal::CaptureStdout();
        DB::init(dir, Paths::assetsDir());
        testing::internal::GetCapturedStdout();
        auto db = sql::Connection::open(dir / DB::HOROSCOPES_DB);
        EXPECT_EQ(DB::prefillLifeEventSchemes(db), 0);  // all in place again
        // SQLite's comparisons yield 1 or 0, so SUM counts the rows that match.
        auto st = db.prepare("SELECT COUNT(*), SUM(name = 'Saját'), SUM(name = 'Vizsga' AND determines = '') FROM "
                             "life_event_schemes");
        ASSERT_TRUE(st.step());
        // 60 schemes, with the deleted one back among them, and the one added by hand.
        EXPECT_EQ(st.getInt(0), 61);
        EXPECT_EQ(st.getInt(1), 1);
        EXPECT_EQ(st.getInt(2), 1);
    });
    EXPECT_EQ(status, 0);
}

// The whole start of the program on a library whose folder cannot be
// written: it runs in a fresh process (the start runs once per process)
// without root's rights.
TEST(LibraryStartChild, Run) {
    // The variable is the switch: a normal run of the test binary does not set it and skips this
    // test.
    const char* home = std::getenv("NEMBRASKY_LIBRARY_START_HOME");
    if (!home) GTEST_SKIP() << "runs only as a child of LibraryAccess.AProgramOnAReadOnlyFolderStarts";
    if (geteuid() == 0) {
        // The group has to change first; once the user id is given up, the process no longer has
        // the right to change its group.
        ASSERT_EQ(setgid(65534), 0);
        ASSERT_EQ(setuid(65534), 0);
    }
    fs::path root(home);
    // Set before App::init, so that the start finds the library and preferences the parent laid
    // out under these folders. The last argument replaces a value inherited from the environment.
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    App::init([] {});
    const LibraryStatus library = DB::libraryStatus();
    // The parent searches the output for exactly this text, so a change of the format has to be
    // made in both tests.
    std::printf("access=%d recent=%zu ephemeris=%s\nmessage=%s\n", static_cast<int>(library.access),
                HoroscopeManager::recent().size(), Ephemeris::path().c_str(), library.message().c_str());
    std::fflush(stdout);
}

TEST(LibraryAccess, AProgramOnAReadOnlyFolderStartsAndSaysSoInItsLanguage) {
    const fs::path home = test_support::freshDirectory("read-only-start");
    const fs::path data = home / "data" / "nembrasky";
    makeLibrary(data, 2);
    {
        // The stored language is what the message is expected in below; the block ends the object
        // before the file's mode is changed.
        Preferences prefs(home / "config" / "nembrasky" / "preferences.json");
        prefs.setString("settings", R"({"languageCode": "hu"})");
    }
    // The child may run under another user than the one that made these folders, so config and
    // cache are opened to it and only the data folder stays closed.
    test_support::openFolder(home / "config" / "nembrasky", true);
    test_support::openFolder(home / "config", true);
    ::chmod((home / "config" / "nembrasky" / "preferences.json").c_str(), 0666);
    fs::create_directories(home / "cache");
    test_support::openFolder(home / "cache", true);
    test_support::openFolder(data, false);
    ::chmod((data / DB::HOROSCOPES_DB).c_str(), 0666);  // only the folder stands in the way
    ::chmod((home / "data").c_str(), 0755);
    const auto before = snapshot(data);

    // On Linux this link leads to the running binary, so the child is this same test program
    // started afresh.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    // The assignment before the command holds for the child alone, and error output is joined to
    // the pipe so that a failure can show it.
    const std::string command = "NEMBRASKY_LIBRARY_START_HOME='" + home.string() + "' '" + self +
                                "' --gtest_filter=LibraryStartChild.Run 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    ASSERT_EQ(status, 0) << output;
    // A skipped child would also exit with 0, so the printed line is the proof that the start ran.
    // It must list both charts and still find the ephemeris among the assets.
    EXPECT_TRUE(contains(output, "access=" + std::to_string(static_cast<int>(LibraryAccess::READ_ONLY_FOLDER)) +
                                     " recent=2 ephemeris=" + (Paths::assetsDir() / "sweph").string()))
        << output;
    EXPECT_TRUE(contains(output, "message=" + lookupAppLocalizations("hu").msgLibraryReadOnlyFolder(data.string())))
        << output;
    EXPECT_EQ(snapshot(data), before);
    ::chmod(data.c_str(), 0755);
}
