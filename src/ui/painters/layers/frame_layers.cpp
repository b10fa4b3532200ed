/*
 * Three layers paint fixed-radius rings outside the disc from the arguments of paint, the theme
 * and their options or settings; none of them reads the calculation result. The two sign layers
 * step through twelve screen angles with pointAtAngle, while the degree scale passes longitudes to
 * pointAt. They share no state, and startLongitude turns them together.
 */
#include "ui/painters/layers/frame_layers.h"

#include <string>
#include <vector>

#include "extensions/color.h"
#include "ui/painters/chart_settings.h"

namespace nb {

using ChartGeometry::pointAt;
using ChartGeometry::pointAtAngle;

void ElementColorsLayer::paint(Canvas& canvas, double, double width, double height,
                               double startLongitude, Point centerOffset) {
    const ChartSettings s = ChartSettings::live();
    const Point c = ChartGeometry::center(width, height, centerOffset);
    for (int i = 0; i < 12; ++i) {
        // h is the middle of sign i, with 15 degrees to each side. For startLongitude 0, sign 0
        // covers -120 to -90 and sign 1 covers -150 to -120, so neighbours share an edge and the
        // ring closes.
        const double h = startLongitude - 30.0 * i - 105;
        Path p;
        p.moveTo(pointAtAngle(c, 300, h - 15))
            .arcTo(pointAtAngle(c, 300, h + 15), 300, true)
            .lineTo(pointAtAngle(c, 310, h + 15))
            .arcTo(pointAtAngle(c, 310, h - 15), 310, false)
            .close();
        canvas.drawPath(p, Paint::fill(s.elementColor(fromIndex<AstroElement>(i % 4))));
    }
}

void ZodiacsLayer::paint(Canvas& canvas, double, double width, double height, double startLongitude,
                         Point centerOffset) {
    const Point c = ChartGeometry::center(width, height, centerOffset);
    const Argb layerColor = color.value_or(context.bodyTextOr(0xFF000000));
    // Darkening needs both the option and a radius other than the default: at offset 35 the glyphs
    // keep layerColor even with showElementColors set.
    const Argb glyphColor = options.showElementColors && options.offset != 35
                                ? ColorExtension::darken(layerColor, 70)
                                : layerColor;
    const Argb lordColor = context.dark ? ColorExtension::darken(layerColor, 50)
                                        : ColorExtension::lighten(layerColor, 50);
    for (int i = 0; i < 12; ++i) {
        const double d = startLongitude - 30.0 * i - 105;
        DrawTextOptions glyph;
        glyph.fontFamily = kGlyphFont;
        glyph.fontSize = options.fontSize;
        glyph.fontWeight = 400;
        CanvasExtension::drawText(canvas, std::string(1, static_cast<char>('a' + i)),
                                  pointAtAngle(c, 300 + options.offset, d), glyphColor, glyph);
        if (options.showPolarities) {
            DrawTextOptions pol;
            pol.fontSize = 20;
            pol.fontWeight = 300;
            CanvasExtension::drawText(canvas, i % 2 == 0 ? "+" : "-", pointAtAngle(c, 365, d),
                                      glyphColor, pol);
        }
        if (options.showLords) {
            DrawTextOptions lord;
            lord.fontFamily = kGlyphFont;
            lord.fontSize = 14;
            const HouseLord hl = fromIndex<HouseLord>(i);
            // The two rulers stand 4 degrees apart on one radius; the second appears only where
            // planet() returns a value.
            CanvasExtension::drawText(canvas, value(planet(hl)),
                                      pointAtAngle(c, 300 + options.lordsOffset, d - 10), lordColor, lord);
            if (auto co = planet(fromIndex<AnalogicalLord>(i)))
                CanvasExtension::drawText(canvas, value(*co),
                                          pointAtAngle(c, 300 + options.lordsOffset, d - 6), lordColor, lord);
        }
    }
}

void UnitsLayer::paint(Canvas& canvas, double, double width, double height, double startLongitude,
                       Point centerOffset) {
    const Point c = ChartGeometry::center(width, height, centerOffset);
    const Paint thick = Paint::stroke(color, 2);
    const Paint thin = Paint::stroke(color, 1);
    canvas.drawCircle(c, 300, thick);
    canvas.drawCircle(c, 300 + options.thickness / 2, thin);
    const bool dbl = options.type == UnitType::DOUBLE;
    std::vector<Point> thinTicks, thickTicks;
    thinTicks.reserve(4 * 360);
    thickTicks.reserve(4 * 48);
    for (int L = 0; L < 360; ++L) {
        double length;
        bool isThick;
        const bool boundary = L % 30 == 0;
        if (boundary) {
            // In DOUBLE mode a boundary tick already spans 300 to 345, so it gets no inward tick
            // below.
            length = dbl ? 45 : 40;
            isThick = true;
        } else if (L % 10 == 0) {
            // Ten-degree ticks would join the thick list, which is drawn in any case, so they are
            // dropped here; the thin list is just left undrawn when steps are off.
            if (!options.showSteps) continue;
            length = 10;
            isThick = true;
        } else if (L % 5 == 0) {
            length = 8;
            isThick = false;
        } else {
            length = 5;
            isThick = false;
        }
        auto& ticks = isThick ? thickTicks : thinTicks;
        // Points go in by pairs, one pair to a segment. In DOUBLE mode L = 10 gives 300 to 310 and
        // 345 back to 335.
        ticks.push_back(pointAt(c, startLongitude, L, 300));
        ticks.push_back(pointAt(c, startLongitude, L, 300 + length));
        if (dbl && !boundary) {
            ticks.push_back(pointAt(c, startLongitude, L, 345));
            ticks.push_back(pointAt(c, startLongitude, L, 345 - length));
        }
    }
    if (options.showSteps) canvas.drawSegments(thinTicks, thin);
    canvas.drawSegments(thickTicks, thick);
}

}  // namespace nb
