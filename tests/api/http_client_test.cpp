// The HTTP client: query encoding, refused addresses, and certificates that
// do not verify.
#include "api/http_client.h"

#include <gtest/gtest.h>
#include <libsoup/soup.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "models/app.h"
#include "base/texts.h"
#include "support/places_test_server.h"
#include "support/test_home.h"

namespace nb {
namespace {

TEST(HttpClientQuery, ValuesAreEncodedAsQueryComponents) {
    struct Case {
        const char* value;
        const char* encoded;
    };
    const Case cases[] = {
        {"Szent & #1 Ő", "Szent%20%26%20%231%20%C5%90"},
        {"(cities)", "%28cities%29"},
        {"a+b=c?d/e", "a%2Bb%3Dc%3Fd%2Fe"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpClient::encodeQueryComponent(c.value), c.encoded) << c.value;
    EXPECT_EQ(HttpClient::withQuery("https://h/p", {{"input", "a b"}, {"key", "k&"}}), "https://h/p?input=a%20b&key=k%26");
    EXPECT_EQ(HttpClient::withQuery("https://h/p?x=1", {{"y", "2"}}), "https://h/p?x=1&y=2");
}

TEST(HttpClientRequests, AnAddressThatIsNotValidFailsLaterWithoutQuotingIt) {
    App::language = "en";
    Texts::init();
    HttpClient client;
    for (const char* url : {"not a url key=SECRET", "ftp://host/x?key=SECRET", "https:///x?key=SECRET"}) {
        std::optional<HttpClient::Result> got;
        client.get(url, [&](HttpClient::Result r) { got = std::move(r); });
        EXPECT_FALSE(got.has_value()) << "answered inside the call";
        ASSERT_TRUE(test_support::runLoopUntil([&] { return got.has_value(); })) << url;
        EXPECT_FALSE(got->response) << url;
        EXPECT_EQ(got->error, Texts::get().httpErrBadAddress());
        EXPECT_EQ(got->error.find("SECRET"), std::string::npos);
    }
}

TEST(HttpClientRequests, ASelfSignedCertificateFailsTheRequest) {
    namespace fs = std::filesystem;
    const fs::path dir = test_support::freshDirectory("tls");
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -keyout " +
                             (dir / "key.pem").string() + " -out " + (dir / "cert.pem").string() +
                             " > /dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate here";
    GError* error = nullptr;
    GTlsCertificate* cert =
        g_tls_certificate_new_from_files((dir / "cert.pem").c_str(), (dir / "key.pem").c_str(), &error);
    if (!cert) GTEST_SKIP() << "no TLS support: " << (error ? error->message : "");
    SoupServer* server = soup_server_new("tls-certificate", cert, nullptr);
    bool reached = false;
    soup_server_add_handler(
        server, nullptr,
        [](SoupServer*, SoupServerMessage* msg, const char*, GHashTable*, gpointer reached) {
            *static_cast<bool*>(reached) = true;
            soup_server_message_set_status(msg, 200, nullptr);
        },
        &reached, nullptr);
    ASSERT_TRUE(soup_server_listen_local(server, 0, static_cast<SoupServerListenOptions>(
                                                        SOUP_SERVER_LISTEN_IPV4_ONLY | SOUP_SERVER_LISTEN_HTTPS),
                                         &error));
    GSList* uris = soup_server_get_uris(server);
    const std::string address =
        "https://127.0.0.1:" + std::to_string(g_uri_get_port(static_cast<GUri*>(uris->data))) + "/x";
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));

    HttpClient client;
    std::optional<HttpClient::Result> got;
    client.get(address, [&](HttpClient::Result r) { got = std::move(r); });
    ASSERT_TRUE(test_support::runLoopUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(got->response);
    EXPECT_NE(got->error.find("TLS"), std::string::npos) << got->error;
    EXPECT_FALSE(reached);
    soup_server_disconnect(server);
    g_object_unref(server);
    g_object_unref(cert);
}

}  // namespace
}  // namespace nb
