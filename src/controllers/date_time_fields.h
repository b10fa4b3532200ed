#pragma once
// The six texts of the date and time field (year, month, day, hour, minute,
// second) without the widget: what a field accepts and the value the six
// texts give.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "extensions/date_time.h"

namespace nb {

class DateTimeFields {
public:
    DateTimeFields() = delete;

    using Texts = std::array<std::string, 6>;
    using Values = std::array<std::optional<int>, 6>;

    // The largest year the field gives a value for; the carry of the other
    // parts may not take the date beyond it either.
    static constexpr long long MAX_YEAR = 99999;

    // What a field lets through: digits only (no sign, no separator), of any
    // length.
    static bool isAcceptable(std::string_view text);
    // A part as a number: none for an empty text, one that is not a number
    // or one too long for a whole number.
    static std::optional<int> readPart(std::string_view text);
    // The parts of six texts.
    static Values read(const Texts& texts);
    // The decimal texts of six values (empty for an absent one).
    static Texts textsOf(const Values& values);

    // The date-time in universal time of the six parts, parts out of range
    // carried into the next larger one (day 29 of February 2023 is the first
    // of March); none while any part is absent, or when the date would lie
    // beyond MAX_YEAR years either way.
    static std::optional<DateTime> assemble(const Values& values);
    static std::optional<DateTime> assemble(const Texts& texts) { return assemble(read(texts)); }
};

}  // namespace nb
