#pragma once
// A stand-in account service on 127.0.0.1 (libsoup's SoupServer) for the
// synchronisation tests: it takes the multipart upload apart, unzips the
// archive and answers with what the test's scenario returns.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/json.h"
#include "session/sync_format.h"

typedef struct _SoupServer SoupServer;

namespace test_support {

class SyncServer {
public:
    struct Part {
        std::string name;
        std::string fileName;
        std::string contentType;
        std::string body;
    };
    struct Request {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::vector<Part> parts;
        // The entries of the uploaded archive, and the JSON of each ".hor".
        std::vector<nb::SyncFormat::ArchiveEntry> upload;
        std::vector<nb::Json> horoscopes;
        std::string header(const std::string& name) const;
        bool hasHeader(const std::string& name) const;
        const Part* part(const std::string& name) const;
    };
    struct Reply {
        unsigned status = 200;
        std::string body;
        unsigned delayMs = 0;
    };
    using Scenario = std::function<Reply(const Request&)>;

    // HTTPS with the given certificate and key files when given.
    explicit SyncServer(Scenario scenario, const std::filesystem::path& certificate = {},
                        const std::filesystem::path& key = {});
    ~SyncServer();
    SyncServer(const SyncServer&) = delete;
    SyncServer& operator=(const SyncServer&) = delete;

    // "http://127.0.0.1:<port>" (https for a TLS server).
    const std::string& baseUrl() const { return baseUrl_; }
    const std::vector<Request>& requests() const { return requests_; }
    void setScenario(Scenario scenario) { scenario_ = std::move(scenario); }

    // Handles one request (called by the server's handler).
    void handle(void* message);

private:
    SoupServer* server_ = nullptr;
    std::string baseUrl_;
    Scenario scenario_;
    std::vector<Request> requests_;
};

// A zip archive of the entries, in memory.
std::string zipOf(const std::vector<nb::SyncFormat::ArchiveEntry>& entries);
// The service's answer for an uploaded entry: the answer's keys, the given
// service id and "localId" linking back to the upload's id.
nb::Json answerOf(const nb::Json& upload, std::int64_t serviceId);
// An archive answering every uploaded horoscope with a new service id from
// `firstId` on (or its own remote id once it has one).
std::string echoAnswer(const SyncServer::Request& request, std::int64_t firstId = 900);

}  // namespace test_support
