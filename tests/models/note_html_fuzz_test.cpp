// Random HTML, well formed or not, through the note's reader and writer:
// nothing fails, no character of text is lost, and what is written once
// reads back into the same document.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "models/html_tokens.h"
#include "models/note_html.h"

namespace nb {
namespace {

// The characters of the text a page shows (decoded, ASCII blanks left out),
// in order. Comments and tags are no text; blocks kept as embeds keep
// theirs, as the tokenizer sees it.
std::string visibleText(std::string_view html) {
    std::string out;
    bool rawText = false;  // inside script or style: no text of the page
    for (const auto& t : Html::tokenize(html)) {
        const bool skip = rawText;
        rawText = t.kind == Html::Token::Kind::startTag && Html::isRawTextElement(t.name) && !t.selfClosing;
        if (t.kind != Html::Token::Kind::text || skip) continue;
        for (char c : Html::decodeEntities(t.raw)) {
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f') out += c;
        }
    }
    return out;
}

std::string randomHtml(std::mt19937& random, int pieces) {
    static const std::vector<std::string> kOpen{
        "<p>", "<p class=\"ql-align-center ql-indent-2\">", "<h1>", "<h3 style=\"text-align: right\">", "<ul>", "<ol>",
        "<li>", "<li class=\"ql-indent-1\">", "<li data-list=\"checked\">", "<blockquote>", "<strong>", "<b>", "<em>",
        "<i>", "<u>", "<s>", "<a href=\"https://x.hu/?a=1&amp;b=2\">", "<a name=x>",
        "<span class=\"ql-font-Nembra\">", "<span style=\"font-family: Nembra\">", "<span class=\"ql-size-large ql-font-Nembra\">",
        "<span style=\"color: #FF000080; background-color: rgb(1,2,3)\">", "<span class=\"odd\" data-k='v'>",
        "<div>", "<div class=\"box\">", "<table><tr><td>", "<pre>", "<abbr title=\"t\">", "<font color=red>", "<sup>",
        "<code>", "<script>", "<style>"};
    static const std::vector<std::string> kClose{"</p>", "</h1>", "</h3>", "</ul>", "</ol>", "</li>", "</blockquote>",
                                                 "</strong>", "</b>", "</em>", "</i>", "</u>", "</s>", "</a>", "</span>",
                                                 "</div>", "</td></tr></table>", "</pre>", "</abbr>", "</font>",
                                                 "</sup>", "</code>", "</script>", "</style>", "</td>", "</x>"};
    static const std::vector<std::string> kOther{"<br>", "<br/>", "<hr>", "<img src=\"a.png\">", "<!-- note -->",
                                                 "<!DOCTYPE html>", "<?x?>", "<wbr>", "<p/>", "<", ">", "&", "&amp;",
                                                 "&lt;b&gt;", "&nbsp;", "&#x263C;", "&bogus;", "\n", "\r\n", "  ", "\t",
                                                 "\"", "'", "=", "</", "<!--", "<a href=", "<span "};
    static const std::vector<std::string> kWords{"Sun", "Hold", "árvíztűrő", "a", "Mars", "e", "K", "trine", "12°",
                                                 "☉", "x<y", "x>y"};
    std::string out;
    for (int i = 0; i < pieces; ++i) {
        switch (random() % 6) {
            case 0:
            case 1: out += kWords[random() % kWords.size()]; break;
            case 2: out += kOpen[random() % kOpen.size()]; break;
            case 3: out += kClose[random() % kClose.size()]; break;
            case 4: out += kOther[random() % kOther.size()]; break;
            default: out += ' '; break;
        }
    }
    return out;
}

TEST(NoteHtmlFuzz, RandomHtmlNeverFailsNorLosesText) {
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        const std::string input = randomHtml(random, 1 + static_cast<int>(random() % 60));
        NoteDocument document;
        ASSERT_NO_THROW(document = NoteHtml::load(input)) << input;
        const std::string saved = NoteHtml::save(document);
        // Script and style hold no shown text, but are kept whole; compare
        // the text of what was read with the text written.
        EXPECT_EQ(visibleText(saved), visibleText(NoteHtml::preprocessHtml(input))) << input << "\n=> " << saved;
        // The writer and the reader are inverse. (The glyph-span rewriting
        // may still touch the text of a kept script once.)
        EXPECT_EQ(NoteHtml::toDocument(NoteHtml::fromDocument(document)), document) << input << "\n=> " << saved;
        EXPECT_EQ(NoteHtml::save(NoteHtml::load(saved)), saved) << input;
        EXPECT_EQ(NoteHtml::preprocessHtml(NoteHtml::preprocessHtml(input)), NoteHtml::preprocessHtml(input));
        if (HasFailure()) break;
    }
}

TEST(NoteHtmlFuzz, RandomBytesNeverFail) {
    std::mt19937 random(11);
    const std::string alphabet = "<>/=\"'&;#!-?ab pP\n\x80\xC3\xA9";
    for (int round = 0; round < 3000; ++round) {
        std::string input;
        const int n = static_cast<int>(random() % 80);
        for (int i = 0; i < n; ++i) input += alphabet[random() % alphabet.size()];
        ASSERT_NO_THROW({
            const std::string saved = NoteHtml::save(NoteHtml::load(input));
            EXPECT_EQ(NoteHtml::save(NoteHtml::load(saved)), saved) << input;
        }) << input;
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace nb
