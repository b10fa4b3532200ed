/*
 * Cuts HTML source into tokens in one forward walk and holds the escaping and decoding that go
 * with it. At a "<", tokenize tries a comment, then a declaration, then a tag; what none of them
 * takes stays in the running text, which is flushed before the next token. The tokens therefore
 * cover the source without gaps, and their raw views joined in order give it back. Tags go through
 * TagReader, which splitTags shares and which decodes attribute values as it reads. The raw views,
 * like those from splitTags, point into the caller's string, which has to outlive them.
 */
#include "models/html_tokens.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <utility>

namespace nb::Html {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// ASCII letters only, whatever the locale: the bytes of a multi-byte UTF-8 character pass
// unchanged, so lowering a name cannot break one.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower(c);
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

template <std::size_t N>
bool inList(const std::array<std::string_view, N>& list, std::string_view name) {
    // Exact match, so the element tests below expect names already in lower case, as Token::name
    // and tagName give them.
    return std::find(list.begin(), list.end(), name) != list.end();
}

void appendUtf8(std::string& out, unsigned long cp) {
    // Zero, surrogates and values past 0x10FFFF become U+FFFD, so "&#0;" decodes to the
    // replacement character.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Two bytes, for example: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The named references a note is likely to hold.
constexpr std::array<std::pair<std::string_view, unsigned long>, 44> kNamed{{
    {"amp", '&'},        {"lt", '<'},          {"gt", '>'},         {"quot", '"'},      {"apos", '\''},
    {"nbsp", 0xA0},      {"shy", 0xAD},        {"copy", 0xA9},      {"reg", 0xAE},      {"trade", 0x2122},
    {"deg", 0xB0},       {"plusmn", 0xB1},     {"middot", 0xB7},    {"para", 0xB6},     {"sect", 0xA7},
    {"laquo", 0xAB},     {"raquo", 0xBB},      {"lsquo", 0x2018},   {"rsquo", 0x2019},  {"sbquo", 0x201A},
    {"ldquo", 0x201C},   {"rdquo", 0x201D},    {"bdquo", 0x201E},   {"ndash", 0x2013},  {"mdash", 0x2014},
    {"hellip", 0x2026},  {"bull", 0x2022},     {"prime", 0x2032},   {"Prime", 0x2033},  {"times", 0xD7},
    {"divide", 0xF7},    {"euro", 0x20AC},     {"pound", 0xA3},     {"cent", 0xA2},     {"yen", 0xA5},
    {"frac12", 0xBD},    {"frac14", 0xBC},     {"frac34", 0xBE},    {"sup2", 0xB2},     {"sup3", 0xB3},
    {"ensp", 0x2002},    {"emsp", 0x2003},     {"thinsp", 0x2009},  {"zwnj", 0x200C},
}};

// Reads the tags of one source. A tag that never ends (an unclosed "<" or
// quote) is text, and a reading that runs out of source in this way fails
// from every step it passed: a later reading that reaches one of those
// steps (the same place, in the same part of a tag) fails at once. So every
// character is read a bounded number of times, whatever is left open.
class TagReader {
public:
    explicit TagReader(std::string_view source) : s_(source) {}

    // The tag starting at '<' (source[i]); false when it is not a complete tag.
    bool read(std::size_t i, Token& t) {
        trail_.clear();
        if (scan(i, t)) return true;
        remember();
        return false;
    }

private:
    // The parts of a tag a reading can be in.
    enum Part : std::uint8_t {
        // Each part is a bit of its own, so one byte per character can note failures in several
        // parts.
        NAME = 1,         // the element's name
        GAP = 2,          // blanks and "/" before an attribute or the end
        ATTRIBUTE = 4,    // an attribute's name
        BEFORE_EQ = 8,    // blanks after an attribute's name
        AFTER_EQ = 16,    // blanks after "="
        DOUBLE = 32,      // a value in double quotes
        SINGLE = 64,      // a value in single quotes
        UNQUOTED = 128,   // a value without quotes
    };
    struct Run {
        std::size_t from, to;
        std::uint8_t part;
    };

    // Moves p on while `more` holds, in `part`; false where an earlier
    // reading failed from the same step.
    template <class More>
    bool advance(std::size_t& p, std::uint8_t part, More more) {
        const std::size_t from = p;
        while (p < s_.size()) {
            // Tested before the character itself: how a tag goes on depends only on the place and
            // the part, so a step that once led to the end of the source will do so again.
            if (!failed_.empty() && (failed_[p] & part)) {
                trail_.push_back({from, p, part});
                return false;
            }
            if (!more(s_[p])) break;
            ++p;
        }
        // The run takes in the character that stopped it, since it was also looked at in this
        // part; at the end of the source there is none, hence the min. True is returned there too,
        // so scan tests for the end itself.
        trail_.push_back({from, std::min(p + 1, s_.size()), part});
        return true;
    }

    void remember() {
        if (failed_.empty()) failed_.assign(s_.size(), 0);
        for (const Run& r : trail_) {
            for (std::size_t k = r.from; k < r.to; ++k) failed_[k] |= r.part;
        }
    }

    bool scan(std::size_t i, Token& t) {
        const std::string_view s = s_;
        std::size_t p = i + 1;
        const bool end = p < s.size() && s[p] == '/';
        if (end) ++p;
        // A letter must follow "<" or "</", so the "<" of "a < b" or "<3" stays text.
        if (p >= s.size() || !isAlpha(s[p])) return false;
        const std::size_t nameStart = p;
        if (!advance(p, NAME, [](char c) { return !isSpace(c) && c != '/' && c != '>'; })) return false;
        t.name = lowerCase(s.substr(nameStart, p - nameStart));
        t.kind = end ? Token::Kind::endTag : Token::Kind::startTag;
        t.attributes.clear();
        t.selfClosing = false;
        while (true) {
            const std::size_t gap = p;
            if (!advance(p, GAP, [](char c) { return isSpace(c) || c == '/'; })) return false;
            // A slash counts only in the last gap: "<br a="1"/>" is self-closing, "<br / a>" is
            // not, nor is "<br a=1/>", where the unquoted value takes the slash.
            if (s.substr(gap, p - gap).find('/') != std::string_view::npos) t.selfClosing = true;
            if (p >= s.size()) return false;
            if (s[p] == '>') {
                t.begin = i;
                t.end = p + 1;
                t.raw = s.substr(i, t.end - i);
                // An end tag's attributes are still read, so that a ">" inside a quoted value does
                // not end it, and are dropped only here.
                if (end) t.attributes.clear();
                return true;
            }
            t.selfClosing = false;
            const std::size_t an = p;
            ++p;  // a name has at least one character (even "=")
            if (!advance(p, ATTRIBUTE, [](char c) { return !isSpace(c) && c != '/' && c != '>' && c != '='; })) {
                return false;
            }
            Attribute a;
            a.name = lowerCase(s.substr(an, p - an));
            // q looks ahead over the blanks for "=". If there is none, p stays right behind the
            // name and the blanks are read again as the next gap, as in "<input disabled name=x>".
            std::size_t q = p;
            if (!advance(q, BEFORE_EQ, isSpace)) return false;
            if (q < s.size() && s[q] == '=') {
                ++q;
                if (!advance(q, AFTER_EQ, isSpace)) return false;
                if (q >= s.size()) return false;
                a.hasValue = true;
                if (s[q] == '"' || s[q] == '\'') {
                    const char quote = s[q];
                    std::size_t close = q + 1;
                    if (!advance(close, quote == '"' ? DOUBLE : SINGLE, [quote](char c) { return c != quote; })) {
                        return false;
                    }
                    // advance stops at the quote or at the end of the source; only this test tells
                    // an unclosed value from a closed one.
                    if (close >= s.size()) return false;
                    a.value = decodeEntities(s.substr(q + 1, close - q - 1));
                    p = close + 1;
                } else {
                    std::size_t v = q;
                    // With nothing before ">", as in "<a x=>", the value is empty but hasValue is
                    // set.
                    if (!advance(v, UNQUOTED, [](char c) { return !isSpace(c) && c != '>'; })) return false;
                    a.value = decodeEntities(s.substr(q, v - q));
                    p = v;
                }
            }
            t.attributes.push_back(std::move(a));
        }
    }

    std::string_view s_;
    std::vector<Run> trail_;             // the steps of the reading under way
    std::vector<std::uint8_t> failed_;  // per character: the parts a reading failed from
};

// The first '>' at or after a place, for readings that move forward.
class NextClose {
public:
    explicit NextClose(std::string_view source) : s_(source) {}
    std::size_t from(std::size_t p) {
        // A new search is needed only when p lies before the last start or behind the last hit; in
        // between, the hit is still the first one. After a search that found nothing, every later
        // place gets npos at once, so many unclosed "<!" cost one scan.
        if (p < searchedFrom_ || (found_ != std::string_view::npos && p > found_)) {
            found_ = s_.find('>', p);
            searchedFrom_ = p;
        }
        return found_;
    }

private:
    std::string_view s_;
    std::size_t searchedFrom_ = std::string_view::npos;
    std::size_t found_ = std::string_view::npos;
};

}  // namespace

bool isRawTextElement(std::string_view name) {
    static constexpr std::array<std::string_view, 5> k{"script", "style", "textarea", "title", "xmp"};
    return inList(k, name);
}

bool isVoidElement(std::string_view name) {
    static constexpr std::array<std::string_view, 15> k{"area",  "base", "br",   "col",   "embed",
                                                        "hr",    "img",  "input", "link", "meta",
                                                        "param", "source", "track", "wbr", "keygen"};
    return inList(k, name);
}

bool isBlockElement(std::string_view name) {
    static constexpr std::array<std::string_view, 63> k{
        "address", "article",  "aside",  "blockquote", "body",     "caption", "center",   "colgroup",
        "dd",      "details",  "dialog", "dir",        "div",      "dl",      "dt",       "fieldset",
        "figcaption", "figure", "footer", "form",      "frameset", "h1",      "h2",       "h3",
        "h4",      "h5",       "h6",     "head",       "header",   "hgroup",  "hr",       "html",
        "iframe",  "legend",   "li",     "listing",    "main",     "menu",    "nav",      "noscript",
        "ol",      "optgroup", "option", "p",          "plaintext", "pre",    "script",   "section",
        "select",  "style",    "summary", "table",     "tbody",    "td",      "template", "textarea",
        "tfoot",   "th",       "thead",  "title",      "tr",       "ul",       "xmp"};
    return inList(k, name);
}

std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    std::size_t textStart = 0;
    // Makes a token of the text since the last one, none when it is empty. It leaves textStart
    // alone, so a caller that goes on must set it.
    auto flushText = [&](std::size_t upTo) {
        if (upTo > textStart) {
            Token t;
            t.kind = Token::Kind::text;
            t.begin = textStart;
            t.end = upTo;
            t.raw = s.substr(textStart, upTo - textStart);
            out.push_back(std::move(t));
        }
    };
    TagReader tags(s);
    NextClose nextClose(s);
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        Token t;
        // Tested before the declarations, which would also match the "<!" and would end the
        // comment at its first ">".
        if (s.substr(i, 4) == "<!--") {
            std::size_t close = s.find("-->", i + 4);
            std::size_t e = close == std::string_view::npos ? s.size() : close + 3;
            flushText(i);
            t.kind = Token::Kind::comment;
            t.begin = i;
            t.end = e;
            t.raw = s.substr(i, e - i);
            out.push_back(std::move(t));
            i = textStart = e;
            continue;
        }
        if (i + 1 < s.size() && (s[i + 1] == '!' || s[i + 1] == '?')) {
            std::size_t close = nextClose.from(i + 2);
            if (close == std::string_view::npos) {
                ++i;
                continue;
            }
            flushText(i);
            t.kind = Token::Kind::declaration;
            t.begin = i;
            t.end = close + 1;
            t.raw = s.substr(i, t.end - i);
            out.push_back(std::move(t));
            i = textStart = close + 1;
            continue;
        }
        if (!tags.read(i, t)) {
            ++i;
            continue;
        }
        flushText(i);
        // End, raw-text flag and name are taken out before t is moved into the list. A
        // self-closing "<script/>" opens no raw content.
        const std::size_t after = t.end;
        const bool rawText = t.kind == Token::Kind::startTag && !t.selfClosing && isRawTextElement(t.name);
        const std::string name = t.name;
        out.push_back(std::move(t));
        i = textStart = after;
        if (rawText) {
            // Up to "</name" followed by a space, "/" or ">".
            std::size_t p = after;
            std::size_t found = std::string_view::npos;
            while ((p = s.find("</", p)) != std::string_view::npos) {
                const std::size_t n = p + 2;
                // The length test comes first so that the character behind the name is read only
                // inside the source. "</TITLE>" closes "<title>", "</titles>" does not, and a name
                // that ends the source counts as well.
                if (n + name.size() <= s.size() && equalsIgnoringCase(s.substr(n, name.size()), name) &&
                    (n + name.size() == s.size() || isSpace(s[n + name.size()]) || s[n + name.size()] == '/' ||
                     s[n + name.size()] == '>')) {
                    found = p;
                    break;
                }
                p += 2;
            }
            const std::size_t textEnd = found == std::string_view::npos ? s.size() : found;
            flushText(textEnd);
            // The walk resumes at the "</", so the end tag goes through the same reader as other
            // tags. With no end tag the text has taken the rest and nothing is left to read.
            i = textStart = textEnd;
            if (found == std::string_view::npos) break;
        }
    }
    flushText(s.size());
    return out;
}

std::string decodeEntities(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        // A reference is at most 32 characters between "&" and ";".
        const std::size_t inWindow = s.substr(i + 1, 33).find(';');
        const std::size_t semi = inWindow == std::string_view::npos ? inWindow : i + 1 + inWindow;
        if (semi == std::string_view::npos) {
            out += '&';
            continue;
        }
        const std::string_view body = s.substr(i + 1, semi - i - 1);
        bool done = false;
        if (body.size() >= 2 && body[0] == '#') {
            unsigned long cp = 0;
            bool ok = true;
            const bool hex = body[1] == 'x' || body[1] == 'X';
            const std::string_view digits = body.substr(hex ? 2 : 1);
            // Eight digits at most keep cp within 32 bits (0xFFFFFFFF), so it cannot overflow;
            // "&#x;" has none and stays as written.
            ok = !digits.empty() && digits.size() <= 8;
            for (char c : digits) {
                if (!ok) break;
                if (c >= '0' && c <= '9') cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(c - '0');
                else if (hex && c >= 'a' && c <= 'f') cp = cp * 16 + static_cast<unsigned long>(c - 'a' + 10);
                else if (hex && c >= 'A' && c <= 'F') cp = cp * 16 + static_cast<unsigned long>(c - 'A' + 10);
                else ok = false;
            }
            if (ok) {
                appendUtf8(out, cp);
                done = true;
            }
        } else {
            for (const auto& [name, cp] : kNamed) {
                // Names are compared with their case, since "prime" and "Prime" are different
                // characters.
                if (name == body) {
                    appendUtf8(out, cp);
                    done = true;
                    break;
                }
            }
        }
        if (done) {
            // i lands on the ";" and the loop steps past it, so decoded text is not decoded again:
            // "&amp;lt;" gives "&lt;".
            i = semi;
        } else {
            // Only the "&" is put out and reading goes on right behind it, so a reference inside
            // the rejected stretch is still found: "&a&amp;" gives "&a&".
            out += '&';
        }
    }
    return out;
}

std::string escapeText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // Each source character is replaced once, so the "&" of "&lt;" is not escaped in turn.
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string escapeAttribute(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::vector<std::string_view> splitTags(std::string_view tags) {
    std::vector<std::string_view> out;
    TagReader reader(tags);
    std::size_t i = 0;
    while (i < tags.size()) {
        const std::size_t open = tags.find('<', i);
        if (open == std::string_view::npos) break;
        Token t;
        // Anything between tags is passed over, and after a "<" that opens no complete tag the
        // search goes on at the next character. Comments get no special treatment here, unlike in
        // tokenize.
        if (reader.read(open, t)) {
            out.push_back(t.raw);
            i = t.end;
        } else {
            i = open + 1;
        }
    }
    return out;
}

std::string tagName(std::string_view tag) {
    // Takes tag[0] to be "<" without looking, so the tag must not be empty; an end tag gives an
    // empty name, since the loop stops at its slash. The stop characters are those of TagReader's
    // NAME part, so both read the same name.
    std::size_t p = 1;
    const std::size_t start = p;
    while (p < tag.size() && !isSpace(tag[p]) && tag[p] != '/' && tag[p] != '>') ++p;
    return lowerCase(tag.substr(start, p - start));
}

}  // namespace nb::Html
