// The update card over the root view, fed by the loopback release service:
// shown only once the installer is ready, at the bottom right, in both
// languages and themes; "Később" hides it, "Telepítés most" opens the
// installer.
#include "ui/screens/update_card.h"

#include <filesystem>

#include "support/release_server.h"
#include "ui_fixture.h"

namespace nb::ui_test {
namespace {

// Runs an updater against a local release server and checks when the update card appears, where it
// sits and what its two buttons do. A test sets up the server first and then calls startUpdater(),
// which hands the card its updater; after that it turns the main loop until a status or the card's
// visibility changes. The launch step is replaced by a recorder, so no installer is really opened.
class UpdateCardTest : public RootViewTest {
protected:
    test_support::ReleaseServer server;
    // The process id keeps test processes running side by side apart; tests within one process
    // share the path, hence the removal in TearDown.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("nb-card-" + std::to_string(getpid()));
    std::vector<std::filesystem::path> launched;

    void TearDown() override {
        // The window goes before the directory that the updater downloads into.
        RootViewTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    void startUpdater() {
        auto client = std::make_shared<ReleaseClient>(server.baseUrl());
        // Notes the path and reports success at once, before returning to the caller.
        auto launch = [this](const std::filesystem::path& p, std::function<void(bool, std::string)> done) {
            launched.push_back(p);
            done(true, "");
        };
        root->updateCard().start(std::make_unique<Updater>(Updater::APP_VERSION, Updater::APP_NAME, dir,
                                                           Updater::servicesOf(client, launch, [] {})));
    }
    UpdateCard& card() { return root->updateCard(); }
};

TEST_F(UpdateCardTest, TheSameVersionShowsNoCard) {
    server.setVersion("2.0.3");
    startUpdater();
    ASSERT_TRUE(waitFor([&] { return card().updater()->status() == UpdateStatus::upToDate; }));
    // A card that must not appear can't be waited for, so the loop gets 30 ms in which a wrong one
    // could show.
    runFor(30);
    EXPECT_FALSE(card().get_visible());
}

TEST_F(UpdateCardTest, ANewerVersionShowsTheCardOnceDownloadedAndLaterHidesIt) {
    fillHome();
    server.setVersion("2.0.4");
    startUpdater();
    ASSERT_TRUE(waitFor([&] { return card().get_visible(); }));
    EXPECT_EQ(card().updater()->status(), UpdateStatus::readyToInstall);
    EXPECT_TRUE(std::filesystem::exists(dir / "Nembra-2.0.4.AppImage"));
    runFor(50);
    int x = 0, y = 0;
    // The card's top left corner in the root's coordinates; adding its size gives the edges that
    // must lie MARGIN away from 1000 and 700.
    card().translate_coordinates(*root, 0, 0, x, y);
    EXPECT_EQ(x + card().get_allocated_width(), WIDTH - UpdateCard::MARGIN);
    EXPECT_EQ(y + card().get_allocated_height(), HEIGHT - UpdateCard::MARGIN);
    EXPECT_LE(card().get_allocated_width(), UpdateCard::MAX_WIDTH);
    EXPECT_EQ(button("update-later").get_label(), "Később");
    EXPECT_EQ(button("update-install").get_label(), "Telepítés most");
    saveScreenshot(*root, "update_card_light.png");

    MyApp::setLocale("en");
    // Read without turning the loop, so the label has to change within setLocale() itself.
    EXPECT_EQ(button("update-install").get_label(), "Install now");
    MyApp::setLocale("hu");

    button("update-later").clicked();
    ASSERT_TRUE(waitFor([&] { return !card().get_visible(); }));
    // A refresh must not bring back a card that was put off.
    card().refresh();
    EXPECT_FALSE(card().get_visible());
    EXPECT_TRUE(launched.empty());
}

TEST_F(UpdateCardTest, InstallNowOpensTheDownloadedInstaller) {
    server.setVersion("2.0.4");
    // Replaces the root view and its card, so it has to come before fillHome() and startUpdater().
    makeRoot(ThemeMode::dark);
    fillHome();
    startUpdater();
    ASSERT_TRUE(waitFor([&] { return card().get_visible(); }));
    runFor(50);
    saveScreenshot(*root, "update_card_dark.png");
    button("update-install").clicked();
    // Comparing the whole list also proves that one click launches once.
    EXPECT_EQ(launched, std::vector<std::filesystem::path>{dir / "Nembra-2.0.4.AppImage"});
}

TEST_F(UpdateCardTest, AFailedDownloadShowsNoCard) {
    server.setVersion("2.0.4");
    server.cutInstaller = true;
    startUpdater();
    ASSERT_TRUE(waitFor([&] { return card().updater()->status() == UpdateStatus::error; }));
    runFor(30);
    EXPECT_FALSE(card().get_visible());
    EXPECT_FALSE(std::filesystem::exists(dir / "Nembra-2.0.4.AppImage"));
}

}  // namespace
}  // namespace nb::ui_test
