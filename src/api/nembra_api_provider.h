#pragma once
// The account service's client: the one request of a synchronisation run, a
// multipart POST to "/rest/sync/horoscopes/zip" on the GLib main loop
// (libsoup), answered with the bytes of the service's zip archive.
//
// The service address must be https; plain http is accepted only for a
// loopback address (a service on this computer), so the account token never
// travels in clear. Certificates are verified against the system's trust
// store. Redirects are not followed: the headers carry the token and go to
// the configured host only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "extensions/date_time.h"

typedef struct _GTlsDatabase GTlsDatabase;

namespace nb {

class NembraApiProvider {
public:
    static constexpr const char* SYNC_PATH = "/rest/sync/horoscopes/zip";
    // A status other than 200, as the English interface says it (the
    // Hungarian one says it in Hungarian).
    static constexpr const char* FAILED_MESSAGE = "Failed to fetch Nembra API";

    struct Options {
        std::string baseUrl;  // "https://host[:port][/prefix]"
        std::int64_t userId = 0;
        std::string token;
        unsigned timeoutSeconds = 120;
        // Trust anchors instead of the system's (tests); null: the system's.
        GTlsDatabase* tlsDatabase = nullptr;
    };

    // The answer: the body on status 200 (possibly empty), else an error.
    struct Answer {
        bool ok = false;
        std::string body;
        std::string error;  // "Failed to fetch Nembra API" for a status other than 200
        unsigned status = 0;  // 0 when no answer came (network, TLS, timeout)
    };
    using Callback = std::function<void(Answer)>;

    // Checks the address; AppError with the reason for a bad one.
    static std::string syncUrl(const std::string& baseUrl);

    // Sends the archive file and calls `done` once, in a later turn of the
    // main loop, with the answer. "after": the last synchronisation in Unix
    // seconds (milliseconds / 1000, rounded), empty when there was none.
    // A client serves one request and is released with it.
    static void horoscopesZip(const Options& options, const std::optional<DateTime>& lastSync,
                              const std::filesystem::path& archive, Callback done);

    // The "after" field for a last synchronisation time.
    static std::string afterField(const std::optional<DateTime>& lastSync);
};

}  // namespace nb
