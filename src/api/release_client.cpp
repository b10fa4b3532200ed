/*
 * Asks a release service for its latest version and downloads installers, using libsoup's
 * asynchronous calls on the GLib main loop. Each call creates a Request that travels as the user
 * data of one step to the next and is freed by the last. latest() ends in onLatestRead; download()
 * goes through onDownloadSent and onSpliced, and its outcomes meet in finishDownload. The requests
 * share the client's State, which lets a step that finishes after the client's destruction notice
 * this and drop its answer.
 */
#include "api/release_client.h"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <iostream>
#include <system_error>

#include "api/place_api_provider.h"
#include "api/service_address.h"
#include "models/app.h"
#include "base/error.h"
#include "base/texts.h"
#include "base/json.h"

namespace nb {

// Held by the client and by each of its requests through shared pointers, so the session and the
// flag stay valid until the last pending step has ended, even when the client is gone.
struct ReleaseClient::State {
    SoupSession* session = nullptr;
    GCancellable* cancellable = nullptr;
    bool alive = true;
    ~State() {
        if (cancellable) g_object_unref(cancellable);
        if (session) g_object_unref(session);
    }
};

namespace {

// What one request carries through its asynchronous steps.
struct Request {
    // Keeps the session and the `alive` flag reachable for the steps that run after the client's
    // destructor.
    std::shared_ptr<ReleaseClient::State> state;
    SoupMessage* message = nullptr;
    ReleaseClient::OnLatest onLatest;
    ReleaseClient::OnDownloaded onDownloaded;
    std::filesystem::path target, temporary;
    GOutputStream* out = nullptr;
    ~Request() {
        if (out) g_object_unref(out);
        if (message) g_object_unref(message);
    }
};

// Takes ownership of the error and frees it, so the caller must not use it afterwards. Null gives
// a general text.
std::string errorText(GError* error) {
    std::string text = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return text;
}

// The error code overload does not throw for a failed removal, and a file that does not exist is
// no error either.
void removeQuietly(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::remove(p, ec);
}

void onLatestRead(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Request> req(static_cast<Request*>(data));
    GError* error = nullptr;
    GBytes* bytes = soup_session_send_and_read_finish(SOUP_SESSION(source), result, &error);
    // After the client's destruction the callback must not run, as what it refers to may be gone
    // too; only the results are released.
    if (!req->state->alive) {
        if (bytes) g_bytes_unref(bytes);
        if (error) g_error_free(error);
        return;
    }
    try {
        if (!bytes) {
            req->onLatest(std::nullopt, errorText(error));
            return;
        }
        gsize size = 0;
        const char* body = static_cast<const char*>(g_bytes_get_data(bytes, &size));
        // Copied with its size, since the bytes carry no terminating zero and are released next.
        std::string text(body ? body : "", size);
        g_bytes_unref(bytes);
        const guint status = soup_message_get_status(req->message);
        if (status < 200 || status >= 300) {
            req->onLatest(std::nullopt, "The release service answered " + std::to_string(status));
            return;
        }
        // With exceptions switched off, a malformed body gives a discarded value, which is
        // reported like any other answer that is no object.
        Json answer = Json::parse(text, nullptr, false);
        if (answer.is_discarded() || !answer.is_object()) {
            req->onLatest(std::nullopt, "The release service's answer is not a JSON object");
            return;
        }
        // The empty error text tells the caller that the service answered but named no release,
        // unlike a failed request.
        if (!answer.contains("version") || !answer["version"].is_string()) {
            req->onLatest(std::nullopt, "");
            return;
        }
        ReleaseInfo info;
        info.version = answer["version"].get<std::string>();
        if (answer.contains("changeLog") && answer["changeLog"].is_string())
            info.changeLog = answer["changeLog"].get<std::string>();
        req->onLatest(info, "");
    } catch (const std::exception& e) {
        std::cerr << "Release check: " << e.what() << std::endl;
    }
}

// The single end of a download. The partial file is removed before the `alive` check, so a
// download cancelled by the client's destructor is cleaned up too, though its callback is skipped.
void finishDownload(std::unique_ptr<Request> req, bool ok, std::string error) {
    if (!ok) removeQuietly(req->temporary);
    if (!req->state->alive) return;
    try {
        req->onDownloaded(ok, std::move(error));
    } catch (const std::exception& e) {
        std::cerr << "Installer download: " << e.what() << std::endl;
    }
}

void onSpliced(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Request> req(static_cast<Request*>(data));
    GError* error = nullptr;
    const gssize written = g_output_stream_splice_finish(G_OUTPUT_STREAM(source), result, &error);
    if (written < 0) return finishDownload(std::move(req), false, errorText(error));
    SoupMessageHeaders* headers = soup_message_get_response_headers(req->message);
    // A connection that closes early can look like a normal end of the body, so the count is
    // compared with the announced length: 1000 bytes written of 5000 is a failure. An answer
    // without a Content-Length, such as a chunked one, has nothing to compare.
    if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH) {
        const goffset expected = soup_message_headers_get_content_length(headers);
        if (written != expected)
            return finishDownload(std::move(req), false,
                                  "The download ended after " + std::to_string(written) + " of " +
                                      std::to_string(expected) + " bytes");
    }
    std::error_code ec;
    // The splice has already closed the file, so it is complete on disk under its temporary name.
    // Renaming replaces an existing target in one step, and a reader never sees half an installer.
    std::filesystem::rename(req->temporary, req->target, ec);
    if (ec) return finishDownload(std::move(req), false, "Cannot store the installer: " + ec.message());
    finishDownload(std::move(req), true, "");
}

void onDownloadSent(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Request> req(static_cast<Request*>(data));
    GError* error = nullptr;
    // This step ends once the headers are in; the body is still unread in the stream. The status
    // can therefore be judged before a file is created.
    GInputStream* in = soup_session_send_finish(SOUP_SESSION(source), result, &error);
    if (!in) return finishDownload(std::move(req), false, errorText(error));
    const guint status = soup_message_get_status(req->message);
    // Stricter than latest(): another 2xx such as 206 would bring only a part of the file.
    if (status != 200) {
        g_input_stream_close(in, nullptr, nullptr);
        g_object_unref(in);
        return finishDownload(std::move(req), false, "The installer's address answered " + std::to_string(status));
    }
    GFile* file = g_file_new_for_path(req->temporary.c_str());
    // Replaces a partial file left by an earlier run.
    GFileOutputStream* out =
        g_file_replace(file, nullptr, FALSE, G_FILE_CREATE_REPLACE_DESTINATION, nullptr, &error);
    g_object_unref(file);
    if (!out) {
        g_object_unref(in);
        return finishDownload(std::move(req), false, errorText(error));
    }
    // The request now owns the output stream and releases it in its destructor.
    req->out = G_OUTPUT_STREAM(out);
    GCancellable* cancellable = req->state->cancellable;
    // From here the pending operation owns the request, and onSpliced takes it back. Letting the
    // unique_ptr keep it would free it when this function returns.
    Request* raw = req.release();
    g_output_stream_splice_async(
        raw->out, in,
        static_cast<GOutputStreamSpliceFlags>(G_OUTPUT_STREAM_SPLICE_CLOSE_SOURCE | G_OUTPUT_STREAM_SPLICE_CLOSE_TARGET),
        G_PRIORITY_DEFAULT, cancellable, onSpliced, raw);
    // The splice holds its own reference to the input stream, so ours can go.
    g_object_unref(in);
}

}  // namespace

// A preference that cannot be read is logged and treated like one that is not set, so callers need
// not handle an exception.
std::optional<std::string> ReleaseClient::configuredBaseUrl() {
    if (!App::hasKeyStorage()) return std::nullopt;
    try {
        auto url = App::keyStorage().getString(BASE_URL_KEY);
        if (url && !url->empty()) return url;
    } catch (const std::exception& e) {
        std::cerr << "Release service address: " << e.what() << std::endl;
    }
    return std::nullopt;
}

void ReleaseClient::setConfiguredBaseUrl(std::string_view address) {
    if (address.empty()) {
        App::keyStorage().remove(BASE_URL_KEY);
        return;
    }
    if (!ServiceAddress::isAllowed(std::string(address))) throw AppError(Texts::get().setErrServiceAddress());
    App::keyStorage().setString(BASE_URL_KEY, address);
}

ReleaseClient::ReleaseClient(std::string baseUrl, unsigned timeoutSeconds)
    : baseUrl_(std::move(baseUrl)), state_(std::make_shared<State>()) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
    state_->session = soup_session_new_with_options("timeout", timeoutSeconds, "idle-timeout", timeoutSeconds,
                                                    "user-agent", "Nembrasky", nullptr);
    state_->cancellable = g_cancellable_new();
}

ReleaseClient::~ReleaseClient() {
    // Cleared before cancelling, so that the steps ended by the cancellation find the flag already
    // false.
    state_->alive = false;
    g_cancellable_cancel(state_->cancellable);
}

// Version "1.2.0" gives the base address followed by "/app/releases/linux/1.2.0.AppImage".
std::string ReleaseClient::installerUrl(const std::string& version) const {
    return baseUrl_ + "/app/releases/" + "linux" + "/" + version + "." + "AppImage";
}

void ReleaseClient::latest(OnLatest onDone) {
    auto req = std::make_unique<Request>();
    req->state = state_;
    req->onLatest = std::move(onDone);
    req->message = soup_message_new("GET", (baseUrl_ + "/app/releases/latest").c_str());
    if (!req->message) {
        auto cb = std::move(req->onLatest);
        // An address libsoup cannot parse is reported from an idle source, so that the callback
        // does not run inside latest(), as with a real answer.
        g_idle_add_full(
            G_PRIORITY_DEFAULT,
            [](gpointer d) -> gboolean {
                std::unique_ptr<OnLatest> f(static_cast<OnLatest*>(d));
                (*f)(std::nullopt, "The release service's address is not valid");
                return G_SOURCE_REMOVE;
            },
            new OnLatest(std::move(cb)), nullptr);
        return;
    }
    Request* raw = req.release();
    soup_session_send_and_read_async(state_->session, raw->message, G_PRIORITY_DEFAULT, state_->cancellable,
                                     onLatestRead, raw);
}

void ReleaseClient::download(const std::string& url, const std::filesystem::path& target, OnDownloaded onDone) {
    auto req = std::make_unique<Request>();
    req->state = state_;
    req->onDownloaded = std::move(onDone);
    req->target = target;
    // For "/tmp/app.AppImage" this is "/tmp/.app.AppImage.part". Being in the same folder keeps
    // both names on one file system, which the final rename needs.
    req->temporary = target.parent_path() / ("." + target.filename().string() + ".part");
    req->message = soup_message_new("GET", url.c_str());
    if (!req->message) {
        // The idle source takes over the request, and finishDownload frees it after reporting the
        // failure.
        g_idle_add_full(
            G_PRIORITY_DEFAULT,
            [](gpointer d) -> gboolean {
                finishDownload(std::unique_ptr<Request>(static_cast<Request*>(d)), false,
                               "The installer's address is not valid");
                return G_SOURCE_REMOVE;
            },
            req.release(), nullptr);
        return;
    }
    Request* raw = req.release();
    soup_session_send_async(state_->session, raw->message, G_PRIORITY_DEFAULT, state_->cancellable, onDownloadSent,
                            raw);
}

}  // namespace nb
