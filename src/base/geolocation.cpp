/*
 * Reads the device's position from GeoClue over the system bus and holds the Service in use.
 * readPosition asks the manager for a client, sets its properties, listens for its location signal
 * and only then starts it. The first location, a failure or the time limit finishes the Reading,
 * which stops the client and gives the answer. No one owns a Reading outright: the pending
 * callbacks share it, and it goes when the last of them is released.
 */
#include "base/geolocation.h"

#include <gio/gio.h>

#include <memory>
#include <optional>
#include <string>

#include "base/main_queue.h"

namespace nb {

namespace {

constexpr const char* kGeoClue = "org.freedesktop.GeoClue2";
constexpr const char* kManagerPath = "/org/freedesktop/GeoClue2/Manager";

// Empty until setService or the first call of service() fills it.
std::optional<Geolocation::Service>& installed() {
    static std::optional<Geolocation::Service> s;
    return s;
}

// The system bus, or none (no bus on this machine).
GDBusConnection* systemBus() {
    // Tried once per process: a failed connection is remembered as null too, and later calls do
    // not try again.
    static GDBusConnection* bus = [] {
        GError* error = nullptr;
        GDBusConnection* c = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
        if (error) g_error_free(error);
        return c;
    }();
    return bus;
}

// A call on the bus whose reply (or failure) goes to `done`.
void call(GDBusConnection* bus, const char* path, const char* interface, const char* method, GVariant* args,
          std::function<void(GVariant*, const std::string&)> done) {
    // A C callback carries only a pointer, so the function travels on the heap. GLib calls back
    // once, on a reply, an error or the 30-second limit, and the unique_ptr there frees it.
    auto* d = new std::function<void(GVariant*, const std::string&)>(std::move(done));
    g_dbus_connection_call(
        bus, kGeoClue, path, interface, method, args, nullptr, G_DBUS_CALL_FLAGS_NONE, 30000, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<std::function<void(GVariant*, const std::string&)>> f(
                static_cast<std::function<void(GVariant*, const std::string&)>*>(data));
            GError* error = nullptr;
            GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
            std::string message;
            if (error) {
                message = error->message ? error->message : "location service error";
                g_error_free(error);
            }
            (*f)(reply, message);
            // Strings read from the reply with "&" formats point into it, so `done` must copy what
            // it wants to keep.
            if (reply) g_variant_unref(reply);
        },
        d);
}

// Blocks the calling thread until the service replies, for 5 seconds at most.
double property(GDBusConnection* bus, const char* path, const char* name) {
    GVariant* v = g_dbus_connection_call_sync(bus, kGeoClue, path, "org.freedesktop.DBus.Properties", "Get",
                                              g_variant_new("(ss)", "org.freedesktop.GeoClue2.Location", name),
                                              G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    if (!v) return 0;
    GVariant* inner = nullptr;
    // Get wraps the value in a variant of its own, so there are two layers to open and two
    // references to release.
    g_variant_get(v, "(v)", &inner);
    const double out = g_variant_is_of_type(inner, G_VARIANT_TYPE_DOUBLE) ? g_variant_get_double(inner) : 0;
    g_variant_unref(inner);
    g_variant_unref(v);
    return out;
}

// One position read: a client of the manager, started, its first location
// read, stopped. Whatever comes first (the location, a failure, the time
// limit) ends it; later callbacks find it finished.
struct Reading : std::enable_shared_from_this<Reading> {
    GDBusConnection* bus = nullptr;
    std::string client;
    // For both ids 0 means none, as GLib never hands out 0.
    guint signal = 0;
    guint timeout = 0;
    bool finished = false;
    Reply<Geolocation::Position> reply;

    // Callers must hold their own reference to the Reading, because removing the signal and the
    // timer releases the references those two hold.
    void finish(Outcome<Geolocation::Position> outcome) {
        if (finished) return;
        finished = true;
        if (signal) g_dbus_connection_signal_unsubscribe(bus, signal);
        if (timeout) g_source_remove(timeout);
        signal = timeout = 0;
        // Still empty when the reading ends before GetClient has answered; there is nothing to
        // stop then.
        if (!client.empty())
            call(bus, client.c_str(), "org.freedesktop.GeoClue2.Client", "Stop", nullptr,
                 [](GVariant*, const std::string&) {});
        // The answer goes out last, after the signal and timer are gone, so the handler may start
        // a new reading at once.
        auto r = std::move(reply);
        r(std::move(outcome));
    }
};

using ReadingPtr = std::shared_ptr<Reading>;

void readPosition(Reply<Geolocation::Position> reply) {
    GDBusConnection* bus = systemBus();
    if (!bus) {
        // Posted instead of called directly, to keep the rule that an answer never comes inside
        // the request.
        MainQueue::post([reply] { reply(Outcome<Geolocation::Position>::failure("No location service")); });
        return;
    }
    auto r = std::make_shared<Reading>();
    r->bus = bus;
    r->reply = std::move(reply);
    // The 30 seconds cover the whole reading, from GetClient to the first location.
    r->timeout = g_timeout_add_seconds_full(
        G_PRIORITY_DEFAULT, 30,
        [](gpointer data) -> gboolean {
            auto& r = *static_cast<ReadingPtr*>(data);
            // This source ends by returning G_SOURCE_REMOVE, so finish must not remove it as well.
            r->timeout = 0;
            r->finish(Outcome<Geolocation::Position>::failure("The location service did not answer"));
            return G_SOURCE_REMOVE;
        },
        new ReadingPtr(r), [](gpointer data) { delete static_cast<ReadingPtr*>(data); });
    call(bus, kManagerPath, "org.freedesktop.GeoClue2.Manager", "GetClient", nullptr,
         [r](GVariant* v, const std::string& error) {
             // The time limit may have passed while GetClient was under way; no client is set up
             // then.
             if (r->finished) return;
             if (!v) return r->finish(Outcome<Geolocation::Position>::failure(error));
             const gchar* path = nullptr;
             g_variant_get(v, "(&o)", &path);
             // A copy, since the path belongs to the reply, which is released after this callback.
             r->client = path;
             // Blocking calls, so both properties have been sent and answered before Start;
             // GeoClue needs the desktop id by then. The new `value` is floating and g_variant_new
             // takes it over, so it is not released here.
             auto set = [&r](const char* name, GVariant* value) {
                 GVariant* done = g_dbus_connection_call_sync(
                     r->bus, kGeoClue, r->client.c_str(), "org.freedesktop.DBus.Properties", "Set",
                     g_variant_new("(ssv)", "org.freedesktop.GeoClue2.Client", name, value), nullptr,
                     G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
                 if (done) g_variant_unref(done);
             };
             set("DesktopId", g_variant_new_string("nembrasky"));
             set("RequestedAccuracyLevel", g_variant_new_uint32(4));  // the city
             // Subscribed before Start, or a location that comes at once could be missed. The
             // client's path as filter keeps out the signals of other clients.
             r->signal = g_dbus_connection_signal_subscribe(
                 r->bus, kGeoClue, "org.freedesktop.GeoClue2.Client", "LocationUpdated", r->client.c_str(), nullptr,
                 G_DBUS_SIGNAL_FLAGS_NONE,
                 [](GDBusConnection* bus, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* params,
                    gpointer data) {
                     // A copy of the pointer, because finish unsubscribes the signal and so gives
                     // up the reference behind `data`.
                     ReadingPtr r = *static_cast<ReadingPtr*>(data);
                     const gchar* oldPath = nullptr;
                     const gchar* newPath = nullptr;
                     g_variant_get(params, "(&o&o)", &oldPath, &newPath);
                     Geolocation::Position p{property(bus, newPath, "Latitude"), property(bus, newPath, "Longitude")};
                     r->finish(Outcome<Geolocation::Position>::success(p));
                 },
                 new ReadingPtr(r), [](gpointer data) { delete static_cast<ReadingPtr*>(data); });
             // A successful Start brings no position, that comes with the signal; only its failure
             // ends the reading here.
             call(r->bus, r->client.c_str(), "org.freedesktop.GeoClue2.Client", "Start", nullptr,
                  [r](GVariant* v, const std::string& error) {
                      if (!v) r->finish(Outcome<Geolocation::Position>::failure(error));
                  });
         });
}

}  // namespace

Geolocation::Service Geolocation::geoClue() {
    Service s;
    s.isServiceEnabled = [](std::function<void(bool)> done) {
        GDBusConnection* bus = systemBus();
        if (!bus) {
            MainQueue::post([done] { done(false); });
            return;
        }
        auto* d = new std::function<void(bool)>(std::move(done));
        // Asks the bus which services it can start on demand, so GeoClue counts as present even
        // when it is not running. An error or no reply within 5 seconds answers false.
        g_dbus_connection_call(
            bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListActivatableNames",
            nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                std::unique_ptr<std::function<void(bool)>> f(static_cast<std::function<void(bool)>*>(data));
                GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
                bool found = false;
                if (reply) {
                    GVariantIter* names = nullptr;
                    const gchar* name = nullptr;
                    g_variant_get(reply, "(as)", &names);
                    // "&s" lends each name without copying, so leaving the loop needs no free; the
                    // iterator itself does.
                    while (g_variant_iter_loop(names, "&s", &name))
                        if (std::string(name) == kGeoClue) found = true;
                    g_variant_iter_free(names);
                    g_variant_unref(reply);
                }
                (*f)(found);
            },
            d);
    };
    // GeoClue's agent asks the user when a position is read: the program
    // itself holds no permission to check or request.
    s.checkPermission = [](std::function<void(Permission)> done) {
        MainQueue::post([done] { done(Permission::whileInUse); });
    };
    s.requestPermission = [](std::function<void(Permission)> done) {
        MainQueue::post([done] { done(Permission::whileInUse); });
    };
    s.currentPosition = readPosition;
    return s;
}

// The reference is to the shared slot, so a caller that keeps it sees whatever setService installs
// later.
const Geolocation::Service& Geolocation::service() {
    if (!installed()) installed() = geoClue();
    return *installed();
}

void Geolocation::setService(Service service) { installed() = std::move(service); }

}  // namespace nb
