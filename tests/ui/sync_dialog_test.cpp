// The app drawer, the synchronisation dialog and the sign-in card on a root
// view, against a stand-in account service on 127.0.0.1.
#include <gtest/gtest.h>

#include <fstream>

#include "api/account_sync.h"
#include "session/db.h"
#include "session/horoscope_manager.h"
#include "base/paths.h"
#include "session/sync.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"
#include "support/sync_server.h"
#include "support/test_home.h"
#include "ui/dialogs/account_dialog.h"
#include "ui/dialogs/sync_dialog.h"
#include "ui/layers/toast_layer.h"
#include "ui/screens/app_drawer.h"
#include "ui_fixture.h"

namespace nb::ui_test {
namespace {

using test_support::SyncServer;

class SyncScreens : public RootViewTest {
protected:
    static void SetUpTestSuite() {
        static bool ready = false;
        if (ready) return;
        ready = true;
        std::filesystem::create_directories(Paths::appSupportDir());
        std::ofstream(Paths::appSupportDir() / DB::GEONAMES_DB, std::ios::app).close();
        DB::init();
        if (!App::hasKeyStorage()) App::openKeyStorage(test_support::freshDirectory("ui-sync-prefs") / "p.json");
    }
    void SetUp() override {
        RootViewTest::SetUp();
        App::keyStorage().remove(AccountSync::LAST_SYNC_KEY);
        HoroscopeManager::resetForTests();
        HoroscopeManager::init();
        server = std::make_unique<SyncServer>([this](const SyncServer::Request& r) {
            return SyncServer::Reply{status, status == 200 ? test_support::echoAnswer(r) : "", delayMs};
        });
        App::settings.accountServiceUrl = server->baseUrl();
        options.temporaryRoot = test_support::freshDirectory("ui-sync-tmp");
    }
    void TearDown() override {
        AccountSync::uninstall();
        pump();
        HoroscopeManager::resetForTests();
        RootViewTest::TearDown();
    }
    void connect(std::optional<AccountCredentials> account = AccountCredentials{42, "tok-en"}) {
        AccountSync::install(std::make_shared<MemoryAccountStore>(account), options);
        ASSERT_TRUE(waitFor([] { return AccountSync::isLoaded(); }));
    }
    bool dialogOpen(const char* name) { return findByName(*root, name) != nullptr; }
    std::vector<std::string> toasts() { return root->toastLayer().messages(); }

    std::unique_ptr<SyncServer> server;
    AccountSync::Options options;
    unsigned status = 200;
    unsigned delayMs = 0;
};

TEST_F(SyncScreens, TheDialogShowsProgressThenSyncReady) {
    fillHome();
    delayMs = 700;
    connect();
    SyncDialog::start();
    ASSERT_TRUE(waitFor([&] { return dialogOpen("sync-dialog") && server->requests().size() == 1; }));
    runFor(150);
    EXPECT_TRUE(Sync::isSyncing());
    saveScreenshot(*root, "sync_dialog_light.png");
    ASSERT_TRUE(waitFor([&] { return !toasts().empty(); }, 5000));
    EXPECT_EQ(toasts().front(), "Szinkronizáció befejezve");
    EXPECT_FALSE(root->modalLayer().isOpen());
}

TEST_F(SyncScreens, AFailedRunShowsTheErrorNotificationAndCloses) {
    status = 401;
    connect();
    SyncDialog::start();
    ASSERT_TRUE(waitFor([&] { return !toasts().empty(); }, 5000));
    const std::string message = toasts().front();
    EXPECT_EQ(message.rfind("Hiba történt a horoszkópok letöltése közben.", 0), 0u) << message;
    // The whole message in the interface's language.
    EXPECT_NE(message.find("A Nembra API lekérése nem sikerült"), std::string::npos) << message;
    EXPECT_FALSE(root->modalLayer().isOpen());
}

TEST_F(SyncScreens, ARolledBackMergeIsAFailureNamingTheEntry) {
    // An answer whose one entry lacks its tags: the merge is refused whole.
    nb::Json entry = nb::Json::parse(R"({"id": 900, "name": "x", "genderId": 0, "dateTime": 0, "DST": 0,
        "location": {"longitude": {"degree": 0, "minute": 0, "second": 0},
                     "latitude": {"degree": 0, "minute": 0, "second": 0}}, "lifeEvents": []})");
    const std::string body = test_support::zipOf({{"900.hor", false, entry.dump()}});
    server->setScenario([body](const SyncServer::Request&) { return SyncServer::Reply{200, body}; });
    connect();
    SyncDialog::start();
    ASSERT_TRUE(waitFor([&] { return !toasts().empty(); }, 5000));
    const std::string message = toasts().front();
    EXPECT_EQ(message.rfind("Hiba történt a horoszkópok letöltése közben.", 0), 0u) << message;
    EXPECT_NE(message.find("900.hor"), std::string::npos) << message;
    EXPECT_NE(message.find("tags"), std::string::npos) << message;
    runFor(300);
    saveScreenshot(*root, "sync_error_toast_light.png");
    EXPECT_FALSE(App::keyStorage().getInt(AccountSync::LAST_SYNC_KEY).has_value());
}

TEST_F(SyncScreens, TheSuccessNoticeSaysHowManyStayedLocal) {
    AccountSync::Outcome o;
    o.ok = true;
    EXPECT_EQ(SyncDialog::noticeOf(o).text, "Szinkronizáció befejezve");
    o.leftOut.resize(2);
    o.keptLocal = 1;
    auto notice = SyncDialog::noticeOf(o);
    EXPECT_FALSE(notice.error);
    EXPECT_NE(notice.text.find("2 képlet helyben maradt"), std::string::npos) << notice.text;
    EXPECT_NE(notice.text.find("1 képlet helyi, újabb változata megmaradt"), std::string::npos) << notice.text;
}

TEST_F(SyncScreens, CancelClosesAtOnceAndNothingFollows) {
    delayMs = 500;
    connect();
    SyncDialog::start();
    ASSERT_TRUE(waitFor([&] { return dialogOpen("sync-dialog") && server->requests().size() == 1; }));
    button("sync-dialog-cancel").clicked();
    pump();
    EXPECT_FALSE(root->modalLayer().isOpen());
    EXPECT_TRUE(AccountSync::isActive()) << "the run goes on";
    ASSERT_TRUE(waitFor([] { return !AccountSync::isActive(); }, 5000));
    runFor(100);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(SyncScreens, WithoutAnAccountSynchronizeOpensTheSignInCard) {
    fillHome();
    connect(std::nullopt);
    SyncDialog::start();
    ASSERT_TRUE(waitFor([&] { return dialogOpen("account-dialog"); }));
    EXPECT_TRUE(server->requests().empty());
    auto& userId = dynamic_cast<Gtk::Entry&>(named("account-user-id"));
    auto& token = dynamic_cast<Gtk::Entry&>(named("account-token"));
    userId.set_text("abc");
    button("account-sign-in").clicked();
    pump();
    EXPECT_TRUE(dialogOpen("account-dialog")) << "a bad user id is refused in place";
    EXPECT_FALSE(AccountSync::isConnected());
    userId.set_text("42");
    token.set_text("tok-en");
    EXPECT_FALSE(token.get_visibility());
    saveScreenshot(*root, "account_dialog_light.png");
    EXPECT_FALSE(findByName(*root, "account-sign-out")) << "nobody to sign out";
    button("account-sign-in").clicked();
    ASSERT_TRUE(waitFor([] { return AccountSync::isConnected(); }));
    ASSERT_TRUE(waitFor([&] { return !root->modalLayer().isOpen(); }));
    EXPECT_EQ(AccountSync::userId(), 42);
    EXPECT_EQ(App::settings.accountServiceUrl, server->baseUrl());
}

// ---------------------------------------------------------------- drawer

class Drawer : public SyncScreens {
protected:
    void SetUp() override {
        SyncScreens::SetUp();
        connect();
        calls.clear();
    }
    AppDrawer* showDrawer(std::function<void()> toggleFullScreen = {}) {
        AppDrawer::Actions a;
        auto record = [this](std::string name) { return [this, name] { calls.push_back(name); }; };
        a.closeDrawer = record("close drawer");
        a.newHoroscope = record("new");
        a.newTransit = record("transit");
        a.newQuarter = record("quarter");
        a.open = record("open");
        a.editData = record("edit");
        a.save = record("save");
        a.closeHoroscope = record("close horoscope");
        a.notes = record("notes");
        a.radixStepper = record("stepper");
        a.settings = record("settings");
        a.synchronize = record("sync");
        a.toggleFullScreen = toggleFullScreen ? toggleFullScreen : record("fullscreen");
        a.isFullScreen = [this] { return fullScreen; };
        // As the home screen shows it: a panel of 304 pixels at the start.
        auto* panel = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0));
        panel->set_halign(Gtk::ALIGN_START);
        auto* drawerBox = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0));
        drawerBox->set_size_request(304, -1);
        drawerBox->set_halign(Gtk::ALIGN_START);
        drawerBox->get_style_context()->add_class("nb-card");
        auto* drawer = Gtk::manage(new AppDrawer(a));
        drawerBox->pack_start(*drawer, Gtk::PACK_EXPAND_WIDGET);
        panel->pack_start(*drawerBox, Gtk::PACK_SHRINK);
        root->setHome(panel);
        panel->show_all();
        pump();
        return drawer;
    }
    static std::shared_ptr<RadixHoroscope> chart(const std::string& name) {
        auto h = std::make_shared<RadixHoroscope>(DateTime::utc(1990, 5, 17, 14, 30));
        h->name = name;
        h->location = GeoLocation("Budapest", "Magyarország", GeoPosition(19.0408, 47.4979), "Europe/Budapest");
        return h;
    }
    std::vector<std::string> calls;
    bool fullScreen = false;
};

TEST_F(Drawer, WithNothingOpenTheHoroscopeEntriesAreAbsent) {
    showDrawer();
    for (const char* shown : {"drawer-logo", "drawer-settings-button", "drawer-account", "drawer-new", "drawer-open",
                              "drawer-sync", "drawer-fullscreen", "drawer-settings"}) {
        EXPECT_TRUE(findByName(*root, shown)) << shown;
    }
    for (const char* absent : {"drawer-edit", "drawer-save", "drawer-close", "drawer-notes", "drawer-stepper",
                               "drawer-transit"}) {
        EXPECT_FALSE(findByName(*root, absent)) << absent;
    }
    button("drawer-new-fold").clicked();
    ASSERT_TRUE(waitFor([&] { return findByName(*root, "drawer-transit") != nullptr; }));
    EXPECT_TRUE(findByName(*root, "drawer-quarter"));
    saveScreenshot(*root, "drawer_empty_light.png");
}

TEST_F(Drawer, AnEntryClosesTheDrawerFirstAndActsRightAfter) {
    showDrawer();
    button("drawer-open").clicked();
    EXPECT_TRUE(calls.empty()) << "never inside the button's own signal";
    pump();
    EXPECT_EQ(calls, (std::vector<std::string>{"close drawer", "open"}));
}

TEST_F(Drawer, ForASynastrySaveAndTheStepperDoNothingAndTheDrawerStays) {
    auto a = chart("Anna");
    auto b = chart("Béla");
    HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*a, *b));
    pump();
    showDrawer();
    button("drawer-save").clicked();
    button("drawer-stepper").clicked();
    pump();
    EXPECT_TRUE(calls.empty());
    button("drawer-edit").clicked();
    pump();
    EXPECT_EQ(calls, (std::vector<std::string>{"close drawer", "edit"}));
}

TEST_F(Drawer, TheFullScreenEntryFollowsTheFlagAndLeavesTheDrawerOpen) {
    AppDrawer* drawer = showDrawer([this] { fullScreen = !fullScreen; });
    button("drawer-fullscreen").clicked();
    pump();
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(waitFor([&] { return drawer->state().fullScreen; }));
    auto* label = dynamic_cast<Gtk::Label*>(
        dynamic_cast<Gtk::Box*>(dynamic_cast<Gtk::Button&>(named("drawer-fullscreen")).get_child())->get_children()[0]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->get_text(), "Kilépés a teljes képernyőből");
}

TEST_F(Drawer, ScreenshotsWithAHoroscopeOpenLightAndDark) {
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        makeRoot(mode);
        HoroscopeManager::resetForTests();
        HoroscopeManager::add(chart("Kovács Éva"));
        pump();
        showDrawer();
        EXPECT_TRUE(findByName(*root, "drawer-save"));
        EXPECT_EQ(dynamic_cast<Gtk::Label&>(named("drawer-account-title")).get_text(), "Fiók: 42");
        runFor(50);
        saveScreenshot(*root, mode == ThemeMode::dark ? "drawer_dark.png" : "drawer_light.png");
        if (mode == ThemeMode::dark) {
            delayMs = 800;
            SyncDialog::start();
            ASSERT_TRUE(waitFor([&] { return dialogOpen("sync-dialog") && server->requests().size() >= 1; }));
            runFor(200);
            saveScreenshot(*root, "sync_dialog_dark.png");
            ASSERT_TRUE(waitFor([&] { return !AccountSync::isActive(); }, 5000));
            runFor(50);
        }
    }
}

}  // namespace
}  // namespace nb::ui_test
