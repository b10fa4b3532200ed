// Synchronisation runs against a stand-in account service on 127.0.0.1.
#include "api/account_sync.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/nembra_api_provider.h"
#include "support/sync_server.h"
#include "models/app.h"
#include "session/core_fixture.h"
#include "base/event_names.h"
#include "base/events.h"
#include "session/horoscope_manager.h"
#include "base/paths.h"
#include "session/sync.h"
#include "base/user.h"
#include "models/radix_horoscope.h"
#include "support/test_home.h"
#include "support/zip_bomb.h"

namespace {

using nb::AccountSync;
using nb::Json;
using nb::SyncFormat::ArchiveEntry;
using test_support::SyncServer;

// The same certificate file serves the local TLS server and, later, the list of trusted
// certificates.
const std::filesystem::path TLS_DIR = std::filesystem::path(NEMBRASKY_TEST_DATA_DIR) / "tls";

// Runs the loop until `done` holds or the time is up.
bool waitUntil(const std::function<bool()>& done, unsigned milliseconds = 15000) {
    // A steady clock, so a change of the system time neither shortens nor stretches the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // The iteration does not block, because a blocking one could sleep past the deadline; the
        // thread rests for a millisecond only when there was nothing to dispatch.
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    }
    return true;
}

// Gives each test a local server that echoes the upload, no stored sync time, a temporary root of
// its own and a log of the sync events. The usual order is to save charts, set the scenario and
// options, call connect() and then runOnce(), since connect() is where the options are handed
// over.
class AccountSyncTest : public test_support::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // The key storage belongs to the process and may still be open from an earlier test, so it
        // is opened only once and the last sync time is removed each time.
        if (!nb::App::hasKeyStorage()) {
            nb::App::openKeyStorage(test_support::freshDirectory("sync-prefs") / "preferences.json");
        }
        nb::App::keyStorage().remove(AccountSync::LAST_SYNC_KEY);
        server = std::make_unique<SyncServer>([](const SyncServer::Request& r) {
            return SyncServer::Reply{200, test_support::echoAnswer(r)};
        });
        nb::App::settings.accountServiceUrl = server->baseUrl();
        // Each log entry also records isSyncing() at the moment of the event. Tests can thus check
        // that the flag is already set at the start event and already cleared at the ready event.
        events = nb::Events::on([this](const nb::Event& e) {
            if (e.name == nb::EventNames::SYNC_STARTED || e.name == nb::EventNames::SYNC_READY) {
                log.push_back(e.name + (nb::Sync::isSyncing() ? " busy" : " idle"));
            }
        });
        options.temporaryRoot = test_support::freshDirectory("sync-tmp");
        options.timeoutSeconds = 10;
    }
    // Uninstalls and then pumps the loop, so callbacks still queued run while the server and the
    // log exist. The address is cleared because the settings are shared by the whole process.
    void TearDown() override {
        AccountSync::uninstall();
        test_support::pumpMainLoop();
        nb::App::settings.accountServiceUrl.clear();
        CoreFixture::TearDown();
    }

    // Installing only starts the loading of the account, so the call waits for isLoaded(). With
    // std::nullopt the store is empty and the sync stays unconnected.
    void connect(std::optional<nb::AccountCredentials> account = nb::AccountCredentials{42, "tok-en"}) {
        AccountSync::install(std::make_shared<nb::MemoryAccountStore>(account), options);
        ASSERT_TRUE(waitUntil([] { return AccountSync::isLoaded(); }));
    }

    // Runs one synchronisation to its end. If no outcome arrives in time the test is marked as
    // failed and a default outcome is returned, so the caller's checks do not read an empty
    // optional. The last pump delivers what the end of the run has queued.
    AccountSync::Outcome runOnce() {
        std::optional<AccountSync::Outcome> got;
        AccountSync::run([&](const AccountSync::Outcome& o) { got = o; });
        EXPECT_TRUE(waitUntil([&] { return got.has_value(); })) << "the run did not end";
        test_support::pumpMainLoop();
        return got.value_or(AccountSync::Outcome{});
    }

    // A save with an account connected starts a run by itself, so tests that count requests save
    // their charts before connect().
    static std::shared_ptr<nb::RadixHoroscope> saved(const std::string& name, int houseSystem = 80) {
        auto h = test_support::budapestChart(name);
        h->houseSystem = houseSystem;
        h->tags = {"family"};
        h->save();
        return h;
    }
    // In milliseconds; empty as long as no run has stored a time.
    static std::optional<std::int64_t> storedTime() {
        return nb::App::keyStorage().getInt(AccountSync::LAST_SYNC_KEY);
    }
    // A column name cannot be bound as a parameter, so it is joined into the statement. A missing
    // row and a NULL value give different texts, which lets a test tell a lost row from an
    // unlinked one.
    static std::string column(std::int64_t id, const std::string& name) {
        auto db = nb::DB::open("horoscopes.db");
        auto st = db.prepare("SELECT " + name + " FROM horoscopes WHERE id = ?");
        st.bindAll(id);
        if (!st.step()) return "<no row>";
        return st.isNull(0) ? "NULL" : st.getText(0);
    }
    static std::vector<std::string> names(const SyncServer::Request& r) {
        std::vector<std::string> out;
        for (const auto& h : r.horoscopes) out.push_back(h["name"].get<std::string>());
        return out;
    }

    std::unique_ptr<SyncServer> server;
    // Read by connect(); a change made later needs uninstall() and another connect().
    AccountSync::Options options;
    nb::Subscription events;
    std::vector<std::string> log;
};

// Follows two charts through a first upload, checks that the answer links the existing rows
// instead of adding new ones, and then makes a second run to see that the stored time limits what
// is sent.
TEST_F(AccountSyncTest, TheRequestCarriesTheFieldsInOrderTheHeadersAndNoCookie) {
    auto a = saved("Anna");
    auto b = saved("Béla");
    connect();
    auto outcome = runOnce();
    ASSERT_TRUE(outcome.ok) << outcome.error;
    ASSERT_EQ(server->requests().size(), 1u);
    const auto& r = server->requests()[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/rest/sync/horoscopes/zip");
    std::vector<std::string> parts;
    for (const auto& p : r.parts) parts.push_back(p.name);
    // Comparing the whole vector checks the order of the form fields as well as their names.
    EXPECT_EQ(parts, (std::vector<std::string>{"after", "filters", "horoscopes"}));
    // No time is stored yet, so the field is sent but empty; filters carries the literal text
    // null.
    EXPECT_EQ(r.part("after")->body, "");
    EXPECT_EQ(r.part("filters")->body, "null");
    EXPECT_EQ(r.part("horoscopes")->fileName, "export.zip");
    EXPECT_EQ(r.part("horoscopes")->contentType, "application/octet-stream");
    EXPECT_EQ(r.header("X-Nembra-User-Id"), "42");
    EXPECT_EQ(r.header("X-Nembra-Token"), "tok-en");
    EXPECT_FALSE(r.hasHeader("Cookie"));
    EXPECT_EQ(names(r), (std::vector<std::string>{"Anna", "Béla"}));
    // One pair of events for the run, with the busy flag on at the first and off at the second.
    EXPECT_EQ(log, (std::vector<std::string>{"sync.started busy", "sync.ready idle"}));

    // Linked, not duplicated.
    EXPECT_EQ(count("horoscopes"), 2);
    // The local server numbers the uploaded charts from 900 in the order they were sent, so the
    // ids also show which answer went to which row.
    EXPECT_EQ(column(*a->id, "remote_id"), "900");
    EXPECT_EQ(column(*b->id, "remote_id"), "901");
    EXPECT_EQ(outcome.written, 2);

    // The next run sends the stored time in seconds and nothing unchanged.
    const auto firstTime = storedTime();
    ASSERT_TRUE(firstTime.has_value());
    auto second = runOnce();
    ASSERT_TRUE(second.ok) << second.error;
    // The stored time is in milliseconds and the field in rounded seconds: 1700000000600 would be
    // sent as 1700000001. at() fails the test if no second request came.
    const auto& r2 = server->requests().at(1);
    // (the second run stores its own, later time: compare with the first's)
    EXPECT_EQ(r2.part("after")->body, std::to_string(std::llround(*firstTime / 1000.0)));
    EXPECT_TRUE(r2.horoscopes.empty());
}

// A 200 without a body counts as a success with nothing merged. No time may be stored then, or the
// next run would take Anna for already synchronised and leave her out.
TEST_F(AccountSyncTest, AnEmptyBodyStoresNoTimeAndTheNextRunSendsTheSameAgain) {
    saved("Anna");
    server->setScenario([](const SyncServer::Request&) { return SyncServer::Reply{200, ""}; });
    connect();
    auto first = runOnce();
    EXPECT_TRUE(first.ok);
    EXPECT_FALSE(first.merged);
    EXPECT_FALSE(storedTime().has_value());
    runOnce();
    ASSERT_EQ(server->requests().size(), 2u);
    EXPECT_EQ(server->requests()[1].part("after")->body, "");
    EXPECT_EQ(names(server->requests()[1]), std::vector<std::string>{"Anna"});
}

// The counterpart of the empty body: a valid archive without entries is a real answer, so the run
// counts as merged and the time is stored.
TEST_F(AccountSyncTest, AnEmptyArchiveStoresTheTime) {
    saved("Anna");
    server->setScenario([](const SyncServer::Request&) { return SyncServer::Reply{200, test_support::zipOf({})}; });
    connect();
    // Taken before the run as a lower bound, in milliseconds like the stored value.
    const long long before = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    auto outcome = runOnce();
    EXPECT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.merged);
    ASSERT_TRUE(storedTime().has_value());
    EXPECT_GE(*storedTime(), before);
}

// Rows written straight into the library, with positions and aspects.
class MergeTest : public AccountSyncTest {
protected:
    // Horoscope 5 starts without a remote id and with one tag, one house position and one aspect,
    // so later counts show which lists a merge kept, replaced or removed.
    void SetUp() override {
        AccountSyncTest::SetUp();
        auto db = nb::DB::open("horoscopes.db");
        db.exec(
            "INSERT INTO horoscopes (id, name, gender_id, date_time, house_system, created_on, modified_on) "
            "VALUES(5, 'Local', 0, 642090600, 80, 1600000000, 1700000000);"
            "INSERT INTO tags (horoscope_id, tag) VALUES(5, 'old');"
            "INSERT INTO house_positions (horoscope_id, house, position, zodiac, decade) VALUES(5, 1, 12.5, 'a', 'a');"
            "INSERT INTO aspects (horoscope_id, planet1, planet2, aspect, angle, ratio, lower_planet, approaching, "
            "parallel) VALUES(5, 'A', 'B', 'M', 0.5, 0.9, 'A', 1, '');");
    }
    // The service's entry for the local horoscope 5 as service id 900.
    static Json serviceEntry() {
        // localId 5 points back to the local row, and modifiedOn is 500 seconds later than that
        // row's. The entry has one planet position, an empty aspects list and no housePositions at
        // all, which are three different cases for the merge.
        Json e = Json::parse(R"({"id": 900, "localId": 5, "name": "From the service", "genderId": 1,
            "location": {"city": "Pécs", "country": "HU", "longitude": {"degree": 18, "minute": 13, "second": 0},
                         "latitude": {"degree": 46, "minute": 4, "second": 0}},
            "calendar": "g", "dateTime": 642090600, "DST": 0, "timezoneType": 0, "timezone": 3600,
            "timezoneName": "Europe/Budapest", "modifiedOn": 1700000500, "lastOpenedOn": 1700000400,
            "houseSystem": "K", "tags": ["new"], "lifeEvents": [], "aspects": [],
            "planetPositions": [{"planet": "A", "position": 56.1, "zodiac": "b", "decade": "f", "house": 9}]})");
        return e;
    }
    // The archive is built once and copied into the handler, so it outlives this call and answers
    // each request until the scenario changes.
    void answer(std::vector<ArchiveEntry> entries) {
        std::string body = test_support::zipOf(entries);
        server->setScenario([body](const SyncServer::Request&) { return SyncServer::Reply{200, body}; });
    }
    static long long rows(const std::string& table, std::int64_t id = 5) {
        auto db = nb::DB::open("horoscopes.db");
        auto st = db.prepare("SELECT COUNT(*) FROM " + table + " WHERE horoscope_id = ?");
        st.bindAll(id);
        st.step();
        return st.getInt64(0);
    }
};

// The entry carries both the service id and the local id, so the merge has to link row 5 and
// update it in place. The row takes the service's name and modification time but keeps its own
// created_on.
TEST_F(MergeTest, BackLinkAndUpsertMakeOneRowThatKeepsItsCreationTime) {
    answer({{"900.hor", false, serviceEntry().dump()}});
    connect();
    auto outcome = runOnce();
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(count("horoscopes"), 1);
    EXPECT_EQ(column(5, "remote_id"), "900");
    EXPECT_EQ(column(5, "name"), "From the service");
    // The service sends the letter, while the column holds its character code, "75" for K.
    EXPECT_EQ(column(5, "house_system"), std::to_string('K'));
    EXPECT_EQ(column(5, "modified_on"), "1700000500");
    EXPECT_EQ(column(5, "created_on"), "1600000000");
    // No "housePositions": the cusps stay; "aspects": [] removes them.
    EXPECT_EQ(rows("house_positions"), 1);
    EXPECT_EQ(rows("aspects"), 0);
    // The local row had none, so this one comes from the entry.
    EXPECT_EQ(rows("planet_positions"), 1);
    auto db = nb::DB::open("horoscopes.db");
    auto st = db.prepare("SELECT tag FROM tags WHERE horoscope_id = 5");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.getText(0), "new");
}

// Without a localId there is nothing to link, so a second row appears beside horoscope 5. The
// entry has no creation time, and created_on takes the value of modifiedOn, 1700000500.
TEST_F(MergeTest, AHoroscopeNewToTheLibraryIsInsertedWithTheServiceTimes) {
    Json e = serviceEntry();
    e.erase("localId");
    e["id"] = 901;
    answer({{"901.hor", false, e.dump()}});
    connect();
    ASSERT_TRUE(runOnce().ok);
    EXPECT_EQ(count("horoscopes"), 2);
    auto db = nb::DB::open("horoscopes.db");
    auto st = db.prepare("SELECT created_on, modified_on FROM horoscopes WHERE remote_id = 901");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.getInt64(0), 1700000500);
    EXPECT_EQ(st.getInt64(1), 1700000500);
}

// The good entry comes first and the faulty one second. Row 5 must still be called Local and have
// no remote id, which shows that what the first entry wrote was undone as well.
TEST_F(MergeTest, AMissingTagsListRollsBackTheWholeMergeAndSaysWhichEntry) {
    Json second = serviceEntry();
    second["id"] = 901;
    second.erase("localId");
    second.erase("tags");
    answer({{"900.hor", false, serviceEntry().dump()}, {"901.hor", false, second.dump()}});
    connect();
    auto outcome = runOnce();
    EXPECT_FALSE(outcome.ok);
    // The message has to name the entry and the missing field.
    EXPECT_NE(outcome.error.find("901.hor"), std::string::npos) << outcome.error;
    EXPECT_NE(outcome.error.find("tags"), std::string::npos) << outcome.error;
    EXPECT_EQ(column(5, "name"), "Local");
    EXPECT_EQ(column(5, "remote_id"), "NULL");
    EXPECT_EQ(count("horoscopes"), 1);
    EXPECT_FALSE(storedTime().has_value());
    // A failed merge still ends with the ready event, so listeners do not stay busy.
    EXPECT_EQ(log, (std::vector<std::string>{"sync.started busy", "sync.ready idle"}));
}

// A database rollback does not reach objects in memory, so the test checks the remote id of the
// open horoscope as well as the row.
TEST_F(MergeTest, AFailedMergeTakesBackTheRemoteIdsGivenToOpenHoroscopes) {
    auto open = nb::RadixHoroscope::open(5);
    nb::HoroscopeManager::open(open);
    test_support::pumpMainLoop();
    // The second entry links horoscope 6 to the id the first one gave 5.
    {
        auto db = nb::DB::open("horoscopes.db");
        db.exec("INSERT INTO horoscopes (id, name, date_time, modified_on) VALUES(6, 'Other', 0, 1700000000)");
    }
    // A copy that keeps service id 900 but points to local horoscope 6, so both entries claim the
    // same id for different rows.
    Json second = serviceEntry();
    second["localId"] = 6;
    answer({{"900.hor", false, serviceEntry().dump()}, {"dup.hor", false, second.dump()}});
    connect();
    auto outcome = runOnce();
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find("dup.hor"), std::string::npos) << outcome.error;
    EXPECT_FALSE(open->remoteId.has_value());
    EXPECT_EQ(column(5, "remote_id"), "NULL");
    EXPECT_EQ(column(5, "name"), "Local");
}

// The successful counterpart: the open object must learn the id that the merge wrote to its row,
// since a later save from an object without it could clear the link.
TEST_F(MergeTest, AnOpenHoroscopeTakesTheRemoteIdItsRowHolds) {
    auto open = nb::RadixHoroscope::open(5);
    nb::HoroscopeManager::open(open);
    test_support::pumpMainLoop();
    answer({{"900.hor", false, serviceEntry().dump()}});
    connect();
    ASSERT_TRUE(runOnce().ok);
    EXPECT_EQ(open->remoteId, 900);
    // A later save of the open record keeps the link.
    open->save();
    test_support::pumpMainLoop();
    EXPECT_EQ(column(5, "remote_id"), "900");
}

TEST_F(MergeTest, AMergeKeepsTheLifeEventsTheProgramCannotRead) {
    {
        auto db = nb::DB::open("horoscopes.db");
        // Two local events, one the program cannot read and one it can. The merge replaces the
        // readable one with the service's list and leaves the other, so sorting by time gives 10
        // for odd and 30 for new.
        db.exec("INSERT INTO life_events (horoscope_id, event, analogies, determining, approaching, datetime) "
                "VALUES(5, 'odd', '1', 'Z', 0, 10), (5, 'plain', '2', 'A', 0, 20)");
    }
    Json e = serviceEntry();
    e["lifeEvents"] = Json::parse(R"([{"event": "new", "analogies": [3], "priority": 1, "determining": "B",
        "approaching": 1, "dateTime": 30, "location": {"longitude": {"degree": 0, "minute": 0, "second": 0},
        "latitude": {"degree": 0, "minute": 0, "second": 0}}}])");
    answer({{"900.hor", false, e.dump()}});
    connect();
    ASSERT_TRUE(runOnce().ok);
    auto db = nb::DB::open("horoscopes.db");
    auto st = db.prepare("SELECT event FROM life_events WHERE horoscope_id = 5 ORDER BY datetime");
    std::vector<std::string> events;
    while (st.step()) events.push_back(st.getText(0));
    EXPECT_EQ(events, (std::vector<std::string>{"odd", "new"}));
    // It was not sent either.
    for (const auto& up : server->requests()[0].horoscopes) {
        for (const auto& ev : up["lifeEvents"]) EXPECT_NE(ev["name"], "odd");
    }
}

// Each case spoils the answer at a different stage: the encoding, the JSON, the value of one
// field, or the archive itself. All of them run against the same row 5, so a case that wrote
// something would also show in the cases after it.
TEST_F(MergeTest, MalformedAnswersFailNamingTheEntryAndWriteNothing) {
    struct Case {
        // The label shown when a check fails.
        const char* what;
        std::vector<ArchiveEntry> entries;
        // Text the error must contain: the entry's name, the field's name, or the kind of file for
        // a damaged archive.
        const char* named;
    };
    Json badHouse = serviceEntry();
    badHouse["houseSystem"] = "Z";
    const std::vector<Case> cases{
        {"not UTF-8", {{"a.hor", false, std::string("{\"id\":\xff}")}}, "a.hor"},
        {"not JSON", {{"b.hor", false, "{id: 900"}}, "b.hor"},
        {"bad house system", {{"c.hor", false, badHouse.dump()}}, "houseSystem"},
        {"damaged archive", {}, "zip"},
    };
    connect();
    for (const auto& c : cases) {
        // No entries marks the case whose body is not built as an archive. It begins with the
        // signature of a ZIP file, so only the rest of it is unreadable.
        if (c.entries.empty()) {
            server->setScenario([](const SyncServer::Request&) { return SyncServer::Reply{200, "PK\x03\x04 broken"}; });
        } else {
            answer(c.entries);
        }
        auto outcome = runOnce();
        EXPECT_FALSE(outcome.ok) << c.what;
        EXPECT_NE(outcome.error.find(c.named), std::string::npos) << c.what << ": " << outcome.error;
        EXPECT_EQ(column(5, "name"), "Local") << c.what;
        EXPECT_FALSE(storedTime().has_value()) << c.what;
    }
}

TEST_F(MergeTest, AnAnswerPastTheLimitsFailsTheRunAndMergesNothing) {
    // A good entry, then entries that unpack to 1.2 GiB.
    const std::string bomb = test_support::zipBomb({{"a.hor", serviceEntry().dump()}}, 40, 30u * 1024 * 1024);
    server->setScenario([bomb](const SyncServer::Request&) { return SyncServer::Reply{200, bomb}; });
    connect();
    auto outcome = runOnce();
    EXPECT_FALSE(outcome.ok);
    // 40 entries of 30 MiB make 1200 MiB, which is over the 1024 MiB that the message names.
    EXPECT_NE(outcome.error.find("1024 MiB"), std::string::npos) << outcome.error;
    // The valid entry at the front of the archive was not merged either, so the limit fails the
    // whole answer.
    EXPECT_EQ(column(5, "name"), "Local");
    EXPECT_FALSE(storedTime().has_value());
}

// The directory has .hor in its name and the text file does not, and both are passed over. The
// other two entries share id 900 under different file names: both count as written, but they end
// in one row with the later name.
TEST_F(MergeTest, DirectoriesAndOtherEntriesAreSkippedAndASecondEntryOfOneIdWins) {
    Json later = serviceEntry();
    later["name"] = "Second";
    answer({{"folder.hor/", true, ""},
            {"readme.txt", false, "not a horoscope"},
            {"900.hor", false, serviceEntry().dump()},
            {"again.hor", false, later.dump()}});
    connect();
    auto outcome = runOnce();
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.written, 2);
    EXPECT_EQ(count("horoscopes"), 1);
    EXPECT_EQ(column(5, "name"), "Second");
}

// Compares the two ways a failure is reported: a run without a callback sends the message to
// Sync::onError, while a run with a callback gets it in the outcome and the error stream stays
// silent.
TEST_F(AccountSyncTest, AStatusOtherThan200FailsTheRunAfterSyncReady) {
    saved("Anna");
    for (unsigned status : {401u, 500u}) {
        log.clear();
        server->setScenario([status](const SyncServer::Request&) { return SyncServer::Reply{status, "nope"}; });
        // A new installation for each status, so nothing is carried over from the failure before.
        AccountSync::uninstall();
        connect();
        std::vector<std::string> reported;
        auto sub = nb::Sync::onError([&](const std::string& m) { reported.push_back(m); });
        // A save's run: nobody waits, the failure goes to the error stream.
        nb::Sync::horoscopes();
        ASSERT_TRUE(waitUntil([&] { return !reported.empty(); })) << status;
        EXPECT_EQ(reported, std::vector<std::string>{"Failed to fetch Nembra API"}) << status;
        // Checked before the second run below, which adds its own pair of events to the log.
        EXPECT_EQ(log, (std::vector<std::string>{"sync.started busy", "sync.ready idle"})) << status;
        EXPECT_FALSE(nb::Sync::isSyncing());
        // The dialog's run gets the same message, and only the dialog.
        reported.clear();
        auto outcome = runOnce();
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.error, "Failed to fetch Nembra API");
        EXPECT_TRUE(reported.empty());
        EXPECT_FALSE(storedTime().has_value());
    }
}

// The answer is held back, which leaves time to look at the state in the middle of a run and to
// ask for more runs.
TEST_F(AccountSyncTest, BusyExactlyWhileActiveAndRequestsMeanwhileMakeOneMoreRun) {
    saved("Anna");
    server->setScenario([](const SyncServer::Request& r) {
        return SyncServer::Reply{200, test_support::echoAnswer(r), 600};
    });
    connect();
    std::vector<AccountSync::Outcome> outcomes;
    AccountSync::run([&](const AccountSync::Outcome& o) { outcomes.push_back(o); });
    // Once the request has arrived the run is surely under way, and its upload file has been
    // written.
    ASSERT_TRUE(waitUntil([&] { return server->requests().size() == 1; }));
    EXPECT_TRUE(nb::Sync::isSyncing());
    // The private folder holds the upload while the run waits.
    std::filesystem::path folder = AccountSync::activeFolder();
    ASSERT_FALSE(folder.empty());
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask leaves only the permission bits: the owner has full access, group and others have
    // none.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::exists(folder / "export.zip"));
    // Two more requests while it waits: one more run serves both.
    AccountSync::run([&](const AccountSync::Outcome& o) { outcomes.push_back(o); });
    nb::Sync::horoscopes();
    // The request through Sync::horoscopes() has no callback to count, so the wait also needs the
    // sync to be inactive.
    ASSERT_TRUE(waitUntil([&] { return outcomes.size() == 2 && !AccountSync::isActive(); }));
    test_support::pumpMainLoop();
    // Three requests for a run, two uploads: the two that came during the first run share the
    // second.
    EXPECT_EQ(server->requests().size(), 2u);
    EXPECT_TRUE(outcomes[0].ok && outcomes[1].ok);
    EXPECT_FALSE(nb::Sync::isSyncing());
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(log, (std::vector<std::string>{"sync.started busy", "sync.ready idle", "sync.started busy",
                                             "sync.ready idle"}));
}

// A refused upload must clean up as well. The test looks at the whole temporary root, so a folder
// left under another name would also be found.
TEST_F(AccountSyncTest, TheUploadFolderGoesAlsoAfterAFailure) {
    saved("Anna");
    server->setScenario([](const SyncServer::Request&) { return SyncServer::Reply{401, ""}; });
    connect();
    std::filesystem::path folder;
    // An empty callback is allowed; the end of the run is seen through isActive().
    AccountSync::run({});
    folder = AccountSync::activeFolder();
    ASSERT_TRUE(waitUntil([] { return !AccountSync::isActive(); }));
    EXPECT_TRUE(std::filesystem::is_empty(options.temporaryRoot));
}

// The server would answer after three seconds and the limit is one, so the run has to end by
// itself, with an error text and the busy flag cleared.
TEST_F(AccountSyncTest, ASlowServiceEndsTheRunAtTheTimeout) {
    saved("Anna");
    server->setScenario([](const SyncServer::Request&) { return SyncServer::Reply{200, "", 3000}; });
    // Set before connect(), which passes the options on.
    options.timeoutSeconds = 1;
    connect();
    auto outcome = runOnce();
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_FALSE(nb::Sync::isSyncing());
}

// The first upload carries the name Before, and the chart is renamed while the answer is on its
// way. The merge must keep the newer local data, and the run started by the save must then send
// the new name.
TEST_F(AccountSyncTest, AHoroscopeSavedWhileTheRunWaitsIsSentNextAndNeverOverwritten) {
    auto h = saved("Before");
    server->setScenario([](const SyncServer::Request& r) {
        // The first answer is slow and carries the old data.
        return SyncServer::Reply{200, test_support::echoAnswer(r), r.horoscopes.empty() ? 0u : 800u};
    });
    connect();
    std::optional<AccountSync::Outcome> first;
    AccountSync::run([&](const AccountSync::Outcome& o) { first = o; });
    // Waits for the upload to arrive before renaming, or the first request might already carry the
    // new name.
    ASSERT_TRUE(waitUntil([&] { return server->requests().size() == 1; }));
    h->name = "After";
    h->save();  // starts a run while the first one waits
    ASSERT_TRUE(waitUntil([&] { return first.has_value() && server->requests().size() == 2 && !AccountSync::isActive(); }));
    test_support::pumpMainLoop();
    // The answer's data was set aside for the one chart changed meanwhile.
    EXPECT_EQ(first->keptLocal, 1);
    EXPECT_EQ(column(*h->id, "name"), "After");
    // The link is taken from the first answer although its data was not. The next upload therefore
    // names id 900, and the chart stays a single row.
    EXPECT_EQ(column(*h->id, "remote_id"), "900");
    EXPECT_EQ(names(server->requests()[1]), std::vector<std::string>{"After"});
    EXPECT_EQ(server->requests()[1].horoscopes[0]["remoteId"], 900);
    EXPECT_EQ(count("horoscopes"), 1);
}

// The chart with house system 1 is not uploaded but listed in leftOut, so the caller can tell the
// user about it. The other chart goes up as usual, and both stay in the library.
TEST_F(AccountSyncTest, SunHouseHoroscopesStayLocalAndAreCounted) {
    saved("Sun houses", 1);
    saved("Placidus");
    connect();
    auto outcome = runOnce();
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.uploaded, 1);
    ASSERT_EQ(outcome.leftOut.size(), 1u);
    EXPECT_EQ(outcome.leftOut[0].row.name, "Sun houses");
    EXPECT_EQ(names(server->requests()[0]), std::vector<std::string>{"Placidus"});
    EXPECT_EQ(count("horoscopes"), 2);
}

// Tries both reasons for being unconnected: first no account, then an account without a service
// address. An explicit run still calls back, with notConnected set, so its caller does not wait
// for ever.
TEST_F(AccountSyncTest, WithoutAnAccountOrAnAddressNoRunStarts) {
    saved("Anna");
    connect(std::nullopt);
    EXPECT_FALSE(AccountSync::isConnected());
    auto outcome = runOnce();
    EXPECT_TRUE(outcome.notConnected);
    AccountSync::uninstall();
    nb::App::settings.accountServiceUrl.clear();
    connect();
    EXPECT_FALSE(AccountSync::isConnected());
    nb::Sync::horoscopes();
    // There is no event to wait for when nothing should happen, so the loop runs for a short while
    // to let a run that started after all show itself.
    test_support::runMainLoopFor(50);
    EXPECT_TRUE(server->requests().empty());
    EXPECT_TRUE(log.empty());
}

// Uses a TLS server of its own whose certificate is not in the default trust list. The first run
// must stop before any request arrives; the second trusts that certificate explicitly and
// succeeds.
TEST_F(AccountSyncTest, AnUntrustedCertificateIsRefusedAndATrustedOneAccepted) {
    saved("Anna");
    SyncServer tls([](const SyncServer::Request& r) { return SyncServer::Reply{200, test_support::echoAnswer(r)}; },
                   TLS_DIR / "loopback-cert.pem", TLS_DIR / "loopback-key.pem");
    nb::App::settings.accountServiceUrl = tls.baseUrl();
    // rfind with position 0 tests only the start of the text, so this checks the scheme.
    ASSERT_EQ(tls.baseUrl().rfind("https://", 0), 0u);
    connect();
    auto refused = runOnce();
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(tls.requests().empty()) << "nothing may reach a service whose certificate is not trusted";
    EXPECT_FALSE(storedTime().has_value());

    GError* error = nullptr;
    // The server's own certificate becomes the list of trusted ones, which makes the connection
    // valid without touching the system's list.
    GTlsDatabase* anchors = g_tls_file_database_new((TLS_DIR / "loopback-cert.pem").c_str(), &error);
    ASSERT_NE(anchors, nullptr) << (error ? error->message : "");
    AccountSync::uninstall();
    options.tlsDatabase = anchors;
    connect();
    auto accepted = runOnce();
    EXPECT_TRUE(accepted.ok) << accepted.error;
    // The server's total over both runs, so the refused run sent nothing late either.
    EXPECT_EQ(tls.requests().size(), 1u);
    // The sync goes before this test gives up its reference to the database.
    AccountSync::uninstall();
    g_object_unref(anchors);
}

// The 401 makes the run fail, so the messages of the failure path are searched for the token too.
TEST_F(AccountSyncTest, TheTokenReachesNeitherTheSettingsNorTheLog) {
    saved("Anna");
    server->setScenario([](const SyncServer::Request&) { return SyncServer::Reply{401, ""}; });
    // Capturing starts before connect(), so output from installing and loading the account is
    // included.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    connect(nb::AccountCredentials{7, "s3cr3t-t0ken"});
    runOnce();
    std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.find("s3cr3t-t0ken"), std::string::npos);
    // Looks at the settings in memory and, in the next check, at the copy kept in the key storage.
    EXPECT_EQ(nb::App::settings.toMap().dump().find("s3cr3t"), std::string::npos);
    EXPECT_EQ(nb::App::keyStorage().getString(nb::App::SETTINGS_KEY).value_or("").find("s3cr3t"), std::string::npos);
    // Shows that the token was really loaded, without which the searches above would prove
    // nothing.
    EXPECT_EQ(nb::User::token, "s3cr3t-t0ken");
}

// Installs the store itself instead of calling connect(), to keep a pointer to it and see what was
// saved.
TEST_F(AccountSyncTest, SignInChecksTheInputAndSignOutDisconnects) {
    auto store = std::make_shared<nb::MemoryAccountStore>();
    AccountSync::install(store, options);
    ASSERT_TRUE(waitUntil([] { return AccountSync::isLoaded(); }));
    EXPECT_FALSE(AccountSync::isConnected());
    // Empty until the callback has run; an empty string then means success and any other text is
    // the message for the user.
    std::optional<std::string> answer;
    // An id of 0 and, next, a token with a blank are both refused, and neither reaches the store.
    AccountSync::signIn({0, "x"}, [&](std::string e) { answer = e; });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->empty());
    answer.reset();
    AccountSync::signIn({5, "has blank"}, [&](std::string e) { answer = e; });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->empty());
    EXPECT_FALSE(store->value().has_value());

    answer.reset();
    AccountSync::signIn({5, "good-token"}, [&](std::string e) { answer = e; });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, "");
    EXPECT_TRUE(AccountSync::isConnected());
    EXPECT_EQ(AccountSync::userId(), 5);
    EXPECT_EQ(store->value(), (nb::AccountCredentials{5, "good-token"}));

    // A store that cannot keep it: the account holds for this run, and the
    // user is told.
    store->failure = "no secret service";
    answer.reset();
    AccountSync::signIn({6, "other"}, [&](std::string e) { answer = e; });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    // The answer carries the store's error although the sign-in took effect, so a non-empty answer
    // does not always mean that the user is signed out.
    EXPECT_NE(answer->find("no secret service"), std::string::npos);
    EXPECT_EQ(AccountSync::userId(), 6);

    // The store works again, so signing out can also be checked to remove the saved account.
    store->failure.clear();
    answer.reset();
    AccountSync::signOut([&](std::string e) { answer = e; });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(AccountSync::isConnected());
    EXPECT_FALSE(store->value().has_value());
    EXPECT_FALSE(nb::User::token.has_value());
}

// Runs in a child process, because DB::init sets the library for the whole process and a damaged
// one would spoil the tests after it.
TEST(AccountSyncLibrary, ADamagedLibraryIsNeitherSentNorMerged) {
    const std::filesystem::path dir = test_support::freshDirectory("sync-damaged");
    // Opening for append creates the file if it is missing and leaves it empty.
    std::ofstream(dir / nb::DB::GEONAMES_DB, std::ios::app).close();
    // 8192 bytes of x have no valid database header, so the library opens as read-only.
    std::ofstream(dir / nb::DB::HOROSCOPES_DB) << std::string(8192, 'x');
    int status = test_support::runInChild([&] {
        testing::internal::CaptureStderr();
        nb::DB::init(dir, nb::Paths::assetsDir());
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(nb::DB::isReadOnly());
        SyncServer server([](const SyncServer::Request&) { return SyncServer::Reply{200, ""}; });
        nb::App::settings.accountServiceUrl = server.baseUrl();
        AccountSync::install(std::make_shared<nb::MemoryAccountStore>(nb::AccountCredentials{1, "t"}));
        ASSERT_TRUE(waitUntil([] { return AccountSync::isLoaded(); }));
        std::optional<AccountSync::Outcome> got;
        AccountSync::run([&](const AccountSync::Outcome& o) { got = o; });
        ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
        EXPECT_FALSE(got->ok);
        // The run ends with the library's own message and not a network error, and the server has
        // seen no request.
        EXPECT_EQ(got->error, nb::DB::libraryStatus().message());
        EXPECT_TRUE(server.requests().empty());
        AccountSync::uninstall();
    });
    // The checks above ran in the child, so the parent learns of them only through the exit
    // status.
    EXPECT_EQ(status, 0);
}

TEST(NembraApiProviderAddress, OnlyHttpsOrLoopbackHttp) {
    using nb::NembraApiProvider;
    // A slash at the end is not doubled, and a path in the address is kept in front of the fixed
    // one.
    EXPECT_EQ(NembraApiProvider::syncUrl("https://sync.example.org/"), "https://sync.example.org/rest/sync/horoscopes/zip");
    EXPECT_EQ(NembraApiProvider::syncUrl("https://example.org/api"), "https://example.org/api/rest/sync/horoscopes/zip");
    EXPECT_EQ(NembraApiProvider::syncUrl("http://127.0.0.1:8080"), "http://127.0.0.1:8080/rest/sync/horoscopes/zip");
    // Refused are plain http to another host, another scheme, a user and password in the address,
    // a missing scheme, a query and an empty address.
    for (const char* bad : {"http://example.org", "ftp://example.org", "https://user:pw@example.org", "example.org",
                            "https://example.org/?x=1", ""}) {
        EXPECT_THROW(NembraApiProvider::syncUrl(bad), nb::AppError) << bad;
    }
    EXPECT_EQ(NembraApiProvider::afterField(std::nullopt), "");
    // 1999500000 microseconds are 1999.5 seconds, which rounds up to 2000; cutting off the
    // fraction would give 1999.
    EXPECT_EQ(NembraApiProvider::afterField(nb::DateTime::fromMicrosecondsSinceEpoch(1999500000LL)), "2000");
}

}  // namespace

namespace {

TEST(SecretAccountStore, WithoutASecretServiceEveryOperationAnswersWithAnError) {
    // A session bus that is not there: the store must answer, not hang or crash.
    const char* before = g_getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied, because the pointer from g_getenv may become invalid once the variable is changed.
    std::string saved = before ? before : "";
    g_setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/nembrasky-test-bus", TRUE);
    nb::SecretAccountStore store;
    std::optional<std::string> loadError, saveError;
    // The callback has to come even without a bus, with no account and an error text.
    store.load([&](std::optional<nb::AccountCredentials> c, std::string e) {
        EXPECT_FALSE(c.has_value());
        loadError = e;
    });
    ASSERT_TRUE(waitUntil([&] { return loadError.has_value(); }, 10000));
    EXPECT_FALSE(loadError->empty());
    store.save({1, "t"}, [&](std::string e) { saveError = e; });
    ASSERT_TRUE(waitUntil([&] { return saveError.has_value(); }, 10000));
    EXPECT_FALSE(saveError->empty());
    // Puts the environment back for later tests. A variable that was not set before is removed,
    // since an empty value is not the same as none.
    if (before) g_setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), TRUE); else g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
