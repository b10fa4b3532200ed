// The Services group's rules: which addresses and keys are taken, and that
// nothing reaches the preferences, the settings or the keyring before OK.
#include <gtest/gtest.h>

#include "api/places_service.h"
#include "api/release_client.h"
#include "controllers/settings_editor_model.h"
#include "models/app.h"
#include "base/json.h"
#include "base/texts.h"
#include "support/test_home.h"

namespace nb {
namespace {

const std::string GOOD_KEY = "AIzaSyA-abcdefghijklmnopqrstuvwxyz_0123";  // 39 characters

class ServiceSettingsModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::language = "en";
        Texts::init();
        if (!App::hasKeyStorage())
            App::openKeyStorage(test_support::freshDirectory("services-prefs") / "preferences.json");
        Preferences& p = App::keyStorage();
        for (const char* key : KEYS) saved_.push_back(p.getString(key));
        savedSettings_ = App::settings;
        PlacesService::useKeyStore([this](const std::string& key, std::function<void(std::optional<std::string>)> done) {
            keyring_.push_back(key);
            if (done) done(std::nullopt);
        });
    }
    void TearDown() override {
        PlacesService::setApiKey("");
        PlacesService::useKeyStore({});
        Preferences& p = App::keyStorage();
        for (std::size_t i = 0; i < std::size(KEYS); ++i) {
            if (saved_[i]) p.setString(KEYS[i], *saved_[i]);
            else p.remove(KEYS[i]);
        }
        App::settings = savedSettings_;
    }
    static std::optional<std::string> pref(const char* key) { return App::keyStorage().getString(key); }

    static constexpr const char* KEYS[] = {App::SETTINGS_KEY, ReleaseClient::BASE_URL_KEY, PlacesService::ADDRESS_KEY};
    std::vector<std::optional<std::string>> saved_;
    Settings savedSettings_;
    std::vector<std::string> keyring_;  // what the keyring was given, in order
};

TEST_F(ServiceSettingsModelTest, AddressesAreHttpsOrPlainHttpToThisComputerOnly) {
    struct Case {
        const char* text;
        bool accepted;
        const char* kept;
    };
    const Case cases[] = {
        {"", true, ""},
        {"   ", true, ""},
        {"https://releases.example.org", true, "https://releases.example.org"},
        {"  https://example.org/api/ ", true, "https://example.org/api"},
        {"HTTPS://Example.org:8443", true, "HTTPS://Example.org:8443"},
        {"http://localhost:8080", true, "http://localhost:8080"},
        {"http://127.0.0.1", true, "http://127.0.0.1"},
        {"http://127.4.5.6:81/", true, "http://127.4.5.6:81"},
        {"http://[::1]:9000", true, "http://[::1]:9000"},
        {"http://example.org", false, ""},
        {"http://192.168.1.10", false, ""},
        {"http://localhost.example.org", false, ""},
        {"ftp://example.org", false, ""},
        {"example.org", false, ""},
        {"https://", false, ""},
        {"https://user:secret@example.org", false, ""},
        {"https://example.org/?key=1", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ServiceSettingsModel::isAcceptable(c.text), c.accepted) << c.text;
        ServiceSettingsModel m;
        for (ServiceField f : {ServiceField::releases, ServiceField::places, ServiceField::account}) {
            m.edit(f, c.text);
            EXPECT_EQ(m.error(f).has_value(), !c.accepted) << c.text;
            if (!c.accepted) {
                EXPECT_EQ(*m.error(f), Texts::get().setErrServiceAddress());
            }
        }
        EXPECT_EQ(m.hasErrors(), !c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(ServiceSettingsModel::normalized(c.text), c.kept) << c.text;
        }
    }
}

TEST_F(ServiceSettingsModelTest, TheKeyFieldKeepsReplacesOrRemovesTheStoredKey) {
    struct Case {
        std::string typed;
        bool stored;
        bool remove;
        std::optional<std::string> change;
        bool error;
    };
    const Case cases[] = {
        {"", true, false, std::nullopt, false},          // left empty: the stored key stays
        {"", false, false, std::nullopt, false},
        {GOOD_KEY, true, false, GOOD_KEY, false},        // replaced
        {" " + GOOD_KEY + "\n", false, false, GOOD_KEY, false},  // pasted with blanks
        {"", true, true, std::string(), false},          // removed
        {"", false, true, std::nullopt, false},          // nothing to remove
        {GOOD_KEY, true, true, GOOD_KEY, false},         // a typed key wins over the removal
        {GOOD_KEY.substr(1), true, false, std::nullopt, true},
        {GOOD_KEY + "x", false, false, std::nullopt, true},
        {GOOD_KEY.substr(0, 20) + " " + GOOD_KEY.substr(21), false, false, std::nullopt, true},
        {GOOD_KEY.substr(0, 38) + "!", false, false, std::nullopt, true},
    };
    for (const Case& c : cases) {
        ServiceSettingsModel m({.releases = {}, .places = {}, .account = {}, .keyStored = c.stored, .keyFromEnvironment = false});
        m.editKey(c.typed);
        m.setRemoveKey(c.remove);
        EXPECT_EQ(m.keyChange(), c.change) << c.typed;
        EXPECT_EQ(m.keyError().has_value(), c.error) << c.typed;
        if (c.error) {
            EXPECT_EQ(*m.keyError(), Texts::get().placesErrKeyFormat());
        }
        EXPECT_EQ(m.hasErrors(), c.error) << c.typed;
    }
}

TEST_F(ServiceSettingsModelTest, NothingIsStoredBeforeOkAndOkStoresEveryChange) {
    App::keyStorage().remove(ReleaseClient::BASE_URL_KEY);
    App::keyStorage().remove(PlacesService::ADDRESS_KEY);
    App::settings.accountServiceUrl = "https://old.example.org";
    const std::string storedBefore = pref(App::SETTINGS_KEY).value_or("");
    {
        // Cancel: the editor is dropped.
        SettingsEditorModel editor(App::settings, FIXED_STARS);
        editor.setCatalogue({});
        EXPECT_EQ(editor.services().text(ServiceField::account), "https://old.example.org");
        editor.services().edit(ServiceField::releases, "https://releases.example.org");
        editor.services().edit(ServiceField::account, "https://new.example.org");
        editor.services().editKey(GOOD_KEY);
        EXPECT_TRUE(editor.canConfirm());
    }
    EXPECT_FALSE(pref(ReleaseClient::BASE_URL_KEY));
    EXPECT_EQ(App::settings.accountServiceUrl, "https://old.example.org");
    EXPECT_EQ(pref(App::SETTINGS_KEY).value_or(""), storedBefore);
    EXPECT_TRUE(keyring_.empty());
    EXPECT_FALSE(PlacesService::hasStoredKey());

    SettingsEditorModel editor(App::settings, FIXED_STARS);
    editor.setCatalogue({});
    editor.services().edit(ServiceField::releases, "https://releases.example.org/");
    editor.services().edit(ServiceField::places, "http://127.0.0.1:8089");
    editor.services().edit(ServiceField::account, " https://new.example.org/sync ");
    editor.services().editKey(GOOD_KEY);
    std::optional<std::optional<std::string>> answer;
    editor.commit([&](std::optional<std::string> failure) { answer = failure; });
    EXPECT_EQ(pref(ReleaseClient::BASE_URL_KEY), std::optional<std::string>("https://releases.example.org"));
    EXPECT_EQ(ReleaseClient::configuredBaseUrl(), std::optional<std::string>("https://releases.example.org"));
    EXPECT_EQ(PlacesService::baseAddress(), "http://127.0.0.1:8089");
    EXPECT_EQ(App::settings.accountServiceUrl, "https://new.example.org/sync");
    EXPECT_EQ(Json::parse(*pref(App::SETTINGS_KEY))["accountServiceUrl"], "https://new.example.org/sync");
    EXPECT_EQ(keyring_, std::vector<std::string>{GOOD_KEY});
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
    EXPECT_TRUE(PlacesService::hasStoredKey());

    // The next editor starts from these; emptied fields remove them, and the
    // removal tick empties the keyring.
    SettingsEditorModel next(App::settings, FIXED_STARS);
    next.setCatalogue({});
    EXPECT_EQ(next.services().text(ServiceField::places), "http://127.0.0.1:8089");
    EXPECT_TRUE(next.services().keyStored());
    EXPECT_EQ(next.services().keyText(), "");  // the key is never handed back
    next.services().edit(ServiceField::releases, "");
    next.services().edit(ServiceField::places, "");
    next.services().setRemoveKey(true);
    next.commit();
    EXPECT_FALSE(pref(ReleaseClient::BASE_URL_KEY));
    EXPECT_FALSE(pref(PlacesService::ADDRESS_KEY));
    EXPECT_EQ(PlacesService::baseAddress(), PlacesService::DEFAULT_ADDRESS);
    EXPECT_EQ(keyring_.back(), "");
    EXPECT_FALSE(PlacesService::hasStoredKey());
}

TEST_F(ServiceSettingsModelTest, OkWaitsWhileAFieldShowsAnErrorAndABadValueIsNeverStored) {
    App::keyStorage().setString(PlacesService::ADDRESS_KEY, "https://places.example.org");
    App::settings.accountServiceUrl = "https://old.example.org";
    SettingsEditorModel editor(App::settings, FIXED_STARS);
    editor.setCatalogue({});
    editor.services().edit(ServiceField::places, "http://places.example.org");
    EXPECT_FALSE(editor.canConfirm());
    editor.services().edit(ServiceField::places, "https://places.example.org");
    EXPECT_TRUE(editor.canConfirm());
    editor.services().editKey("short");
    EXPECT_FALSE(editor.canConfirm());
    editor.services().editKey("");
    EXPECT_TRUE(editor.canConfirm());

    // Even committed, the bad values stay out and the good one goes in.
    editor.services().edit(ServiceField::places, "http://places.example.org");
    editor.services().edit(ServiceField::account, "ftp://example.org");
    editor.services().edit(ServiceField::releases, "https://releases.example.org");
    editor.services().editKey("short");
    editor.commit();
    EXPECT_EQ(pref(PlacesService::ADDRESS_KEY), std::optional<std::string>("https://places.example.org"));
    EXPECT_EQ(App::settings.accountServiceUrl, "https://old.example.org");
    EXPECT_EQ(ReleaseClient::configuredBaseUrl(), std::optional<std::string>("https://releases.example.org"));
    EXPECT_TRUE(keyring_.empty());
    // The stores refuse such addresses themselves too.
    EXPECT_THROW(ReleaseClient::setConfiguredBaseUrl("http://example.org"), AppError);
    EXPECT_THROW(PlacesService::setBaseAddress("http://example.org"), AppError);
}

}  // namespace
}  // namespace nb
