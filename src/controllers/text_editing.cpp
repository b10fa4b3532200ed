// The values of text fields and their input filters.
#include "controllers/text_editing.h"

#include <algorithm>
#include <charconv>

namespace nb {

namespace {

// Counts code points by skipping UTF-8 continuation bytes, those of the form 10xxxxxx. "é" is the
// bytes C3 A9: C3 counts, A9 does not, which gives 1.
int characterCount(const std::string& text) {
    int n = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

}  // namespace

TextEditingValue TextEditingValue::withCaret(std::string text, int caret) {
    TextEditingValue v;
    v.text = std::move(text);
    // Measures v.text, as the parameter has already been moved from. Any negative caret means the
    // end.
    const int at = caret < 0 ? v.length() : caret;
    v.selectionBase = at;
    v.selectionExtent = at;
    return v;
}

TextEditingValue TextEditingValue::unset(std::string text) {
    TextEditingValue v;
    v.text = std::move(text);
    return v;
}

int TextEditingValue::length() const { return characterCount(text); }

TextEditingValue applyFormatters(const TextFormatters& formatters, const TextEditingValue& oldValue,
                                 const TextEditingValue& newValue) {
    TextEditingValue value = newValue;
    for (const auto& formatter : formatters) {
        // Every filter gets the value from before the whole edit as its old value, so a refusal by
        // a later filter also undoes what earlier ones kept. Empty functions are skipped.
        if (formatter) value = formatter(oldValue, value);
    }
    return value;
}

TextEditingValue NumericRangeFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                         const TextEditingValue& newValue) const {
    const std::string& text = newValue.text;
    // Must come before the parsing, which fails on an empty text and would refuse to let the field
    // be cleared.
    if (text.empty()) return newValue;
    std::int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character that does not fit, so "12a" parses as 12 with ptr
    // short of the end; the second test refuses it.
    if (ec != std::errc() || ptr != end) return oldValue;
    if (v < min) return TextEditingValue::unset(std::to_string(min));
    if (v > max) return oldValue;
    return newValue;
}

namespace TextInputFormatters {

TextInputFormatter digitsOnly() {
    return [](const TextEditingValue&, const TextEditingValue& value) {
        TextEditingValue kept;
        // droppedBefore[i]: characters dropped among the first i.
        std::vector<int> droppedBefore{0};
        std::size_t i = 0;
        while (i < value.text.size()) {
            const unsigned char c = static_cast<unsigned char>(value.text[i]);
            std::size_t n = 1;
            // The lead byte gives the length of the character, so a multi-byte character is
            // dropped whole and counted once. If the text ends inside one, i passes the size and
            // the loop stops.
            if (c >= 0xF0) n = 4;
            else if (c >= 0xE0) n = 3;
            else if (c >= 0xC0) n = 2;
            const bool digit = c >= '0' && c <= '9';
            if (digit) kept.text += static_cast<char>(c);
            // One entry per character, not per byte, to match the offsets. "12a3" gives 0, 0, 0,
            // 1, 1, so a caret at 4 moves to 3 and one at 3 moves to 2.
            droppedBefore.push_back(droppedBefore.back() + (digit ? 0 : 1));
            i += n;
        }
        auto moved = [&](int offset) {
            if (offset < 0) return offset;
            // An offset past the end uses the last entry instead of reading beyond the vector.
            const int at = std::min<int>(offset, static_cast<int>(droppedBefore.size()) - 1);
            return offset - droppedBefore[at];
        };
        kept.selectionBase = moved(value.selectionBase);
        kept.selectionExtent = moved(value.selectionExtent);
        kept.composingStart = moved(value.composingStart);
        kept.composingEnd = moved(value.composingEnd);
        return kept;
    };
}

}  // namespace TextInputFormatters

}  // namespace nb
