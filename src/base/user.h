#pragma once
// The account identity that synchronisation sends and the drawer shows, and
// the random identifier of this run (the places service's session token).
#include <optional>
#include <string>

namespace nb {

class User {
public:
    User() = delete;

    // A random version-4 UUID in canonical form (36 characters, lower-case
    // hexadecimal), made at the first read and the same for the rest of the
    // run; never stored.
    static const std::string& uuid();

    // The account identity; absent until the application is given one.
    static std::optional<long long> userId;
    static std::optional<std::string> token;
    static std::optional<std::string> name;
    static std::optional<std::string> email;
};

}  // namespace nb
