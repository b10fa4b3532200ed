#pragma once
// A real HTTP server on 127.0.0.1 standing in for the places web service: it
// records every request (path and query in their order, decoded) and answers
// with what the test gives, at once or after a delay. Runs on the default
// main context, so the test pumps the loop while it waits.
#include <functional>
#include <string>
#include <utility>
#include <vector>

typedef struct _SoupServer SoupServer;

namespace test_support {

class PlacesTestServer {
public:
    struct Request {
        std::string path;
        std::string rawQuery;
        std::vector<std::pair<std::string, std::string>> query;  // decoded, in order
        // The value of a key, or "" when absent.
        std::string value(const std::string& key) const;
    };
    struct Answer {
        unsigned status = 200;
        std::string body;
        unsigned delayMs = 0;
    };
    using Handler = std::function<Answer(const Request&)>;

    // Answers every request with ZERO_RESULTS until a handler is set.
    PlacesTestServer();
    ~PlacesTestServer();
    PlacesTestServer(const PlacesTestServer&) = delete;
    PlacesTestServer& operator=(const PlacesTestServer&) = delete;

    // "http://127.0.0.1:<port>".
    const std::string& address() const { return address_; }
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    const std::vector<Request>& requests() const { return requests_; }

    // Canned bodies.
    static std::string zeroResults();
    static std::string denied(const std::string& message);
    // An "OK" autocomplete answer: {place_id, main text, secondary text} each.
    static std::string predictions(const std::vector<std::vector<std::string>>& items);
    // An "OK" details answer with the name, a location and the components
    // given as {long_name, type} pairs.
    static std::string details(const std::string& name, double lat, double lng,
                               const std::vector<std::pair<std::string, std::string>>& components);

private:
    struct Pending;
    static void handle(SoupServer*, void* msg, const char* path, void* query, void* self);
    SoupServer* server_ = nullptr;
    std::string address_;
    Handler handler_;
    std::vector<Request> requests_;
    std::vector<unsigned> timers_;
};

// Runs the default main context until `done` holds or `timeoutMs` passed;
// returns whether it holds.
bool runLoopUntil(const std::function<bool()>& done, unsigned timeoutMs = 5000);

}  // namespace test_support
