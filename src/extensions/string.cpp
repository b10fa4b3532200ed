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
    // Fast rejection: the folded letters are ASCII vowels or lie in
    // U+00C1..U+0171.
    if (cp < 'A' || (cp > 'u' && cp < 0xC1) || cp > 0x171) return nullptr;
    if (cp < 0x80) {
        switch (cp) {
            case 'a': case 'e': case 'i': case 'o': case 'u':
            case 'A': case 'E': case 'I': case 'O': case 'U': break;
            default: return nullptr;
        }
    }
    for (const Fold& f : kFolds)
        if (f.letter == cp) return &f;
    return nullptr;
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

namespace {
// Walks the UTF-16 code units of the extended folding of a text without
// building it.
class FoldedUnits {
public:
    explicit FoldedUnits(std::string_view text, bool lowerCase = false)
        : text_(text), lowerCase_(lowerCase) {}

    // The next unit, or -1 at the end.
    int next() {
        if (pendingCount_ > pendingNext_) return pending_[pendingNext_++];
        if (pos_ >= text_.size()) return -1;
        pendingCount_ = pendingNext_ = 0;
        char32_t cp = nextCodePoint(text_, pos_);
        if (lowerCase_) cp = cp < 0x80 ? (cp >= 'A' && cp <= 'Z' ? cp + 32 : cp)
                                       : static_cast<char32_t>(g_unichar_tolower(cp));
        if (const Fold* f = foldOf(cp)) {
            pending_[pendingCount_++] = static_cast<char16_t>(f->order);
            return f->base;
        }
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            pending_[pendingCount_++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            return 0xD800 + static_cast<int>(cp >> 10);
        }
        return static_cast<int>(cp);
    }

private:
    std::string_view text_;
    bool lowerCase_;
    std::size_t pos_ = 0;
    char16_t pending_[2] = {0, 0};
    int pendingCount_ = 0;
    int pendingNext_ = 0;
};
}  // namespace

namespace {
int compareFolded(FoldedUnits ua, FoldedUnits ub) {
    for (;;) {
        int x = ua.next();
        int y = ub.next();
        if (x != y) return x < y ? -1 : 1;
        if (x < 0) return 0;
    }
}

}  // namespace

int compareToLocalized(std::string_view a, std::string_view b) {
    return compareFolded(FoldedUnits(a), FoldedUnits(b));
}

int compareLocalizedIgnoringCase(std::string_view a, std::string_view b) {
    // Each letter lowered on the way (the simple lower-case mapping).
    return compareFolded(FoldedUnits(a, true), FoldedUnits(b, true));
}

std::string localizedSortKey(std::string_view text) {
    // The units the collation compares, each as three bytes, high byte
    // first (a unit of a malformed sequence can exceed sixteen bits).
    std::string key;
    key.reserve(3 * text.size());
    FoldedUnits units(text, true);
    for (int u = units.next(); u >= 0; u = units.next()) {
        key += static_cast<char>((u >> 16) & 0xFF);
        key += static_cast<char>((u >> 8) & 0xFF);
        key += static_cast<char>(u & 0xFF);
    }
    return key;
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

namespace nb::StringExtension {
namespace {

// The length of the well-formed sequence at text[i], or the length of the
// maximal ill-formed subpart (at least 1) as a negative number.
int sequenceAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return 1;
    int length = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) lo = 0xA0;   // no overlong forms
        if (b0 == 0xED) hi = 0x9F;   // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) lo = 0x90;   // no overlong forms
        if (b0 == 0xF4) hi = 0x8F;   // nothing above U+10FFFF
    } else {
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        if (i + k >= text.size()) return -k;
        const unsigned char b = byte(i + k);
        const unsigned char low = k == 1 ? lo : 0x80, high = k == 1 ? hi : 0xBF;
        if (b < low || b > high) return -k;
    }
    return length;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Most of a name is ASCII: eight bytes at a time, then one.
        if (std::uint64_t eight = 0; i + 8 <= text.size()) {
            std::memcpy(&eight, text.data() + i, 8);
            if ((eight & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        int n = sequenceAt(text, i);
        if (n < 0) return false;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

std::string repairUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        int n = sequenceAt(text, i);
        if (n > 0) {
            out.append(text.substr(i, static_cast<std::size_t>(n)));
            i += static_cast<std::size_t>(n);
        } else {
            out += "\xEF\xBF\xBD";
            i += static_cast<std::size_t>(-n);
        }
    }
    return out;
}

}  // namespace nb::StringExtension
