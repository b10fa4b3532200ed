/*
 * Uploads the archive of a synchronisation run as a multipart form and turns the service's reply
 * into one Answer. horoscopesZip() builds the address with syncUrl(), reads the archive into
 * memory, fills the form and headers, and starts an asynchronous send; onAnswer() finishes it and
 * calls the callback. Problems found before sending take the same route through failLater(), so
 * the caller handles a single kind of result.
 */
#include "api/nembra_api_provider.h"

#include <libsoup/soup.h>

#include <cmath>
#include <exception>
#include <iostream>
#include <utility>

#include "api/service_address.h"
#include "base/error.h"
#include "base/files.h"
#include "base/main_queue.h"
#include "base/num.h"
#include "base/texts.h"

namespace nb {
namespace {

// Error texts are needed even before the interface texts are loaded; English stands in until then.
const AppLocalizations& texts() { return Texts::isLoaded() ? Texts::get() : lookupAppLocalizations("en"); }

// One request in flight: what the answer callback needs.
struct Request {
    SoupSession* session = nullptr;
    SoupMessage* message = nullptr;
    NembraApiProvider::Callback done;
    // Runs on the early return in horoscopesZip() as well as after an answer, so both members may
    // be released whether or not anything was sent.
    ~Request() {
        if (message) g_object_unref(message);
        if (session) {
            soup_session_abort(session);
            g_object_unref(session);
        }
    }
};

void deliver(const NembraApiProvider::Callback& done, NembraApiProvider::Answer answer) {
    try {
        done(std::move(answer));
    } catch (const std::exception& e) {
        std::cerr << "Sync: the answer could not be handled: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Sync: the answer could not be handled" << std::endl;
    }
}

// Posted instead of called directly, so that the callback never runs inside horoscopesZip() while
// its caller is still setting up.
void failLater(NembraApiProvider::Callback done, std::string message) {
    MainQueue::post([done = std::move(done), message = std::move(message)] {
        NembraApiProvider::Answer answer;
        answer.error = message;
        deliver(done, std::move(answer));
    });
}

void onAnswer(GObject* source, GAsyncResult* result, gpointer data) {
    // Takes back the ownership that horoscopesZip() released when it started the send.
    std::unique_ptr<Request> request(static_cast<Request*>(data));
    GError* error = nullptr;
    GBytes* body = soup_session_send_and_read_finish(SOUP_SESSION(source), result, &error);
    NembraApiProvider::Answer answer;
    if (!body) {
        answer.error = error ? error->message : "network error";
        if (error) g_error_free(error);
    } else {
        answer.status = soup_message_get_status(request->message);
        // Everything but 200 becomes an error, including a redirect, since redirects are not
        // followed. The status is kept in the answer either way.
        if (answer.status == SOUP_STATUS_OK) {
            gsize size = 0;
            const auto* bytes = static_cast<const char*>(g_bytes_get_data(body, &size));
            answer.ok = true;
            // An empty body leaves answer.body empty with ok still true; the data pointer may be
            // null then and is not touched.
            if (size) answer.body.assign(bytes, size);
        } else {
            answer.error = texts().syncErrFetchFailed();  // FAILED_MESSAGE in English
        }
        g_bytes_unref(body);
    }
    // The callback is moved out first so that the session and message are gone before it runs.
    auto done = std::move(request->done);
    request.reset();
    deliver(done, std::move(answer));
}

}  // namespace

std::string NembraApiProvider::syncUrl(const std::string& baseUrl) {
    GError* error = nullptr;
    GUri* uri = g_uri_parse(baseUrl.c_str(), G_URI_FLAGS_NONE, &error);
    if (!uri) {
        std::string reason = error ? error->message : baseUrl;
        if (error) g_error_free(error);
        throw AppError(texts().syncErrServiceAddress(reason));
    }
    g_uri_unref(uri);
    // Parsing alone is not enough: a well-formed address can still be refused here, and the
    // insecure case gets "(https)" added to its message as a hint.
    switch (ServiceAddress::check(baseUrl)) {
        case ServiceAddress::Problem::none: break;
        case ServiceAddress::Problem::insecure: throw AppError(texts().syncErrServiceAddress(baseUrl + " (https)"));
        default: throw AppError(texts().syncErrServiceAddress(baseUrl));
    }
    // Trailing slashes go before the path is added: a base ending in "/api//" ends in
    // "/api/rest/sync/horoscopes/zip".
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + SYNC_PATH;
}

std::string NembraApiProvider::afterField(const std::optional<DateTime>& lastSync) {
    if (!lastSync) return "";
    // Rounds to the nearest second, halves upward for positive times: 1499 ms gives "1" and 1500
    // ms gives "2".
    return num::toText(static_cast<long long>(std::llround(static_cast<double>(lastSync->millisecondsSinceEpoch()) / 1000.0)));
}

void NembraApiProvider::horoscopesZip(const Options& options, const std::optional<DateTime>& lastSync,
                                      const std::filesystem::path& archive, Callback done) {
    std::string url;
    std::string bytes;
    // A bad address or an unreadable archive ends as an error answer rather than an exception for
    // the caller.
    try {
        url = syncUrl(options.baseUrl);
        bytes = Files::readAll(archive);
    } catch (const std::exception& e) {
        failLater(std::move(done), e.what());
        return;
    }

    auto request = std::make_unique<Request>();
    request->done = std::move(done);
    request->session = soup_session_new_with_options("timeout", options.timeoutSeconds, "user-agent",
                                                     "Nembrasky/" NEMBRASKY_VERSION, nullptr);
    if (options.tlsDatabase) g_object_set(request->session, "tls-database", options.tlsDatabase, nullptr);

    SoupMultipart* form = soup_multipart_new(SOUP_FORM_MIME_TYPE_MULTIPART);
    soup_multipart_append_form_string(form, "after", afterField(lastSync).c_str());
    soup_multipart_append_form_string(form, "filters", "null");
    // g_bytes_new copies the data, so the local string may go out of scope while the upload is
    // still running.
    GBytes* file = g_bytes_new(bytes.data(), bytes.size());
    soup_multipart_append_form_file(form, "horoscopes", archive.filename().c_str(), "application/octet-stream", file);
    g_bytes_unref(file);
    request->message = soup_message_new_from_multipart(url.c_str(), form);
    soup_multipart_free(form);
    // No message could be made from the address. The callback is moved out, and the request's
    // destructor releases the session on return.
    if (!request->message) {
        failLater(std::move(request->done), texts().syncErrServiceAddress(options.baseUrl));
        return;
    }
    soup_message_add_flags(request->message, SOUP_MESSAGE_NO_REDIRECT);
    SoupMessageHeaders* headers = soup_message_get_request_headers(request->message);
    soup_message_headers_replace(headers, "X-Nembra-User-Id", num::toText(static_cast<long long>(options.userId)).c_str());
    soup_message_headers_replace(headers, "X-Nembra-Token", options.token.c_str());

    // From here the pending send owns the request; onAnswer() wraps the raw pointer again and
    // frees it.
    Request* raw = request.release();
    soup_session_send_and_read_async(raw->session, raw->message, G_PRIORITY_DEFAULT, nullptr, onAnswer, raw);
}

}  // namespace nb
