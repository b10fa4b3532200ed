// The release service's client against a real HTTP server on 127.0.0.1.
#include "api/release_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "base/main_loop.h"
#include "support/release_server.h"
#include "support/test_home.h"

namespace nb {
namespace {

using test_support::ReleaseServer;

struct Latest {
    std::optional<ReleaseInfo> release;
    std::string error;
    bool done = false;
};

Latest askLatest(ReleaseClient& client, unsigned waitMs = 5000) {
    Latest l;
    client.latest([&](std::optional<ReleaseInfo> r, std::string e) {
        l.release = std::move(r);
        l.error = std::move(e);
        l.done = true;
    });
    for (unsigned waited = 0; !l.done && waited < waitMs; waited += 10) test_support::runMainLoopFor(10);
    return l;
}

std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

class ReleaseClientTest : public testing::Test {
protected:
    ReleaseServer server;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("nb-release-" + std::to_string(getpid()));
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::optional<std::pair<bool, std::string>> fetch(ReleaseClient& client, const std::string& version) {
        std::optional<std::pair<bool, std::string>> result;
        client.download(client.installerUrl(version), dir / ("Nembra-" + version + ".AppImage"),
                        [&](bool ok, std::string e) { result.emplace(ok, e); });
        for (int i = 0; i < 500 && !result; ++i) test_support::runMainLoopFor(10);
        return result;
    }
};

TEST_F(ReleaseClientTest, ReadsTheLatestVersionAndItsChangeLog) {
    server.setVersion("2.1.0");
    ReleaseClient client(server.baseUrl() + "/");
    const Latest l = askLatest(client);
    ASSERT_TRUE(l.release) << l.error;
    EXPECT_EQ(l.release->version, "2.1.0");
    EXPECT_EQ(l.release->changeLog, "Újdonságok");
    EXPECT_EQ(server.paths, std::vector<std::string>{"/app/releases/latest"});
    EXPECT_EQ(client.installerUrl("2.1.0"), server.baseUrl() + "/app/releases/linux/2.1.0.AppImage");
}

TEST_F(ReleaseClientTest, AFailedOrUnusableAnswerIsAnErrorAndAMissingVersionIsNone) {
    struct Case {
        int status;
        const char* body;
        bool error;
    };
    for (const Case& c : {Case{404, "{}", true}, Case{500, "oops", true}, Case{200, "not json", true},
                          Case{200, "[1, 2]", true}, Case{200, R"({"changeLog": "x"})", false}}) {
        server.latestStatus = c.status;
        server.latestBody = c.body;
        ReleaseClient client(server.baseUrl());
        const Latest l = askLatest(client);
        ASSERT_TRUE(l.done) << c.status << " " << c.body;
        EXPECT_FALSE(l.release) << c.body;
        EXPECT_EQ(!l.error.empty(), c.error) << c.status << " " << c.body << ": " << l.error;
    }
}

TEST_F(ReleaseClientTest, ASlowAnswerKeepsTheLoopRunningAndATimeoutIsAnError) {
    server.setVersion("2.1.0");
    server.latestDelayMs = 300;
    ReleaseClient client(server.baseUrl());
    int ticks = 0;
    guint timer = g_timeout_add(20, [](gpointer t) -> gboolean { ++*static_cast<int*>(t); return G_SOURCE_CONTINUE; }, &ticks);
    const Latest l = askLatest(client);
    g_source_remove(timer);
    ASSERT_TRUE(l.release) << l.error;
    EXPECT_GE(ticks, 5);  // the loop went on while the answer was on its way

    server.latestDelayMs = 2500;
    ReleaseClient impatient(server.baseUrl(), 1);
    const Latest late = askLatest(impatient);
    ASSERT_TRUE(late.done);
    EXPECT_FALSE(late.release);
    EXPECT_FALSE(late.error.empty());
}

TEST_F(ReleaseClientTest, TheInstallerIsStoredUnderItsNameOnlyWhenComplete) {
    ReleaseClient client(server.baseUrl());
    auto r = fetch(client, "2.1.0");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->first) << r->second;
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"Nembra-2.1.0.AppImage"});
    EXPECT_EQ(std::filesystem::file_size(dir / "Nembra-2.1.0.AppImage"), server.installer.size());
}

TEST_F(ReleaseClientTest, AFailedOrPartialDownloadLeavesNothingBehind) {
    for (int scenario = 0; scenario < 3; ++scenario) {
        server.installerStatus = scenario == 0 ? 404 : scenario == 1 ? 500 : 200;
        server.cutInstaller = scenario == 2;
        ReleaseClient client(server.baseUrl());
        auto r = fetch(client, "2.1.0");
        ASSERT_TRUE(r) << scenario;
        EXPECT_FALSE(r->first) << scenario;
        EXPECT_FALSE(r->second.empty()) << scenario;
        EXPECT_TRUE(filesIn(dir).empty()) << scenario;
    }
}

TEST_F(ReleaseClientTest, ADestroyedClientCallsNoOneAndLeavesNoPart) {
    server.latestDelayMs = 200;
    bool called = false;
    {
        ReleaseClient client(server.baseUrl());
        client.latest([&](std::optional<ReleaseInfo>, std::string) { called = true; });
        client.download(client.installerUrl("2.1.0"), dir / "x.AppImage", [&](bool, std::string) { called = true; });
    }
    test_support::runMainLoopFor(400);
    EXPECT_FALSE(called);
    EXPECT_FALSE(std::filesystem::exists(dir / "x.AppImage"));
    EXPECT_FALSE(std::filesystem::exists(dir / ".x.AppImage.part"));
}

}  // namespace
}  // namespace nb
