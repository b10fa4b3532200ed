// The drawer in the real home screen: the caption's main-menu button opens
// it, and its Synchronize entry closes it and runs the synchronisation
// dialog against a stand-in service.
#include "api/account_sync.h"
#include "home_fixture.h"
#include "support/sync_server.h"
#include "support/test_home.h"
#include "ui/layers/toast_layer.h"
#include "ui/screens/app_drawer.h"

namespace nb::ui_test {
namespace {

using test_support::SyncServer;

class HomeDrawer : public HomeScreenTest {
protected:
    // The base goes first because it builds the window and replaces the settings. Nothing in
    // TearDown closes the key storage, so the guard opens it only when none is there yet, and a
    // later test in the same process goes on with the one already open.
    void SetUp() override {
        HomeScreenTest::SetUp();
        if (!App::hasKeyStorage()) App::openKeyStorage(test_support::freshDirectory("home-drawer-prefs") / "p.json");
        AppDrawer::install();
    }
    // The account service goes before the base tears the window down, and the pump lets work it
    // has already queued run while the widgets still exist.
    void TearDown() override {
        AccountSync::uninstall();
        pump();
        HomeScreenTest::TearDown();
    }
};

TEST_F(HomeDrawer, TheMainMenuOpensTheDrawerAndSynchronizeRunsTheDialog) {
    SyncServer server([](const SyncServer::Request& r) {
        return SyncServer::Reply{200, test_support::echoAnswer(r), 300};
    });
    // Has to come after SetUp, which puts a fresh Settings in place, and before install, so that
    // the service finds the test server's address. The base TearDown resets it again.
    App::settings.accountServiceUrl = server.baseUrl();
    AccountSync::Options options;
    options.temporaryRoot = test_support::freshDirectory("home-drawer-tmp");
    AccountSync::install(std::make_shared<MemoryAccountStore>(AccountCredentials{42, "tok-en"}), options);
    ASSERT_TRUE(waitFor([] { return AccountSync::isLoaded(); }));

    dynamic_cast<Gtk::Button&>(named("caption-main-menu")).clicked();
    settle();
    ASSERT_TRUE(home->isDrawerOpen());
    EXPECT_EQ(dynamic_cast<Gtk::Label&>(named("drawer-account-title")).get_text(), "Account 42");
    shoot("home_drawer_light.png");

    dynamic_cast<Gtk::Button&>(named("drawer-sync")).clicked();
    settle();
    EXPECT_FALSE(home->isDrawerOpen());
    ASSERT_TRUE(waitFor([&] { return has("sync-dialog"); }));
    ASSERT_TRUE(waitFor([&] { return !root->toastLayer().messages().empty(); }, 5000));
    EXPECT_EQ(root->toastLayer().messages().front(), "Sync ready");
    EXPECT_FALSE(root->modalLayer().isOpen());
    // Exactly one: the single press on the entry leads to a single request, with no repeat.
    EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
}  // namespace nb::ui_test
