// The glyph font as the program draws it: Pango must really take every glyph
// letter from "Nembra" (it would fall back silently to a plain letter or a
// colour emoji), and the letters must be distinct symbols.
#include <gtest/gtest.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <map>
#include <set>

#include "base/fonts.h"
#include "launcher_support.h"
#include "ui/platform/startup.h"

namespace launcher_test {
namespace {

// Owns a cairo image and the context that draws on it. A new ARGB32 image starts fully
// transparent, so whatever pixels() finds set was drawn by the test.
struct Surface {
    cairo_surface_t* surface;
    cairo_t* cr;
    Surface(int w, int h)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(surface)) {}
    ~Surface() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    std::string pixels() {
        // Cairo may still hold drawing back, so it has to be flushed before the memory is read
        // directly.
        cairo_surface_flush(surface);
        auto* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(surface));
        // The length is given explicitly because the pixel bytes contain zeros. For a 60 by 60
        // image the stride is 240 bytes, giving 14400 bytes.
        return std::string(data, cairo_image_surface_get_stride(surface) * cairo_image_surface_get_height(surface));
    }
};

// The caller owns the returned layout and has to release it with g_object_unref. The layout keeps
// its own copy of the font description, which is why that can be freed here.
PangoLayout* layoutFor(cairo_t* cr, const std::string& text, const char* font) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

// The families of the fonts Pango chose for the runs of the layout.
std::vector<std::string> runFamilies(PangoLayout* layout) {
    std::vector<std::string> families;
    // Only the first line is read, which covers the single-line texts used here. The line belongs
    // to the layout and must not be freed.
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    for (GSList* run = line ? line->runs : nullptr; run; run = run->next) {
        auto* item = static_cast<PangoGlyphItem*>(run->data);
        // This describes the font that was loaded for the run, not the one asked for, so a silent
        // fallback shows up as another family name.
        PangoFontDescription* d = pango_font_describe(item->item->analysis.font);
        families.emplace_back(pango_font_description_get_family(d));
        pango_font_description_free(d);
        // Pango can settle on a font that has no glyph for a character and flags the glyph
        // instead. The suffix makes the name differ from the bare family, so the comparisons in
        // the tests fail.
        for (int i = 0; i < item->glyphs->num_glyphs; ++i)
            if (item->glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) families.back() += " (missing glyph)";
    }
    return families;
}

class GlyphFont : public testing::Test {
protected:
    // Runs once before the first test of the suite, because the layouts look the fonts up by
    // family name.
    static void SetUpTestSuite() { nb::Startup::registerFonts(); }
};

TEST_F(GlyphFont, PangoDrawsEveryGlyphLetterFromNembra) {
    Surface s(100, 100);
    for (char letter : nb::Fonts::GLYPH_LETTERS) {
        PangoLayout* layout = layoutFor(s.cr, std::string(1, letter), "Nembra 25");
        // Comparing with a one-element list also demands that the letter forms exactly one run.
        EXPECT_EQ(runFamilies(layout), std::vector<std::string>{"Nembra"}) << "letter " << letter;
        PangoRectangle ink{}, logical{};
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        // The ink box covers only what is painted. A blank glyph has none and fails, while a flat
        // symbol 4 pixels wide and 2 high still passes.
        EXPECT_GT(ink.width, 3) << letter;
        EXPECT_GT(ink.height, 1) << letter;
        g_object_unref(layout);
    }
}

TEST_F(GlyphFont, EveryGlyphLetterIsItsOwnSymbol) {
    // Maps the raw pixels of each picture to the letter that first produced them.
    std::map<std::string, char> seen;
    for (char letter : nb::Fonts::GLYPH_LETTERS) {
        Surface s(60, 60);
        PangoLayout* layout = layoutFor(s.cr, std::string(1, letter), "Nembra 25");
        cairo_set_source_rgb(s.cr, 0, 0, 0);
        pango_cairo_show_layout(s.cr, layout);
        g_object_unref(layout);
        // On a duplicate, emplace keeps the older entry, so the message can name the earlier
        // letter with the same picture.
        auto [it, inserted] = seen.emplace(s.pixels(), letter);
        EXPECT_TRUE(inserted) << letter << " looks like " << it->second;
    }
}

TEST_F(GlyphFont, SymbolsAreNotTheLettersOfTheTextFont) {
    for (char letter : std::string("AaMn")) {
        Surface glyph(60, 60), text(60, 60);
        // Both fonts draw at the origin in the default black, so only the shapes can make the
        // pictures differ. The pairs hold pointers, so the drawing lands in the two surfaces
        // compared below.
        for (auto [surface, font] : {std::pair{&glyph, "Nembra 25"}, std::pair{&text, "Poppins 25"}}) {
            PangoLayout* layout = layoutFor(surface->cr, std::string(1, letter), font);
            pango_cairo_show_layout(surface->cr, layout);
            g_object_unref(layout);
        }
        EXPECT_NE(glyph.pixels(), text.pixels()) << letter;
    }
}

TEST_F(GlyphFont, TextFontResolvesWithHungarianLetters) {
    Surface s(300, 60);
    for (const char* font : {"Poppins Light 14", "Poppins 14", "Poppins Medium 14", "Poppins SemiBold 14"}) {
        PangoLayout* layout = layoutFor(s.cr, "Árvíztűrő tükörfúrógép ŐŰ", font);
        // A letter lacking in Poppins, such as ő or ű, would be split off into a run of another
        // family and fail here.
        for (const auto& family : runFamilies(layout)) EXPECT_EQ(family, "Poppins") << font;
        g_object_unref(layout);
    }
}

// A picture of every glyph letter, each with its letter in the text font.
TEST_F(GlyphFont, SavesAPictureOfEveryGlyph) {
    const int columns = 12, cell = 90;
    const int count = static_cast<int>(nb::Fonts::GLYPH_LETTERS.size());
    // Rounds up, so a part-filled last row gets its space: 12 letters give 23 / 12 = 1 row, 13
    // give 24 / 12 = 2.
    const int rows = (count + columns - 1) / columns;
    Surface s(columns * cell, rows * cell);
    cairo_set_source_rgb(s.cr, 1, 1, 1);
    cairo_paint(s.cr);
    for (int i = 0; i < count; ++i) {
        std::string letter(1, nb::Fonts::GLYPH_LETTERS[i]);
        // The division is done on integers before the result becomes a double. Index 13 gives
        // column 1 and row 1, so the cell starts at (90, 90).
        double x = (i % columns) * cell, y = (i / columns) * cell;
        cairo_set_source_rgb(s.cr, 0.1, 0.1, 0.3);
        PangoLayout* glyph = layoutFor(s.cr, letter, "Nembra 32");
        PangoRectangle logical{};
        pango_layout_get_pixel_extents(glyph, nullptr, &logical);
        // Centres the layout in its cell: one 40 pixels wide starts 25 pixels from the left edge.
        cairo_move_to(s.cr, x + (cell - logical.width) / 2.0, y + 8);
        pango_cairo_show_layout(s.cr, glyph);
        g_object_unref(glyph);
        cairo_set_source_rgb(s.cr, 0.45, 0.45, 0.45);
        PangoLayout* label = layoutFor(s.cr, "\"" + letter + "\"", "Poppins 10");
        pango_layout_get_pixel_extents(label, nullptr, &logical);
        cairo_move_to(s.cr, x + (cell - logical.width) / 2.0, y + cell - 24);
        pango_cairo_show_layout(s.cr, label);
        g_object_unref(label);
    }
    std::filesystem::path dir = NEMBRASKY_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    auto file = dir / "glyph-font.png";
    ASSERT_EQ(cairo_surface_write_to_png(s.surface, file.c_str()), CAIRO_STATUS_SUCCESS);
}

}  // namespace
}  // namespace launcher_test
