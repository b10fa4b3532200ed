// The update check's cycle against the loopback release service: same
// version, newer version (download, then ready), "Later", and failures that
// leave no file and reach no card.
#include "controllers/updater.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/main_loop.h"
#include "support/release_server.h"

namespace nb {
namespace {

using test_support::ReleaseServer;

// The callbacks given to an updater capture the fixture, so an updater must not outlive it; the
// tests keep theirs in local variables.
class UpdaterTest : public testing::Test {
protected:
    ReleaseServer server;
    // The process id in the name keeps test processes that run side by side out of each other's
    // downloads.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("nb-updates-" + std::to_string(getpid()));
    std::vector<std::filesystem::path> launched;
    int exits = 0;
    bool launchFails = false;

    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<Updater> make() {
        auto client = std::make_shared<ReleaseClient>(server.baseUrl());
        // The launcher answers within the call, so a test can check launched, exits and the status
        // right after startUpdate() without running the main loop. launchFails is read at that
        // moment, not when the updater is made.
        auto launch = [this](const std::filesystem::path& p, std::function<void(bool, std::string)> done) {
            launched.push_back(p);
            done(!launchFails, launchFails ? "no opener" : "");
        };
        return std::make_unique<Updater>(Updater::APP_VERSION, Updater::APP_NAME, dir,
                                         Updater::servicesOf(client, launch, [this] { ++exits; }));
    }
    // Runs the cycle as the card does: a newer version starts its download at once.
    void runUntilSettled(Updater& u) {
        // The number of turns is limited so that a stuck cycle cannot hang the test. Running out
        // is not reported here: the caller's check of the status fails instead.
        for (int i = 0; i < 300; ++i) {
            test_support::runMainLoopFor(10);
            // startUpdate() means download in this status but open the installer once it is ready,
            // so the loop has to return at readyToInstall without calling it again.
            if (u.status() == UpdateStatus::availableWithChangeLog) u.startUpdate();
            if (u.status() == UpdateStatus::upToDate || u.status() == UpdateStatus::error ||
                u.status() == UpdateStatus::readyToInstall)
                return;
        }
    }
    // A folder that was never created counts as empty, since a check that downloads nothing need
    // not make one.
    bool dirIsEmpty() const { return !std::filesystem::exists(dir) || std::filesystem::is_empty(dir); }
};

TEST_F(UpdaterTest, TheSameVersionWithBuildMetadataIsUpToDateAndDownloadsNothing) {
    // The versions in these tests are tied to Updater::APP_VERSION: 2.0.3 must count as the same
    // and 2.0.4 as newer, so they have to move together with it.
    server.setVersion("2.0.3");
    auto u = make();
    u->checkForUpdate();
    runUntilSettled(*u);
    EXPECT_EQ(u->status(), UpdateStatus::upToDate);
    EXPECT_EQ(server.installerRequests(), 0);
    EXPECT_TRUE(dirIsEmpty());
}

TEST_F(UpdaterTest, ANewerVersionIsDownloadedAndThenReadyButNeverOpenedByItself) {
    server.setVersion("2.0.4");
    auto u = make();
    std::vector<UpdateStatus> seen;
    // Listening begins before the check, otherwise the first status, checking, would be missed.
    // The whole sequence is compared below, so a repeated or extra status fails too.
    Subscription s = u->changes().listen([&](const UpdateStatus& st) { seen.push_back(st); });
    u->checkForUpdate();
    runUntilSettled(*u);
    ASSERT_EQ(u->status(), UpdateStatus::readyToInstall);
    EXPECT_EQ(seen, (std::vector<UpdateStatus>{UpdateStatus::checking, UpdateStatus::availableWithChangeLog,
                                                UpdateStatus::downloading, UpdateStatus::readyToInstall}));
    EXPECT_EQ(u->latestVersion(), std::optional<std::string>("2.0.4"));
    EXPECT_EQ(u->changeLog(), "Újdonságok");
    EXPECT_EQ(u->installerPath(), dir / "Nembra-2.0.4.AppImage");
    EXPECT_EQ(std::filesystem::file_size(u->installerPath()), server.installer.size());
    EXPECT_EQ(server.paths.back(), "/app/releases/linux/2.0.4.AppImage");
    EXPECT_TRUE(launched.empty());

    // Only the user's "Install now" opens it; then the application is asked to end.
    u->startUpdate();
    EXPECT_EQ(launched, std::vector<std::filesystem::path>{dir / "Nembra-2.0.4.AppImage"});
    EXPECT_EQ(exits, 1);
}

TEST_F(UpdaterTest, AnInstallerThatCannotBeOpenedIsAnErrorAndTheApplicationStays) {
    server.setVersion("2.0.4");
    launchFails = true;
    auto u = make();
    u->checkForUpdate();
    runUntilSettled(*u);
    u->startUpdate();
    EXPECT_EQ(u->status(), UpdateStatus::error);
    // The application is asked to end only after the launcher reports success; here it reported
    // failure, so the count stays at zero.
    EXPECT_EQ(exits, 0);
}

TEST_F(UpdaterTest, LaterDismissesForTheRun) {
    server.setVersion("2.0.4");
    auto u = make();
    u->checkForUpdate();
    runUntilSettled(*u);
    // The installer is already downloaded at this point, so the startUpdate() that follows would
    // open it if the dismissal did not hold.
    u->dismiss();
    u->startUpdate();
    EXPECT_EQ(u->status(), UpdateStatus::dismissed);
    EXPECT_TRUE(launched.empty());
}

TEST_F(UpdaterTest, FailuresGiveErrorAndLeaveNoFile) {
    struct Case {
        const char* name;
        int latestStatus;
        int installerStatus;
        bool cut;
    };
    // One server serves all five cases, so each sets every switch again and nothing carries over
    // from the case before. The folder is not cleared between them: a file left by one case would
    // also fail the later ones.
    for (const Case& c : {Case{"latest 404", 404, 200, false}, Case{"latest 500", 500, 200, false},
                          Case{"installer 404", 200, 404, false}, Case{"installer 500", 200, 500, false},
                          Case{"installer cut short", 200, 200, true}}) {
        server.setVersion("2.0.4");
        server.latestStatus = c.latestStatus;
        server.installerStatus = c.installerStatus;
        server.cutInstaller = c.cut;
        auto u = make();
        u->checkForUpdate();
        runUntilSettled(*u);
        EXPECT_EQ(u->status(), UpdateStatus::error) << c.name;
        EXPECT_TRUE(dirIsEmpty()) << c.name;
    }
}

TEST_F(UpdaterTest, AVersionThatIsNotOneIsRefusedBeforeItReachesAPath) {
    // The version becomes part of the installer's file name and of the requested path, as 2.0.4
    // does in Nembra-2.0.4.AppImage. One with path steps in it must therefore end in an error
    // before any installer is requested.
    server.setVersion("../../../etc/2.0.9");
    auto u = make();
    u->checkForUpdate();
    runUntilSettled(*u);
    EXPECT_EQ(u->status(), UpdateStatus::error);
    EXPECT_EQ(server.installerRequests(), 0);
}

}  // namespace
}  // namespace nb
