/*
 * Collects styled runs of text and turns them into one Pango markup string. The builder methods
 * add to the span list and return the object itself, so calls can be chained. markup() then walks
 * the list once, resolving each run's tone against the colours passed in, so no theme is kept
 * here. Escaping happens only at that point: spans hold raw text, and text escaped beforehand
 * would come out escaped twice.
 */
#include "controllers/rich_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "extensions/canvas.h"

namespace nb {

RichText& RichText::add(TextSpan span) {
    spans.push_back(std::move(span));
    return *this;
}

RichText& RichText::plain(std::string text) { return add({.text = std::move(text)}); }

RichText& RichText::glyph(std::string letters, double size) {
    return add({.text = std::move(letters), .glyph = true, .size = size});
}

RichText& RichText::append(const RichText& other) {
    spans.insert(spans.end(), other.spans.begin(), other.spans.end());
    return *this;
}

std::string RichText::text() const {
    std::string s;
    for (const auto& span : spans) s += span.text;
    return s;
}

std::string RichText::glyphs() const {
    std::string s;
    for (const auto& span : spans)
        if (span.glyph) s += span.text;
    return s;
}

std::string RichText::markup(const ToneColours& colours) const {
    std::string m;
    for (const auto& s : spans) {
        std::string attrs;
        if (s.glyph) attrs += std::string(" font_family=\"") + kGlyphFont + "\"";
        if (s.size > 0) attrs += " size=\"" + std::to_string(Markup::pangoSize(s.size)) + "\"";
        if (s.weight > 0) attrs += " weight=\"" + std::to_string(s.weight) + "\"";
        Argb colour = 0;
        // A separate flag, because colour 0 (fully transparent black) is a value a run may really
        // ask for.
        bool coloured = true;
        switch (s.tone) {
            case TextTone::normal: coloured = false; break;
            case TextTone::primary: colour = colours.primary; break;
            case TextTone::disabled: colour = colours.disabled; break;
            case TextTone::decan: colour = kDecanGreen; break;
            case TextTone::colour: colour = s.colour; break;
            case TextTone::hint: colour = colours.hint; break;
        }
        if (coloured) {
            attrs += " foreground=\"" + Markup::hex(colour) + "\"";
            const int alpha = ColorExtension::alpha(colour);
            // Widens 8 bits to Pango's 16: alpha 0x80 gives 128 * 65535 / 255 = 32896. The lower
            // bound of 1 is there because Pango's range for fgalpha starts at 1, not 0.
            if (alpha != 0xFF) attrs += " fgalpha=\"" + std::to_string(std::max(1, alpha * 65535 / 255)) + "\"";
        }
        if (s.italic) attrs += " style=\"italic\"";
        if (s.letterSpacing != 0) attrs += " letter_spacing=\"" + std::to_string(Markup::pangoSize(s.letterSpacing)) + "\"";
        const std::string text = Markup::escape(s.text);
        m += attrs.empty() ? text : "<span" + attrs + ">" + text + "</span>";
    }
    return m;
}

namespace Markup {

std::string escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the ampersands of entities already written are not escaped
    // again.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

// Pixels to points is 72 / 96 = 0.75, so 16 pixels give 16 * 0.75 * 1024 = 12288.
int pangoSize(double pixels) { return static_cast<int>(std::lround(pixels * 0.75 * 1024)); }

std::string hex(Argb colour) {
    char buffer[8];
    // The mask drops the alpha byte, which keeps the result at "#" and six digits; with the
    // terminating zero that fills the buffer exactly.
    std::snprintf(buffer, sizeof buffer, "#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
    return buffer;
}

}  // namespace Markup
}  // namespace nb
