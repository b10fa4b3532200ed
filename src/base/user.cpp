/*
 * Holds the account fields, empty at start, and builds the run's identifier from sixteen random
 * bytes when it is first asked for.
 */
#include "base/user.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <random>

namespace nb {

std::optional<long long> User::userId;
std::optional<std::string> User::token;
std::optional<std::string> User::name;
std::optional<std::string> User::email;

namespace {

std::string makeUuid() {
    std::random_device device;  // the kernel's random source
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t r = device();
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
    }
    // Keeps the low four bits and forces the high ones: 0xB7 becomes 0x47, so the third group
    // starts with 4.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(hex[bytes[i] >> 4]);
        text.push_back(hex[bytes[i] & 0x0F]);
    }
    return text;
}

}  // namespace

const std::string& User::uuid() {
    // A function-local static is initialised once even when threads race here, so all callers get
    // the same text.
    static const std::string value = makeUuid();
    return value;
}

}  // namespace nb
