#pragma once
// The update check's state machine, without widgets: asks for the latest
// version, downloads a newer one's installer and, only when the user asks,
// has it opened. Its services are handed in (the release client, the
// installer launch, the window close), so tests drive it without a network
// or a display.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "api/release_client.h"
#include "base/events.h"

namespace nb {

enum class UpdateStatus { checking, upToDate, error, available, availableWithChangeLog, downloading, readyToInstall, dismissed };

// The updater's three switches: the installer is not opened by itself when
// its download ends, the application ends right after it has launched the
// installer, and closing the window does not launch it.
struct UpdaterOptions {
    bool openInstallerWhenDownloaded = false;
    bool exitAfterLaunch = true;
    bool launchOnWindowClose = false;
};

class Updater {
public:
    // The running version and the short name of the installer files.
    static constexpr const char* APP_VERSION = "2.0.3+pre4";
    static constexpr const char* APP_NAME = "Nembra";

    struct Services {
        std::function<void(ReleaseClient::OnLatest)> latest;
        std::function<std::string(const std::string& version)> installerUrl;
        std::function<void(const std::string& url, const std::filesystem::path& target, ReleaseClient::OnDownloaded)>
            download;
        // Opens the installer; onDone(true) once it is started, (false, why) when not.
        std::function<void(const std::filesystem::path& installer, std::function<void(bool, std::string)> onDone)> launch;
        // Ends the application after the installer has started.
        std::function<void()> exit;
    };
    using Options = UpdaterOptions;

    Updater(std::string appVersion, std::string appName, std::filesystem::path downloadDir, Services services,
            Options options = {});
    // The updater of the release service at `client` (kept alive by the
    // updater), with the installer opened through `launch` and `exit`.
    static Services servicesOf(std::shared_ptr<ReleaseClient> client,
                               decltype(Services::launch) launch, std::function<void()> exit);
    // The user's downloads folder (the home folder's "Downloads" when the
    // desktop names none).
    static std::filesystem::path downloadsDir();

    // Asks for the latest version (the first build of the card does it).
    void checkForUpdate();
    // In an available status: downloads the installer. In ready-to-install:
    // opens it and ends the application. Otherwise nothing.
    void startUpdate();
    // Hides the card for the rest of the run.
    void dismiss();

    UpdateStatus status() const { return status_; }
    const std::string& appVersion() const { return appVersion_; }
    const std::optional<std::string>& latestVersion() const { return latestVersion_; }
    const std::string& changeLog() const { return changeLog_; }
    // Where the installer of the latest version goes: appName-version.ext.
    std::filesystem::path installerPath() const;
    // Every change of status, in a later loop turn.
    Broadcast<UpdateStatus>& changes() { return changes_; }

private:
    void set(UpdateStatus s);

    std::string appVersion_, appName_;
    std::filesystem::path downloadDir_;
    Services services_;
    Options options_;
    UpdateStatus status_ = UpdateStatus::checking;
    std::optional<std::string> latestVersion_;
    std::string changeLog_;
    Broadcast<UpdateStatus> changes_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nb
