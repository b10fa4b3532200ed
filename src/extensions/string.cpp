#include "extensions/string.h"

#include <glib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace nb::StringExtension {

namespace {

// Decodes one UTF-8 sequence at i (advancing i); an invalid byte stands for
// itself.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra <= 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return c;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

struct Fold {
    char32_t letter;
    char base;
    char order;
};

constexpr std::array<Fold, 28> kFolds{{
    {U'a', 'a', 'a'}, {U'á', 'a', 'b'},
    {U'e', 'e', 'a'}, {U'é', 'e', 'b'},
    {U'i', 'i', 'a'}, {U'í', 'i', 'b'},
    {U'o', 'o', 'a'}, {U'ó', 'o', 'b'}, {U'ö', 'o', 'c'}, {U'ő', 'o', 'd'},
    {U'u', 'u', 'a'}, {U'ú', 'u', 'b'}, {U'ü', 'u', 'c'}, {U'ű', 'u', 'd'},
    {U'A', 'A', 'A'}, {U'Á', 'A', 'B'},
    {U'E', 'E', 'A'}, {U'É', 'E', 'B'},
    {U'I', 'I', 'A'}, {U'Í', 'I', 'B'},
    {U'O', 'O', 'A'}, {U'Ó', 'O', 'B'}, {U'Ö', 'O', 'C'}, {U'Ő', 'O', 'D'},
    {U'U', 'U', 'A'}, {U'Ú', 'U', 'B'}, {U'Ü', 'U', 'C'}, {U'Ű', 'U', 'D'},
}};

const Fold* foldOf(char32_t cp) {
    for (const Fold& f : kFolds)
        if (f.letter == cp) return &f;
    return nullptr;
}

// UTF-16 code units of a code point, for comparisons in code-unit order.
void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
}

std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) appendUtf16(out, nextCodePoint(s, i));
    return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string removeAccents(std::string_view text, bool extended) {
    std::string out;
    out.reserve(text.size() + (extended ? text.size() : 0));
    for (std::size_t i = 0; i < text.size();) {
        std::size_t start = i;
        char32_t cp = nextCodePoint(text, i);
        if (const Fold* f = foldOf(cp)) {
            out += f->base;
            if (extended) out += f->order;
        } else {
            out.append(text.substr(start, i - start));
        }
    }
    return out;
}

int compareToLocalized(std::string_view a, std::string_view b) {
    std::u16string ka = toUtf16(removeAccents(a, true));
    std::u16string kb = toUtf16(removeAccents(b, true));
    int c = ka.compare(kb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int compareLocalizedIgnoringCase(std::string_view a, std::string_view b) {
    return compareToLocalized(toLowerCase(a), toLowerCase(b));
}

namespace {
std::string glibCase(std::string_view text, bool upper) {
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        // Not UTF-8: only the ASCII letters change.
        std::string out(text);
        for (char& c : out) {
            if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return out;
    }
    std::unique_ptr<gchar, decltype(&g_free)> r(
        upper ? g_utf8_strup(text.data(), static_cast<gssize>(text.size()))
              : g_utf8_strdown(text.data(), static_cast<gssize>(text.size())),
        &g_free);
    return std::string(r.get());
}
}  // namespace

std::string toLowerCase(std::string_view text) { return glibCase(text, false); }
std::string toUpperCase(std::string_view text) { return glibCase(text, true); }

std::string trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string sanitizeXls(std::string_view text) {
    if (text == "History") return "History 1";
    std::string name(text.empty() ? std::string_view("Sheet") : text);
    for (char& c : name) {
        if (c != '\0' && std::strchr("/\\:*?\"[]", c) != nullptr) c = '-';
    }
    name = trim(name);
    // At most 31 characters; a character is never cut in half.
    std::size_t count = 0, i = 0;
    while (i < name.size() && count < 31) {
        nextCodePoint(name, i);
        ++count;
    }
    name.resize(i);
    // A name that is reserved or empty only after the cleaning would still be
    // refused by the spreadsheet.
    if (name.empty()) return "Sheet";
    if (toLowerCase(name) == "history") return name + " 1";
    return name;
}

}  // namespace nb::StringExtension
