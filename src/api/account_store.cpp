/*
 * Checks account credentials and carries out load, save and clear for two stores. The memory store
 * acts at once and posts its answer to the main queue. The secret service store moves the callback
 * to the heap and passes it as user data to an asynchronous libsecret call, whose finish function
 * takes it back, turns an error into text and calls it. Its three operations meet in one item,
 * found by schema and "kind", so they must keep using the same pair.
 */
#include "api/account_store.h"

#include <libsecret/secret.h>

#include <exception>
#include <iostream>
#include <utility>

#include "base/json.h"
#include "base/main_queue.h"
#include "base/num.h"
#include "base/texts.h"

namespace nb {
namespace {

const AppLocalizations& texts() { return Texts::isLoaded() ? Texts::get() : lookupAppLocalizations("en"); }

// Static because the asynchronous calls use the schema after the caller has returned. The entry
// with the null name ends the attribute list. The schema name takes part in the search, so a
// changed name would no longer find stored accounts.
const SecretSchema* accountSchema() {
    static const SecretSchema schema = {
        "org.nembrasky.Nembrasky.Account",
        SECRET_SCHEMA_NONE,
        {{"kind", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

constexpr const char* KIND = "account";

// The finish functions are called from GLib's C code, which an exception must not unwind through,
// so a throwing callback ends here with a log line.
template <class F>
void guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        std::cerr << "Account store: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Account store: unknown failure" << std::endl;
    }
}

// Takes over the error and frees it, so a caller must not use it afterwards.
std::string messageOf(GError* error) {
    std::string m = error && error->message ? error->message : "secret service error";
    if (error) g_error_free(error);
    return m;
}

}  // namespace

std::string AccountCredentials::problemOf(const std::string& userIdText, const std::string& token) {
    auto id = num::parseInt(userIdText);
    if (!id || *id <= 0) return texts().accountErrUserId();
    if (token.empty()) return texts().accountErrToken();
    for (unsigned char c : token) {
        // Refuses control characters, spaces and bytes beyond ASCII: "~" (0x7E) passes, a space
        // (0x20) or a pasted line break (0x0A) does not.
        if (c < 0x21 || c > 0x7E) return texts().accountErrToken();
    }
    return "";
}

// ------------------------------------------------------------------ memory

void MemoryAccountStore::load(Loaded done) {
    // The copies fix the answer at the moment of the call, even if a save follows before delivery.
    auto value = value_;
    std::string error = failure;
    MainQueue::post([done = std::move(done), value, error] { done(error.empty() ? value : std::nullopt, error); });
}

void MemoryAccountStore::save(const AccountCredentials& credentials, Done done) {
    if (failure.empty()) value_ = credentials;
    MainQueue::post([done = std::move(done), error = failure] { done(error); });
}

void MemoryAccountStore::clear(Done done) {
    if (failure.empty()) value_.reset();
    MainQueue::post([done = std::move(done), error = failure] { done(error); });
}

// ------------------------------------------------------------ secret service

void SecretAccountStore::load(Loaded done) {
    auto* callback = new Loaded(std::move(done));
    secret_password_lookup(
        accountSchema(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Loaded> done(static_cast<Loaded*>(data));
            GError* error = nullptr;
            gchar* secret = secret_password_lookup_finish(result, &error);
            if (error) {
                std::string message = messageOf(error);
                guarded([&] { (*done)(std::nullopt, message); });
                return;
            }
            std::optional<AccountCredentials> credentials;
            // No secret and no error means nothing is stored: the callback gets no credentials and
            // an empty error.
            if (secret) {
                try {
                    Json stored = Json::parse(std::string(secret));
                    AccountCredentials c;
                    c.userId = stored.at("userId").get<std::int64_t>();
                    c.token = stored.at("token").get<std::string>();
                    // Assigned only after both fields were read, so no half-filled account gets
                    // out.
                    credentials = std::move(c);
                } catch (const std::exception&) {
                    std::cerr << "Account store: the stored account cannot be read; signed out" << std::endl;
                }
                secret_password_free(secret);
            }
            guarded([&] { (*done)(credentials, ""); });
        },
        callback, "kind", KIND, nullptr);
}

void SecretAccountStore::save(const AccountCredentials& credentials, Done done) {
    Json stored = Json::object();
    stored["userId"] = credentials.userId;
    stored["token"] = credentials.token;
    const std::string secret = stored.dump();
    auto* callback = new Done(std::move(done));
    // An item with the same attributes is replaced, so a second sign-in still leaves one account.
    secret_password_store(
        accountSchema(), SECRET_COLLECTION_DEFAULT, "Nembrasky account", secret.c_str(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Done> done(static_cast<Done*>(data));
            GError* error = nullptr;
            secret_password_store_finish(result, &error);
            std::string message = error ? messageOf(error) : "";
            guarded([&] { (*done)(message); });
        },
        callback, "kind", KIND, nullptr);
}

void SecretAccountStore::clear(Done done) {
    auto* callback = new Done(std::move(done));
    secret_password_clear(
        accountSchema(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Done> done(static_cast<Done*>(data));
            GError* error = nullptr;
            // The return value, whether anything was removed, is ignored: clearing an empty store
            // counts as success.
            secret_password_clear_finish(result, &error);
            std::string message = error ? messageOf(error) : "";
            guarded([&] { (*done)(message); });
        },
        callback, "kind", KIND, nullptr);
}

}  // namespace nb
