#pragma once
// A small HTTP client on libsoup: GET requests answered on the GLib main loop.
//
// HTTPS certificates are verified against the system's trust store (a
// certificate that does not verify fails the request). Nothing about a
// request is logged: addresses may carry keys in their query.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _SoupSession SoupSession;

namespace nb {

class HttpClient {
public:
    struct Response {
        unsigned status = 0;
        std::string body;
    };
    // A response of any status, or the message of a failure that gave none
    // (no connection, a certificate that does not verify, a timeout).
    struct Result {
        std::optional<Response> response;
        std::string error;
    };
    using Done = std::function<void(Result)>;

    // `timeoutSeconds` bounds each request's connection and each wait for
    // data.
    explicit HttpClient(unsigned timeoutSeconds = 20);
    // Cancels the requests under way; their callbacks are never called.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sends a GET request; `done` is called on the main loop, later, once.
    // An address that cannot be parsed fails the same way (later).
    void get(const std::string& url, Done done);

    // Calls `done` with a failure later, as an answer would come, unless
    // the client is gone by then (a request refused before it is sent).
    void failLater(std::string message, Done done);

    // Requests sent and not yet answered.
    std::size_t pending() const;

    // A value encoded as a URL query component: every byte but the letters,
    // digits and "-._~" as %XX (a blank is "%20").
    static std::string encodeQueryComponent(std::string_view value);
    // `address` followed by "?" and key=value pairs in the order given, each
    // part encoded.
    static std::string withQuery(std::string address,
                                 const std::vector<std::pair<std::string, std::string>>& query);

private:
    struct Request;
    SoupSession* session_ = nullptr;
    std::shared_ptr<std::vector<Request*>> requests_;
};

}  // namespace nb
