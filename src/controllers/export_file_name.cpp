// The export's proposed file name.
#include "controllers/export_file_name.h"

#include <cstdio>
#include <vector>

#include "extensions/string.h"

namespace nb {

namespace {

// Bytes from 0x80 up pass, so the characters of several bytes in UTF-8 text stay whole.
bool forbidden(unsigned char c) {
    if (c < 0x20 || c == 0x7F) return true;
    switch (c) {
        case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|': return true;
        default: return false;
    }
}

// Drops trailing bytes until the text ends on a whole UTF-8 character and is
// at most `limit` bytes long.
void cutToBytes(std::string& text, std::size_t limit) {
    if (text.size() <= limit) return;
    // text[end] is the first byte to be dropped. While it is a continuation byte the cut would
    // split a character, so the cut moves back: with a two-byte character at 199 and 200 and a
    // limit of 200, the text ends at 199.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
}

// Hyphens go only from the back, where a cut can leave half a separator: "Anna - " becomes "Anna",
// while a leading "-" stays.
std::string trimmedEnds(std::string text) {
    auto edge = [](char c) { return c == ' ' || c == '.'; };
    std::size_t a = 0, b = text.size();
    while (a < b && edge(text[a])) ++a;
    while (b > a && (edge(text[b - 1]) || text[b - 1] == '-')) --b;
    return text.substr(a, b - a);
}

}  // namespace

std::string ExportFileName::clean(std::string_view part) {
    // The repair comes first, so the byte-wise steps after it work on valid UTF-8.
    const std::string text = StringExtension::repairUtf8(part);
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const char put = (forbidden(c) || c == '\t') ? ' ' : ch;
        // A blank is skipped at the start and after another blank, so "a / b" becomes "a b".
        if (put == ' ' && (out.empty() || out.back() == ' ')) continue;
        out.push_back(put);
    }
    return trimmedEnds(out);
}

std::string ExportFileName::propose(std::string_view chartName, std::string_view pageTitle, std::string_view date) {
    auto join = [](const std::vector<std::string>& parts) {
        std::string out;
        for (const auto& p : parts) {
            if (p.empty()) continue;
            if (!out.empty()) out += " - ";
            out += p;
        }
        return out;
    };
    // A long chart name gives way first, so the page and the date stay.
    std::string chart = clean(chartName);
    const std::string rest = join({clean(pageTitle), clean(date)});
    // The 3 is the length of " - ". With a rest of "Transits - 2024-06-11" (21 bytes) the chart
    // name may keep 200 - 21 - 3 = 176 bytes. A rest of 197 bytes or more leaves no room for it,
    // and the cut of the whole stem below sets the length.
    if (chart.size() + 3 + rest.size() > MAX_STEM_BYTES && rest.size() + 3 < MAX_STEM_BYTES) {
        cutToBytes(chart, MAX_STEM_BYTES - rest.size() - 3);
        chart = trimmedEnds(chart);
    }
    std::string stem = join({chart, rest});
    cutToBytes(stem, MAX_STEM_BYTES);
    stem = trimmedEnds(stem);
    if (stem.empty()) stem = FALLBACK;
    return stem + EXTENSION;
}

std::string ExportFileName::dateText(const DateTime& date) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buf;
}

}  // namespace nb
