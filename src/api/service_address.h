#pragma once
// The one rule for the address of every web service the program talks to
// (the account service, the places service, the release service): HTTPS, or
// plain HTTP only to a loopback host (127.0.0.0/8, ::1, localhost), with a
// host and without user, query or fragment parts. The settings check it where
// the address is entered; the clients check it again before a request.
#include <string>

namespace nb {

class ServiceAddress {
public:
    ServiceAddress() = delete;

    enum class Problem {
        none,
        unreadable,  // not an address at all
        parts,       // no host, or a user, query or fragment part
        insecure,    // neither HTTPS nor plain HTTP to a loopback host
    };

    static Problem check(const std::string& address);
    static bool isAllowed(const std::string& address) { return check(address) == Problem::none; }
    // Whether a host name or address is this computer's own.
    static bool isLoopbackHost(const std::string& host);
};

}  // namespace nb
