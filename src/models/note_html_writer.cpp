// Note document -> HTML, in the one form the reader gives back unchanged:
// a paragraph (<p>, or <h1>..<h6> for a heading) per line, list lines as
// items of <ul>/<ol> (the depth as the class ql-indent-N), consecutive
// quoted lines in one <blockquote>, bare lines joined by <br>, kept blocks as
// they were. Inline runs nest their elements in a fixed order, outermost
// first: kept tags, link, colours, size, bold, italic, underline, strike,
// font; neighbouring runs share the elements they have in common.
#include <string>
#include <vector>

#include "models/html_tokens.h"
#include "models/note_html.h"
#include "models/note_html_parts.h"

namespace nb {

namespace {

using namespace NoteHtmlParts;

// Any one of these characters splits a class attribute into separate names, so elementsOf uses
// this test to keep such a font name out of the class form.
bool hasSpace(const std::string& s) { return s.find_first_of(" \t\n\r\f") != std::string::npos; }

// The result points into the map itself, so it is valid only while the attributes live unchanged;
// null means the key is absent, which differs from a present but empty value.
const std::string* find(const NoteAttributes& a, const char* key) {
    auto it = a.find(key);
    return it == a.end() ? nullptr : &it->second;
}

// Two elements count as the same when their opening tags match to the letter, since the closing
// tag follows from the opening one. writeContent uses this to decide what neighbouring runs share.
struct Element {
    std::string open, close;
    bool operator==(const Element& o) const { return open == o.open; }
};

// The order of the pushes is the nesting order, outermost first. writeContent compares runs from
// the front of this list, so moving a block here changes both the nesting and how much
// neighbouring runs can share.
std::vector<Element> elementsOf(const NoteAttributes& a) {
    std::vector<Element> out;
    if (const auto* html = find(a, NoteAttr::HTML)) {
        // Each kept tag becomes an element of its own, so the next run can share the outer ones
        // even when the inner ones differ.
        for (auto tag : Html::splitTags(*html)) out.push_back({std::string(tag), "</" + Html::tagName(tag) + ">"});
    }
    if (const auto* link = find(a, NoteAttr::LINK)) {
        const auto* extra = find(a, NoteAttr::LINK_ATTRS);
        // The extra attributes are appended as they stand, right after the closing quote of href,
        // so their text has to bring its own leading space.
        out.push_back({"<a href=\"" + Html::escapeAttribute(*link) + "\"" + (extra ? *extra : "") + ">", "</a>"});
    }
    const auto* color = find(a, NoteAttr::COLOR);
    const auto* background = find(a, NoteAttr::BACKGROUND);
    // Both colours go into one span. A run with only a text colour followed by one that adds a
    // background therefore shares nothing here: the opening tags differ, and the span is closed
    // and opened anew.
    if (color || background) {
        std::vector<std::pair<std::string, std::string>> style;
        if (color) style.emplace_back("color", NoteHtml::cssColor(*color));
        if (background) style.emplace_back("background-color", NoteHtml::cssColor(*background));
        out.push_back({"<span style=\"" + Html::escapeAttribute(joinStyle(style)) + "\">", "</span>"});
    }
    if (const auto* size = find(a, NoteAttr::SIZE)) {
        if (isSizeKeyword(*size)) {
            out.push_back({"<span class=\"ql-size-" + *size + "\">", "</span>"});
        } else {
            out.push_back({"<span style=\"font-size: " + Html::escapeAttribute(*size) + "\">", "</span>"});
        }
    }
    // For these four the presence of the key is enough; its value is not looked at.
    if (find(a, NoteAttr::BOLD)) out.push_back({"<strong>", "</strong>"});
    if (find(a, NoteAttr::ITALIC)) out.push_back({"<em>", "</em>"});
    if (find(a, NoteAttr::UNDERLINE)) out.push_back({"<u>", "</u>"});
    if (find(a, NoteAttr::STRIKE)) out.push_back({"<s>", "</s>"});
    if (const auto* font = find(a, NoteAttr::FONT)) {
        if (isClassValue(*font)) {
            out.push_back({"<span class=\"ql-font-" + *font + "\">", "</span>"});
        } else if (font->find(';') != std::string::npos && !hasSpace(*font)) {
            // A declaration ends at ";": a name read from a class keeps its
            // class form, or the style would cut it at its first ";".
            out.push_back({"<span class=\"ql-font-" + Html::escapeAttribute(*font) + "\">", "</span>"});
        } else {
            out.push_back({"<span style=\"font-family: " + Html::escapeAttribute(*font) + "\">", "</span>"});
        }
    }
    return out;
}

// A line's inline runs.
std::string writeContent(const std::vector<NoteOp>& content) {
    // The vector is the stack of elements open at this point of the output. It carries over from
    // run to run, and closing from its back keeps the tags properly nested.
    std::string out;
    std::vector<Element> open;
    for (const NoteOp& op : content) {
        const std::vector<Element> want = elementsOf(op.attributes);
        // Counts the outer elements both runs have. Bold "a" followed by bold italic "b" has one
        // in common and gives <strong>a<em>b</em></strong>; bold italic "a" followed by italic "b"
        // has none, as strong is not em, so both are closed and em is opened again.
        std::size_t common = 0;
        while (common < open.size() && common < want.size() && open[common] == want[common]) ++common;
        while (open.size() > common) {
            out += open.back().close;
            open.pop_back();
        }
        for (std::size_t k = common; k < want.size(); ++k) {
            out += want[k].open;
            open.push_back(want[k]);
        }
        // An embed's insert is markup already and goes out as it is; escaping it would show its
        // tags as text.
        out += op.embed ? op.insert : Html::escapeText(op.insert);
    }
    while (!open.empty()) {
        out += open.back().close;
        open.pop_back();
    }
    return out;
}

// The class, style and other attributes of a line's element.
std::string blockAttributes(const NoteAttributes& a) {
    std::vector<std::string> classes;
    if (const auto* align = find(a, NoteAttr::ALIGN)) classes.push_back("ql-align-" + *align);
    // List lines get their indent class from fromDocument instead, which puts it before the other
    // classes; adding it here too would write it twice.
    if (!find(a, NoteAttr::LIST)) {
        if (const auto* indent = find(a, NoteAttr::INDENT)) classes.push_back("ql-indent-" + *indent);
    }
    if (const auto* dir = find(a, NoteAttr::DIRECTION); dir && *dir == "rtl") classes.push_back("ql-direction-rtl");
    if (const auto* extra = find(a, NoteAttr::BLOCK_CLASS)) {
        for (auto& c : splitClasses(*extra)) classes.push_back(c);
    }
    std::vector<std::pair<std::string, std::string>> style;
    if (const auto* lh = find(a, NoteAttr::LINE_HEIGHT)) style.emplace_back("line-height", *lh);
    if (const auto* extra = find(a, NoteAttr::BLOCK_STYLE)) {
        for (auto& d : parseStyle(*extra)) style.push_back(d);
    }
    std::string out;
    // The class attribute has to stay first in the result: fromDocument looks for it at the very
    // start when it adds the depth of a list item.
    if (!classes.empty()) out += " class=\"" + Html::escapeAttribute(joinClasses(classes)) + "\"";
    if (!style.empty()) out += " style=\"" + Html::escapeAttribute(joinStyle(style)) + "\"";
    // Appended unescaped and without a separator, so the kept text must start with a space.
    if (const auto* extra = find(a, NoteAttr::BLOCK_ATTRS)) out += *extra;
    return out;
}

// Every kind except "ordered" shares <ul>; the item's data-list attribute tells the kinds other
// than "bullet" apart.
std::string listTag(const NoteAttributes& a) {
    const auto* list = find(a, NoteAttr::LIST);
    if (!list) return "";
    return *list == "ordered" ? "ol" : "ul";
}

// Text that does not start with a number gives 0, and fromDocument writes no depth class for 0 or
// less.
int indentOf(const NoteAttributes& a) {
    const auto* indent = find(a, NoteAttr::INDENT);
    return indent ? std::atoi(indent->c_str()) : 0;
}

}  // namespace

// Goes through the lines once, remembering which containers are open. For each line it first
// closes what the line does not belong to, then opens what it needs, then writes the line. A list
// always sits inside the quote, so the list closes before the quote and opens after it.
std::string NoteHtml::fromDocument(const NoteDocument& document) {
    if (document.isEmpty()) return "";
    std::string out;
    bool inQuote = false;
    std::string inList;       // "ul", "ol" or none
    std::string bareBefore;   // the kind of the previous line when bare
    for (const auto& line : document.lines()) {
        const NoteAttributes& a = line.attributes;
        const auto* bare = find(a, NoteAttr::BARE);
        const bool quoted = find(a, NoteAttr::BLOCKQUOTE) != nullptr;
        const std::string list = bare ? "" : listTag(a);
        // A change of quoting ends the list even when its kind stays the same, or the list would
        // cross the edge of the blockquote. A quoted bullet "a" before an unquoted bullet "b"
        // gives <blockquote><ul>..</ul></blockquote><ul>..</ul>. A change of depth alone does not
        // end it, as the depth is only a class.
        if (!inList.empty() && (bare || list != inList || quoted != inQuote)) {
            out += "</" + inList + ">";
            inList.clear();
        }
        if (inQuote && (bare || !quoted)) {
            out += "</blockquote>";
            inQuote = false;
        }
        if (bare) {
            const bool block = *bare == "block";
            // The break goes only between two bare text lines; next to a kept block none is added.
            // Bare "a", bare "b" and a block B give a<br>b followed directly by B.
            if (bareBefore == NoteAttr::YES && !block) out += "<br>";
            out += writeContent(line.content);
            bareBefore = block ? "block" : NoteAttr::YES;
            continue;
        }
        // Without this, bare text after a paragraph would be taken as following the bare text
        // before that paragraph and get a stray break.
        bareBefore.clear();
        if (quoted && !inQuote) {
            out += "<blockquote>";
            inQuote = true;
        }
        if (!list.empty() && inList.empty()) {
            out += "<" + list + ">";
            inList = list;
        }
        // A line without runs still needs something inside its element, as browsers give an empty
        // paragraph no height.
        const std::string content = line.content.empty() ? "<br>" : writeContent(line.content);
        const auto* header = find(a, NoteAttr::HEADER);
        const std::string heading = header ? "h" + *header : "";
        if (!list.empty()) {
            std::string item = "<li";
            const std::string& kind = a.at(NoteAttr::LIST);
            if (kind != "ordered" && kind != "bullet") item += " data-list=\"" + Html::escapeAttribute(kind) + "\"";
            std::string attrs = blockAttributes(a);
            const int indent = indentOf(a);
            if (indent > 0) {
                // The depth goes first among the classes.
                const std::string cls = "ql-indent-" + std::to_string(indent);
                // The 8 is the length of the prefix just matched, so the insertion lands right
                // after the opening quote: depth 2 turns class="ql-align-center" into
                // class="ql-indent-2 ql-align-center".
                if (attrs.rfind(" class=\"", 0) == 0) attrs.insert(8, cls + " ");
                else attrs = " class=\"" + cls + "\"" + attrs;
            }
            item += attrs + ">";
            // A heading inside a list goes within the item, while the block attributes stay on the
            // <li>.
            out += item + (heading.empty() ? content : "<" + heading + ">" + content + "</" + heading + ">") + "</li>";
        } else {
            const std::string tag = heading.empty() ? "p" : heading;
            out += "<" + tag + blockAttributes(a) + ">" + content + "</" + tag + ">";
        }
    }
    if (!inList.empty()) out += "</" + inList + ">";
    if (inQuote) out += "</blockquote>";
    return out;
}

// Turns the class form of one font into its style form. Only this exact spelling of the tag
// matches; all other text is copied through unchanged.
std::string NoteHtml::preprocessHtml(std::string_view html) {
    static constexpr std::string_view kClassForm = "<span class=\"ql-font-Nembra\">";
    static constexpr std::string_view kStyleForm = "<span style=\"font-family: Nembra\">";
    static constexpr std::string_view kClose = "</span>";
    const std::size_t lastClose = html.rfind(kClose);
    if (lastClose == std::string_view::npos) return std::string(html);
    std::string out;
    // Each rewrite adds 5 characters, so the spare 16 cover three of them before the string may
    // have to grow.
    out.reserve(html.size() + 16);
    std::size_t i = 0;
    while (true) {
        const std::size_t at = html.find(kClassForm, i);
        // A span is rewritten when a "</span>" ends it.
        if (at == std::string_view::npos || at + kClassForm.size() > lastClose) break;
        out.append(html.substr(i, at - i));
        out.append(kStyleForm);
        i = at + kClassForm.size();
    }
    out.append(html.substr(i));
    return out;
}

// Moves the leading alpha pair to the end, where CSS expects it: "#80FF0000" becomes "#FF000080".
// Anything but "#" with eight hex digits, such as "#FF0000" or a colour name, is returned as
// given.
std::string NoteHtml::cssColor(std::string_view attribute) {
    auto isHex = [](std::string_view s) {
        for (char c : s) {
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
        }
        return true;
    };
    if (attribute.size() == 9 && attribute[0] == '#' && isHex(attribute.substr(1))) {
        return "#" + std::string(attribute.substr(3)) + std::string(attribute.substr(1, 2));
    }
    return std::string(attribute);
}

// The inverse of cssColor: the last pair moves to the front, so "#FF000080" becomes "#80FF0000".
// The two orders look alike, so applying either function twice would scramble the colour.
std::string NoteHtml::attributeColor(std::string_view css) {
    auto isHex = [](std::string_view s) {
        for (char c : s) {
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
        }
        return true;
    };
    if (css.size() == 9 && css[0] == '#' && isHex(css.substr(1))) {
        return "#" + std::string(css.substr(7)) + std::string(css.substr(1, 6));
    }
    return std::string(css);
}

}  // namespace nb
