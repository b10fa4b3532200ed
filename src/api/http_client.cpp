/*
 * Sends GET requests through one libsoup session and hands each outcome to the caller's callback
 * on the main loop. get() checks the address, then starts an asynchronous send whose state lives
 * in a heap-allocated Request; finished() collects the answer, takes the Request off the client's
 * list and frees it. The shared list of requests also serves as a sign of life: code that runs
 * later holds only a weak pointer to it, so it can tell that the client is gone.
 */
#include "api/http_client.h"

#include <libsoup/soup.h>

#include <algorithm>
#include <iostream>

#include "base/main_queue.h"
#include "base/texts.h"
#include "base/version.h"

namespace nb {

// Freed by finished() alone, so each successful start of a send must lead there exactly once. The
// owner is weak because the callback can run after the client's destruction, when there is no list
// left to update.
struct HttpClient::Request {
    SoupMessage* message = nullptr;
    GCancellable* cancellable = nullptr;
    Done done;
    std::weak_ptr<std::vector<Request*>> owner;

    static void finished(GObject* source, GAsyncResult* res, gpointer data);
};

namespace {

// Calls `done` and keeps its exceptions out of the GLib loop.
void deliver(const HttpClient::Done& done, HttpClient::Result result) {
    try {
        done(std::move(result));
    } catch (const std::exception& e) {
        std::cerr << "HTTP answer handler failed: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "HTTP answer handler failed" << std::endl;
    }
}

}  // namespace

void HttpClient::Request::finished(GObject* source, GAsyncResult* res, gpointer data) {
    auto* r = static_cast<Request*>(data);
    GError* error = nullptr;
    GBytes* bytes = soup_session_send_and_read_finish(SOUP_SESSION(source), res, &error);
    // Read before the cancellable is released below. A request cancelled after its answer arrived
    // but before this callback ran is still kept from its handler.
    const bool cancelled = g_cancellable_is_cancelled(r->cancellable);
    // Leaves the list before the handler is called, so pending() asked from inside the handler no
    // longer counts this request.
    if (auto owner = r->owner.lock()) owner->erase(std::remove(owner->begin(), owner->end(), r), owner->end());
    Result result;
    if (bytes) {
        gsize size = 0;
        const auto* data_ = static_cast<const char*>(g_bytes_get_data(bytes, &size));
        // Any HTTP status counts as a response: a 404 arrives with its body and an empty error,
        // and the caller has to look at the status.
        result.response = Response{soup_message_get_status(r->message), std::string(data_ ? data_ : "", size)};
        g_bytes_unref(bytes);
    } else {
        result.error = error && error->message ? error->message : "HTTP request failed";
    }
    if (error) g_error_free(error);
    g_object_unref(r->message);
    g_object_unref(r->cancellable);
    if (!cancelled) deliver(r->done, std::move(result));
    delete r;
}

HttpClient::HttpClient(unsigned timeoutSeconds)
    : requests_(std::make_shared<std::vector<Request*>>()) {
    const std::string agent = std::string("Nembrasky/") + kVersion;
    session_ = SOUP_SESSION(g_object_new(SOUP_TYPE_SESSION, "timeout", timeoutSeconds, "user-agent",
                                         agent.c_str(), nullptr));
}

HttpClient::~HttpClient() {
    // The callbacks still run (and free their requests) but call nobody.
    for (Request* r : *requests_) g_cancellable_cancel(r->cancellable);
    // Drops only the pointers; the Request objects stay alive until their callbacks delete them.
    requests_->clear();
    g_object_unref(session_);
}

std::size_t HttpClient::pending() const { return requests_->size(); }

void HttpClient::get(const std::string& url, Done done) {
    // The parser's own messages quote the address, which may hold a key:
    // the failure says only that the address is not valid.
    GUri* uri = g_uri_parse(url.c_str(), static_cast<GUriFlags>(SOUP_HTTP_URI_FLAGS), nullptr);
    const char* scheme = uri ? g_uri_get_scheme(uri) : nullptr;
    if (!uri || !scheme || (g_ascii_strcasecmp(scheme, "https") != 0 && g_ascii_strcasecmp(scheme, "http") != 0) ||
        !g_uri_get_host(uri) || !*g_uri_get_host(uri)) {
        if (uri) g_uri_unref(uri);
        failLater(Texts::get().httpErrBadAddress(), std::move(done));
        return;
    }
    auto* r = new Request;
    r->message = soup_message_new_from_uri("GET", uri);
    g_uri_unref(uri);
    r->cancellable = g_cancellable_new();
    r->done = std::move(done);
    r->owner = requests_;
    requests_->push_back(r);
    soup_session_send_and_read_async(session_, r->message, G_PRIORITY_DEFAULT, r->cancellable,
                                     &Request::finished, r);
}

void HttpClient::failLater(std::string message, Done done) {
    // The weak pointer is tested when the posted call runs, so destroying the client in between
    // silences it.
    MainQueue::post([alive = std::weak_ptr<std::vector<Request*>>(requests_), message = std::move(message),
                     done = std::move(done)] {
        if (alive.lock()) deliver(done, Result{std::nullopt, message});
    });
}

std::string HttpClient::encodeQueryComponent(std::string_view value) {
    // The null argument allows no reserved characters through, so "&" or "=" inside a value cannot
    // split the query.
    char* escaped = g_uri_escape_bytes(reinterpret_cast<const guint8*>(value.data()), value.size(), nullptr);
    std::string out(escaped);
    g_free(escaped);
    return out;
}

std::string HttpClient::withQuery(std::string address,
                                  const std::vector<std::pair<std::string, std::string>>& query) {
    // An address that already has a query is continued: "/p?a=1" with b=2 gives "/p?a=1&b=2",
    // while "/p" gives "/p?b=2".
    char sep = address.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [key, value] : query) {
        address += sep;
        address += encodeQueryComponent(key) + "=" + encodeQueryComponent(value);
        sep = '&';
    }
    return address;
}

}  // namespace nb
