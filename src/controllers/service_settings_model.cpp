/*
 * Keeps the edited service texts beside the values they started from and stores only what differs.
 * fromLive gathers the starting values, the edit methods change strings in the model alone, and
 * errors and changes are worked out afresh from those strings at each call. On saving, applyTo
 * fills in the account address, storePreferences the other two addresses, and storeKey passes on
 * the key. All three pass over an unchanged or faulty field.
 */
#include "controllers/service_settings_model.h"

#include "api/service_address.h"
#include "api/place_api_provider.h"
#include "api/places_service.h"
#include "api/release_client.h"
#include "base/error.h"
#include "base/texts.h"

namespace nb {

namespace {
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}
}  // namespace

ServiceSettingsModel::ServiceSettingsModel() : ServiceSettingsModel(Values{}) {}

// initial_ is declared before texts_, so it is complete when the texts are copied from it. Their
// order must stay that of the ServiceField enumerators, because index() casts the enumerator to
// the array position.
ServiceSettingsModel::ServiceSettingsModel(Values initial)
    : initial_(std::move(initial)), texts_{initial_.releases, initial_.places, initial_.account} {}

ServiceSettingsModel ServiceSettingsModel::fromLive(const Settings& live) {
    Values v;
    v.releases = ReleaseClient::configuredBaseUrl().value_or("");
    v.places = PlacesService::storedAddress();
    v.account = live.accountServiceUrl;
    v.keyStored = PlacesService::hasStoredKey();
    v.keyFromEnvironment = PlacesService::keyFromEnvironment();
    return ServiceSettingsModel(std::move(v));
}

std::string ServiceSettingsModel::normalized(std::string_view address) {
    // Blanks go first, since a blank after the last slash would hide it: "abc// " becomes "abc". A
    // text of slashes alone ends up empty and so counts as no address.
    std::string_view a = trimmed(address);
    while (!a.empty() && a.back() == '/') a.remove_suffix(1);
    return std::string(a);
}

bool ServiceSettingsModel::isAcceptable(std::string_view address) {
    const std::string a = normalized(address);
    return a.empty() || ServiceAddress::isAllowed(a);
}

const std::string& ServiceSettingsModel::initial(ServiceField field) const {
    switch (field) {
        case ServiceField::releases: return initial_.releases;
        case ServiceField::places: return initial_.places;
        default: return initial_.account;
    }
}

void ServiceSettingsModel::edit(ServiceField field, std::string_view text) { texts_[index(field)] = std::string(text); }

std::optional<std::string> ServiceSettingsModel::error(ServiceField field) const {
    if (isAcceptable(text(field))) return std::nullopt;
    return Texts::get().setErrServiceAddress();
}

bool ServiceSettingsModel::changed(ServiceField field) const {
    // Only the edited side is normalised here, so a starting value "x/" counts as changed even
    // before an edit.
    return normalized(text(field)) != initial(field);
}

void ServiceSettingsModel::editKey(std::string_view key) { key_ = std::string(key); }

std::optional<std::string> ServiceSettingsModel::keyError() const {
    const std::string_view k = trimmed(key_);
    if (k.empty() || PlacesService::isValidApiKey(k)) return std::nullopt;
    return Texts::get().placesErrKeyFormat();
}

std::optional<std::string> ServiceSettingsModel::keyChange() const {
    // A malformed key blocks the removal too, even with the tick set. Below, a well-formed typed
    // key wins over the tick, and removal is offered only if a key was stored at the start.
    if (keyError()) return std::nullopt;
    const std::string_view k = trimmed(key_);
    if (!k.empty()) return std::string(k);
    if (removeKey_ && initial_.keyStored) return std::string();
    return std::nullopt;
}

bool ServiceSettingsModel::hasErrors() const {
    for (ServiceField f : {ServiceField::releases, ServiceField::places, ServiceField::account})
        if (error(f)) return true;
    return keyError().has_value();
}

void ServiceSettingsModel::applyTo(Settings& settings) const {
    if (changed(ServiceField::account) && !error(ServiceField::account))
        settings.accountServiceUrl = normalized(text(ServiceField::account));
}

void ServiceSettingsModel::storePreferences() const {
    std::optional<std::string> failure;
    auto attempt = [&](ServiceField field, void (*store)(std::string_view)) {
        if (!changed(field) || error(field)) return;
        try {
            store(normalized(text(field)));
        } catch (const std::exception& e) {
            // Keeping the first message lets the second store still run; if both fail, the
            // releases message is the one raised.
            if (!failure) failure = e.what();
        }
    };
    attempt(ServiceField::releases, &ReleaseClient::setConfiguredBaseUrl);
    attempt(ServiceField::places, &PlacesService::setBaseAddress);
    if (failure) throw AppError(*failure);
}

void ServiceSettingsModel::storeKey(std::function<void(std::optional<std::string>)> done) const {
    auto key = keyChange();
    if (!key) return;
    // A typed key arrives here trimmed; an empty string asks for removal.
    PlacesService::setApiKey(std::move(*key), std::move(done));
}

}  // namespace nb
