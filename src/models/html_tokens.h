#pragma once
// A forgiving reader of HTML fragments: text, tags, comments and
// declarations with their place in the source, so that markup the reader of
// a note does not understand can be kept byte for byte. It never fails: a
// "<" that starts no tag is text, an unterminated tag is text, an
// unterminated comment runs to the end.
#include <string>
#include <string_view>
#include <vector>

namespace nb::Html {

struct Attribute {
    std::string name;   // lower case
    std::string value;  // entities decoded
    bool hasValue = false;
};

struct Token {
    enum class Kind { text, startTag, endTag, comment, declaration };
    Kind kind = Kind::text;
    std::string name;  // tags: the name in lower case
    std::vector<Attribute> attributes;
    bool selfClosing = false;
    // The source text of the token (for text: entities not decoded).
    std::string_view raw;
    std::size_t begin = 0, end = 0;
};

// The tokens of the text in source order. The content of script, style,
// textarea, title and xmp is one text token up to its end tag.
std::vector<Token> tokenize(std::string_view html);

// Character references (&amp; &#233; &#xE9; and the common named ones)
// replaced by their characters; an unknown or malformed one stays as written.
std::string decodeEntities(std::string_view text);
// "&", "<" and ">" escaped.
std::string escapeText(std::string_view text);
// The same and '"', for a value between double quotes.
std::string escapeAttribute(std::string_view text);

// The element is one whose content is not parsed (script, style...).
bool isRawTextElement(std::string_view name);
// Elements without content (br, img, hr...).
bool isVoidElement(std::string_view name);
// Elements that make a block of their own (div, table, pre...).
bool isBlockElement(std::string_view name);

// The tags of a text made of opening tags only, each as written.
std::vector<std::string_view> splitTags(std::string_view tags);
// The name of an opening tag's element, in lower case.
std::string tagName(std::string_view tag);

}  // namespace nb::Html
