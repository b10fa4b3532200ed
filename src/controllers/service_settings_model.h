#pragma once
// The Services group of the settings editor without its widgets: the
// addresses of the release, places and account services and the places API
// key, as the user edits them. Nothing is stored before store() (the
// dialog's OK); dropping the model is Cancel.
//
// An address is empty (no release service, the places default, no account
// service) or HTTPS; plain HTTP only to a loopback host
// (ServiceAddress, the rule the clients check too). A field holding another address shows
// its error, and OK waits until it is mended or emptied. The key field starts
// empty whatever the keyring holds: left empty it keeps the stored key, a
// typed key replaces it, and the removal tick removes it.
//
//   ServiceSettingsModel services = ServiceSettingsModel::fromLive(App::settings);
//   services.edit(ServiceField::places, "https://places.example.org/");
//   services.applyTo(copy);          // the account address of the settings
//   services.storePreferences();     // the two preferences
//   services.storeKey(done);         // the keyring, when the key changed
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "models/settings.h"

namespace nb {

enum class ServiceField { releases, places, account };

class ServiceSettingsModel {
public:
    struct Values {
        std::string releases;  // ReleaseClient::BASE_URL_KEY; empty: none
        std::string places;    // PlacesService::ADDRESS_KEY; empty: the default
        std::string account;   // Settings::accountServiceUrl; empty: none
        bool keyStored = false;
        bool keyFromEnvironment = false;
    };

    ServiceSettingsModel();  // every value empty, no key
    explicit ServiceSettingsModel(Values initial);
    // The values in force: the preferences, the keyring's state and the
    // account address of `live`.
    static ServiceSettingsModel fromLive(const Settings& live);

    // An address as it is kept: surrounding blanks and trailing "/" dropped.
    static std::string normalized(std::string_view address);
    // Whether an address may be kept: empty, or allowed once normalised.
    static bool isAcceptable(std::string_view address);

    const std::string& text(ServiceField field) const { return texts_[index(field)]; }
    void edit(ServiceField field, std::string_view text);
    // The field's error for the user, or none.
    std::optional<std::string> error(ServiceField field) const;
    // Whether the field's normalised text differs from the value in force.
    bool changed(ServiceField field) const;

    bool keyStored() const { return initial_.keyStored; }
    bool keyFromEnvironment() const { return initial_.keyFromEnvironment; }
    const std::string& keyText() const { return key_; }
    void editKey(std::string_view key);
    bool removesKey() const { return removeKey_; }
    void setRemoveKey(bool remove) { removeKey_ = remove; }
    // PlacesService's message for a typed key of the wrong shape, or none.
    std::optional<std::string> keyError() const;
    // What OK gives the keyring: none (it stays as it is), a key, or the
    // empty key (removal).
    std::optional<std::string> keyChange() const;

    // Whether some field shows an error (OK waits).
    bool hasErrors() const;

    // ---- OK

    // Writes the account address into the working copy of the settings.
    void applyTo(Settings& settings) const;
    // Stores the changed addresses of the release and places services; a
    // field with an error stores nothing. Every change is tried; the first
    // failure is raised afterwards as AppError.
    void storePreferences() const;
    // Hands a changed key to PlacesService::setApiKey; `done` gets the
    // failure's message or none, later. Without a change nothing happens and
    // `done` is not called.
    void storeKey(std::function<void(std::optional<std::string>)> done) const;

private:
    static std::size_t index(ServiceField f) { return static_cast<std::size_t>(f); }
    const std::string& initial(ServiceField field) const;

    Values initial_;
    std::array<std::string, 3> texts_;
    std::string key_;
    bool removeKey_ = false;
};

}  // namespace nb
