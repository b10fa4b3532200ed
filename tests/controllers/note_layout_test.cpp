// The note editor's margins and markers: item numbers count per level and
// start again after a line that is no deeper item of the list.
#include "controllers/note_layout.h"

#include <gtest/gtest.h>

#include "models/note_html.h"

namespace nb {
namespace {

std::vector<std::string> markerTexts(const std::string& html) {
    NoteEditorModel m;
    m.load(NoteHtml::load(html));
    std::vector<std::string> out;
    for (const auto& marker : NoteLayout::markers(m)) out.push_back(marker.quote && marker.text.empty() ? "|" : marker.text);
    return out;
}

TEST(NoteLayout, ItemNumbersCountPerLevelAndStartAgainAfterOtherLines) {
    EXPECT_EQ(markerTexts("<ol><li>a</li><li>b</li><li class=\"ql-indent-1\">b1</li><li class=\"ql-indent-1\">b2</li>"
                          "<li>c</li></ol><p>x</p><ol><li>d</li></ol>"),
              (std::vector<std::string>{"1.", "2.", "1.", "2.", "3.", "1."}));
    EXPECT_EQ(markerTexts("<ul><li>a</li><li class=\"ql-indent-1\">b</li><li class=\"ql-indent-2\">c</li></ul>"
                          "<blockquote><p>q</p></blockquote>"),
              (std::vector<std::string>{"\u2022", "\u25E6", "\u25AA", "|"}));
}

TEST(NoteLayout, MarginsSizesAndLineHeights) {
    EXPECT_EQ(NoteLayout::leftMargin({}), 0);
    EXPECT_EQ(NoteLayout::leftMargin({{"indent", "2"}}), 2 * NoteLayout::INDENT_STEP);
    EXPECT_EQ(NoteLayout::leftMargin({{"list", "bullet"}, {"indent", "1"}}), NoteLayout::INDENT_STEP + NoteLayout::LIST_MARGIN);
    EXPECT_EQ(NoteLayout::headingScale({{"header", "1"}}), 2.0);
    EXPECT_EQ(NoteLayout::headingScale({}), 1.0);
    EXPECT_EQ(NoteLayout::sizeScale("large"), 1.5);
    EXPECT_EQ(NoteLayout::sizePixels("18px"), 18);
    EXPECT_EQ(NoteLayout::sizePixels("12pt"), 16);
    EXPECT_EQ(NoteLayout::sizePixels("1em"), 0);
    EXPECT_EQ(NoteLayout::lineHeight({{"line-height", "1.5"}}), 1.5);
    EXPECT_EQ(NoteLayout::lineHeight({{"line-height", "normal"}}), 1.0);
}

}  // namespace
}  // namespace nb
