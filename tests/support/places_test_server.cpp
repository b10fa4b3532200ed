/*
 * Answers HTTP requests on a free local port with JSON bodies chosen by the test. Each request is
 * split into decoded key and value pairs and recorded before the handler is asked for an Answer,
 * which is sent at once or from a timer. Everything runs on the main context of the calling
 * thread, so nothing is answered until the test runs the loop, for instance with runLoopUntil().
 * The static functions build bodies for common answers.
 */
#include "support/places_test_server.h"

#include <libsoup/soup.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <stdexcept>

namespace test_support {

namespace {

// Malformed escapes make GLib return null, which becomes an empty string here. A plus sign stays a
// plus sign and is not read as a space.
std::string unescape(const std::string& s) {
    char* plain = g_uri_unescape_string(s.c_str(), nullptr);
    std::string out = plain ? plain : "";
    g_free(plain);
    return out;
}

}  // namespace

std::string PlacesTestServer::Request::value(const std::string& key) const {
    // The first of several equal keys wins. A key without a value also gives "", so only query
    // itself tells it from an absent one.
    for (const auto& [k, v] : query)
        if (k == key) return v;
    return "";
}

PlacesTestServer::PlacesTestServer() {
    server_ = soup_server_new(nullptr, nullptr);
    // A null path registers the handler for every path. The lambda passes libsoup's types on as
    // void pointers, which keeps them out of the header.
    soup_server_add_handler(
        server_, nullptr,
        [](SoupServer* server, SoupServerMessage* msg, const char* path, GHashTable* query, gpointer self) {
            handle(server, msg, path, query, self);
        },
        this, nullptr);
    GError* error = nullptr;
    // Port 0 lets the system choose a free port, so servers of parallel tests do not collide; the
    // chosen one is read back below.
    if (!soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
        std::string m = error ? error->message : "";
        if (error) g_error_free(error);
        throw std::runtime_error("cannot listen on 127.0.0.1: " + m);
    }
    GSList* uris = soup_server_get_uris(server_);
    GUri* uri = static_cast<GUri*>(uris->data);
    address_ = "http://127.0.0.1:" + std::to_string(g_uri_get_port(uri));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
}

PlacesTestServer::~PlacesTestServer() {
    // Timers go first, since their callbacks use this object and its messages. Removing a source
    // also runs its destroy function, which deletes the Pending.
    for (unsigned id : timers_) g_source_remove(id);
    soup_server_disconnect(server_);
    g_object_unref(server_);
}

// What a delayed answer needs when its timer fires. The timer source owns it and deletes it
// through its destroy function, whether it fired or was removed.
struct PlacesTestServer::Pending {
    PlacesTestServer* self;
    SoupServerMessage* msg;
    Answer answer;
    unsigned id = 0;
};

void PlacesTestServer::handle(SoupServer*, void* m, const char* path, void*, void* s) {
    auto* self = static_cast<PlacesTestServer*>(s);
    auto* msg = static_cast<SoupServerMessage*>(m);
    Request r;
    r.path = path;
    const char* raw = g_uri_get_query(soup_server_message_get_uri(msg));
    r.rawQuery = raw ? raw : "";
    std::string rest = r.rawQuery;
    // Splits at & and the first = before decoding, so an escaped %26 or %3D stays inside its
    // value. "a=1&b&c=x%20y" gives (a, 1), (b, empty) and (c, x y); a trailing & adds nothing.
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const std::string part = rest.substr(0, amp);
        const auto eq = part.find('=');
        r.query.emplace_back(unescape(part.substr(0, eq)), eq == std::string::npos ? "" : unescape(part.substr(eq + 1)));
        rest = amp == std::string::npos ? "" : rest.substr(amp + 1);
    }
    // Recorded before the handler runs, so a handler that counts requests() already sees the
    // current one.
    self->requests_.push_back(r);
    Answer a = self->handler_ ? self->handler_(r) : Answer{200, zeroResults(), 0};
    auto respond = [](SoupServerMessage* msg, const Answer& a) {
        soup_server_message_set_status(msg, a.status, nullptr);
        soup_server_message_set_response(msg, "application/json", SOUP_MEMORY_COPY, a.body.data(), a.body.size());
    };
    if (a.delayMs == 0) {
        respond(msg, a);
        return;
    }
    // Without the pause libsoup would send the response as soon as this function returns.
    soup_server_message_pause(msg);
    auto* p = new Pending{self, msg, a};
    p->id = g_timeout_add_full(
        G_PRIORITY_DEFAULT, a.delayMs,
        [](gpointer data) -> gboolean {
            auto* p = static_cast<Pending*>(data);
            auto& timers = p->self->timers_;
            // The id leaves the list before the source ends; otherwise the destructor would try to
            // remove a source that is gone.
            std::erase(timers, p->id);
            soup_server_message_set_status(p->msg, p->answer.status, nullptr);
            soup_server_message_set_response(p->msg, "application/json", SOUP_MEMORY_COPY, p->answer.body.data(),
                                             p->answer.body.size());
            soup_server_message_unpause(p->msg);
            return G_SOURCE_REMOVE;
        },
        p, [](gpointer data) { delete static_cast<Pending*>(data); });
    self->timers_.push_back(p->id);
}

std::string PlacesTestServer::zeroResults() { return R"({"predictions": [], "status": "ZERO_RESULTS"})"; }

std::string PlacesTestServer::denied(const std::string& message) {
    nlohmann::ordered_json j;
    j["error_message"] = message;
    j["predictions"] = nlohmann::ordered_json::array();
    j["status"] = "REQUEST_DENIED";
    return j.dump();
}

std::string PlacesTestServer::predictions(const std::vector<std::vector<std::string>>& items) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& i : items) {
        nlohmann::ordered_json p;
        // Each item needs three strings, and at() throws std::out_of_range on fewer. {"p1",
        // "Pécs", "Hungary"} gives the description "Pécs, Hungary".
        p["description"] = i.at(1) + ", " + i.at(2);
        p["place_id"] = i.at(0);
        p["structured_formatting"] = {{"main_text", i.at(1)}, {"secondary_text", i.at(2)}};
        p["types"] = {"locality", "political", "geocode"};
        list.push_back(p);
    }
    nlohmann::ordered_json j;
    j["predictions"] = list;
    j["status"] = "OK";
    return j.dump();
}

std::string PlacesTestServer::details(const std::string& name, double lat, double lng,
                                      const std::vector<std::pair<std::string, std::string>>& components) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [longName, type] : components)
        list.push_back({{"long_name", longName}, {"short_name", longName}, {"types", {type, "political"}}});
    nlohmann::ordered_json j;
    j["html_attributions"] = nlohmann::ordered_json::array();
    // The extra braces round "location" matter: a list of pairs becomes a JSON object, while a
    // bare pair would become an array of two.
    j["result"] = {{"address_components", list},
                   {"geometry", {{"location", {{"lat", lat}, {"lng", lng}}}}},
                   {"name", name}};
    j["status"] = "OK";
    return j.dump();
}

bool runLoopUntil(const std::function<bool()>& done, unsigned timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A tick wakes the blocking iteration now and then to look at the clock.
    const unsigned tick = g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    while (!done() && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, TRUE);
    // The tick repeats until it is removed, so leaving it would keep waking the loop in later
    // tests.
    g_source_remove(tick);
    // Asks once more, so a condition met in the last iteration counts even if the deadline has
    // passed. done must therefore bear repeated calls.
    return done();
}

}  // namespace test_support
