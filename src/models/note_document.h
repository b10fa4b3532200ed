#pragma once
// The document of a horoscope's note: a list of insert operations, each a
// run of text (or one embedded piece of markup) with its attributes. Line
// ends are "\n" characters; the attributes of a "\n" are those of its line
// (heading, list, indent, alignment...), the attributes of other text are
// inline (bold, font, colour, link...). A document always ends with "\n".
//
//   NoteDocument doc;
//   doc.insert("Sun in ");
//   doc.insert("a", {{NoteAttr::FONT, "Nembra"}});
//   doc.insert("\n", {{NoteAttr::HEADER, "2"}});
//
// Positions and lengths count Unicode code points; an embed counts one.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace nb {

// Attribute names and their values (all values are texts).
namespace NoteAttr {
// ---- inline
inline constexpr const char* BOLD = "bold";            // "true"
inline constexpr const char* ITALIC = "italic";        // "true"
inline constexpr const char* UNDERLINE = "underline";  // "true"
inline constexpr const char* STRIKE = "strike";        // "true"
inline constexpr const char* FONT = "font";            // a family: "Nembra" for the glyphs
inline constexpr const char* SIZE = "size";            // "small", "large", "huge" or a CSS size
inline constexpr const char* COLOR = "color";          // "#RRGGBB", "#AARRGGBB" or any CSS colour
inline constexpr const char* BACKGROUND = "background";
inline constexpr const char* LINK = "link";            // the address
// Further attributes of the link's element, as written (` target="_blank"`).
inline constexpr const char* LINK_ATTRS = "linkAttrs";
// The opening tags of the elements the note keeps without knowing them,
// outermost first (`<abbr title="x"><span id="y">`).
inline constexpr const char* HTML = "html";
// ---- line
inline constexpr const char* HEADER = "header";            // "1" .. "6"
inline constexpr const char* LIST = "list";                // "ordered", "bullet" or another kind
inline constexpr const char* INDENT = "indent";            // "1" .. "8"
inline constexpr const char* ALIGN = "align";              // "center", "right", "justify"
inline constexpr const char* BLOCKQUOTE = "blockquote";    // "true"
inline constexpr const char* DIRECTION = "direction";      // "rtl"
inline constexpr const char* LINE_HEIGHT = "line-height";  // a CSS line height ("1.5")
// A line outside any paragraph: "true" for text at the top level, "block"
// for a block of markup kept as it is (the line holds that one embed).
inline constexpr const char* BARE = "bare";
// What the line's element carries besides the known classes and styles.
inline constexpr const char* BLOCK_CLASS = "blockClass";
inline constexpr const char* BLOCK_STYLE = "blockStyle";
inline constexpr const char* BLOCK_ATTRS = "blockAttrs";

inline constexpr const char* GLYPH_FONT = "Nembra";
inline constexpr const char* YES = "true";

// Whether the attribute belongs to a line end.
bool isLineAttribute(std::string_view name);
}  // namespace NoteAttr

using NoteAttributes = std::map<std::string, std::string>;

struct NoteOp {
    // Text (UTF-8) or, for an embed, the markup it stands for.
    std::string insert;
    NoteAttributes attributes;
    bool embed = false;

    // Code points (an embed: 1).
    int length() const;
    bool operator==(const NoteOp&) const = default;
};

class NoteDocument {
public:
    std::vector<NoteOp> ops;

    // Appends text, merged into the last operation when both are text with
    // the same attributes. Empty text adds nothing.
    void insert(std::string_view text, const NoteAttributes& attributes = {});
    // Appends one embedded piece of markup.
    void insertEmbed(std::string markup, const NoteAttributes& attributes = {});

    // The same document with adjacent text runs of equal attributes merged,
    // empty runs dropped and a final "\n" added when missing.
    NoteDocument normalized() const;

    int length() const;
    // The text with each embed as U+FFFC.
    std::string plainText() const;
    // Only the single empty line without attributes.
    bool isEmpty() const;

    // One line: its content (inline runs, no "\n") and its line attributes.
    struct Line {
        std::vector<NoteOp> content;
        NoteAttributes attributes;
    };
    // The lines of the normalised document.
    std::vector<Line> lines() const;

    // [{"insert": "text", "attributes": {...}}, {"insert": {"html": "<hr>"}}]
    Json toJson() const;
    // AppError for anything but such a list.
    static NoteDocument fromJson(const Json& json);

    bool operator==(const NoteDocument&) const = default;
};

namespace Utf8 {
// The code points of a text, each as its UTF-8 bytes (a byte that starts
// no valid sequence counts alone).
std::vector<std::string> split(std::string_view text);
int length(std::string_view text);
}  // namespace Utf8

}  // namespace nb
