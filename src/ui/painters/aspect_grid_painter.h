#pragma once
// Draws an aspect grid (controllers/aspect_grid.h) on a Canvas: label cells
// with the body's glyph, aspect cells with the aspect's glyph, separation,
// deviation and strength, the upper body of the pair, the declination mark,
// the exact border and the corner mark of an applying aspect. The cross grid
// is drawn in its 795 by 795 frame with the two charts' names.
#include <optional>
#include <string>

#include "controllers/aspect_grid.h"
#include "extensions/canvas.h"

namespace nb {

// The colours a grid is drawn in (from the theme in force).
struct AspectGridColors {
    bool dark = false;
    Argb card = 0xFFFAFAFA;     // aspect cell background
    Argb primary = 0xFF59B6F2;  // label glyphs, the exact border
    Argb text = 0xFF333333;     // the small texts, the names
    static AspectGridColors ofTheme();
};

// The corner mark of an applying aspect: a triangle through the top-left,
// top-right and bottom-left corners of its box.
class CornerTrianglePainter {
public:
    static constexpr Argb COLOR = 0xFFF1C40F;
    static void paint(Canvas& canvas, Rect box);
};

class AspectGridPainter {
public:
    static constexpr double CELL = 55;
    static constexpr double CROSS_SIZE = 795;
    static constexpr double CROSS_OFFSET = 25;
    static constexpr Argb GREY = 0xFF9E9E9E;

    // `names`: the inner and outer chart's names of a cross grid (its frame
    // is drawn only with them).
    AspectGridPainter(AspectGrid grid, AspectGridColors colors, MoonNodeType nodes,
                      std::optional<std::pair<std::string, std::string>> names = std::nullopt);

    Size size() const;
    void paint(Canvas& canvas) const;
    // The cell under a point of the grid's coordinates, or null.
    const AspectGridCell* cellAt(Point p) const;
    Rect cellRect(const AspectGridCell& cell) const;
    const AspectGrid& grid() const { return grid_; }

    // The text a label cell shows on hover (Pango markup).
    static std::string labelTooltip(const AstroObject& body);

    // One cell alone (labels and aspect cells).
    void paintCell(Canvas& canvas, const AspectGridCell& cell) const;

private:
    void paintLabel(Canvas& canvas, const AspectGridCell& cell) const;
    void paintAspect(Canvas& canvas, const AspectGridCell& cell) const;
    Argb aspectColor(Aspect a) const;

    AspectGrid grid_;
    AspectGridColors colors_;
    MoonNodeType nodes_;
    std::optional<std::pair<std::string, std::string>> names_;
};

}  // namespace nb
