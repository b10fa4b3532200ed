/*
 * Receives uploads over HTTP or HTTPS on a local port, takes them apart and answers as a test's
 * scenario decides. handle() turns a message into a Request with headers, form parts, unpacked
 * archive entries and parsed horoscopes, stores it and passes it to the scenario. The free
 * functions at the end build answers: echoAnswer() gives each uploaded horoscope an id, answerOf()
 * rewrites it in the answer's field names and zipOf() packs the results.
 */
#include "support/sync_server.h"

#include <libsoup/soup.h>

#include <memory>
#include <stdexcept>

#include "base/files.h"
#include "support/test_home.h"

namespace test_support {
namespace {

void onRequest(SoupServer*, SoupServerMessage* msg, const char*, GHashTable*, gpointer data) {
    static_cast<SyncServer*>(data)->handle(msg);
}

}  // namespace

// Header names are compared without regard to case, as HTTP asks, and the first match wins. An
// absent header and an empty one both give ""; hasHeader() tells them apart.
std::string SyncServer::Request::header(const std::string& name) const {
    for (const auto& [k, v] : headers) {
        if (g_ascii_strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    }
    return "";
}

bool SyncServer::Request::hasHeader(const std::string& name) const {
    for (const auto& [k, v] : headers) {
        if (g_ascii_strcasecmp(k.c_str(), name.c_str()) == 0) return true;
    }
    return false;
}

// Compares the name exactly, unlike the headers. The pointer leads into parts, so it holds only
// while this request exists and its parts stay unchanged.
const SyncServer::Part* SyncServer::Request::part(const std::string& name) const {
    for (const auto& p : parts) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

SyncServer::SyncServer(Scenario scenario, const std::filesystem::path& certificate, const std::filesystem::path& key)
    : scenario_(std::move(scenario)) {
    GError* error = nullptr;
    // An empty certificate path means plain HTTP, and the key is then ignored.
    const bool tls = !certificate.empty();
    if (tls) {
        GTlsCertificate* cert = g_tls_certificate_new_from_files(certificate.c_str(), key.c_str(), &error);
        if (!cert) throw std::runtime_error(std::string("certificate: ") + error->message);
        server_ = soup_server_new("tls-certificate", cert, nullptr);
        // The server holds a reference of its own, so the one from loading is dropped.
        g_object_unref(cert);
    } else {
        server_ = soup_server_new(nullptr, nullptr);
    }
    soup_server_add_handler(server_, nullptr, onRequest, this, nullptr);
    unsigned flags = SOUP_SERVER_LISTEN_IPV4_ONLY;
    if (tls) flags |= SOUP_SERVER_LISTEN_HTTPS;
    // Port 0 asks for any free port. The flags are collected as an unsigned number because the
    // enum needs a cast after being combined.
    if (!soup_server_listen_local(server_, 0, static_cast<SoupServerListenOptions>(flags), &error)) {
        throw std::runtime_error(std::string("listen: ") + error->message);
    }
    GSList* uris = soup_server_get_uris(server_);
    auto* uri = static_cast<GUri*>(uris->data);
    // Uses the port that was really opened, with the scheme matching the TLS choice.
    baseUrl_ = std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(g_uri_get_port(uri));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
}

SyncServer::~SyncServer() {
    soup_server_disconnect(server_);
    g_object_unref(server_);
}

void SyncServer::handle(void* message) {
    auto* msg = static_cast<SoupServerMessage*>(message);
    Request r;
    r.method = soup_server_message_get_method(msg);
    r.path = g_uri_get_path(soup_server_message_get_uri(msg));
    SoupMessageHeaders* headers = soup_server_message_get_request_headers(msg);
    SoupMessageHeadersIter it;
    soup_message_headers_iter_init(&it, headers);
    const char* name;
    const char* value;
    while (soup_message_headers_iter_next(&it, &name, &value)) r.headers.emplace_back(name, value);

    // Joins the received chunks into one block, which the multipart parser needs.
    GBytes* body = soup_message_body_flatten(soup_server_message_get_request_body(msg));
    // Gives null when the request is not a multipart form; parts, upload and horoscopes then stay
    // empty and the request is still recorded and answered.
    SoupMultipart* form = soup_multipart_new_from_message(headers, body);
    g_bytes_unref(body);
    if (form) {
        for (int i = 0; i < soup_multipart_get_length(form); ++i) {
            SoupMessageHeaders* partHeaders;
            GBytes* partBody;
            // The part's headers and body still belong to form, so they are not freed here and
            // must be copied before soup_multipart_free.
            if (!soup_multipart_get_part(form, i, &partHeaders, &partBody)) continue;
            Part p;
            char* disposition = nullptr;
            GHashTable* params = nullptr;
            // On success the disposition and the parameter table belong to the caller, hence the
            // two frees. A part without this header keeps an empty name and so cannot be found by
            // name.
            if (soup_message_headers_get_content_disposition(partHeaders, &disposition, &params)) {
                if (auto* n = static_cast<const char*>(g_hash_table_lookup(params, "name"))) p.name = n;
                if (auto* f = static_cast<const char*>(g_hash_table_lookup(params, "filename"))) p.fileName = f;
                g_free(disposition);
                g_hash_table_destroy(params);
            }
            if (const char* type = soup_message_headers_get_content_type(partHeaders, nullptr)) p.contentType = type;
            gsize size = 0;
            const auto* data = static_cast<const char*>(g_bytes_get_data(partBody, &size));
            // GLib may give a null pointer for an empty block, and std::string must not be given
            // null, so "" with size 0 stands in.
            p.body.assign(data ? data : "", size);
            r.parts.push_back(std::move(p));
        }
        soup_multipart_free(form);
    }
    // Just the part of this name is treated as an archive. upload keeps all its entries in order,
    // while horoscopes takes the parsed JSON of those that isHoroscopeEntry() accepts.
    if (const Part* file = r.part("horoscopes")) {
        r.upload = nb::SyncFormat::readArchive(file->body);
        for (const auto& e : r.upload) {
            if (nb::SyncFormat::isHoroscopeEntry(e)) r.horoscopes.push_back(nb::Json::parse(e.bytes));
        }
    }
    requests_.push_back(r);
    // The scenario gets a reference to the stored request, which is already in the list when it
    // runs. Without a scenario a default Reply is sent.
    Reply reply = scenario_ ? scenario_(requests_.back()) : Reply{};

    // Captures the reply by value, because a delayed answer runs after this function has returned
    // and its locals are gone. libsoup copies the body in turn.
    auto respond = [msg, reply] {
        soup_server_message_set_status(msg, reply.status, nullptr);
        soup_server_message_set_response(msg, "application/zip", SOUP_MEMORY_COPY, reply.body.data(),
                                         reply.body.size());
    };
    if (reply.delayMs == 0) {
        respond();
        return;
    }
    soup_server_message_pause(msg);
    // A GLib callback carries a single pointer, so the closure goes on the heap. It sets the
    // answer before lifting the pause, as nothing may be sent before the response is complete.
    auto* later = new std::function<void()>([msg, respond] {
        respond();
        soup_server_message_unpause(msg);
    });
    g_timeout_add(reply.delayMs, [](gpointer data) -> gboolean {
        // Takes ownership, so the closure is freed when the callback ends, even though the timer
        // has no destroy function.
        std::unique_ptr<std::function<void()>> f(static_cast<std::function<void()>*>(data));
        (*f)();
        return G_SOURCE_REMOVE;
    }, later);
}

std::string zipOf(const std::vector<nb::SyncFormat::ArchiveEntry>& entries) {
    // The archive writer works on a file, so the answer takes a detour through a fresh folder and
    // is read back as bytes.
    std::filesystem::path file = freshDirectory("zip") / "answer.zip";
    // Directories are written as entries of their own.
    nb::SyncFormat::writeArchive(file, entries, 1700000000);
    return nb::Files::readAll(file);
}

// Translates an uploaded horoscope into the form of an answer. Most fields are copied, some under
// another name: the upload's own id becomes localId, and id takes the service's number. The time
// zone name moves from the location to the top level.
nb::Json answerOf(const nb::Json& up, std::int64_t serviceId) {
    using nb::Json;
    // Flattens a location: longitude and latitude move out of the nested position to stand beside
    // city and country. Used for the birth place and for each life event.
    auto place = [](const Json& location) {
        Json p = Json::object();
        p["city"] = location["city"];
        p["country"] = location["country"];
        p["longitude"] = location["position"]["longitude"];
        p["latitude"] = location["position"]["latitude"];
        return p;
    };
    Json a = Json::object();
    a["id"] = serviceId;
    a["localId"] = up["id"];
    a["name"] = up["name"];
    a["genderId"] = up["genderId"];
    a["location"] = place(up["location"]);
    // Zero becomes "j" and any other value "g".
    a["calendar"] = up["calendarType"] == 0 ? "j" : "g";
    a["dateTime"] = up["dateTime"];
    a["DST"] = up["DST"];
    a["timezoneType"] = up["timeZoneType"];
    a["timezone"] = up["timeZoneOffset"];
    a["timezoneName"] = up["location"]["timezone"];
    a["modifiedOn"] = up["modifiedOn"];
    a["lastOpenedOn"] = up["lastOpenedOn"];
    a["houseSystem"] = up["houseSystem"];
    a["description"] = up["description"];
    a["note"] = up["note"];
    a["tags"] = up["tags"];
    Json events = Json::array();
    for (const auto& e : up["lifeEvents"]) {
        std::string determining;
        // Joins the list of strings into one: ["A", "M"] becomes "AM", and an empty list gives "".
        for (const auto& letter : e["determines"]) determining += letter.get<std::string>();
        events.push_back(Json{{"event", e["name"]},
                              {"analogies", e["analogies"]},
                              {"priority", e["priority"]},
                              {"determining", determining},
                              {"approaching", e["aspectDirection"]},
                              {"dateTime", e["dateTime"]},
                              {"location", place(e["location"])}});
    }
    a["lifeEvents"] = std::move(events);
    return a;
}

std::string echoAnswer(const SyncServer::Request& request, std::int64_t firstId) {
    std::vector<nb::SyncFormat::ArchiveEntry> entries;
    std::int64_t next = firstId;
    for (const auto& up : request.horoscopes) {
        // Keeps an id the horoscope already has and hands out the next number just when remoteId
        // is null. With firstId 100 and remote ids null, 7, null the entries are 100.hor, 7.hor
        // and 101.hor.
        std::int64_t id = up["remoteId"].is_null() ? next++ : up["remoteId"].get<std::int64_t>();
        entries.push_back({std::to_string(id) + ".hor", false, answerOf(up, id).dump()});
    }
    return zipOf(entries);
}

}  // namespace test_support
