// The chart view's frame cache: frames painted from kept pictures look as
// frames painted straight onto the canvas, a change anywhere in what is
// drawn is painted, and the painters draw the same operations as before.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "chart_fixture.h"
#include "extensions/canvas_recording.h"
#include "ui/painters/cairo_canvas.h"
#include "ui/painters/frame_cache.h"
#include "ui/painters/radix_painter.h"
#include "ui/painters/synastry_painter.h"

namespace nb::chart_test {
namespace {

constexpr double kNatal = 2448058.0;

class FrameCacheTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        App::settings.showElementColors = true;
        App::settings.showHouses = true;
        App::settings.showFixedStars = true;
        App::settings.showRuledHouses = true;
        Ephemeris::setPath(Paths::assetsDir() / "sweph");
        natal = Calc::radix(47.4984, 19.0404, 'P', kNatal);
    }

    std::unique_ptr<AstrogramPainter> synastry(double transitJd, SynastryPaintMode mode) {
        auto transit = Calc::radix(47.4984, 19.0404, 'P', transitJd);
        transits.push_back(transit);
        SynastryPainterOptions o;
        o.mode = mode;
        o.innerName = "Anna";
        o.outerName = "Béla";
        return std::make_unique<AstrogramSynastryPainter>(light, natal, transit, transit->planets, o);
    }

    // A frame on a white surface of the painter's size, under a zoom and a
    // shift as the chart view has them: through `frames`, or straight.
    struct Picture {
        int width = 0, height = 0, stride = 0;
        std::vector<unsigned char> pixels;
    };
    static Picture frame(AstrogramPainter& painter, FrameCache* frames) {
        Picture p;
        p.width = static_cast<int>(painter.width());
        p.height = static_cast<int>(painter.height());
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_translate(cr, 10.5, 20);
        cairo_scale(cr, 0.9, 0.9);
        const Size size{painter.width(), painter.height()};
        if (frames) {
            frames->paint(cr, [&](Canvas& canvas) { painter.paint(canvas, size); });
        } else {
            CairoCanvas canvas(cr);
            painter.paint(canvas, size);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        p.stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        p.pixels.assign(data, data + static_cast<std::size_t>(p.stride) * static_cast<std::size_t>(p.height));
        cairo_surface_destroy(surface);
        return p;
    }
    // The largest difference of a colour channel, and how many pixels differ.
    static std::pair<int, int> difference(const Picture& a, const Picture& b) {
        int most = 0, count = 0;
        for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
            int here = 0;
            for (int k = 0; k < 4; ++k) here = std::max(here, std::abs(int(a.pixels[i + k]) - int(b.pixels[i + k])));
            most = std::max(most, here);
            count += here > 0;
        }
        return {most, count};
    }
    static std::size_t operations(AstrogramPainter& painter) {
        RecordingCanvas canvas(&CairoCanvas::measureText);
        painter.paint(canvas, {painter.width(), painter.height()});
        return canvas.ops().size();
    }
    // A picture composited over what lies below rounds the colours of
    // faint edges (8-bit premultiplied pixels) a little differently from
    // painting its operations there one by one: a few pixels in a
    // thousand differ, none by more than a tenth of a channel.
    static void expectSamePicture(const Picture& got, const Picture& want) {
        const auto [most, count] = difference(got, want);
        EXPECT_LE(most, 25);
        EXPECT_LT(count, static_cast<int>(got.pixels.size() / 4 / 200));
    }

    CalculationResultPtr natal;
    std::vector<CalculationResultPtr> transits;
};

TEST_F(FrameCacheTest, ReplayedOperationsPaintWhatThePainterPaints) {
    AstrogramRadixPainter painter(light, natal);
    FrameCache frames;
    const Picture straight = frame(painter, nullptr);
    const Picture first = frame(painter, &frames);
    EXPECT_EQ(frames.reusedOperations(), 0u);
    EXPECT_EQ(difference(first, straight).first, 0);
    // The painter drew what it draws on any recording canvas.
    RecordingCanvas recording(&CairoCanvas::measureText);
    painter.paint(recording, {800, 800});
    ASSERT_EQ(frames.lastOperations().size(), recording.ops().size());
    for (std::size_t i = 0; i < recording.ops().size(); ++i)
        EXPECT_TRUE(FrameCache::same(frames.lastOperations()[i], recording.ops()[i])) << i;
}

TEST_F(FrameCacheTest, AFrameDrawnAgainComesFromThePictureAndLooksTheSame) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<AstrogramPainter>()> make;
    };
    const std::vector<Case> cases{
        {"natal", [&] { return std::make_unique<AstrogramRadixPainter>(light, natal); }},
        {"synastry inner/outer", [&] { return synastry(kNatal + 400, SynastryPaintMode::innerOuter); }},
        {"synastry separated", [&] { return synastry(kNatal + 400, SynastryPaintMode::separated); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto painter = c.make();
        const Picture straight = frame(*painter, nullptr);
        FrameCache frames;
        frame(*painter, &frames);
        frame(*painter, &frames);
        const Picture third = frame(*painter, &frames);
        EXPECT_EQ(frames.reusedOperations(), operations(*painter));
        expectSamePicture(third, straight);
    }
}

TEST_F(FrameCacheTest, ATransitStepRepaintsOnlyTheRingThatMoved) {
    std::vector<std::unique_ptr<AstrogramPainter>> days;
    for (int d = 0; d < 4; ++d) days.push_back(synastry(kNatal + 400 + d, SynastryPaintMode::innerOuter));
    FrameCache frames;
    for (int d = 0; d < 3; ++d) frame(*days[d], &frames);
    const Picture stepped = frame(*days[3], &frames);
    const std::size_t all = operations(*days[3]);
    // The natal wheel's rings below and its planets above come from the pictures.
    EXPECT_GT(frames.reusedOperations(), all / 2);
    EXPECT_LT(frames.reusedOperations(), all);
    expectSamePicture(stepped, frame(*days[3], nullptr));
}

TEST_F(FrameCacheTest, AChangeAnywhereIsPaintedAndAnotherTransformPaintsAfresh) {
    auto before = synastry(kNatal + 400, SynastryPaintMode::innerOuter);
    FrameCache frames;
    for (int i = 0; i < 3; ++i) frame(*before, &frames);
    // Another chart altogether (every ring moved): nothing is kept.
    AstrogramRadixPainter other(light, transits.front());
    const Picture changed = frame(other, &frames);
    expectSamePicture(changed, frame(other, nullptr));
    // A selected planet changes a ring in the middle of the stack.
    AstrogramRadixPainter plain(light, natal);
    for (int i = 0; i < 3; ++i) frame(plain, &frames);
    auto settings = std::make_shared<AstrogramPainterSettings>();
    settings->selectedPlanet = Planet::MARS;
    settings->highlightedPlanets = std::vector<Planet>{Planet::MARS, Planet::SUN};
    AstrogramRadixPainter selected(light, natal, settings);
    const Picture withSelection = frame(selected, &frames);
    EXPECT_LT(frames.reusedOperations(), operations(selected));
    expectSamePicture(withSelection, frame(selected, nullptr));
    EXPECT_GT(difference(withSelection, frame(plain, nullptr)).second, 0);

    // A frame under another zoom keeps nothing of the last one.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 800);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 0.5, 0.5);
    frames.paint(cr, [&](Canvas& canvas) { selected.paint(canvas, {800, 800}); });
    EXPECT_EQ(frames.reusedOperations(), 0u);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace nb::chart_test
