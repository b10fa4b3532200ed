// HTML -> note document. Lines come from paragraphs, headings, list items,
// block quotes and line breaks; text outside any of them makes "bare" lines,
// written back without a paragraph. The structure kept while reading: the
// open inline elements (each adds attributes) and the open block elements
// (together they give the line attributes when a line ends).
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "extensions/string.h"
#include "models/html_tokens.h"
#include "models/note_html.h"
#include "models/note_html_parts.h"

namespace nb {

namespace {

using Html::Token;
using namespace NoteHtmlParts;

bool isHeading(const std::string& n) { return n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6'; }
bool isKnownBlock(const std::string& n) {
    return n == "p" || isHeading(n) || n == "li" || n == "ul" || n == "ol" || n == "blockquote";
}
bool isContainer(const std::string& n) { return n == "ul" || n == "ol"; }
// "ql-indent-1" .. "ql-indent-99".
bool isIndentClass(const std::string& c) {
    if (c.rfind("ql-indent-", 0) != 0 || c.size() < 11 || c.size() > 12 || c[10] == '0') return false;
    return std::all_of(c.begin() + 10, c.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

const Html::Attribute* attributeOf(const Token& t, std::string_view name) {
    for (const auto& a : t.attributes) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

bool isWhitespace(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; });
}

// Source text with each run of blanks around a line end made one space (a
// line end in HTML text is a space); `atLineStart` drops a leading run.
std::string foldLineEnds(std::string_view raw, bool atLineStart, bool& foldedTail) {
    std::string out;
    foldedTail = false;
    std::size_t i = 0;
    while (i < raw.size()) {
        if (raw[i] == '\n' || raw[i] == '\r') {
            while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
            while (i < raw.size() && (raw[i] == '\n' || raw[i] == '\r' || raw[i] == ' ' || raw[i] == '\t')) ++i;
            if (!(atLineStart && out.empty())) {
                out += ' ';
                foldedTail = i == raw.size();
            }
            continue;
        }
        out += raw[i++];
    }
    return out;
}

struct InlineEntry {
    std::string name;
    NoteAttributes adds;
    std::vector<std::string> removes;
    std::string html;  // raw opening tags this element keeps
};

struct BlockEntry {
    std::string name;
    NoteAttributes line;  // from its classes, styles and attributes
    std::string listKind;
    int linesAtOpen = 0;
    std::size_t inlineDepth = 0;
};

class Reader {
public:
    explicit Reader(std::string_view html) : source_(html), tokens_(Html::tokenize(html)) {}

    NoteDocument read() {
        for (i_ = 0; i_ < tokens_.size(); ++i_) step(tokens_[i_]);
        while (!blocks_.empty()) closeBlock();
        if (!content_.empty() || open_) flushLine();
        return doc_.normalized();
    }

private:
    void step(const Token& t) {
        switch (t.kind) {
            case Token::Kind::text: text(t.raw); break;
            case Token::Kind::comment: {
                // Kept whole: a comment left open would swallow what follows.
                std::string raw(t.raw);
                if (raw.size() < 7 || raw.compare(raw.size() - 3, 3, "-->") != 0) raw += "-->";
                embed(std::move(raw));
                break;
            }
            case Token::Kind::declaration: embed(std::string(t.raw)); break;
            case Token::Kind::startTag: start(t); break;
            case Token::Kind::endTag: end(t); break;
        }
    }

    // ---- lines
    NoteAttributes inlineAttributes() const {
        NoteAttributes a;
        std::string html;
        for (const auto& e : inline_) {
            for (const auto& r : e.removes) a.erase(r);
            for (const auto& [k, v] : e.adds) a[k] = v;
            html += e.html;
        }
        if (!html.empty()) a[NoteAttr::HTML] = html;
        return a;
    }

    NoteAttributes lineAttributes() const {
        if (blocks_.empty()) return {{NoteAttr::BARE, NoteAttr::YES}};
        NoteAttributes a;
        int depth = 0;
        int extraIndent = 0;
        bool inList = false;
        std::string kind;
        for (const auto& b : blocks_) {
            if (b.name == "blockquote") a[NoteAttr::BLOCKQUOTE] = NoteAttr::YES;
            if (isHeading(b.name)) a[NoteAttr::HEADER] = std::string(1, b.name[1]);
            if (isContainer(b.name)) {
                ++depth;
                kind = b.name == "ol" ? "ordered" : "bullet";
                inList = true;
            }
            if (b.name == "li" && !b.listKind.empty()) kind = b.listKind;
            for (const auto& [k, v] : b.line) {
                if (k == NoteAttr::INDENT) {
                    extraIndent += std::max(0, std::atoi(v.c_str()));
                } else {
                    a[k] = v;
                }
            }
        }
        int indent = extraIndent;
        if (inList) {
            a[NoteAttr::LIST] = kind;
            indent += depth - 1;
        }
        if (indent > 0) a[NoteAttr::INDENT] = std::to_string(indent);
        return a;
    }

    void flushLine(std::optional<NoteAttributes> attributes = std::nullopt) {
        // A line end of the markup at the end of a line is no space.
        if (foldedTail_ && !content_.empty() && !content_.back().embed) {
            content_.back().insert.pop_back();
            if (content_.back().insert.empty()) content_.pop_back();
        }
        foldedTail_ = false;
        for (auto& op : content_) {
            if (op.embed) doc_.insertEmbed(op.insert, op.attributes);
            else doc_.insert(op.insert, op.attributes);
        }
        content_.clear();
        doc_.insert("\n", attributes ? *attributes : lineAttributes());
        ++lines_;
        open_ = false;
        afterBreak_ = false;
    }

    void text(std::string_view raw) {
        const bool containerLevel = blocks_.empty() || isContainer(blocks_.back().name);
        if (content_.empty() && isWhitespace(raw)) {
            // Layout between blocks, or the indentation of markup.
            if (raw.find_first_of("\n\r") != std::string_view::npos) return;
            if (containerLevel && !open_) return;
        }
        bool foldedTail = false;
        std::string folded = Html::decodeEntities(foldLineEnds(raw, content_.empty(), foldedTail));
        // A line end written as a reference is still a space in a page.
        for (char& c : folded) {
            if (c == '\n' || c == '\r') c = ' ';
        }
        if (folded.empty()) return;
        foldedTail_ = foldedTail;
        if (!content_.empty() && !content_.back().embed && content_.back().attributes == inlineAttributes()) {
            content_.back().insert += folded;
        } else {
            content_.push_back(NoteOp{folded, inlineAttributes(), false});
        }
        open_ = true;
    }

    void embed(std::string raw) {
        foldedTail_ = false;
        content_.push_back(NoteOp{std::move(raw), inlineAttributes(), true});
        open_ = true;
    }

    // ---- tags
    void start(const Token& t) {
        const std::string& n = t.name;
        if (n == "br") {
            lineBreak();
        } else if (isKnownBlock(n) && !t.selfClosing) {
            if (blocks_.size() < MAX_OPEN) openBlock(t);
            else rawBlock(t);
        } else if (Html::isBlockElement(n) || Html::isRawTextElement(n)) {
            rawBlock(t);
        } else if (Html::isVoidElement(n) || t.selfClosing) {
            embed(std::string(t.raw));
        } else {
            openInline(t);
        }
    }

    void end(const Token& t) {
        for (std::size_t k = inline_.size(); k-- > 0;) {
            if (inline_[k].name == t.name) {
                inline_.resize(k);
                return;
            }
        }
        for (std::size_t k = blocks_.size(); k-- > 0;) {
            if (blocks_[k].name == t.name) {
                while (blocks_.size() > k) closeBlock();
                return;
            }
        }
        // An end tag without its element changes nothing in a page; dropped.
    }

    void lineBreak() {
        if (blocks_.empty()) {
            flushLine();
            open_ = true;  // the line after the break
        } else {
            flushLine();
            afterBreak_ = true;
        }
    }

    void endOpenLine() {
        if (!content_.empty() || open_) flushLine();
        afterBreak_ = false;
    }

    void openBlock(const Token& t) {
        const std::string& n = t.name;
        // A paragraph or heading ends where another block starts; a list
        // item where the next item of its list starts.
        if (!blocks_.empty() && (blocks_.back().name == "p" || isHeading(blocks_.back().name)) && n != "li") {
            closeBlock();
        }
        if (n == "li" && !blocks_.empty() && blocks_.back().name == "li") closeBlock();
        endOpenLine();
        BlockEntry b;
        b.name = n;
        b.linesAtOpen = lines_;
        b.inlineDepth = inline_.size();
        readBlockAttributes(t, b);
        blocks_.push_back(std::move(b));
    }

    void closeBlock() {
        BlockEntry& b = blocks_.back();
        if (!content_.empty()) {
            flushLine();
        } else if (!isContainer(b.name) && !afterBreak_ && lines_ == b.linesAtOpen) {
            flushLine();  // an empty paragraph is still a line
        }
        if (inline_.size() > b.inlineDepth) inline_.resize(b.inlineDepth);
        blocks_.pop_back();
        afterBreak_ = false;
        open_ = false;
    }

    void readBlockAttributes(const Token& t, BlockEntry& b) {
        std::vector<std::string> otherClasses;
        std::vector<std::pair<std::string, std::string>> otherStyles;
        std::vector<Html::Attribute> others;
        for (const auto& a : t.attributes) {
            if (a.name == "class") {
                for (const auto& c : splitClasses(a.value)) {
                    if (c.rfind("ql-align-", 0) == 0 && c.size() > 9) b.line[NoteAttr::ALIGN] = c.substr(9);
                    else if (isIndentClass(c)) b.line[NoteAttr::INDENT] = c.substr(10);
                    else if (c == "ql-direction-rtl") b.line[NoteAttr::DIRECTION] = "rtl";
                    else otherClasses.push_back(c);
                }
            } else if (a.name == "style") {
                for (const auto& [p, v] : parseStyle(a.value)) {
                    if (p == "text-align" && (v == "center" || v == "right" || v == "justify")) b.line[NoteAttr::ALIGN] = v;
                    else if (p == "line-height" && !v.empty()) b.line[NoteAttr::LINE_HEIGHT] = v;
                    else otherStyles.emplace_back(p, v);
                }
            } else if (a.name == "data-list" && t.name == "li" && !a.value.empty()) {
                b.listKind = a.value;
            } else {
                others.push_back(a);
            }
        }
        if (!otherClasses.empty()) b.line[NoteAttr::BLOCK_CLASS] = joinClasses(otherClasses);
        if (!otherStyles.empty()) b.line[NoteAttr::BLOCK_STYLE] = joinStyle(otherStyles);
        if (!others.empty()) b.line[NoteAttr::BLOCK_ATTRS] = attributesText(others);
    }

    // The end tag that closes the start tag at `index` (elements of the same
    // name nested inside counted), none when it is left open. Every tag's
    // is found in one pass over the tokens, the first time one is asked for.
    std::optional<std::size_t> closingTag(std::size_t index) {
        if (closing_.empty()) {
            closing_.assign(tokens_.size(), NONE);
            std::unordered_map<std::string, std::vector<std::size_t>> open;
            for (std::size_t k = 0; k < tokens_.size(); ++k) {
                const Token& u = tokens_[k];
                if (u.kind == Token::Kind::startTag && !u.selfClosing) {
                    open[u.name].push_back(k);
                } else if (u.kind == Token::Kind::endTag) {
                    auto it = open.find(u.name);
                    if (it == open.end() || it->second.empty()) continue;
                    closing_[it->second.back()] = k;
                    it->second.pop_back();
                }
            }
        }
        if (closing_[index] == NONE) return std::nullopt;
        return closing_[index];
    }

    // A block the note does not know: its whole source, as one line.
    // Inside a paragraph or an item it is a line of that block.
    void rawBlock(const Token& t) {
        endOpenLine();
        std::size_t endIndex = i_;
        if (!t.selfClosing && !Html::isVoidElement(t.name)) endIndex = closingTag(i_).value_or(i_);
        std::string raw;
        if (endIndex == i_ && Html::isRawTextElement(t.name) && !t.selfClosing) {
            // Script or style without its end: its text, closed, so that it
            // does not swallow what follows.
            if (i_ + 1 < tokens_.size() && tokens_[i_ + 1].kind == Token::Kind::text) endIndex = i_ + 1;
            raw = std::string(source(t.begin, tokens_[endIndex].end)) + "</" + t.name + ">";
        } else {
            raw = std::string(source(t.begin, tokens_[endIndex].end));
        }
        i_ = endIndex;
        content_.push_back(NoteOp{std::move(raw), blocks_.empty() ? NoteAttributes{} : inlineAttributes(), true});
        if (blocks_.empty()) {
            flushLine(NoteAttributes{{NoteAttr::BARE, "block"}});
        } else {
            flushLine();
        }
    }

    void openInline(const Token& t) {
        if (inline_.size() >= MAX_OPEN) {
            embed(std::string(t.raw));
            return;
        }
        InlineEntry e;
        e.name = t.name;
        const std::string& n = t.name;
        const bool known = n == "strong" || n == "b" || n == "em" || n == "i" || n == "u" || n == "s" ||
                           n == "strike" || n == "del" || n == "span" || (n == "a" && attributeOf(t, "href"));
        if (!known) {
            e.html = std::string(t.raw);
            inline_.push_back(std::move(e));
            return;
        }
        if (n == "strong" || n == "b") e.adds[NoteAttr::BOLD] = NoteAttr::YES;
        if (n == "em" || n == "i") e.adds[NoteAttr::ITALIC] = NoteAttr::YES;
        if (n == "u") e.adds[NoteAttr::UNDERLINE] = NoteAttr::YES;
        if (n == "s" || n == "strike" || n == "del") e.adds[NoteAttr::STRIKE] = NoteAttr::YES;
        std::vector<std::string> otherClasses;
        std::vector<std::pair<std::string, std::string>> otherStyles;
        std::vector<Html::Attribute> others;
        for (const auto& a : t.attributes) {
            if (n == "a" && a.name == "href") {
                e.adds[NoteAttr::LINK] = a.value;
            } else if (a.name == "class") {
                for (const auto& c : splitClasses(a.value)) {
                    if (c.rfind("ql-font-", 0) == 0 && c.size() > 8) e.adds[NoteAttr::FONT] = fontValue(c.substr(8));
                    else if (c.rfind("ql-size-", 0) == 0 && c.size() > 8) e.adds[NoteAttr::SIZE] = c.substr(8);
                    else otherClasses.push_back(c);
                }
            } else if (a.name == "style") {
                readInlineStyle(a.value, e, otherStyles);
            } else {
                others.push_back(a);
            }
        }
        // What the element carries besides: on a link its own element keeps
        // it; elsewhere a span of its own.
        if (n == "a") {
            std::vector<Html::Attribute> rest;
            if (!otherClasses.empty()) rest.push_back({"class", joinClasses(otherClasses), true});
            if (!otherStyles.empty()) rest.push_back({"style", joinStyle(otherStyles), true});
            rest.insert(rest.end(), others.begin(), others.end());
            if (const std::string extra = attributesText(rest); !extra.empty()) e.adds[NoteAttr::LINK_ATTRS] = extra;
        } else if (!otherClasses.empty() || !otherStyles.empty() || !others.empty()) {
            std::vector<Html::Attribute> rest;
            if (!otherClasses.empty()) rest.push_back({"class", joinClasses(otherClasses), true});
            if (!otherStyles.empty()) rest.push_back({"style", joinStyle(otherStyles), true});
            rest.insert(rest.end(), others.begin(), others.end());
            if (const std::string extra = attributesText(rest); !extra.empty()) e.html = "<span" + extra + ">";
        }
        inline_.push_back(std::move(e));
    }

    static void readInlineStyle(const std::string& style, InlineEntry& e,
                                std::vector<std::pair<std::string, std::string>>& otherStyles) {
        for (const auto& [p, v] : parseStyle(style)) {
            if (p == "color" && !v.empty()) {
                e.adds[NoteAttr::COLOR] = NoteHtml::attributeColor(v);
            } else if (p == "background-color" && !v.empty()) {
                e.adds[NoteAttr::BACKGROUND] = NoteHtml::attributeColor(v);
            } else if (p == "font-family" && !v.empty()) {
                e.adds[NoteAttr::FONT] = fontValue(v);
            } else if (p == "font-size" && !v.empty()) {
                e.adds[NoteAttr::SIZE] = v;
            } else if (p == "font-weight" && (v == "bold" || v == "bolder" || v == "600" || v == "700" ||
                                               v == "800" || v == "900")) {
                e.adds[NoteAttr::BOLD] = NoteAttr::YES;
            } else if (p == "font-weight" && (v == "normal" || v == "400")) {
                e.removes.push_back(NoteAttr::BOLD);
            } else if (p == "font-style" && (v == "italic" || v == "oblique")) {
                e.adds[NoteAttr::ITALIC] = NoteAttr::YES;
            } else if (p == "font-style" && v == "normal") {
                e.removes.push_back(NoteAttr::ITALIC);
            } else if ((p == "text-decoration" || p == "text-decoration-line") &&
                       (v == "underline" || v == "line-through" || v == "underline line-through" ||
                        v == "line-through underline" || v == "none")) {
                if (v == "none") {
                    e.removes.push_back(NoteAttr::UNDERLINE);
                    e.removes.push_back(NoteAttr::STRIKE);
                }
                if (v.find("underline") != std::string::npos) e.adds[NoteAttr::UNDERLINE] = NoteAttr::YES;
                if (v.find("line-through") != std::string::npos) e.adds[NoteAttr::STRIKE] = NoteAttr::YES;
            } else {
                otherStyles.emplace_back(p, v);
            }
        }
    }

    std::string_view source(std::size_t begin, std::size_t end) const { return source_.substr(begin, end - begin); }

    std::string_view source_;
    // Elements open inside one another beyond this many are kept as written
    // (a block with its content, an inline element's tag): a real note nests
    // a handful, and every text and line reads all that are open.
    static constexpr std::size_t MAX_OPEN = 100;
    std::vector<Token> tokens_;
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    std::vector<std::size_t> closing_;  // closingTag's answers by token, NONE for none
    std::size_t i_ = 0;
    NoteDocument doc_;
    std::vector<NoteOp> content_;  // the current line so far
    bool open_ = false;            // a line has begun, even if empty
    bool afterBreak_ = false;      // the current line began at a <br> inside a block
    bool foldedTail_ = false;      // the line ends in a space made of a markup line end
    int lines_ = 0;
    std::vector<InlineEntry> inline_;
    std::vector<BlockEntry> blocks_;
};

}  // namespace

NoteDocument NoteHtml::toDocument(std::string_view html) {
    std::string text = StringExtension::repairUtf8(html);
    if (text.find('<') == std::string::npos && text.find_first_of("\n\r") != std::string::npos) {
        // A plain text: its line ends are lines.
        std::string withBreaks;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            if (text[i] == '\n' || text[i] == '\r') withBreaks += "<br>";
            else withBreaks += text[i];
        }
        text = std::move(withBreaks);
    }
    if (text.empty()) return NoteDocument().normalized();
    return Reader(text).read();
}

}  // namespace nb
