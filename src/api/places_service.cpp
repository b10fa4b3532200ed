/*
 * Keeps the address and API key of the places service and moves the key between memory and the
 * desktop keyring. The address lives in the preference store, the key in two variables guarded by
 * one mutex. loadApiKey fills the in-memory copy asynchronously; setApiKey changes that copy at
 * once and then passes the key to the keyring or to a substitute store. apiKey only reads memory
 * and the environment, so it never waits for the keyring.
 */
#include "api/places_service.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <iostream>
#include <mutex>

#include "api/place_api_provider.h"
#include "api/service_address.h"
#include "models/app.h"
#include "base/error.h"
#include "base/main_queue.h"
#include "base/texts.h"

namespace nb {

namespace {

std::mutex keyMutex;
std::string keyringKey;       // read from the keyring or set in this run
// An optional, so that an empty key set for this run still counts as set and hides the
// environment's and the keyring's.
std::optional<std::string> runKey;  // useApiKeyForThisRun
PlacesService::KeyStore keyStore;   // useKeyStore; empty: the keyring

const SecretSchema* schema() {
    static const SecretSchema s = {
        "org.nembrasky.PlacesService",
        SECRET_SCHEMA_NONE,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

constexpr const char* kService = "places";

// Runs a caller's callback and logs what it throws, because an exception must not unwind through
// the C frames of GLib that called us.
template <class F>
void guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        std::cerr << what << ": " << e.what() << std::endl;
    }
}

struct LoadData {
    std::function<void()> done;
};

struct StoreData {
    std::string key;
    std::function<void(std::optional<std::string>)> done;
};

// The common end of storing and clearing. It takes back ownership of the data handed to libsecret,
// and `clearing` must match the call that was started, since each has its own finish function.
void stored(GObject*, GAsyncResult* result, gpointer data, bool clearing) {
    std::unique_ptr<StoreData> d(static_cast<StoreData*>(data));
    GError* error = nullptr;
    if (clearing) secret_password_clear_finish(result, &error);
    else secret_password_store_finish(result, &error);
    std::optional<std::string> failure;
    if (error) {
        failure = Texts::get().placesErrKeyring(error->message ? error->message : "");
        g_error_free(error);
    }
    if (d->done) guarded("places service key", [&] { d->done(failure); });
}

}  // namespace

std::string PlacesService::baseAddress() {
    if (App::hasKeyStorage()) {
        if (auto stored = App::keyStorage().getString(ADDRESS_KEY); stored && !stored->empty()) return *stored;
    }
    return DEFAULT_ADDRESS;
}

void PlacesService::setBaseAddress(std::string_view address) {
    if (address.empty()) {
        App::keyStorage().remove(ADDRESS_KEY);
        return;
    }
    // Checked before the write, so a refused address leaves the stored one as it was.
    if (!ServiceAddress::isAllowed(std::string(address)))
        throw AppError(Texts::get().placesErrInsecureAddress());
    App::keyStorage().setString(ADDRESS_KEY, address);
}

std::string PlacesService::storedAddress() {
    if (!App::hasKeyStorage()) return "";
    return App::keyStorage().getString(ADDRESS_KEY).value_or("");
}

bool PlacesService::hasStoredKey() {
    std::lock_guard lock(keyMutex);
    return !keyringKey.empty();
}

bool PlacesService::keyFromEnvironment() {
    const char* env = std::getenv(KEY_VARIABLE);
    return env && *env;
}

void PlacesService::useKeyStore(KeyStore store) { keyStore = std::move(store); }

// The first source that is set wins: the run's key, then a non-empty environment variable, then
// the keyring's copy.
std::string PlacesService::apiKey() {
    std::lock_guard lock(keyMutex);
    if (runKey) return *runKey;
    if (const char* env = std::getenv(KEY_VARIABLE); env && *env) return env;
    return keyringKey;
}

bool PlacesService::isValidApiKey(std::string_view key) {
    if (key.size() != 39) return false;
    // The ASCII test ignores the locale, so a byte of an accented letter is refused.
    for (char c : key)
        if (!g_ascii_isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

void PlacesService::useApiKeyForThisRun(std::string key) {
    std::lock_guard lock(keyMutex);
    runKey = std::move(key);
}

namespace {
// Whether the desktop session has a message bus to reach the keyring by
// (without one, GLib would start a bus of its own for this process).
bool hasSessionBus() {
    // An address in the environment is enough; otherwise the usual socket is looked for, such as
    // /run/user/1000/bus when XDG_RUNTIME_DIR is /run/user/1000.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime && g_file_test((std::string(runtime) + "/bus").c_str(), G_FILE_TEST_EXISTS);
}
}  // namespace

void PlacesService::loadApiKey(std::function<void()> done) {
    if (!hasSessionBus()) {
        std::cerr << "No desktop session bus: the places service has no API key from the keyring in this run."
                  << std::endl;
        if (done) MainQueue::post(std::move(done));
        return;
    }
    secret_password_lookup(
        schema(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            std::unique_ptr<LoadData> d(static_cast<LoadData*>(data));
            GError* error = nullptr;
            gchar* key = secret_password_lookup_finish(result, &error);
            if (error) {
                std::cerr << "The keyring cannot be read (" << (error->message ? error->message : "")
                          << "); the places service has no API key in this run." << std::endl;
                g_error_free(error);
            } else {
                // The lock ends with this block, before `done` runs: the callback may call
                // apiKey(), which takes the same non-recursive mutex. A lookup that finds nothing
                // gives null without an error and leaves the key empty.
                std::lock_guard lock(keyMutex);
                keyringKey = key ? key : "";
            }
            if (key) secret_password_free(key);
            if (d->done) guarded("places service key", d->done);
        },
        new LoadData{std::move(done)}, "service", kService, nullptr);
}

void PlacesService::setApiKey(std::string key, std::function<void(std::optional<std::string>)> done) {
    // A malformed key is answered inside this call, before the keys in memory are touched. An
    // empty key passes, as it means removal.
    if (!key.empty() && !isValidApiKey(key)) {
        if (done) done(Texts::get().placesErrKeyFormat());
        return;
    }
    {
        std::lock_guard lock(keyMutex);
        keyringKey = key;
        // Without this reset an earlier key for the run would keep hiding the new one in apiKey().
        // A key in the environment still comes first.
        runKey.reset();
    }
    if (keyStore) {
        keyStore(key, [done = std::move(done)](std::optional<std::string> failure) {
            if (done) guarded("places service key", [&] { done(std::move(failure)); });
        });
        return;
    }
    // The key already set in memory stays in use here; only keeping it beyond the run fails, and
    // the message is posted to the main loop.
    if (!hasSessionBus()) {
        if (done) {
            std::string failure = Texts::get().placesErrKeyring("no desktop session bus");
            MainQueue::post([done = std::move(done), failure] { done(failure); });
        }
        return;
    }
    // Owned by the pending libsecret call until stored() takes it back.
    auto* d = new StoreData{key, std::move(done)};
    if (key.empty()) {
        secret_password_clear(
            schema(), nullptr, [](GObject* o, GAsyncResult* r, gpointer p) { stored(o, r, p, true); }, d,
            "service", kService, nullptr);
    } else {
        secret_password_store(
            schema(), SECRET_COLLECTION_DEFAULT, Texts::get().placesKeyringLabel().c_str(), d->key.c_str(), nullptr,
            [](GObject* o, GAsyncResult* r, gpointer p) { stored(o, r, p, false); }, d, "service", kService,
            nullptr);
    }
}

}  // namespace nb
