// One address rule for every service: the settings' fields, the places
// client, the synchronisation and the release client read the same table.
#include "api/service_address.h"

#include <gtest/gtest.h>

#include "api/nembra_api_provider.h"
#include "api/place_api_provider.h"
#include "controllers/service_settings_model.h"
#include "models/app.h"
#include "base/error.h"
#include "base/texts.h"

namespace nb {
namespace {

struct AddressCase {
    const char* address;
    ServiceAddress::Problem problem;
};

using P = ServiceAddress::Problem;
const AddressCase kAddresses[] = {
    {"https://sync.example.org", P::none},
    {"https://example.org/api", P::none},
    {"HTTPS://Example.org:8443", P::none},
    {"http://localhost:8080", P::none},
    {"http://LOCALHOST", P::none},
    {"http://127.0.0.1", P::none},
    {"http://127.0.0.2:8080", P::none},  // every address of 127.0.0.0/8 is this computer
    {"http://127.4.5.6:81", P::none},
    {"http://[::1]:9000", P::none},
    {"http://example.org", P::insecure},
    {"http://192.168.1.10", P::insecure},
    {"http://128.0.0.1", P::insecure},
    {"http://localhost.example.org", P::insecure},
    {"http://[::2]", P::insecure},
    {"ftp://example.org", P::insecure},
    {"file:///etc/passwd", P::parts},
    {"https://user:secret@example.org", P::parts},
    {"https://example.org/?key=1", P::parts},
    {"https://example.org/#part", P::parts},
    {"example.org", P::unreadable},
    {"", P::unreadable},
};

TEST(ServiceAddressRule, TheSettingsAndEveryClientAcceptTheSameAddresses) {
    const std::string language = App::language;
    App::language = "en";
    Texts::init();
    for (const auto& c : kAddresses) {
        const bool allowed = c.problem == P::none;
        EXPECT_EQ(ServiceAddress::check(c.address), c.problem) << c.address;
        EXPECT_EQ(PlaceApiProvider::isAllowedAddress(c.address), allowed) << c.address;
        if (allowed) {
            EXPECT_NO_THROW(NembraApiProvider::syncUrl(c.address)) << c.address;
        } else {
            EXPECT_THROW(NembraApiProvider::syncUrl(c.address), AppError) << c.address;
        }
        // The settings' fields: empty means "no service", every other text
        // follows the rule.
        if (*c.address) {
            EXPECT_EQ(ServiceSettingsModel::isAcceptable(c.address), allowed) << c.address;
            ServiceSettingsModel fields;
            fields.edit(ServiceField::account, c.address);
            EXPECT_EQ(fields.error(ServiceField::account).has_value(), !allowed) << c.address;
        }
    }
    App::language = language;
    Texts::init();
}

TEST(ServiceAddressRule, OnlyThisComputersOwnHostsAreLoopback) {
    for (const char* host : {"localhost", "127.0.0.1", "127.255.255.254", "::1", "[::1]"})
        EXPECT_TRUE(ServiceAddress::isLoopbackHost(host)) << host;
    for (const char* host : {"", "example.org", "10.0.0.1", "0.0.0.0", "::", "[::2]", "localhost."})
        EXPECT_FALSE(ServiceAddress::isLoopbackHost(host)) << host;
}

}  // namespace
}  // namespace nb
