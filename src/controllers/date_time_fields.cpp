#include "controllers/date_time_fields.h"

#include <charconv>
#include <climits>

namespace nb {

bool DateTimeFields::isAcceptable(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::optional<int> DateTimeFields::readPart(std::string_view text) {
    if (text.empty() || !isAcceptable(text)) return std::nullopt;
    // Leading zeros do not count towards the length.
    while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
    if (text.size() > 9) return std::nullopt;
    int v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

DateTimeFields::Values DateTimeFields::read(const Texts& texts) {
    Values out;
    for (std::size_t i = 0; i < texts.size(); ++i) out[i] = readPart(texts[i]);
    return out;
}

DateTimeFields::Texts DateTimeFields::textsOf(const Values& values) {
    Texts out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i]) out[i] = std::to_string(*values[i]);
    }
    return out;
}

std::optional<DateTime> DateTimeFields::assemble(const Values& v) {
    for (const auto& part : v) {
        if (!part) return std::nullopt;
    }
    // Every part is below 10^9 here; the carry of the month and of the
    // smaller parts is bounded by the year range before any arithmetic.
    const long long years = static_cast<long long>(*v[0]) + (static_cast<long long>(*v[1]) - 1) / 12;
    const long long days = static_cast<long long>(*v[2]) + *v[3] / 24 + *v[4] / 1440 + *v[5] / 86400;
    if (years > MAX_YEAR || years + days / 365 + 1 > MAX_YEAR) return std::nullopt;
    return DateTime::utc(*v[0], *v[1], *v[2], *v[3], *v[4], *v[5]);
}

}  // namespace nb
