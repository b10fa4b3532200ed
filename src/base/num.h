#pragma once
// Locale-free number text. GTK sets the user's locale (Hungarian writes a
// decimal comma), so every number written to or read from data goes through
// these and never through printf/strtod/iostreams.
#include <optional>
#include <string>
#include <string_view>

namespace nb::num {

// Shortest text that reads back to the same double ("19", "47.4979", "1e-07").
std::string toText(double value);
// Fixed number of decimals, '.' as the separator ("47.50").
std::string toFixed(double value, int decimals);
std::string toText(long long value);

// Whole text must be a number; surrounding blanks are allowed.
std::optional<double> parseDouble(std::string_view text);
std::optional<long long> parseInt(std::string_view text);

}  // namespace nb::num
