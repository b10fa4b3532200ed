/*
 * Checks that the program's fonts are registered with fontconfig and are the ones chosen when
 * asked for by family and weight. Registration acts on fontconfig's process-wide configuration,
 * and the lookups then query that same configuration through a small matching helper. Fontconfig
 * answers with the nearest font when the wanted one is absent, so the tests compare family, file
 * and weight, not just whether something was found. The last tests cover folders and files that
 * cannot be registered.
 */
#include "base/fonts.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <fstream>

#include "base/error.h"
#include "base/paths.h"
#include "support/test_home.h"

namespace nb {
namespace {

// Result of one lookup. It owns the pattern, while the charset pointer is borrowed from that
// pattern and is valid only as long as this object lives. Keep it behind its unique_ptr: a copy
// would destroy the same pattern twice.
struct Match {
    std::string file;
    std::string family;
    int weight = -1;
    FcCharSet* charset = nullptr;
    FcPattern* pattern = nullptr;
    ~Match() {
        if (pattern) FcPatternDestroy(pattern);
    }
};

// What fontconfig gives for a pattern such as "Nembra" or "Poppins:weight=80".
std::unique_ptr<Match> match(const std::string& query) {
    auto m = std::make_unique<Match>();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str()));
    // Both substitutions have to come before FcFontMatch: they add the configuration's rules and
    // the default values that the matcher relies on. The null configuration means the current one,
    // where the fonts were registered.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    m->pattern = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    // Without a match the fields keep their defaults: empty strings, weight -1 and a null charset.
    if (!m->pattern) return m;
    FcChar8* text = nullptr;
    // Fontconfig keeps ownership of the returned text, hence the copy into a std::string.
    if (FcPatternGetString(m->pattern, FC_FILE, 0, &text) == FcResultMatch) m->file = reinterpret_cast<char*>(text);
    if (FcPatternGetString(m->pattern, FC_FAMILY, 0, &text) == FcResultMatch)
        m->family = reinterpret_cast<char*>(text);
    FcPatternGetInteger(m->pattern, FC_WEIGHT, 0, &m->weight);
    FcPatternGetCharSet(m->pattern, FC_CHARSET, 0, &m->charset);
    return m;
}

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

TEST(Fonts, RegistersTheShippedFontsOnce) {
    // A repeated call returns an empty list, so this test needs to make the first registerAll call
    // of the process. The comparison below also fixes the order of the names.
    auto files = Fonts::registerAll();
    std::vector<std::string> names;
    for (auto& f : files) names.push_back(f.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"Nembra.ttf", "Poppins-Light.ttf", "Poppins-Medium.ttf",
                                               "Poppins-Regular.ttf", "Poppins-SemiBold.ttf"}));
    EXPECT_TRUE(Fonts::registerAll().empty());
}

TEST(Fonts, GlyphFamilyIsOursAndHasEveryGlyphLetter) {
    // Repeated in the tests that look fonts up, so that they also work when run alone; after an
    // earlier registration it adds nothing.
    Fonts::registerAll();
    auto m = match(std::string(Fonts::GLYPH_FAMILY));
    EXPECT_EQ(m->family, "Nembra");
    EXPECT_EQ(fileName(m->file), "Nembra.ttf");
    ASSERT_NE(m->charset, nullptr);
    for (char letter : Fonts::GLYPH_LETTERS)
        EXPECT_TRUE(FcCharSetHasChar(m->charset, static_cast<FcChar32>(letter))) << letter;
    EXPECT_TRUE(FcCharSetHasChar(m->charset, ' '));
    // Letters with no glyph fall back to another font instead of drawing a wrong symbol.
    for (char unused : std::string("QU0123"))
        EXPECT_FALSE(FcCharSetHasChar(m->charset, static_cast<FcChar32>(unused))) << unused;
}

TEST(Fonts, TextFamilyHasItsFourWeightsWithHungarianLetters) {
    Fonts::registerAll();
    struct Case {
        int fcWeight;
        const char* file;
    };
    for (const Case& c : {Case{FC_WEIGHT_LIGHT, "Poppins-Light.ttf"}, Case{FC_WEIGHT_REGULAR, "Poppins-Regular.ttf"},
                          Case{FC_WEIGHT_MEDIUM, "Poppins-Medium.ttf"},
                          Case{FC_WEIGHT_SEMIBOLD, "Poppins-SemiBold.ttf"}}) {
        // For the regular cut, whose constant is 80, the query reads "Poppins:weight=80".
        auto m = match("Poppins:weight=" + std::to_string(c.fcWeight));
        EXPECT_EQ(m->family, "Poppins") << c.file;
        EXPECT_EQ(fileName(m->file), c.file);
        // A missing cut would be replaced by its nearest neighbour under the same family name;
        // file and weight reveal that.
        EXPECT_EQ(m->weight, c.fcWeight) << c.file;
        ASSERT_NE(m->charset, nullptr);
        for (FcChar32 ch : {0x151u, 0x171u, 0x150u, 0x170u, 0xE1u, 0xE9u})  // ő ű Ő Ű á é
            EXPECT_TRUE(FcCharSetHasChar(m->charset, ch)) << c.file << " U+" << std::hex << ch;
    }
}

TEST(Fonts, AFolderWithoutFontsIsAnError) {
    auto dir = test_support::freshDirectory("nofonts");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // folder is read.
    std::ofstream(dir / "README.txt") << "not a font";
    EXPECT_THROW(Fonts::registerDirectory(dir), AppError);
    EXPECT_THROW(Fonts::registerDirectory(dir / "missing"), AppError);
}

TEST(Fonts, AFileFontconfigCannotReadIsAnError) {
    auto dir = test_support::freshDirectory("badfont");
    // The name looks like a font but the content is not one, so the error has to come from loading
    // the file, not from finding an empty folder.
    std::ofstream(dir / "Broken.ttf") << "this is no font";
    EXPECT_THROW(Fonts::registerDirectory(dir), AppError);
}

}  // namespace
}  // namespace nb
