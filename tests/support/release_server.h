/*
 * Serves a latest-version answer and an installer download from public fields that a test may
 * change between requests. handle() records each path, then picks the answer: the version JSON at
 * once or from a timer, the installer whole or cut short, or 404 for the rest. Requests, timers
 * and the fields share one main loop, so the test must run it for anything to be answered.
 */
#pragma once
// A release service on 127.0.0.1 for tests: a real HTTP server (libsoup) on
// the default main loop answering "/app/releases/latest" and the installer
// path, with the scenarios the update check meets: a version, a status
// other than 200, a slow answer, a body cut short.
#include <gio/gio.h>
#include <libsoup/soup.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

class ReleaseServer {
public:
    // What "/app/releases/latest" answers.
    int latestStatus = 200;
    std::string latestBody = R"({"version": "2.0.3", "changeLog": "Javítások"})";
    unsigned latestDelayMs = 0;
    // What the installer path answers.
    int installerStatus = 200;
    // 65536 bytes, of which a cut download sends 6553.
    std::string installer = std::string(64 * 1024, 'x');
    bool cutInstaller = false;  // promise the whole length, send a tenth, hang up

    std::vector<std::string> paths;  // every path asked, in order

    ReleaseServer() {
        server_ = soup_server_new("server-header", "test-releases", nullptr);
        // The null path sends every request to handle(), which does its own routing. The raw this
        // pointer given here is also why copying is deleted.
        soup_server_add_handler(server_, nullptr, &ReleaseServer::handle, this, nullptr);
        GError* error = nullptr;
        // Port 0 takes whatever port is free; baseUrl() carries the one that was chosen.
        if (!soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
            std::string m = error ? error->message : "listen failed";
            if (error) g_error_free(error);
            throw std::runtime_error(m);
        }
        GSList* uris = soup_server_get_uris(server_);
        port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
        g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    }
    ~ReleaseServer() {
        // Removing a timer also runs its destroy function, which frees the Delayed and gives up
        // its message. This comes before the server is let go, so no late answer can reach a
        // destroyed object.
        for (guint id : timers_) g_source_remove(id);
        soup_server_disconnect(server_);
        g_object_unref(server_);
    }
    ReleaseServer(const ReleaseServer&) = delete;
    ReleaseServer& operator=(const ReleaseServer&) = delete;

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The text is put between the quotes as it stands, without JSON escaping, so v must hold no
    // quotes or backslashes. The status and delay keep their values.
    void setVersion(const std::string& v) { latestBody = R"({"version": ")" + v + R"(", "changeLog": "Újdonságok"})"; }
    int installerRequests() const {
        int n = 0;
        // Adds one for each path under the folder, whatever was answered: cut and refused
        // downloads count, as do names without the .AppImage ending.
        for (const auto& p : paths) n += p.starts_with("/app/releases/linux/");
        return n;
    }

private:
    // Waits with its timer. The message is held by a reference taken in handle() and given back in
    // the destroy function.
    struct Delayed {
        ReleaseServer* self;
        SoupServerMessage* msg;
    };

    static void respond(SoupServerMessage* msg, int status, const std::string& body, const char* type) {
        soup_server_message_set_status(msg, status, nullptr);
        // SOUP_MEMORY_COPY makes libsoup take its own copy, so body may be a temporary or a field
        // that changes later.
        soup_server_message_set_response(msg, type, SOUP_MEMORY_COPY, body.data(), body.size());
    }

    static void handle(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer data) {
        auto* self = static_cast<ReleaseServer*>(data);
        self->paths.emplace_back(path);
        const std::string p = path;
        if (p == "/app/releases/latest") {
            // The undelayed case returns here; what follows in this block is the slow answer.
            if (self->latestDelayMs == 0) return respond(msg, self->latestStatus, self->latestBody, "application/json");
            // Holds back the response that libsoup would otherwise send when the handler returns;
            // the timer lifts the pause.
            soup_server_message_pause(msg);
            g_object_ref(msg);
            auto* d = new Delayed{self, msg};
            // The answer and its message go with the timer, also when the
            // server ends before it fires.
            self->timers_.push_back(g_timeout_add_full(
                G_PRIORITY_DEFAULT, self->latestDelayMs,
                [](gpointer x) -> gboolean {
                    auto* d = static_cast<Delayed*>(x);
                    // Reads the fields when the timer fires, not when the request came, so a
                    // change made during the delay shows in the answer.
                    respond(d->msg, d->self->latestStatus, d->self->latestBody, "application/json");
                    soup_server_message_unpause(d->msg);
                    // Takes its own id off the list, so the destructor does not remove a source
                    // that has already ended. The Delayed itself is freed after the return, by the
                    // destroy function.
                    std::erase(d->self->timers_, g_source_get_id(g_main_current_source()));
                    return G_SOURCE_REMOVE;
                },
                d,
                [](gpointer x) {
                    std::unique_ptr<Delayed> d(static_cast<Delayed*>(x));
                    g_object_unref(d->msg);
                }));
            return;
        }
        if (p.starts_with("/app/releases/linux/") && p.ends_with(".AppImage")) {
            if (self->cutInstaller) {
                // Takes the connection away from libsoup, which would otherwise send a complete
                // and consistent response. From here the code writes the raw HTTP itself and must
                // close and release the stream. installerStatus plays no part on this path.
                GIOStream* io = soup_server_message_steal_connection(msg);
                // The header promises the full size, so the client can tell from the early close
                // that the body is incomplete.
                const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                                         std::to_string(self->installer.size()) + "\r\n\r\n";
                const std::string part = head + self->installer.substr(0, self->installer.size() / 10);
                GOutputStream* out = g_io_stream_get_output_stream(io);
                g_output_stream_write_all(out, part.data(), part.size(), nullptr, nullptr, nullptr);
                g_io_stream_close(io, nullptr, nullptr);
                g_object_unref(io);
                return;
            }
            // With any status but 200 the body is the word "missing", so an error page cannot be
            // taken for the installer.
            return respond(msg, self->installerStatus, self->installerStatus == 200 ? self->installer : "missing",
                           "application/octet-stream");
        }
        respond(msg, 404, "not here", "text/plain");
    }

    SoupServer* server_ = nullptr;
    int port_ = 0;
    std::vector<guint> timers_;
};

}  // namespace test_support
