/*
 * Checks how the databases are set up and opened, and which SQL functions and collation each
 * connection offers. The set-up tests build a small place database as the asset, run DB::init on a
 * new folder and inspect the files and tables it leaves, also after a second start, an outdated
 * copy or a copy cut short. DB::open takes only a file name and looks in the folder of the latest
 * init, so init has to come first and its folder is shared by the whole process. The function
 * tests share one such folder and evaluate expressions through SQL.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "session/db.h"
#include "base/error.h"
#include "base/files.h"
#include "support/test_home.h"

using namespace nb;
namespace fs = std::filesystem;

namespace {
// A small place database standing in for the asset.
fs::path fixtureAssets(const std::string& extraRows = "") {
    auto assets = test_support::freshDirectory("assets");
    fs::create_directories(assets / "db");
    auto db = sql::Connection::open(assets / "db" / "geonames.db");
    // The extra text joins the same script, so it can be any SQL, such as a whole "meta" table,
    // and not only rows.
    db.exec(
        "CREATE TABLE geonames (id INTEGER PRIMARY KEY, name TEXT, admin_code TEXT, country_code TEXT,"
        " latitude REAL, longitude REAL, timezone TEXT, population INTEGER, feature_class TEXT);"
        "CREATE TABLE geonames_countries (country_code TEXT, name TEXT, capital TEXT);"
        "INSERT INTO geonames VALUES (3054643, 'Budapest', '05', 'HU', 47.49835, 19.04045, 'Europe/Budapest',"
        " 1741041, 'P');" +
        extraRows);
    return assets;
}

// Gathers the first column of each row as text, in the order of the query.
std::vector<std::string> column(sql::Connection& db, const std::string& query) {
    std::vector<std::string> out;
    auto st = db.prepare(query);
    while (st.step()) out.push_back(st.getText(0));
    return out;
}

// Reads the first column of the first row. A query without rows is recorded as a failure that
// shows its text.
std::int64_t scalarInt(sql::Connection& db, const std::string& query) {
    auto st = db.prepare(query);
    EXPECT_TRUE(st.step()) << query;
    return st.getInt64(0);
}

// Returns what init printed. If init throws, the capture is not ended here, so a test that expects
// an error captures the output itself.
std::string runInit(const fs::path& dir, const fs::path& assets) {
    testing::internal::CaptureStdout();
    DB::init(dir, assets);
    return testing::internal::GetCapturedStdout();
}

// Swallows the line each open prints. The test framework allows one capture of standard output at
// a time, so this must not be called inside another one.
sql::Connection quietOpen(const std::string& file) {
    testing::internal::CaptureStdout();
    auto db = DB::open(file);
    testing::internal::GetCapturedStdout();
    return db;
}
}  // namespace

TEST(DB, OpenBeforeInitIsAnError) {
    // The folder is process-wide and stays set, so the error can be seen only before the first
    // init.
    if (DB::directory()) GTEST_SKIP() << "another test of this process initialised the databases";
    EXPECT_THROW(DB::open("horoscopes.db"), AppError);
}

TEST(DB, FirstStartCreatesEverything) {
    auto dir = test_support::freshDirectory("db") / "support";  // not there yet
    auto assets = fixtureAssets();
    // The text is compared whole: the place database is copied without an "Open:" line, and the
    // other two follow in this order.
    std::string out = runInit(dir, assets);
    EXPECT_EQ(out, "DB init\nOpen: " + dir.string() + " -> cities.db\nOpen: " + dir.string() +
                       " -> horoscopes.db\n");
    EXPECT_EQ(DB::directory(), dir);
    EXPECT_EQ(Files::readAll(dir / "geonames.db"), Files::readAll(assets / "db" / "geonames.db"));

    auto cities = quietOpen("cities.db");
    EXPECT_EQ(column(cities, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name"),
              (std::vector<std::string>{"cities", "cities_remote_id_uindex"}));
    EXPECT_EQ(scalarInt(cities, "SELECT COUNT(*) FROM cities"), 0);

    auto h = quietOpen("horoscopes.db");
    // Sorting by rowid lists the objects as they were created, so the sequence is checked along
    // with the names.
    EXPECT_EQ(column(h, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY rowid"),
              (std::vector<std::string>{
                  "horoscopes", "horoscopes_remote_id_uindex", "tags", "tags_idx", "life_events",
                  "life_events_idx", "house_positions", "house_positions_idx", "planet_positions",
                  "planet_positions_idx", "house_lord_positions", "house_lord_positions_idx", "aspects",
                  "aspects_idx", "aspect_patterns", "aspect_patterns_idx", "life_event_schemes",
                  // then the name index of the searches
                  "horoscope_names", "horoscope_names_order", "horoscope_names_inserted", "horoscope_names_updated",
                  "horoscope_names_deleted"}));
    EXPECT_EQ(column(h, "SELECT name FROM pragma_table_info('life_events') ORDER BY cid"),
              (std::vector<std::string>{"horoscope_id", "event", "analogies", "priority", "determining",
                                        "approaching", "datetime", "city", "country", "long_deg", "long_min",
                                        "long_sec", "lat_deg", "lat_min", "lat_sec"}));
    // Declared types give the affinities the readers rely on.
    h.run("INSERT INTO horoscopes (date_time, long_sec, remote_id) VALUES(?, ?, ?)", 1000, "12.5", "7");
    // The bound integer 1000 and text "12.5" come back as real, and text "7" as integer. The
    // insert names neither house_system nor calendar_type, so 80 and 1 are the column defaults.
    EXPECT_EQ(column(h, "SELECT typeof(date_time) || ' ' || typeof(long_sec) || ' ' || typeof(remote_id) || ' ' || "
                        "house_system || ' ' || calendar_type FROM horoscopes"),
              (std::vector<std::string>{"real real integer 80 1"}));
    h.exec("DELETE FROM horoscopes");
    // Exactly the built-in schemes, with their values.
    ASSERT_EQ(DB::builtInSchemes().size(), 60u);
    EXPECT_EQ(scalarInt(h, "SELECT COUNT(*) FROM life_event_schemes"), 60);
    auto st = h.prepare(
        "SELECT name, analogies, determines, aspect_direction, priority FROM life_event_schemes ORDER BY rowid");
    // Table and list advance together, so the rows must also keep the order of the list.
    for (const auto& s : DB::builtInSchemes()) {
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.getText(0), s.name);
        EXPECT_EQ(st.getText(1), s.analogies);
        EXPECT_EQ(st.getText(2), s.determines);
        EXPECT_EQ(st.getInt(3), s.aspectDirection);
        EXPECT_EQ(st.getInt(4), s.priority);
    }
    EXPECT_EQ(DB::builtInSchemes().front().name, "Abortusz");
    // The loop compares the table with the list it was filled from and would miss a wrong list.
    // These fixed values check the list itself; index 18 is the nineteenth entry.
    EXPECT_EQ(DB::builtInSchemes()[18].name, "Harmadik gyermek születése");
    EXPECT_EQ(DB::builtInSchemes()[18].aspectDirection, -1);
    EXPECT_EQ(DB::builtInSchemes().back().name, "Vizsga");
}

TEST(DB, LaterStartResetsBuiltInSchemesAndKeepsEverythingElse) {
    auto dir = test_support::freshDirectory("db");
    auto assets = fixtureAssets();
    runInit(dir, assets);
    {
        auto h = quietOpen("horoscopes.db");
        // Alters one built-in scheme; the next start must restore it to "7,9" and 3, while the
        // user's own scheme below is kept.
        h.run("UPDATE life_event_schemes SET priority = ?, analogies = ? WHERE name = ?", 1, "1", "Válás");
        h.run("INSERT INTO life_event_schemes (name, analogies, determines) VALUES(?, ?, ?)", "Saját", "2", "");
        h.run("INSERT INTO horoscopes (name, date_time) VALUES(?, ?)", "Teszt", 0.0);
        auto g = quietOpen("geonames.db");
        g.exec("DELETE FROM geonames");  // the copy is left as it is
    }
    runInit(dir, assets);
    auto h = quietOpen("horoscopes.db");
    auto st = h.prepare("SELECT analogies, priority FROM life_event_schemes WHERE name = ?");
    st.bindAll("Válás");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.getText(0), "7,9");
    EXPECT_EQ(st.getInt(1), 3);
    // 60 built-in schemes plus the added one. Adding the built-in ones again beside the old rows
    // would give 121.
    EXPECT_EQ(scalarInt(h, "SELECT COUNT(*) FROM life_event_schemes"), 61);
    EXPECT_EQ(scalarInt(h, "SELECT COUNT(*) FROM life_event_schemes WHERE name = 'Saját'"), 1);
    EXPECT_EQ(scalarInt(h, "SELECT COUNT(*) FROM horoscopes"), 1);
    auto g = quietOpen("geonames.db");
    EXPECT_EQ(scalarInt(g, "SELECT COUNT(*) FROM geonames"), 0);
}

TEST(DB, ExistingPlaceDatabaseIsNeverReplaced) {
    auto dir = test_support::freshDirectory("db");
    // An empty file already counts as present, so init must leave its size at 0.
    Files::writeAtomically(dir / "geonames.db", "");
    runInit(dir, fixtureAssets());
    EXPECT_EQ(fs::file_size(dir / "geonames.db"), 0u);
    // False means that nothing was copied.
    EXPECT_FALSE(DB::copyAssetIfMissing(fixtureAssets() / "db" / "geonames.db", dir / "geonames.db"));
    EXPECT_EQ(fs::file_size(dir / "geonames.db"), 0u);
}

TEST(DB, APlaceDatabaseOfAnotherBuildIsReplacedByTheAsset) {
    // Copies of the set-up tool's place database carry their build in
    // "meta"; one an older program installed lacks the tables read now.
    auto dir = test_support::freshDirectory("db");
    auto assets = fixtureAssets("CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT);"
                                "INSERT INTO meta VALUES ('format', '2'), ('places', '1');");
    {
        // The installed copy has "meta" but no "format" row, while the asset says 2. That
        // difference marks it as another build, so init replaces it.
        auto old = sql::Connection::open(dir / "geonames.db");
        old.exec("CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT); INSERT INTO meta VALUES ('places', '1');");
    }
    runInit(dir, assets);
    EXPECT_EQ(Files::readAll(dir / "geonames.db"), Files::readAll(assets / "db" / "geonames.db"));
    // The same build again: nothing to do.
    EXPECT_FALSE(DB::replaceOutdatedCopy(assets / "db" / "geonames.db", dir / "geonames.db"));
    // A file without "meta" (or an asset without it) is left alone.
    Files::writeAtomically(dir / "other.db", "");
    EXPECT_FALSE(DB::replaceOutdatedCopy(assets / "db" / "geonames.db", dir / "other.db"));
    EXPECT_EQ(fs::file_size(dir / "other.db"), 0u);
    // Here the copy has "meta" and the asset lacks it: without a build to compare, the copy stays.
    EXPECT_FALSE(DB::replaceOutdatedCopy(fixtureAssets() / "db" / "geonames.db", dir / "geonames.db"));
}

TEST(DB, MissingAssetFailsTheStartWithAClearError) {
    auto dir = test_support::freshDirectory("db");
    // Captured by hand, because the exception would leave runInit before it ends its capture.
    testing::internal::CaptureStdout();
    try {
        DB::init(dir, test_support::freshDirectory("no-assets"));
        FAIL();
    } catch (const AppError& e) {
        EXPECT_NE(std::string(e.what()).find("place database"), std::string::npos) << e.what();
    }
    testing::internal::GetCapturedStdout();
    // A partial or empty file under this name would pass for an existing database at the next
    // start and block the copy.
    EXPECT_FALSE(fs::exists(dir / "geonames.db"));
}

TEST(DB, InterruptedAssetCopyLeavesNoFileUnderTheFinalName) {
    auto dir = test_support::freshDirectory("db");
    auto assets = fixtureAssets();
    // Make the asset large enough to be cut short.
    {
        auto db = sql::Connection::open(assets / "db" / "geonames.db");
        db.exec("CREATE TABLE filler (b BLOB); INSERT INTO filler VALUES (zeroblob(4000000));");
    }
    // The limit below ends the process that hits it, so the copy runs in a child and the test goes
    // on.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The system stops the copy half-way, as a crash or power cut would.
        struct rlimit limit {1 << 20, 1 << 20};
        // The limit is 1048576 bytes and the asset holds a blob of 4000000, so the copy is stopped
        // well before its end.
        setrlimit(RLIMIT_FSIZE, &limit);
        // The default action ends the process. Were the signal ignored, the write would return an
        // error instead, and the child would leave with code 3.
        std::signal(SIGXFSZ, SIG_DFL);
        try {
            DB::init(dir, assets);
        } catch (...) {
            // Leaves at once, without the exit handlers and buffered output that the child
            // inherited from the test program.
            _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A normal exit, with 0 or 3, fails here, so the checks below rest on a copy that was really
    // cut short.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_FALSE(fs::exists(dir / "geonames.db"));

    // The leftover temporary does not count as the database; once it is old
    // it is cleared away, and the next start copies the whole asset.
    std::vector<fs::path> leftovers;
    // One leftover is expected, the temporary itself. That also shows that the copy comes before
    // the other databases are created.
    for (auto& e : fs::directory_iterator(dir)) leftovers.push_back(e.path());
    ASSERT_EQ(leftovers.size(), 1u);
    // Made an hour old, since a recent temporary might belong to a copy still running.
    fs::last_write_time(leftovers[0], fs::file_time_type::clock::now() - std::chrono::hours(1));
    runInit(dir, assets);
    EXPECT_EQ(Files::readAll(dir / "geonames.db"), Files::readAll(assets / "db" / "geonames.db"));
    EXPECT_FALSE(fs::exists(leftovers[0]));
}

TEST(DB, EveryOpenPrintsOneLine) {
    auto dir = test_support::freshDirectory("db");
    runInit(dir, fixtureAssets());
    for (const char* file : {"geonames.db", "horoscopes.db", "cities.db"}) {
        testing::internal::CaptureStdout();
        { auto db = DB::open(file); }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Open: " + dir.string() + " -> " + file + "\n");
    }
}

// ------------------------------------------------------------ functions

namespace {
// The expected text is the type, one space and the value. SQL NULL has no text, so it reads "null
// " with the space at the end.
struct FunctionCase {
    const char* expression;
    const char* expected;  // typeof() and text of the result
};

// Sets up one folder for the whole suite. What a test writes to the files stays for the following
// ones, so their statements must bear being run after each other.
class DBFunctions : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fs::path(test_support::freshDirectory("db-fn"));
        runInit(*dir_, fixtureAssets());
    }
    static fs::path* dir_;
};
fs::path* DBFunctions::dir_ = nullptr;

// The expression is pasted into the statement twice, once for its type and once for its value, so
// it must be plain SQL that gives the same result both times.
std::string evaluate(sql::Connection& db, const std::string& expression) {
    auto st = db.prepare("SELECT typeof(" + expression + "), " + expression);
    st.step();
    return st.getText(0) + " " + st.getText(1);
}
}  // namespace

TEST_F(DBFunctions, Table) {
    auto db = quietOpen("cities.db");
    // POW stays integer for two whole numbers with an exponent of zero or more, numeric text
    // included, and otherwise gives real. Integer results wrap at 64 bits: 3 to the 41st is
    // 36472996377170786403, and taking off 2 to the 64th twice leaves -420491770248316829. The
    // text functions turn NULL into the word "null" and then treat it like other text, hence
    // "NULL" from LUPPER.
    const FunctionCase cases[] = {
        {"POW(2, 10)", "integer 1024"},
        {"POW(2, -1)", "real 0.5"},
        {"POW(9, 0.5)", "real 3.0"},
        {"POW(7, 0)", "integer 1"},
        {"POW(0.5, 0)", "real 1.0"},
        {"POW(1, 1e300)", "real 1.0"},
        {"POW(2, 64)", "integer 0"},                       // wraps
        {"POW(3, 41)", "integer -420491770248316829"},    // wraps
        {"POW('2', '3')", "integer 8"},
        {"POW(2.0, 3)", "real 8.0"},
        {"SQRT(16)", "real 4.0"},
        {"SQRT(-1)", "null "},
        {"COS(0)", "real 1.0"},
        {"ROUND(SIN(PI() / 2), 12)", "real 1.0"},
        {"ROUND(COS(47.5 / 57.3), 6)", "real 0.675635"},
        {"COS(0, 'ignored')", "real 1.0"},
        {"LLOWER('ŐRSÉG Ábel')", "text őrség ábel"},
        {"LUPPER('őrség')", "text ŐRSÉG"},
        {"LLOWER(NULL)", "text null"},
        {"LUPPER(NULL)", "text NULL"},
        {"REMOVE_ACCENTS(NULL)", "text null"},
        {"REMOVE_ACCENTS('Őrség')", "text Orseg"},
        {"REMOVE_ACCENTS('áéíóöőúüű ÁÉÍÓÖŐÚÜŰ')", "text aeiooouuu AEIOOOUUU"},
        {"LLOWER(12)", "text 12"},
        {"LLOWER(0.1)", "text 0.1"},
        {"LLOWER(2.0)", "text 2.0"},
        {"LLOWER(1e300)", "text 1e+300"},
    };
    for (const auto& c : cases) EXPECT_EQ(evaluate(db, c.expression), c.expected) << c.expression;
}

TEST_F(DBFunctions, BadArgumentsFailTheStatement) {
    auto db = quietOpen("cities.db");
    // Covers NULL and non-numeric text as a number, and calls with too few arguments.
    for (const char* expression : {"COS(NULL)", "SIN('abc')", "SQRT()", "POW(2)", "LLOWER()"}) {
        try {
            evaluate(db, expression);
            ADD_FAILURE() << expression << " did not fail";
        } catch (const sql::Error& e) {
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
    // The loop above has already shown that this expression throws, so only the wording of the
    // message is checked here.
    try {
        evaluate(db, "COS(NULL)");
    } catch (const sql::Error& e) {
        EXPECT_NE(std::string(e.what()).find("null"), std::string::npos) << e.what();
    }
    // Usable only directly, not from views or triggers.
    db.exec("CREATE VIEW IF NOT EXISTS lowered AS SELECT LLOWER('A') AS x");
    // Creating the view succeeds; the refusal comes when a statement reads it.
    EXPECT_THROW(evaluate(db, "(SELECT x FROM lowered)"), sql::Error);
    db.exec("CREATE TABLE IF NOT EXISTS t (a TEXT); CREATE TRIGGER IF NOT EXISTS t_ins AFTER INSERT ON t "
            "BEGIN UPDATE t SET a = LUPPER(a); END");
    // The trigger, too, can be created, but the insert that fires it fails.
    EXPECT_THROW(db.run("INSERT INTO t VALUES(?)", "x"), sql::Error);
}

TEST_F(DBFunctions, SearchPatternMatchesAccentAndCaseInsensitively) {
    auto db = quietOpen("geonames.db");
    db.exec("INSERT INTO geonames (id, name) VALUES (1, 'Őriszentpéter'), (2, NULL), (3, 'Orosháza')");
    // The column is stripped of accents and lowered, the pattern is not: 'Őriszentpéter' becomes
    // 'oriszentpeter' and matches "or%", so callers must pass a pattern already in that form.
    auto st = db.prepare("SELECT id FROM geonames WHERE LLOWER(REMOVE_ACCENTS(name)) LIKE ? ORDER BY id");
    st.bindAll("or%");
    std::vector<int> ids;
    while (st.step()) ids.push_back(st.getInt(0));
    EXPECT_EQ(ids, (std::vector<int>{1, 3}));
    // A statement has to be reset before new values can be bound to it.
    st.reset();
    st.bindAll("nul%");
    ASSERT_TRUE(st.step());
    // The row without a name is found, because its NULL became the text "null".
    EXPECT_EQ(st.getInt(0), 2);
}

TEST_F(DBFunctions, CollationOrdersInHungarianAlphabeticalOrder) {
    auto db = quietOpen("cities.db");
    // A temporary table belongs to this connection and leaves the shared file unchanged.
    db.exec("CREATE TEMP TABLE words (w TEXT)");
    for (const char* w : {"p", "ő", "Ó", "o", "ö", "ábel", "Ábel", "b", "a", "u", "ű", "ú", "ü", "e", "É", "i", "í"})
        db.run("INSERT INTO temp.words VALUES(?)", w);
    // The collation treats "Ábel" and "ábel" as equal, so the second key, plain byte order,
    // settles which comes first. Byte order alone would put "É" after "u".
    EXPECT_EQ(column(db, "SELECT w FROM temp.words ORDER BY w COLLATE LOCALIZED, w"),
              (std::vector<std::string>{"a", "Ábel", "ábel", "b", "e", "É", "i", "í", "o", "Ó", "ö", "ő", "p",
                                        "u", "ú", "ü", "ű"}));
    // COLLATE binds to the right operand and thereby decides the whole comparison.
    EXPECT_EQ(scalarInt(db, "SELECT 'Ábel' = 'ábel' COLLATE LOCALIZED"), 1);
    // DISTINCT follows the collation as well, so the two spellings count as one.
    EXPECT_EQ(scalarInt(db, "SELECT COUNT(DISTINCT w COLLATE LOCALIZED) FROM temp.words WHERE w IN ('Ábel', "
                            "'ábel')"),
              1);
    EXPECT_EQ(scalarInt(db, "SELECT '' < 'a' COLLATE LOCALIZED"), 1);
}
