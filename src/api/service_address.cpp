// The service address rule.
#include "api/service_address.h"

#include <gio/gio.h>

namespace nb {

// Compares text only and resolves no names: besides "localhost", just a literal address can match.
// The brackets of an IPv6 host are removed first, as "[::1]" would not parse.
bool ServiceAddress::isLoopbackHost(const std::string& rawHost) {
    std::string host = rawHost;
    for (auto& c : host) c = static_cast<char>(g_ascii_tolower(c));
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host == "localhost") return true;
    GInetAddress* ip = g_inet_address_new_from_string(host.c_str());
    const bool loopback = ip && g_inet_address_get_is_loopback(ip);
    if (ip) g_object_unref(ip);
    return loopback;
}

ServiceAddress::Problem ServiceAddress::check(const std::string& address) {
    GUri* uri = g_uri_parse(address.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri) return Problem::unreadable;
    std::string scheme = g_uri_get_scheme(uri) ? g_uri_get_scheme(uri) : "";
    const std::string host = g_uri_get_host(uri) ? g_uri_get_host(uri) : "";
    // Tests for presence, not content, so even a bare "?" at the end counts as a query.
    const bool extra = g_uri_get_userinfo(uri) != nullptr || g_uri_get_query(uri) != nullptr ||
                       g_uri_get_fragment(uri) != nullptr;
    g_uri_unref(uri);
    for (auto& c : scheme) c = static_cast<char>(g_ascii_tolower(c));
    if (host.empty() || extra) return Problem::parts;
    if (scheme == "https") return Problem::none;
    if (scheme == "http" && isLoopbackHost(host)) return Problem::none;
    return Problem::insecure;
}

}  // namespace nb
