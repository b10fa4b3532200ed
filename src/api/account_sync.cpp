/*
 * Synchronises the horoscope library with the account service, one run at a time. request() is the
 * gate: it holds requests until the account is read, refuses them without an account or with a
 * read-only library, and folds those that come during a run into one next run. A run passes from
 * startRun() through the export on a worker thread to send(), a second worker that reads the
 * answer, merge() and finish(). The shared State has no lock, as the worker lambdas here leave it
 * alone. Callbacks that outlive uninstall() notice the changed generation and stop.
 */
#include "api/account_sync.h"

#include <glib.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>
#include <iostream>
#include <utility>

#include "api/nembra_api_provider.h"
#include "models/app.h"
#include "session/db.h"
#include "base/error.h"
#include "base/event_names.h"
#include "session/horoscope_manager.h"
#include "session/horoscope_queries.h"
#include "base/main_queue.h"
#include "session/sync.h"
#include "session/sync_merge.h"
#include "base/texts.h"
#include "base/user.h"

namespace nb {
namespace {

const AppLocalizations& texts() { return Texts::isLoaded() ? Texts::get() : lookupAppLocalizations("en"); }

long long nowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One run, from its start to its end.
struct Run {
    std::vector<AccountSync::Done> waiting;
    bool reportsErrors = false;  // requested without a waiter: failures go to Sync::onError
    bool savedDuringRun = false;
    // Empty until the folder exists. finish() and uninstall() test for that, so a run that could
    // not create one removes nothing.
    std::filesystem::path folder;
    SyncExport exported;
    AccountSync::Outcome outcome;
};

struct State {
    std::shared_ptr<AccountStore> store;
    AccountSync::Options options;
    bool installed = false;
    // False means not known yet, which differs from signed out: request() holds requests back
    // instead of refusing them.
    bool loaded = false;
    std::optional<AccountCredentials> credentials;
    // Requests that came before the account was read.
    std::vector<std::pair<AccountSync::Done, bool>> early;
    // Set from startRun() to finish(); while it is set, request() queues instead of starting.
    std::shared_ptr<Run> active;
    // The next run: requested while one was active.
    bool again = false;
    bool againReports = false;
    std::vector<AccountSync::Done> againWaiting;
    Broadcast<bool> accountChanged;
    unsigned generation = 0;  // bumped by uninstall; stale callbacks stop
};

State& state() {
    static State instance;
    return instance;
}

// Copies the account into User's static fields. Code that changes State::credentials must call
// this too, or the two disagree.
void setUser(const std::optional<AccountCredentials>& c) {
    User::userId = c ? std::optional<long long>(c->userId) : std::nullopt;
    User::token = c ? std::optional<std::string>(c->token) : std::nullopt;
}

void request(AccountSync::Done done, bool reports);
void finish(const std::shared_ptr<Run>& run);
void send(const std::shared_ptr<Run>& run, unsigned generation);
void merge(const std::shared_ptr<Run>& run, const std::vector<SyncFormat::AnswerEntry>& entries);

// Runs `work` on a thread of its own and gives its value (or its failure's
// message) to `done` on the main loop.
template <class T>
void offThread(std::function<T()> work, std::function<void(std::optional<T>, std::string)> done) {
    // The thread is detached and nobody joins it, so the main queue is the one way back. An
    // exception that leaves a thread function ends the process, hence the catch for everything;
    // done then gets no value and a text. The work must carry copies, because the caller has
    // returned by the time it runs.
    std::thread([work = std::move(work), done = std::move(done)]() mutable {
        std::optional<T> value;
        std::string error;
        try {
            value = work();
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown failure";
        }
        MainQueue::post([done = std::move(done), value = std::move(value), error]() mutable {
            done(std::move(value), error);
        });
    }).detach();
}

void startRun(std::vector<AccountSync::Done> waiting, bool reports) {
    State& s = state();
    auto run = std::make_shared<Run>();
    run->waiting = std::move(waiting);
    run->reportsErrors = reports;
    // Set here and not in the posted part, so a second request in the same turn is queued and does
    // not start a run beside this one.
    s.active = run;
    Sync::setSyncing(true);
    Events::trigger(EventNames::SYNC_STARTED);
    const unsigned generation = s.generation;

    // The work starts in a later turn, so a save returns before the upload
    // is written; writing the upload and reading the answer run on a worker
    // thread (a first run of a large library takes a while), the merge on
    // this thread, in one go.
    MainQueue::post([run, generation] {
        State& s = state();
        // uninstall() may have come between the post and this turn; the run must then not create a
        // folder that nobody would remove.
        if (generation != s.generation) return;
        std::filesystem::path root =
            s.options.temporaryRoot.empty() ? std::filesystem::path(g_get_tmp_dir()) : s.options.temporaryRoot;
        // mkdtemp overwrites the six X in place, so pattern holds the real path afterwards.
        std::string pattern = (root / "nembrasky-sync-XXXXXX").string();
        // mkdtemp makes the folder with mode 0700.
        if (!mkdtemp(pattern.data())) {
            run->outcome.error = texts().syncErrExport("cannot create a folder in " + root.string());
            finish(run);
            return;
        }
        run->folder = pattern;
        // Read on the main loop and copied into the worker's lambda, which then needs neither the
        // key storage nor the run.
        const std::optional<DateTime> lastSync = AccountSync::lastHoroscopeSync();
        const std::filesystem::path folder = run->folder;
        offThread<SyncExport>(
            [lastSync, folder] { return HoroscopeManager::exportArchive(lastSync, folder); },
            [run, generation](std::optional<SyncExport> exported, std::string error) {
                if (generation != state().generation) return;
                if (!exported) {
                    run->outcome.error = texts().syncErrExport(error);
                    finish(run);
                    return;
                }
                run->exported = std::move(*exported);
                send(run, generation);
            });
    });
}

// The archive lies in the run's folder, which has to stay until the request is over. Each way out
// of the callbacks therefore ends in finish(), except after a changed generation, when uninstall()
// has already dropped the run.
void send(const std::shared_ptr<Run>& run, unsigned generation) {
    State& s = state();
    run->outcome.uploaded = static_cast<int>(run->exported.sent.size());
    run->outcome.leftOut = run->exported.leftOut;
    NembraApiProvider::Options o;
    o.baseUrl = App::settings.accountServiceUrl;
    o.userId = s.credentials ? s.credentials->userId : 0;
    o.token = s.credentials ? s.credentials->token : "";
    o.timeoutSeconds = s.options.timeoutSeconds;
    o.tlsDatabase = s.options.tlsDatabase;
    NembraApiProvider::horoscopesZip(
        o, AccountSync::lastHoroscopeSync(), run->exported.file, [run, generation](NembraApiProvider::Answer answer) {
            if (generation != state().generation) return;
            if (!answer.ok) {
                run->outcome.error = answer.error;
                finish(run);
                return;
            }
            if (answer.body.empty()) {
                // Nothing to merge; the time stays, so the next run sends the
                // same horoscopes again.
                run->outcome.ok = true;
                finish(run);
                return;
            }
            // Decoding and checking the entries needs no database.
            struct Read {
                std::vector<SyncFormat::AnswerEntry> entries;
                std::string archiveError;  // no archive, or one past the limits: the run fails as such
            };
            offThread<Read>(
                [body = std::move(answer.body)] {
                    Read read;
                    // An archive error keeps its own text and is shown as it is. Other exceptions
                    // pass on to offThread(), arrive as a missing value and get the merge-failed
                    // wording.
                    try {
                        read.entries = SyncFormat::readAnswer(body);
                    } catch (const SyncFormat::ArchiveError& e) {
                        read.archiveError = e.what();
                    }
                    return read;
                },
                [run, generation](std::optional<Read> read, std::string error) {
                    if (generation != state().generation) return;
                    if (!read) {
                        run->outcome.error = texts().syncErrMergeFailed(error);
                    } else if (!read->archiveError.empty()) {
                        run->outcome.error = read->archiveError;
                    } else {
                        merge(run, read->entries);
                    }
                    // Serves all three cases: merge() has filled in the outcome by now, its own
                    // failure included.
                    finish(run);
                });
        });
}

void merge(const std::shared_ptr<Run>& run, const std::vector<SyncFormat::AnswerEntry>& entries) {
    try {
        SyncMerge::Result merged = SyncMerge::merge(entries, run->exported, run->savedDuringRun);
        long long stored = nowMillis();
        // pendingSince is in seconds, the stored time in milliseconds. For 1700000000 the bound is
        // 1699999999000, one second earlier, so the next run starts from before the pending
        // moment. min() keeps the stored time from lying after now.
        if (merged.pendingSince) stored = std::min<long long>(stored, (*merged.pendingSince - 1) * 1000);
        // Failing to store the time does not undo the merge, so the run still counts as good. The
        // old time stays, and the next run starts from further back.
        try {
            App::keyStorage().setInt(AccountSync::LAST_SYNC_KEY, stored);
        } catch (const std::exception& e) {
            std::cerr << "Sync: the time of the synchronisation could not be stored: " << e.what() << std::endl;
        }
        run->outcome.ok = true;
        run->outcome.merged = true;
        run->outcome.written = merged.written;
        run->outcome.keptLocal = static_cast<int>(merged.keptLocal.size());
    } catch (const std::exception& e) {
        run->outcome.error = texts().syncErrMergeFailed(e.what());
    }
}

// The active run and the syncing flag are cleared before SYNC_READY goes out, so a listener that
// asks for a new run in response does not meet this one. Waiters are posted, so none of them runs
// inside this function.
void finish(const std::shared_ptr<Run>& run) {
    State& s = state();
    if (!run->folder.empty()) {
        // With an error_code remove_all reports failure without throwing; a folder left behind is
        // logged and does not change the outcome.
        std::error_code ec;
        std::filesystem::remove_all(run->folder, ec);
        if (ec) std::cerr << "Sync: " << run->folder << " could not be removed: " << ec.message() << std::endl;
    }
    if (s.active == run) s.active.reset();
    Sync::setSyncing(false);
    Events::trigger(EventNames::SYNC_READY);
    if (!run->outcome.ok) {
        std::cerr << "Sync failed: " << run->outcome.error << std::endl;
        if (run->reportsErrors) Sync::reportError(run->outcome.error);
    } else {
        std::cout << "Sync: " << run->outcome.uploaded << " sent, " << run->outcome.written << " written, "
                  << run->outcome.keptLocal << " kept, " << run->outcome.leftOut.size() << " left out" << std::endl;
    }
    for (auto& done : run->waiting) {
        MainQueue::post([done = std::move(done), outcome = run->outcome] { done(outcome); });
    }
    if (s.again) {
        // The next run starts after "sync.ready" has been delivered, so the
        // busy sign is seen false between the two runs.
        const unsigned generation = s.generation;
        MainQueue::post([generation] {
            State& s = state();
            if (generation != s.generation || !s.again || s.active) return;  // a run that started meanwhile ends with it
            s.again = false;
            auto waiting = std::move(s.againWaiting);
            // A moved-from vector has no promised content, so it is emptied before new waiters can
            // join.
            s.againWaiting.clear();
            bool reports = std::exchange(s.againReports, false);
            startRun(std::move(waiting), reports);
        });
    }
}

// The order of the tests matters: whether there is a connection can be judged only once the
// account is read, and a request that cannot be served must not be queued behind an active run. A
// refusal is posted to the callback if there is one, and otherwise only logged.
void request(AccountSync::Done done, bool reports) {
    State& s = state();
    if (!s.loaded) {
        s.early.emplace_back(std::move(done), reports);
        return;
    }
    if (!AccountSync::isConnected()) {
        std::cout << "Sync: the account is not connected; no synchronisation" << std::endl;
        if (done) {
            AccountSync::Outcome outcome;
            outcome.notConnected = true;
            outcome.error = texts().syncErrNotConnected();
            MainQueue::post([done = std::move(done), outcome] { done(outcome); });
        }
        return;
    }
    if (DB::isReadOnly()) {
        // Nothing could be merged into the library, so nothing is sent.
        const std::string message = DB::libraryStatus().message();
        std::cout << "Sync: the horoscope library is read-only; no synchronisation" << std::endl;
        if (done) {
            AccountSync::Outcome outcome;
            outcome.error = message;
            MainQueue::post([done = std::move(done), outcome] { done(outcome); });
        }
        return;
    }
    if (s.active) {
        // The active run may have written its upload already: this request
        // is served by the next run, and the active run's merge keeps any
        // horoscope changed meanwhile.
        s.active->savedDuringRun = true;
        // A flag, not a count: three saves during one run lead to a single next run that covers
        // them all.
        s.again = true;
        if (done) {
            s.againWaiting.push_back(std::move(done));
        } else {
            // A waiter learns of a failure from its outcome. Among requests without one, a single
            // wish for a report is enough for the whole next run.
            s.againReports = s.againReports || reports;
        }
        return;
    }
    // Noted before the move, after which done no longer tells whether there was a callback.
    const bool waited = static_cast<bool>(done);
    std::vector<AccountSync::Done> waiting;
    if (waited) waiting.push_back(std::move(done));
    startRun(std::move(waiting), reports && !waited);
}

}  // namespace

void AccountSync::install(std::shared_ptr<AccountStore> store) { install(std::move(store), Options()); }

// The store must not be null, since load() is called on it right away. Requests made before its
// answer go to the early list.
void AccountSync::install(std::shared_ptr<AccountStore> store, Options options) {
    State& s = state();
    s.store = std::move(store);
    s.options = std::move(options);
    s.installed = true;
    s.loaded = false;
    // Requests through Sync have no waiter, so true sends their failures to Sync::reportError().
    Sync::setRunner([] { request({}, true); });
    const unsigned generation = s.generation;
    s.store->load([generation](std::optional<AccountCredentials> credentials, std::string error) {
        State& s = state();
        if (generation != s.generation) return;
        if (!error.empty()) std::cerr << "Account: the secret service could not be read: " << error << std::endl;
        s.credentials = std::move(credentials);
        setUser(s.credentials);
        // Set even after a failed read, so that requests get an answer instead of waiting on. It
        // must come before the early requests are replayed, or request() would put them back in
        // the list.
        s.loaded = true;
        s.accountChanged.add(true);
        auto early = std::move(s.early);
        s.early.clear();
        for (auto& [done, reports] : early) request(std::move(done), reports);
    });
}

void AccountSync::uninstall() {
    State& s = state();
    // Callbacks still under way compare the generation they captured with this one and return.
    // finish() is then not reached for the active run, which is why its folder is removed here.
    ++s.generation;
    if (s.active && !s.active->folder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(s.active->folder, ec);
    }
    s.active.reset();
    s.again = false;
    s.againReports = false;
    s.againWaiting.clear();
    s.early.clear();
    s.store.reset();
    s.credentials.reset();
    s.loaded = false;
    s.installed = false;
    setUser(std::nullopt);
    Sync::setSyncing(false);
    Sync::setRunner({});
}

bool AccountSync::isLoaded() { return state().loaded; }

bool AccountSync::isConnected() {
    const State& s = state();
    // An empty service address turns synchronisation off even for a signed-in user.
    return s.installed && s.credentials.has_value() && !App::settings.accountServiceUrl.empty();
}

std::optional<std::int64_t> AccountSync::userId() {
    const auto& c = state().credentials;
    return c ? std::optional<std::int64_t>(c->userId) : std::nullopt;
}

void AccountSync::signIn(const AccountCredentials& credentials, std::function<void(std::string)> done) {
    State& s = state();
    // The id goes back to text so that the sign-in card's check serves here as well: an id of 0 or
    // a token with a space is refused before the store is asked.
    std::string problem = AccountCredentials::problemOf(std::to_string(credentials.userId), credentials.token);
    if (!problem.empty() || !s.store) {
        MainQueue::post([done = std::move(done), problem] { done(problem); });
        return;
    }
    const unsigned generation = s.generation;
    s.store->save(credentials, [credentials, done = std::move(done), generation](std::string error) {
        State& s = state();
        if (generation != s.generation) return;
        // A desktop without a secret service: the account holds for this run.
        s.credentials = credentials;
        setUser(s.credentials);
        s.loaded = true;
        s.accountChanged.add(true);
        // A text here does not mean that the sign-in failed: the account is already in use and
        // only storing it went wrong.
        done(error.empty() ? "" : texts().accountErrNotStored(error));
    });
}

void AccountSync::signOut(std::function<void(std::string)> done) {
    State& s = state();
    // The account leaves memory ahead of the store's answer, so a request made right after this
    // finds no connection.
    s.credentials.reset();
    setUser(std::nullopt);
    s.accountChanged.add(true);
    if (!s.store) {
        MainQueue::post([done = std::move(done)] { done(""); });
        return;
    }
    s.store->clear(std::move(done));
}

Subscription AccountSync::onAccountChanged(std::function<void(const bool&)> handler) {
    return state().accountChanged.listen(std::move(handler));
}

void AccountSync::run(Done done) {
    if (!done) done = [](const Outcome&) {};
    // With false the failure reaches the caller in the outcome and is not reported through Sync as
    // well.
    request(std::move(done), false);
}

bool AccountSync::isActive() { return state().active != nullptr; }

// Empty without a run, and also at the start of one, before its folder has been made.
std::filesystem::path AccountSync::activeFolder() {
    const auto& run = state().active;
    return run ? run->folder : std::filesystem::path();
}

// No key storage, no stored time and a time that cannot be used all give no value, which stands
// for synchronising everything.
std::optional<DateTime> AccountSync::lastHoroscopeSync() {
    if (!App::hasKeyStorage()) return std::nullopt;
    try {
        auto ms = App::keyStorage().getInt(LAST_SYNC_KEY);
        if (!ms) return std::nullopt;
        // Called for its exception alone, as the result is dropped. For 1700000000123 ms it checks
        // 1700000000 s, while the next line passes on 1700000000123000 µs and so keeps the
        // milliseconds.
        HoroscopeRows::checkedSeconds(static_cast<double>(*ms / 1000));
        return HoroscopeRows::localTime(DateTime::fromMicrosecondsSinceEpoch(*ms * 1000LL));
    } catch (const std::exception& e) {
        std::cerr << "Sync: " << e.what() << "; synchronising everything" << std::endl;
        return std::nullopt;
    }
}

}  // namespace nb
