/*
 * The update check moves a single status from one service callback to the next, and each change
 * goes out on a broadcast. The check compares the published version with the running one and
 * stores a newer version with its change log. The same start call then serves two steps: with an
 * available update it downloads, and with a finished download it launches the installer. Callbacks
 * may arrive after the updater is gone, so each holds a weak reference to a shared flag and tests
 * it before touching any member.
 */
#include "controllers/updater.h"

#include <glib.h>

#include <iostream>

#include "base/semver.h"

namespace nb {

Updater::Updater(std::string appVersion, std::string appName, std::filesystem::path downloadDir, Services services,
                 Options options)
    : appVersion_(std::move(appVersion)),
      appName_(std::move(appName)),
      downloadDir_(std::move(downloadDir)),
      services_(std::move(services)),
      options_(options) {}

Updater::Services Updater::servicesOf(std::shared_ptr<ReleaseClient> client, decltype(Services::launch) launch,
                                      std::function<void()> exit) {
    Services s;
    // The lambdas capture the shared pointer by value, so the client lives as long as any copy of
    // these services does.
    s.latest = [client](ReleaseClient::OnLatest onDone) { client->latest(std::move(onDone)); };
    s.installerUrl = [client](const std::string& version) { return client->installerUrl(version); };
    s.download = [client](const std::string& url, const std::filesystem::path& target,
                          ReleaseClient::OnDownloaded onDone) { client->download(url, target, std::move(onDone)); };
    s.launch = std::move(launch);
    s.exit = std::move(exit);
    return s;
}

std::filesystem::path Updater::downloadsDir() {
    // GLib returns null when no downloads folder is configured, so the pointer is tested before
    // its first character is read. The string belongs to GLib; the returned path holds its own
    // copy.
    if (const char* dir = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD); dir && *dir) return dir;
    return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

void Updater::set(UpdateStatus s) {
    status_ = s;
    changes_.add(s);
}

std::filesystem::path Updater::installerPath() const {
    const std::string url = latestVersion_ && services_.installerUrl ? services_.installerUrl(*latestVersion_) : "";
    // The extension is whatever follows the last dot of the address: for one ending in
    // "setup.deb", appName "App" and version 2.1.0, the file becomes "App-2.1.0.deb".
    const auto dot = url.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : url.substr(dot + 1);
    return downloadDir_ / (appName_ + "-" + latestVersion_.value_or("") + "." + ext);
}

void Updater::checkForUpdate() {
    if (!services_.latest) return;
    set(UpdateStatus::checking);
    std::weak_ptr<bool> alive = alive_;
    services_.latest([this, alive](std::optional<ReleaseInfo> release, std::string error) {
        // The expiry test has to come first: status_ is a member and may only be read while the
        // updater exists. A dismissal during the request also wins over the late answer.
        if (alive.expired() || status_ == UpdateStatus::dismissed) return;
        if (!release) {
            if (error.empty()) {
                // An answer without a version: the check ends without a result.
                std::cerr << "Update check: the release service named no version" << std::endl;
                return;
            }
            std::cerr << "Update check failed: " << error << std::endl;
            set(UpdateStatus::error);
            return;
        }
        const auto running = SemVer::parse(appVersion_);
        const auto latest = SemVer::parse(release->version);
        // Only a well-formed version is taken: it becomes part of an address
        // and a file name.
        if (!running || !latest) {
            std::cerr << "Update check: not a version: " << release->version << std::endl;
            set(UpdateStatus::error);
            return;
        }
        // Equal counts as up to date: with 2.0.3 running, releases 2.0.3 and 2.0.2 end here, while
        // 2.1.0 goes on.
        if (latest->compare(*running) <= 0) {
            set(UpdateStatus::upToDate);
            return;
        }
        // Version and change log are stored before the status changes, so whoever reacts to the
        // new status finds both filled in.
        latestVersion_ = release->version;
        changeLog_ = release->changeLog;
        set(UpdateStatus::availableWithChangeLog);
    });
}

void Updater::startUpdate() {
    std::weak_ptr<bool> alive = alive_;
    // The status selects the step, so a call while checking, downloading or after an error falls
    // through both branches and does nothing.
    if (status_ == UpdateStatus::available || status_ == UpdateStatus::availableWithChangeLog) {
        if (!services_.download || !latestVersion_) return;
        set(UpdateStatus::downloading);
        std::error_code ec;
        std::filesystem::create_directories(downloadDir_, ec);
        const auto target = installerPath();
        services_.download(services_.installerUrl(*latestVersion_), target,
                           [this, alive](bool ok, std::string error) {
                               if (alive.expired()) return;
                               if (!ok) {
                                   std::cerr << "Installer download failed: " << error << std::endl;
                                   set(UpdateStatus::error);
                                   return;
                               }
                               if (status_ == UpdateStatus::dismissed) return;
                               set(UpdateStatus::readyToInstall);
                               // The status is already readyToInstall here, so this nested call
                               // takes the launch branch below and cannot start a second download.
                               if (options_.openInstallerWhenDownloaded) startUpdate();
                           });
        return;
    }
    if (status_ == UpdateStatus::readyToInstall) {
        if (!services_.launch) return;
        services_.launch(installerPath(), [this, alive](bool ok, std::string error) {
            if (alive.expired()) return;
            if (!ok) {
                std::cerr << "The installer could not be opened: " << error << std::endl;
                set(UpdateStatus::error);
                return;
            }
            // Exit comes last and only after a successful launch; a failed one leaves the
            // application running with the error status.
            if (options_.exitAfterLaunch && services_.exit) services_.exit();
        });
    }
}

void Updater::dismiss() { set(UpdateStatus::dismissed); }

}  // namespace nb
