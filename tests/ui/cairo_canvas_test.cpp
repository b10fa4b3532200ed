#include "ui/painters/cairo_canvas.h"

#include <gtest/gtest.h>

#include <cairo.h>

namespace nb {
namespace {

struct Surface {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 200);
    cairo_t* cr = cairo_create(s);
    ~Surface() {
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
    // Alpha of the pixel (x, y).
    int alphaAt(int x, int y) {
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        const auto* px = reinterpret_cast<const uint32_t*>(data + y * stride) + x;
        return static_cast<int>(*px >> 24);
    }
};

Path quarter(bool clockwise) {
    // From 3 o'clock to 6 o'clock around (100, 100).
    Path p;
    p.moveTo({100, 100}).lineTo({190, 100}).arcTo({100, 190}, 90, clockwise).close();
    return p;
}

TEST(CairoCanvas, ClockwiseArcTurnsClockwiseOnTheScreen) {
    Surface a;
    {
        CairoCanvas canvas(a.cr);
        canvas.drawPath(quarter(true), Paint::fill(0xFF000000));
    }
    EXPECT_EQ(a.alphaAt(140, 140), 255);  // bottom-right quadrant
    EXPECT_EQ(a.alphaAt(60, 60), 0);

    Surface b;
    {
        CairoCanvas canvas(b.cr);
        canvas.drawPath(quarter(false), Paint::fill(0xFF000000));
    }
    // The small counter-clockwise arc between the same points belongs to the
    // circle on the other side of the chord: it bulges towards the corner.
    EXPECT_EQ(b.alphaAt(140, 140), 0);
    EXPECT_EQ(b.alphaAt(110, 110), 255);
    EXPECT_EQ(b.alphaAt(60, 60), 0);
}

TEST(CairoCanvas, LargeArcTakesTheLongWay) {
    Surface a;
    {
        CairoCanvas canvas(a.cr);
        Path p;
        p.moveTo({100, 100}).lineTo({190, 100}).arcTo({100, 190}, 90, true, true).close();
        canvas.drawPath(p, Paint::fill(0xFF000000));
    }
    // The large clockwise arc from 3 to 6 o'clock runs three quarters round
    // the circle centred beyond the chord, at (190, 190).
    EXPECT_EQ(a.alphaAt(185, 185), 255);
    EXPECT_EQ(a.alphaAt(60, 60), 0);
}

TEST(CairoCanvas, CirclesDoNotJoinThePreviousPath) {
    Surface a;
    {
        CairoCanvas canvas(a.cr);
        canvas.drawLine({0, 0}, {10, 0}, Paint::stroke(0xFF000000, 1));
        canvas.drawCircle({100, 100}, 50, Paint::stroke(0xFF000000, 2));
    }
    // No connecting line from the end of the line to the circle's start.
    EXPECT_EQ(a.alphaAt(80, 50), 0);
    EXPECT_EQ(a.alphaAt(52, 30), 0);
    EXPECT_GT(a.alphaAt(150, 100), 0);
}

TEST(CairoCanvas, HairlineIsOneDevicePixelAtAnyScale) {
    Surface a;
    cairo_scale(a.cr, 8, 8);
    {
        CairoCanvas canvas(a.cr);
        canvas.drawLine({0, 10.0625}, {20, 10.0625}, Paint::stroke(0xFF000000, 0));
    }
    // At scale 8 a width of 1 would cover 8 rows; the hairline covers one.
    int rows = 0;
    for (int y = 70; y < 95; ++y)
        if (a.alphaAt(50, y) > 0) ++rows;
    EXPECT_EQ(rows, 1);
}

TEST(CairoCanvas, TextSizesArePixelsAndNothingIsClipped) {
    Surface a;
    CairoCanvas canvas(a.cr);
    const TextLayout small = canvas.layoutText("MMMM", TextStyle{0xFF000000, "Poppins", 10, 400, {}});
    const TextLayout big = canvas.layoutText("MMMM", TextStyle{0xFF000000, "Poppins", 20, 400, {}});
    EXPECT_GT(small.width, 0);
    EXPECT_NEAR(big.width / small.width, 2.0, 0.1);
    EXPECT_GT(big.height, 20);
    EXPECT_LT(big.height, 40);
    // Drawing past the edge is allowed (and simply not shown).
    canvas.drawTextLayout(big, {190, 190});
}

}  // namespace
}  // namespace nb
