// The Services group of the settings editor: addresses and the places API key
// are typed into the General tab, shown wrong at once, and stored on OK only
// (the keyring here is a fake in memory).
#include <gtest/gtest.h>

#include <gtkmm/checkbutton.h>
#include <gtkmm/entry.h>

#include "api/places_service.h"
#include "api/release_client.h"
#include "base/json.h"
#include "base/main_queue.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui_fixture.h"

namespace nb::ui_test {
namespace {

const std::string GOOD_KEY = "AIzaSyA-abcdefghijklmnopqrstuvwxyz_0123";

class SettingsServicesTest : public RootViewTest {
protected:
    void SetUp() override {
        RootViewTest::SetUp();
        if (!App::hasKeyStorage()) App::openKeyStorage();
        for (const char* key : KEYS) saved_.push_back(App::keyStorage().getString(key));
        App::keyStorage().remove(ReleaseClient::BASE_URL_KEY);
        App::keyStorage().remove(PlacesService::ADDRESS_KEY);
        PlacesService::useKeyStore([this](const std::string& key, std::function<void(std::optional<std::string>)> done) {
            keyring_.push_back(key);
            MainQueue::post([done] {
                if (done) done(std::nullopt);
            });
        });
        fillHome();
    }
    void TearDown() override {
        PlacesService::setApiKey("");
        pump();
        PlacesService::useKeyStore({});
        for (std::size_t i = 0; i < std::size(KEYS); ++i) {
            if (saved_[i]) App::keyStorage().setString(KEYS[i], *saved_[i]);
            else App::keyStorage().remove(KEYS[i]);
        }
        RootViewTest::TearDown();
        ThemeModeService::install(ThemeMode::light);
    }
    SettingsDialog& openDialog() {
        SettingsDialog::open();
        pump();
        auto* d = dynamic_cast<SettingsDialog*>(root->modalLayer().top());
        if (!d) throw std::runtime_error("no settings dialog");
        EXPECT_TRUE(waitFor([&] { return d->okButton().get_sensitive(); }));
        runFor(30);
        return *d;
    }
    void type(const std::string& name, const std::string& text) {
        auto& e = dynamic_cast<Gtk::Entry&>(named(name));
        e.set_text(text);
        pump();
    }
    // Hidden widgets are not found.
    bool shown(const std::string& name) { return findByName(*root, name) != nullptr; }
    bool errorShown(const std::string& field) { return shown(field + "-error"); }
    // The group scrolled into view.
    void showServices() {
        auto& tab = dynamic_cast<Gtk::ScrolledWindow&>(named("settings-general"));
        auto adj = tab.get_vadjustment();
        adj->set_value(adj->get_upper());
        runFor(60);
    }

    static constexpr const char* KEYS[] = {App::SETTINGS_KEY, ReleaseClient::BASE_URL_KEY, PlacesService::ADDRESS_KEY,
                                           ThemeModeService::KEY};
    std::vector<std::optional<std::string>> saved_;
    std::vector<std::string> keyring_;
};

TEST_F(SettingsServicesTest, TheFieldsShowTheirErrorsAndOkStoresTheAddressesAndTheKey) {
    SettingsDialog& d = openDialog();
    EXPECT_EQ(dynamic_cast<Gtk::Label&>(named("settings-places-key-status")).get_text(), Texts::get().setKeyNone());
    EXPECT_FALSE(shown("settings-places-key-remove"));
    EXPECT_FALSE(dynamic_cast<Gtk::Entry&>(named("settings-places-key")).get_visibility());

    type("settings-release-address", "https://releases.example.org/");
    type("settings-places-address", "http://places.example.org");
    EXPECT_TRUE(errorShown("settings-places-address"));
    EXPECT_FALSE(errorShown("settings-release-address"));
    EXPECT_FALSE(d.okButton().get_sensitive());
    type("settings-places-key", "too-short");
    EXPECT_TRUE(errorShown("settings-places-key"));
    EXPECT_EQ(dynamic_cast<Gtk::Label&>(named("settings-places-key-error")).get_text(),
              Texts::get().placesErrKeyFormat());
    showServices();
    saveScreenshot(*root, "settings-services-errors-light.png");

    type("settings-places-address", "https://places.example.org");
    type("settings-places-key", GOOD_KEY);
    type("settings-account-address", "https://sync.example.org");
    EXPECT_FALSE(errorShown("settings-places-address"));
    EXPECT_FALSE(errorShown("settings-places-key"));
    EXPECT_TRUE(d.okButton().get_sensitive());
    EXPECT_FALSE(App::keyStorage().getString(ReleaseClient::BASE_URL_KEY));  // nothing before OK
    EXPECT_TRUE(keyring_.empty());

    button("settings-ok").clicked();
    runFor(40);
    EXPECT_FALSE(root->modalLayer().isOpen());
    EXPECT_EQ(ReleaseClient::configuredBaseUrl(), std::optional<std::string>("https://releases.example.org"));
    EXPECT_EQ(App::keyStorage().getString(PlacesService::ADDRESS_KEY),
              std::optional<std::string>("https://places.example.org"));
    EXPECT_EQ(App::settings.accountServiceUrl, "https://sync.example.org");
    EXPECT_EQ(Json::parse(*App::keyStorage().getString(App::SETTINGS_KEY))["accountServiceUrl"],
              "https://sync.example.org");
    EXPECT_EQ(keyring_, std::vector<std::string>{GOOD_KEY});
    EXPECT_EQ(PlacesService::apiKey(), GOOD_KEY);

    // Opened again: the addresses are shown, the key is not, and Cancel
    // drops a change and the removal tick.
    SettingsDialog& again = openDialog();
    (void)again;
    EXPECT_EQ(dynamic_cast<Gtk::Entry&>(named("settings-places-address")).get_text(), "https://places.example.org");
    EXPECT_EQ(dynamic_cast<Gtk::Entry&>(named("settings-places-key")).get_text(), "");
    EXPECT_EQ(dynamic_cast<Gtk::Label&>(named("settings-places-key-status")).get_text(), Texts::get().setKeyStored());
    ASSERT_TRUE(shown("settings-places-key-remove"));
    type("settings-account-address", "");
    dynamic_cast<Gtk::CheckButton&>(named("settings-places-key-remove")).set_active(true);
    button("settings-cancel").clicked();
    runFor(40);
    EXPECT_EQ(App::settings.accountServiceUrl, "https://sync.example.org");
    EXPECT_EQ(keyring_.size(), 1u);
    EXPECT_TRUE(PlacesService::hasStoredKey());

    ThemeModeService::install(ThemeMode::dark);
    runFor(30);
    SettingsDialog& dark = openDialog();
    type("settings-release-address", "ftp://releases.example.org");
    showServices();
    saveScreenshot(*root, "settings-services-dark.png");
    dark.close();
    runFor(30);
}

}  // namespace
}  // namespace nb::ui_test
