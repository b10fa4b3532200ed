#pragma once
// Styled text of the analysis tables without a toolkit: runs of plain text
// and of glyph letters, each with its own size, weight and tone, written as
// Pango markup once the view knows the theme's colours. The row builders of
// the tables make these; the widgets only turn them into labels.
#include <string>
#include <vector>

#include "extensions/color.h"

namespace nb {

// What colours a run: the surrounding text, the theme's primary, disabled
// or hint colour, the green of decan signs, or a colour of its own.
enum class TextTone { normal, primary, disabled, decan, colour, hint };

// The green of decan signs.
inline constexpr Argb kDecanGreen = 0xFF4CAF50;

struct TextSpan {
    std::string text;
    bool glyph = false;          // in the glyph font
    double size = 0;             // logical pixels; 0: the surrounding size
    int weight = 0;              // 100..900; 0: the surrounding weight
    TextTone tone = TextTone::normal;
    Argb colour = 0;             // with TextTone::colour
    double letterSpacing = 0;    // logical pixels between letters
    bool italic = false;
    bool operator==(const TextSpan&) const = default;
};

// The theme's colours a run may take by its tone.
struct ToneColours {
    Argb primary = 0xFF59B6F2;
    Argb disabled = 0xFFE0E0E0;
    Argb hint = 0xFF9E9E9E;
};

class RichText {
public:
    RichText() = default;
    RichText(std::vector<TextSpan> spans) : spans(std::move(spans)) {}

    std::vector<TextSpan> spans;

    RichText& add(TextSpan span);
    RichText& plain(std::string text);
    RichText& glyph(std::string letters, double size = 0);
    RichText& append(const RichText& other);

    bool empty() const { return spans.empty(); }
    // Every run's text, in order (what a reader of the cell sees, with the
    // glyph letters as letters).
    std::string text() const;
    // Only the glyph runs' letters, in order.
    std::string glyphs() const;

    // Pango markup: each run a span with its font, size, weight, colour and
    // letter spacing; text escaped.
    std::string markup(const ToneColours& colours = {}) const;

    bool operator==(const RichText&) const = default;
};

namespace Markup {
// Text with & < > " ' written as entities.
std::string escape(const std::string& text);
// A size in logical pixels as Pango's size value (1024ths of a point at 96
// dots per inch).
int pangoSize(double pixels);
// "#RRGGBB".
std::string hex(Argb colour);
}  // namespace Markup

}  // namespace nb
