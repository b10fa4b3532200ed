// A note's HTML read into its document and written back: the glyph font in
// both stored forms, the one form written, the attributes kept through a
// round trip, markup the reader does not know kept as written.
#include "models/note_html.h"

#include <gtest/gtest.h>

#include <string>

namespace nb {
namespace {

// The attributes of text in the glyph font. The tests use them both to build documents and to
// state what loading should give.
const NoteAttributes kGlyph{{NoteAttr::FONT, NoteAttr::GLYPH_FONT}};

// The ops pass through normalized(), so an expected document is compared in that form and not op
// by op as typed in the test.
NoteDocument doc(std::initializer_list<NoteOp> ops) {
    NoteDocument d;
    d.ops = ops;
    return d.normalized();
}

// The last member tells the two kinds of op apart: false for text, whose insert is plain
// characters, true for an embed, whose insert is markup kept as written.
NoteOp text(std::string t, NoteAttributes a = {}) { return NoteOp{std::move(t), std::move(a), false}; }
NoteOp embed(std::string m, NoteAttributes a = {}) { return NoteOp{std::move(m), std::move(a), true}; }

TEST(NoteHtml, BothSpanFormsLoadInTheGlyphFont) {
    const NoteDocument expected = doc({text("Sun in "), text("e", kGlyph), text("\n")});
    EXPECT_EQ(NoteHtml::load("<p>Sun in <span style=\"font-family: Nembra\">e</span></p>"), expected);
    EXPECT_EQ(NoteHtml::load("<p>Sun in <span class=\"ql-font-Nembra\">e</span></p>"), expected);
    // Read without the rewriting, too.
    EXPECT_EQ(NoteHtml::toDocument("<p>Sun in <span class=\"ql-font-Nembra\">e</span></p>"), expected);
}

TEST(NoteHtml, AGlyphClassAmongOtherClassesLoadsInTheGlyphFont) {
    const NoteDocument loaded =
        NoteHtml::load("<p><span class=\"ql-size-large ql-font-Nembra\">A</span><span class=\"x ql-font-Nembra\">B</span></p>");
    // An assertion that stops the test, because ops[0] and ops[1] are read next.
    ASSERT_GE(loaded.ops.size(), 2u);
    EXPECT_EQ(loaded.ops[0].insert, "A");
    // One class attribute can feed several note attributes: "ql-size-large" becomes the size and
    // "ql-font-Nembra" the font, whatever their order.
    EXPECT_EQ(loaded.ops[0].attributes, (NoteAttributes{{"font", "Nembra"}, {"size", "large"}}));
    EXPECT_EQ(loaded.ops[1].insert, "B");
    // The class the reader does not know survives as markup under "html", with the glyph class
    // taken out of it. Left in, it would be written back beside the inline style.
    EXPECT_EQ(loaded.ops[1].attributes, (NoteAttributes{{"font", "Nembra"}, {"html", "<span class=\"x\">"}}));
}

TEST(NoteHtml, SavingWritesTheGlyphFontInTheInlineStyleFormOnly) {
    for (const char* stored : {"<p><span class=\"ql-font-Nembra\">a</span>b<span class=\"ql-size-huge ql-font-Nembra\">A</span></p>",
                               "<p><span style=\"font-family: Nembra\">a</span>b</p>"}) {
        const std::string saved = NoteHtml::save(NoteHtml::load(stored));
        // The bare class name is searched, not a whole tag, so the span that also has a size class
        // is covered too.
        EXPECT_EQ(saved.find("ql-font-Nembra"), std::string::npos) << saved;
        EXPECT_NE(saved.find("<span style=\"font-family: Nembra\">a</span>"), std::string::npos) << saved;
    }
    // The same from a document built by hand. The "\n" at the end of the last op closes the
    // paragraph and is not written as a character.
    EXPECT_EQ(NoteHtml::save(doc({text("ab"), text("a", kGlyph), text("cd\n")})),
              "<p>ab<span style=\"font-family: Nembra\">a</span>cd</p>");
}

// One case for preprocessHtml, which works on the HTML text itself before it is read into a
// document.
struct Rewrite {
    const char* input;
    const char* output;
};

class PreprocessHtml : public testing::TestWithParam<Rewrite> {};

// Running the rewriting twice must equal running it once, as HTML that was saved is rewritten
// again on its next load.
TEST_P(PreprocessHtml, RewritesOnlyTheGlyphClassSpanAndIsIdempotent) {
    const auto& c = GetParam();
    const std::string once = NoteHtml::preprocessHtml(c.input);
    EXPECT_EQ(once, c.output);
    EXPECT_EQ(NoteHtml::preprocessHtml(once), once);
}

// The match is literal: lower-case tag, this class alone, a closing tag present. What it leaves
// alone is not lost to the note, since the reader maps the class to the font itself, also beside
// other classes, as the loading tests above show.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreprocessHtml,
    testing::Values(
        Rewrite{"", ""}, Rewrite{"<p>plain</p>", "<p>plain</p>"},
        Rewrite{"<span class=\"ql-font-Nembra\">a</span>", "<span style=\"font-family: Nembra\">a</span>"},
        Rewrite{"<p><span class=\"ql-font-Nembra\">a\nb</span> x <span class=\"ql-font-Nembra\">c</span></p>",
                "<p><span style=\"font-family: Nembra\">a\nb</span> x <span style=\"font-family: Nembra\">c</span></p>"},
        // Other classes beside it: left alone.
        Rewrite{"<span class=\"ql-font-Nembra big\">a</span>", "<span class=\"ql-font-Nembra big\">a</span>"},
        // No closing tag: no match.
        Rewrite{"<span class=\"ql-font-Nembra\">a", "<span class=\"ql-font-Nembra\">a"},
        // Nested: both become the style form, so a second pass finds nothing.
        Rewrite{"<span class=\"ql-font-Nembra\">a<span class=\"ql-font-Nembra\">b</span></span>",
                "<span style=\"font-family: Nembra\">a<span style=\"font-family: Nembra\">b</span></span>"},
        Rewrite{"<SPAN CLASS=\"ql-font-Nembra\">a</SPAN>", "<SPAN CLASS=\"ql-font-Nembra\">a</SPAN>"}));

// Every attribute the note knows, and kept markup, in one document.
NoteDocument everything() {
    // A line is its text ops followed by a "\n" op that carries the attributes of the whole line:
    // "Title" is a heading through the "header" on the "\n" behind it. Character attributes such
    // as bold sit on the text. A "\n" without attributes is a plain paragraph, here also an empty
    // one. An attribute added to the note belongs in this list, or the round trip below does not
    // cover it.
    return doc({
        text("Title"), text("\n", {{"header", "1"}}),
        text("Sub"), text("\n", {{"header", "3"}, {"align", "center"}}),
        text("b", {{"bold", "true"}}), text("i", {{"italic", "true"}}), text("u", {{"underline", "true"}}),
        text("s", {{"strike", "true"}}), text("all", {{"bold", "true"}, {"italic", "true"}, {"underline", "true"}, {"strike", "true"}}),
        text("glyph", kGlyph), text("big", {{"size", "large"}}), text("px", {{"size", "18px"}}),
        text("red", {{"color", "#FF0000"}}), text("alpha", {{"color", "#80FF0000"}, {"background", "#4000FF00"}}),
        text("link", {{"link", "https://example.org/?a=1&b=\"2\""}}),
        text("blank", {{"link", "https://x.hu"}, {"linkAttrs", " target=\"_blank\" rel=\"noopener\""}}),
        text("serif", {{"font", "Times New Roman"}}),
        text("\n", {{"align", "justify"}, {"line-height", "1.5"}, {"direction", "rtl"}}),
        text("indented"), text("\n", {{"indent", "2"}}),
        text("one"), text("\n", {{"list", "ordered"}}),
        text("two"), text("\n", {{"list", "ordered"}, {"indent", "1"}}),
        text("dot"), text("\n", {{"list", "bullet"}}),
        text("done"), text("\n", {{"list", "checked"}}),
        text("quote"), text("\n", {{"blockquote", "true"}}),
        text("quote 2"), text("\n", {{"blockquote", "true"}, {"header", "2"}}),
        text("\n"),
        text("kept", {{"html", "<abbr title=\"x\"><span id=\"k\">"}}), embed("<img src=\"a.png\">"),
        embed("<!-- c -->", {{"bold", "true"}}), text("\n", {{"blockClass", "memo"}, {"blockStyle", "margin: 0"}, {"blockAttrs", " id=\"p1\""}}),
        embed("<table><tr><td>cell</td></tr></table>"), text("\n", {{"bare", "block"}}),
        text("bare & <plain>"), text("\n", {{"bare", "true"}}),
        text("second  bare"), text("\n", {{"bare", "true"}}),
    });
}

TEST(NoteHtml, EveryAttributeSurvivesARoundTripByteForByte) {
    const NoteDocument d = everything();
    const std::string html = NoteHtml::save(d);
    // Three checks, each stricter in its way: the document read back equals the one built, the
    // HTML written from it is the same to the byte, and so is its JSON.
    EXPECT_EQ(NoteHtml::load(html), d) << html;
    EXPECT_EQ(NoteHtml::save(NoteHtml::load(html)), html);
    EXPECT_EQ(NoteHtml::load(html).toJson().dump(), d.toJson().dump());
}

// A font named by a class may hold what a style declaration cannot (";"):
// it is saved so that it reads back whole, the second save as the first.
TEST(NoteHtml, AFontClassWithASemicolonKeepsItsNameThroughSaves) {
    const NoteDocument d = NoteHtml::load("<p><span class=\"ql-font-a;b\">x</span></p>");
    // front() on an empty list would be undefined, so the test stops here if nothing was read.
    ASSERT_FALSE(d.ops.empty());
    EXPECT_EQ(d.ops.front().attributes.at(NoteAttr::FONT), "a;b");
    const std::string once = NoteHtml::save(d);
    // The document is compared, not the markup, so the test does not fix in which form such a name
    // is written.
    EXPECT_EQ(NoteHtml::load(once), d) << once;
    EXPECT_EQ(NoteHtml::save(NoteHtml::load(once)), once);
}

TEST(NoteHtml, ColoursOfEightDigitsMoveTheirAlphaToTheEnd) {
    // Note attributes hold the alpha in the first pair of digits, CSS in the last: "#80FF0000" is
    // alpha 80 and colour FF0000, hence "#FF000080". attributeColor turns it back.
    EXPECT_EQ(NoteHtml::cssColor("#80FF0000"), "#FF000080");
    EXPECT_EQ(NoteHtml::attributeColor("#FF000080"), "#80FF0000");
    // Six digits hold no alpha and other notations are not hex, so both pass unchanged.
    EXPECT_EQ(NoteHtml::cssColor("#FF0000"), "#FF0000");
    EXPECT_EQ(NoteHtml::cssColor("rgba(1, 2, 3, 0.5)"), "rgba(1, 2, 3, 0.5)");
    // The conversion is also applied on saving: 80 moves behind 112233.
    EXPECT_EQ(NoteHtml::save(doc({text("a", {{"color", "#80112233"}}), text("\n")})),
              "<p><span style=\"color: #11223380\">a</span></p>");
}

// An empty document is written as the empty string and not as the "<p><br></p>" that stands for an
// empty line between others.
TEST(NoteHtml, TheEmptyNoteIsTheEmptyDocument) {
    EXPECT_TRUE(NoteHtml::load("").isEmpty());
    EXPECT_EQ(NoteHtml::save(NoteHtml::load("")), "");
    EXPECT_EQ(NoteHtml::save(NoteDocument()), "");
}

// One case of HTML from elsewhere and the form the writer gives it.
struct Foreign {
    const char* input;
    const char* saved;  // what it is written back as
};

class ForeignHtml : public testing::TestWithParam<Foreign> {};

// Compares saved HTML, so each case goes through the reader and the writer together.
TEST_P(ForeignHtml, IsReadIntoTheCanonicalForm) {
    const auto& c = GetParam();
    const std::string saved = NoteHtml::save(NoteHtml::load(c.input));
    EXPECT_EQ(saved, c.saved);
    // The canonical form is a fixed point.
    EXPECT_EQ(NoteHtml::save(NoteHtml::load(saved)), saved);
}

// Some cases rest on rules worth knowing. In "<b><i>x</b>y</i>" the "</b>" closes the inner "<i>"
// as well, so "y" is plain and the late "</i>" is dropped. A nested list becomes one flat list
// whose inner item has indent 1. "data-list" wins over the list element around it. An "<hr>"
// splits a paragraph in three, but stays in place in text outside one. An unknown reference keeps
// its letters and has its "&" escaped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignHtml,
    testing::Values(
        Foreign{"<p>a<br></p><p><br></p><p>b</p>", "<p>a</p><p><br></p><p>b</p>"},
        Foreign{"<p>one<br>two</p>", "<p>one</p><p>two</p>"},
        Foreign{"<b>B</b> <i>I</i> <del>D</del> <strike>S</strike>",
                "<strong>B</strong> <em>I</em> <s>D</s> <s>S</s>"},
        Foreign{"<p>\n  spaced\n  text\n</p>\n<p>x</p>\n", "<p>spaced text</p><p>x</p>"},
        Foreign{"<ul>\n <li>a\n  <ul><li>b</li></ul>\n </li>\n <li>c</li>\n</ul>",
                "<ul><li>a</li><li class=\"ql-indent-1\">b</li><li>c</li></ul>"},
        Foreign{"<ol><li data-list=\"bullet\">x</li></ol>", "<ul><li>x</li></ul>"},
        Foreign{"<blockquote>a</blockquote><blockquote>b</blockquote>",
                "<blockquote><p>a</p><p>b</p></blockquote>"},
        Foreign{"<p style=\"text-align: center\">c</p>", "<p class=\"ql-align-center\">c</p>"},
        Foreign{"<span style=\"font-weight: bold; color: rgb(1, 2, 3)\">x</span>",
                "<span style=\"color: rgb(1, 2, 3)\"><strong>x</strong></span>"},
        Foreign{"<strong>a<span style=\"font-weight: normal\">b</span></strong>", "<strong>a</strong>b"},
        Foreign{"<p>a<p>b", "<p>a</p><p>b</p>"},
        Foreign{"<b><i>x</b>y</i>", "<strong><em>x</em></strong>y"},
        Foreign{"Tom &amp; Jerry &copy; &unknown; &#x41;&#66;", "Tom &amp; Jerry \u00A9 &amp;unknown; AB"},
        Foreign{"first line\nsecond line", "first line<br>second line"},
        Foreign{"a < b > c", "a &lt; b &gt; c"},
        Foreign{"<div class=\"x\">kept <b>as is</b></div><p>after</p>", "<div class=\"x\">kept <b>as is</b></div><p>after</p>"},
        Foreign{"<pre>  code\n  lines</pre>", "<pre>  code\n  lines</pre>"},
        Foreign{"<p>see <sup>2</sup> and <code>x</code></p>", "<p>see <sup>2</sup> and <code>x</code></p>"},
        Foreign{"<p>x<hr>y</p>", "<p>x</p><p><hr></p><p>y</p>"}, Foreign{"x<hr>y", "x<hr>y"},
        Foreign{"<a name=\"top\">anchor</a>", "<a name=\"top\">anchor</a>"},
        Foreign{"<A HREF='u' TARGET=_blank>L</A>", "<a href=\"u\" target=\"_blank\">L</a>"},
        Foreign{"<script>if (a < b) x();</script><p>t</p>", "<script>if (a < b) x();</script><p>t</p>"},
        Foreign{"<p>unclosed <b>bold", "<p>unclosed <strong>bold</strong></p>"},
        Foreign{"<span class=\"ql-font-nembra\">a</span>", "<span style=\"font-family: Nembra\">a</span>"},
        Foreign{"</p>stray</b> end", "stray end"}));

TEST(NoteHtml, UnknownBlocksCommentsAndVoidElementsAreKeptAsEmbeds) {
    const NoteDocument d = NoteHtml::load("<p>a<!-- note --><img src=\"x.png\" alt=a>b</p><table><tr><td>t</td></tr></table>");
    // The six ops are "a", the comment, the image, "b" with its line end, the table and the
    // table's line end. The paragraph's "\n" has no attributes, so it shares an op with "b".
    ASSERT_EQ(d.ops.size(), 6u) << d.toJson().dump();
    EXPECT_EQ(d.ops[1], embed("<!-- note -->"));
    // The unquoted alt=a shows that the tag is copied from the source and not rebuilt from its
    // attributes.
    EXPECT_EQ(d.ops[2], embed("<img src=\"x.png\" alt=a>"));
    EXPECT_EQ(d.ops[4], embed("<table><tr><td>t</td></tr></table>"));
    // The table stands outside any paragraph. Its line end says so, which lets the writer leave
    // out a "<p>" around it.
    EXPECT_EQ(d.ops[5], text("\n", {{"bare", "block"}}));
}

}  // namespace
}  // namespace nb
