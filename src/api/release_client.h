#pragma once
// The client of the release service: the latest version with its change log
// ("/app/releases/latest") and the installer download. HTTP on the GLib main
// loop (libsoup); every answer comes to its callback in a later loop turn.
// HTTPS certificates are verified the standard way.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nb {

struct ReleaseInfo {
    std::string version;
    std::string changeLog;
};

class ReleaseClient {
public:
    // The preference holding the service's base address ("https://host",
    // no trailing path). There is no built-in host: without it nothing is
    // asked.
    static constexpr const char* BASE_URL_KEY = "releases.baseUrl";
    static std::optional<std::string> configuredBaseUrl();
    // Stores the address (an empty one removes it). AppError for an address
    // that is not HTTPS (plain HTTP only to a loopback host) or a failed
    // write.
    static void setConfiguredBaseUrl(std::string_view address);

    explicit ReleaseClient(std::string baseUrl, unsigned timeoutSeconds = 30);
    // Pending requests are cancelled; their callbacks never run.
    ~ReleaseClient();
    ReleaseClient(const ReleaseClient&) = delete;
    ReleaseClient& operator=(const ReleaseClient&) = delete;

    const std::string& baseUrl() const { return baseUrl_; }

    // GET "/app/releases/latest". onDone gets the release, or none with an
    // error text (unreachable, a status other than 2xx, not JSON), or none
    // with an empty error when the answer has no "version".
    using OnLatest = std::function<void(std::optional<ReleaseInfo> release, std::string error)>;
    void latest(OnLatest onDone);

    // The installer's address of a version.
    std::string installerUrl(const std::string& version) const;

    // Fetches `url` to `target`: the body goes to a temporary name in the
    // target's folder and is renamed to `target` only when the answer had
    // status 200 and came complete. Any failure leaves nothing behind.
    using OnDownloaded = std::function<void(bool ok, std::string error)>;
    void download(const std::string& url, const std::filesystem::path& target, OnDownloaded onDone);

    struct State;

private:
    std::string baseUrl_;
    std::shared_ptr<State> state_;
};

}  // namespace nb
