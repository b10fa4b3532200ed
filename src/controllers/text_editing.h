#pragma once
// Text fields without their widgets: the value of a field (its text with the
// selection), the input filters that see every edit the user makes before it
// is taken, and the two filters the number fields use.
//
//   TextFormatters formatters{TextInputFormatters::digitsOnly(), NumericRangeFormatter(1, 12)};
//   TextEditingValue kept = applyFormatters(formatters, before, proposed);
//
// Offsets are in characters (code points), as the toolkit counts them; -1
// stands for "unset".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nb {

struct TextEditingValue {
    std::string text;  // UTF-8
    int selectionBase = -1;
    int selectionExtent = -1;
    int composingStart = -1;
    int composingEnd = -1;

    // A text with the caret at `caret` (-1: at its end).
    static TextEditingValue withCaret(std::string text, int caret = -1);
    // A text with no selection (what a filter returns when it writes a value
    // of its own).
    static TextEditingValue unset(std::string text);
    // The number of characters of the text.
    int length() const;
    bool operator==(const TextEditingValue&) const = default;
};

// Given the value before an edit and the value the edit would give, the
// value to keep: the proposed one, another one, or the old one (the edit is
// refused).
using TextInputFormatter = std::function<TextEditingValue(const TextEditingValue& oldValue,
                                                          const TextEditingValue& newValue)>;
using TextFormatters = std::vector<TextInputFormatter>;

// Runs the filters in list order, each on the previous one's result.
TextEditingValue applyFormatters(const TextFormatters& formatters, const TextEditingValue& oldValue,
                                 const TextEditingValue& newValue);

// Keeps a whole-number field between min and max (both inclusive) while the
// user types. Behind a digits-only filter:
// - an empty text is kept (the field may be cleared);
// - a number below min becomes min itself (typing 0 with a minimum of 1
//   shows 1), with no selection;
// - a number above max is refused: the old value stays;
// - otherwise the edit is kept as typed (05 stays 05).
// A text that is not a whole number of the 64-bit range (more than 18
// digits pasted) is refused like a number above max.
class NumericRangeFormatter {
public:
    NumericRangeFormatter(std::int64_t min, std::int64_t max) : min(min), max(max) {}

    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const;
    TextEditingValue operator()(const TextEditingValue& oldValue, const TextEditingValue& newValue) const {
        return formatEditUpdate(oldValue, newValue);
    }

    std::int64_t min;
    std::int64_t max;
};

namespace TextInputFormatters {
// Drops every character but the digits 0 to 9 from an edit (a pasted
// "12a3" gives "123"); the caret keeps its place among the digits.
TextInputFormatter digitsOnly();
}  // namespace TextInputFormatters

}  // namespace nb
