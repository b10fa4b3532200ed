#pragma once
// A note's HTML and its document, both ways.
//
// Reading knows paragraphs, headings, lists, block quotes, line breaks,
// bold, italic, underline, strike-through, links, and on spans the font,
// size and colour classes and styles (the glyph font both as the class
// "ql-font-Nembra" and as the style "font-family: Nembra"). Everything else
// is kept as written: unknown inline elements as raw opening tags around
// their text (the attribute "html"), unknown blocks, comments and void
// elements as embeds of their source, unknown classes, styles and
// attributes beside the known ones. Reading never fails and keeps every
// character of text.
//
// Writing gives one canonical form, which reads back into the same
// document; a glyph-font run is written as a span of the class
// "ql-font-Nembra", which preprocessHtml turns into the stored form
// <span style="font-family: Nembra">. save() does both.
#include <string>
#include <string_view>

#include "models/note_document.h"

namespace nb {

class NoteHtml {
public:
    NoteHtml() = delete;

    // The document of a stored note ("" gives the empty document).
    static NoteDocument load(std::string_view note) { return toDocument(preprocessHtml(note)); }
    // The stored form of a document ("" for the empty document).
    static std::string save(const NoteDocument& document) { return preprocessHtml(fromDocument(document)); }

    static NoteDocument toDocument(std::string_view html);
    static std::string fromDocument(const NoteDocument& document);

    // Every <span class="ql-font-Nembra"> that a "</span>" follows becomes
    // <span style="font-family: Nembra">; nothing else changes. A span with
    // further classes is left alone. Running it again changes nothing.
    static std::string preprocessHtml(std::string_view html);

    // Colours: an attribute of eight hexadecimal digits is #AARRGGBB, which
    // CSS writes #RRGGBBAA; other values are the same in both.
    static std::string cssColor(std::string_view attribute);
    static std::string attributeColor(std::string_view css);
};

}  // namespace nb
