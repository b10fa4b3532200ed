/*
 * Converts numbers to and from text with std::to_chars and std::from_chars, which ignore the
 * locale. Both parsers take the same path: strip blanks, drop one leading plus, convert, then
 * insist that the whole text was consumed. Bad input yields nullopt rather than an exception.
 */
#include "base/num.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace nb::num {

namespace {
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
}  // namespace

std::string toText(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string toFixed(double value, int decimals) {
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // A huge value with many decimals can outgrow the buffer: 1e308 with 250 decimals needs 560
    // characters. The shortest form is returned then.
    if (res.ec != std::errc()) return toText(value);
    std::string out(buf, res.ptr);
    // "-0.00" reads as a sign the value does not have.
    if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

std::string toText(long long value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::optional<double> parseDouble(std::string_view text) {
    text = trim(text);
    // from_chars does not accept a leading plus, so "+5" would fail without this.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // The pointer check rejects trailing characters: "12abc" converts to 12 but stops at the "a".
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<long long> parseInt(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace nb::num
