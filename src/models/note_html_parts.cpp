/*
 * Takes class and style attribute text apart, puts it together again with fixed separators, and
 * brings font names to one spelling. parseStyle pairs with joinStyle and splitClasses with
 * joinClasses; splitting drops surplus blanks and empty pieces, so differently spaced sources end
 * in the same text. The functions share no state and can be called in any order.
 */
#include "models/note_html_parts.h"

#include "models/note_document.h"

namespace nb::NoteHtmlParts {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view trimView(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string lowerCase(std::string_view s) {
    // Only ASCII letters change, so the bytes of multi-byte characters stay intact.
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}
}  // namespace

std::vector<std::pair<std::string, std::string>> parseStyle(std::string_view style) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    // start may equal the size: for "a:b;" the last round sees an empty part, drops it and sets
    // start to 5, which ends the loop.
    while (start <= style.size()) {
        std::size_t semi = style.find(';', start);
        if (semi == std::string_view::npos) semi = style.size();
        const std::string_view part = trimView(style.substr(start, semi - start));
        if (!part.empty()) {
            // Only the first colon divides, so "a:b:c" gives "a" and "b:c". A part without a colon
            // gets an empty value, which joinStyle writes without a colon.
            const std::size_t colon = part.find(':');
            if (colon == std::string_view::npos) {
                out.emplace_back(lowerCase(part), "");
            } else {
                out.emplace_back(lowerCase(trimView(part.substr(0, colon))), std::string(trimView(part.substr(colon + 1))));
            }
        }
        start = semi + 1;
    }
    return out;
}

std::string joinStyle(const std::vector<std::pair<std::string, std::string>>& declarations) {
    std::string out;
    for (const auto& [property, value] : declarations) {
        if (!out.empty()) out += "; ";
        out += property;
        if (!value.empty()) out += ": " + value;
    }
    return out;
}

std::vector<std::string> splitClasses(std::string_view classes) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < classes.size()) {
        while (i < classes.size() && isSpace(classes[i])) ++i;
        std::size_t j = i;
        while (j < classes.size() && !isSpace(classes[j])) ++j;
        // Trailing blanks leave j equal to i and add no name.
        if (j > i) out.emplace_back(classes.substr(i, j - i));
        i = j;
    }
    return out;
}

std::string joinClasses(const std::vector<std::string>& classes) {
    std::string out;
    for (const auto& c : classes) {
        if (!out.empty()) out += ' ';
        out += c;
    }
    return out;
}

std::string attributesText(const std::vector<Html::Attribute>& attributes) {
    std::string out;
    for (const auto& a : attributes) {
        // A name that could not be read back the same way is no attribute
        // a page would use.
        if (a.name.empty() || a.name.find_first_of(" \t\n\r\f\"'<>/=") != std::string::npos) continue;
        // The leading blank lets the result follow a tag name directly.
        out += ' ' + a.name;
        if (a.hasValue) out += "=\"" + Html::escapeAttribute(a.value) + '"';
    }
    return out;
}

std::string fontValue(std::string_view css) {
    std::string_view v = trimView(css);
    // A list such as "A", "B" also starts and ends with a quote; the search for inner quotes and
    // commas leaves it whole. The size test stops a lone quote from matching itself.
    if (v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front() &&
        v.substr(1, v.size() - 2).find_first_of("'\",") == std::string_view::npos) {
        v = v.substr(1, v.size() - 2);
    }
    if (lowerCase(v) == lowerCase(NoteAttr::GLYPH_FONT)) return NoteAttr::GLYPH_FONT;
    return std::string(v);
}

bool isClassValue(std::string_view value) {
    // An empty value would leave a bare prefix as the class, and a blank would split it into two
    // names.
    if (value.empty()) return false;
    for (char c : value) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_';
        if (!ok) return false;
    }
    return true;
}

bool isSizeKeyword(std::string_view value) { return value == "small" || value == "large" || value == "huge"; }

}  // namespace nb::NoteHtmlParts
