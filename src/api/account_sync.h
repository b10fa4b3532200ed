#pragma once
// The synchronisation of the horoscope library with the account service: the
// account identity, and the run that uploads the horoscopes changed or opened
// since the last run and merges the service's answer.
//
// install() fills the Sync seam, so every save and the home screen's start
// request a run through Sync::horoscopes(); the synchronisation dialog asks
// with run() and waits for the outcome.
//
// One run at a time: a request while a run is active joins the next run,
// which starts as soon as the active one ends (any number of requests make
// one next run). Sync::isSyncing() is true exactly while a run is active;
// "sync.started" and "sync.ready" bracket each run. A run:
//   1. writes "export.zip" into a private folder (mode 0700) of the
//      temporary directory, removed at the end of the run whatever happens;
//   2. sends it (NembraApiProvider) and waits for the answer;
//   3. an empty answer changes nothing and stores no time; otherwise the
//      entries are read and checked, then merged in one transaction
//      (SyncMerge); a failure rolls everything back and fails the run;
//   4. after a committed merge stores the time under "sync.horoscopes.last"
//      (milliseconds); a horoscope changed while the run waited moves the
//      stored time back before that change, so the next run sends it.
// A failed run of a request without a waiter (a save, the start) is reported
// on Sync::onError.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/account_store.h"
#include "base/events.h"
#include "session/sync_format.h"
#include "extensions/date_time.h"

typedef struct _GTlsDatabase GTlsDatabase;

namespace nb {

class AccountSync {
public:
    AccountSync() = delete;

    static constexpr const char* LAST_SYNC_KEY = "sync.horoscopes.last";

    struct Options {
        unsigned timeoutSeconds = 120;
        GTlsDatabase* tlsDatabase = nullptr;  // tests: trust anchors of their own
        std::filesystem::path temporaryRoot;  // empty: the user's temporary directory
    };

    struct Outcome {
        bool ok = false;
        bool notConnected = false;  // no run: the account is not connected
        bool merged = false;        // an answer was merged (false for an empty answer)
        int uploaded = 0;
        std::vector<SyncExport::LeftOut> leftOut;  // stayed local
        int written = 0;     // horoscopes written from the answer
        int keptLocal = 0;   // newer here than in the answer
        std::string error;   // for the user, when !ok
    };
    using Done = std::function<void(const Outcome&)>;

    // Installs the run behind Sync::horoscopes() and starts reading the
    // account from the store; requests before it is read wait for it.
    static void install(std::shared_ptr<AccountStore> store);
    static void install(std::shared_ptr<AccountStore> store, Options options);
    // Forgets everything (tests): the runner, the account, runs in flight.
    static void uninstall();

    // ---- the account
    // Whether the account has been read from the store.
    static bool isLoaded();
    // Whether a run can start: an account and a service address.
    static bool isConnected();
    static std::optional<std::int64_t> userId();
    // Keeps the identity in the store and uses it from now on. done: the
    // empty text, or a problem for the user (a refused input keeps the
    // previous identity; a store failure keeps it for this run only).
    static void signIn(const AccountCredentials& credentials, std::function<void(std::string)> done);
    static void signOut(std::function<void(std::string)> done);
    // Delivered later after every change of the account.
    static Subscription onAccountChanged(std::function<void(const bool&)> handler);

    // ---- runs
    // Requests a run and calls `done` once with its outcome (later).
    static void run(Done done);
    static bool isActive();
    // The private folder of the active run (empty when none).
    static std::filesystem::path activeFolder();
    // The time of the last successful merge (local time), or none.
    static std::optional<DateTime> lastHoroscopeSync();
};

}  // namespace nb
