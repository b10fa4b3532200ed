/*
 * Turns a ready grid into drawing calls: paint walks the cells, and cellRect places each one from
 * its column and row. Hit testing uses the same rectangles, so the cell found under a point is the
 * one drawn there. Giving names switches the painter to the cross layout, with a fixed frame and
 * shifted cells. The painter keeps the colours it was built with, while the aspect colours are
 * asked of the chart settings at every paint.
 */
#include "ui/painters/aspect_grid_painter.h"

#include "extensions/number.h"
#include "models/planet_info.h"
#include "ui/painters/chart_settings.h"
#include "ui/themes/theme_mode_service.h"
#include "ui/widgets/astrogram.h"

namespace nb {

using CanvasExtension::drawText;

// Read once, at the call: a painter built with the result keeps these colours after a theme change
// and has to be built again to follow it.
AspectGridColors AspectGridColors::ofTheme() {
    const ThemeData& t = ThemeModeService::theme();
    return {t.dark, t.cardSurface, t.primary, t.text};
}

void CornerTrianglePainter::paint(Canvas& canvas, Rect box) {
    Path p;
    p.moveTo({box.left, box.top}).lineTo({box.right, box.top}).lineTo({box.left, box.bottom}).close();
    canvas.drawPath(p, Paint::fill(COLOR));
}

AspectGridPainter::AspectGridPainter(AspectGrid grid, AspectGridColors colors, MoonNodeType nodes,
                                     std::optional<std::pair<std::string, std::string>> names)
    : grid_(std::move(grid)), colors_(colors), nodes_(nodes), names_(std::move(names)) {}

// The cross frame does not depend on the grid's counts: 795 is the offset of 25 plus 14 cells of
// 55. A plain grid of 12 columns is 12 * 55 = 660 wide.
Size AspectGridPainter::size() const {
    if (names_) return {CROSS_SIZE, CROSS_SIZE};
    return {grid_.columns * CELL, grid_.rows * CELL};
}

// Column 2, row 1 starts at (110, 55) in a plain grid and at (135, 80) in a cross grid, where the
// names take the first 25 pixels.
Rect AspectGridPainter::cellRect(const AspectGridCell& cell) const {
    const double offset = names_ ? CROSS_OFFSET : 0;
    const double x = offset + cell.column * CELL, y = offset + cell.row * CELL;
    return {x, y, x + CELL, y + CELL};
}

// The pointer leads into this painter's own grid, so it must not outlive the painter. The kind is
// not checked: a cell that draws nothing can be returned too.
const AspectGridCell* AspectGridPainter::cellAt(Point p) const {
    for (const auto& c : grid_.cells)
        if (cellRect(c).contains(p)) return &c;
    return nullptr;
}

Argb AspectGridPainter::aspectColor(Aspect a) const {
    return ChartSettings::live().aspectColor(a);
}

void AspectGridPainter::paint(Canvas& canvas) const {
    if (names_) {
        DrawTextOptions o;
        o.fontSize = 14;
        o.fontWeight = 600;
        o.alignment = Alignment::topCenter();
        drawText(canvas, names_->first, {CROSS_SIZE / 2, 2}, colors_.text, o);
        // The outer name reads upwards along the middle of the left edge.
        o.alignment = Alignment::center();
        o.angle = 270;
        drawText(canvas, names_->second, {CROSS_OFFSET / 2, CROSS_SIZE / 2}, colors_.text, o);
    }
    for (const auto& c : grid_.cells) paintCell(canvas, c);
}

// A cell of another kind stays blank.
void AspectGridPainter::paintCell(Canvas& canvas, const AspectGridCell& c) const {
    if (c.kind == AspectGridCell::Kind::label) paintLabel(canvas, c);
    if (c.kind == AspectGridCell::Kind::aspect) paintAspect(canvas, c);
}

void AspectGridPainter::paintLabel(Canvas& canvas, const AspectGridCell& cell) const {
    if (!cell.body) return;
    DrawTextOptions o;
    o.fontFamily = kGlyphFont;
    o.fontSize = 22;
    drawText(canvas, shownGlyph(cell.body->glyph, nodes_), cellRect(cell).center(), colors_.primary, o);
}

// An aspect cell must carry its info, which is read here without a null test.
void AspectGridPainter::paintAspect(Canvas& canvas, const AspectGridCell& cell) const {
    const AspectCellTexts t = AspectCellTexts::of(*cell.info, nodes_);
    const Rect r = cellRect(cell);
    // 54 by 54 inside half a pixel of spacing, with 2 of padding.
    const Rect box{r.left + 0.5, r.top + 0.5, r.right - 0.5, r.bottom - 0.5};
    const Rect in{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
    Path bg;
    bg.moveTo({box.left, box.top}).lineTo({box.right, box.top}).lineTo({box.right, box.bottom}).lineTo({box.left, box.bottom}).close();
    canvas.drawPath(bg, Paint::fill(colors_.card));

    DrawTextOptions small;
    small.fontSize = 9;
    // Drawn before the test for an aspect, so a cell without one still shows its declination mark.
    if (!t.declination.empty()) {
        DrawTextOptions mark;
        mark.fontFamily = kGlyphFont;
        mark.fontSize = 10;
        // Right and top: the text's top right corner lies on the point.
        mark.alignment = {1, -1};
        drawText(canvas, t.declination, {in.right, in.top}, GREY, mark);
    }
    // Such a cell shows its separation, muted, in the middle, and gets no glyph, strength, corner
    // mark or border.
    if (!t.hasAspect) {
        DrawTextOptions o;
        o.fontSize = 10;
        drawText(canvas, t.separation, box.center(), colors_.dark ? 0xFF616161 : 0x42000000, o);
        return;
    }
    // Painted before the texts, so that they lie over it where they meet.
    if (t.approaching) CornerTrianglePainter::paint(canvas, {in.left, in.top, in.left + 10, in.top + 10});
    DrawTextOptions glyph;
    glyph.fontFamily = kGlyphFont;
    glyph.fontSize = 20;
    drawText(canvas, t.glyph, box.center(), aspectColor(cell.info->aspect), glyph);
    small.alignment = Alignment::topCenter();
    drawText(canvas, t.separation, {box.center().x, in.top}, colors_.text, small);
    small.alignment = {0, 1};
    drawText(canvas, t.strength, {box.center().x, in.bottom}, colors_.text, small);
    DrawTextOptions pair;
    pair.fontFamily = kGlyphFont;
    pair.fontSize = 9;
    pair.alignment = Alignment::centerLeft();
    drawText(canvas, t.pairGlyph, {in.left, box.center().y}, GREY, pair);
    // The line is centred half a pixel inside the box, so its full width of 1 stays within it: in
    // the first cell the box starts at 0.5 and the left line covers 0.5 to 1.5.
    if (t.exact) {
        Path border;
        border.moveTo({box.left + 0.5, box.top + 0.5})
            .lineTo({box.right - 0.5, box.top + 0.5})
            .lineTo({box.right - 0.5, box.bottom - 0.5})
            .lineTo({box.left + 0.5, box.bottom - 0.5})
            .close();
        canvas.drawPath(border, Paint::stroke(colors_.primary, 1));
    }
}

// An object that is not a PlanetInfo is copied into a temporary one, so that both cases share one
// markup function.
std::string AspectGridPainter::labelTooltip(const AstroObject& body) {
    std::string text;
    if (const auto* planet = dynamic_cast<const PlanetInfo*>(&body)) {
        text = Astrogram::tooltipMarkupFor(*planet);
    } else {
        // The angles have no house line.
        PlanetInfo angle(Planet::SUN, 0, body.longitude, body.speed, body.rightAscension, body.declination);
        text = Astrogram::tooltipMarkupFor(angle);
    }
    // Pango counts this size in 1024ths of a point: 11520 / 1024 = 11.25 points, which is 15
    // pixels at 96 dots per inch.
    return "<span size=\"11520\">" + text + "</span>";  // 15 pixels
}

}  // namespace nb
