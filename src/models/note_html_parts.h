#pragma once
// What the note's reader and writer share: the names they know and the
// canonical text of classes, styles and leftover attributes.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models/html_tokens.h"

namespace nb::NoteHtmlParts {

// The style declarations of a style attribute, in order, as (property in
// lower case, value trimmed).
std::vector<std::pair<std::string, std::string>> parseStyle(std::string_view style);
// "a: b; c: d".
std::string joinStyle(const std::vector<std::pair<std::string, std::string>>& declarations);
// The class names of a class attribute.
std::vector<std::string> splitClasses(std::string_view classes);
std::string joinClasses(const std::vector<std::string>& classes);
// ` name="value"` for each attribute (a name alone without a value).
std::string attributesText(const std::vector<Html::Attribute>& attributes);

// The font value of a font-family declaration: one quoted name unquoted,
// the glyph font by its exact name.
std::string fontValue(std::string_view css);
// The value can stand in a class name ("ql-font-X", "ql-size-X").
bool isClassValue(std::string_view value);
// The sizes that are written as classes.
bool isSizeKeyword(std::string_view value);

}  // namespace nb::NoteHtmlParts
