#pragma once
// The fate type of a chart: its name, the styled reason and the planets that
// stand for it.
#include <string>
#include <vector>

#include "base/enums.h"

namespace nb {

// One run of a styled text: a glyph letter in the glyph font, plain text, or
// text in the light (300) weight.
struct TextRun {
    enum class Style { glyph, plain, light };
    Style style = Style::plain;
    std::string text;
    bool operator==(const TextRun&) const = default;
};

struct FateTypeResult {
    static constexpr double kFontSize = 12;

    std::string label;
    std::vector<TextRun> explanation;  // shown at kFontSize
    std::vector<Planet> planets;       // the dominant one first

    // The explanation as plain text (runs concatenated).
    std::string explanationText() const;
};

}  // namespace nb
