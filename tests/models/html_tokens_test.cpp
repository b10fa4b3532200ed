// The HTML reader of notes: tags, quotes and references left open are text,
// the reading stays linear whatever is left open, and it gives the tokens a
// plain reading (each "<" read on its own to the end) gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "models/html_tokens.h"
#include "models/note_html.h"
#include "support/fuzz.h"

namespace nb {
namespace {

using Html::Token;

// ---- the plain reading: every "<" read on its own, as far as it takes

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
// ASCII letters only. A "<" followed by a digit, a blank or a byte of 0x80 and above therefore
// opens no tag in plainTag and stays text.
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
std::string lowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

// Reads the one tag whose "<" is at s[i], and returns false if the input ends before its ">". A
// failed read leaves t half filled, so the caller has to drop it; begin and end are set on success
// only. In "x<y z<b>" with i = 1 the name is "y", the attribute is "z<b", the ">" stands at 7 and
// t.end becomes 8.
bool plainTag(std::string_view s, std::size_t i, Token& t) {
    std::size_t p = i + 1;
    const bool end = p < s.size() && s[p] == '/';
    if (end) ++p;
    // The bound is tested first because "<" or "</" may be the last thing in the input.
    if (p >= s.size() || !isAlpha(s[p])) return false;
    const std::size_t nameStart = p;
    while (p < s.size() && !isSpace(s[p]) && s[p] != '/' && s[p] != '>') ++p;
    t.name = lowerCase(s.substr(nameStart, p - nameStart));
    t.kind = end ? Token::Kind::endTag : Token::Kind::startTag;
    t.selfClosing = false;
    while (true) {
        while (p < s.size() && (isSpace(s[p]) || s[p] == '/')) {
            // A slash counts as self-closing only if no attribute follows it, since reading an
            // attribute resets the flag below: "<br/>" keeps it, "<a/b>" loses it and gets an
            // attribute "b".
            if (s[p] == '/') t.selfClosing = true;
            ++p;
        }
        if (p >= s.size()) return false;
        if (s[p] == '>') {
            t.begin = i;
            t.end = p + 1;
            // The attributes of an end tag are read in full and only then dropped, because a ">"
            // inside one of their quoted values must not end the tag.
            if (end) t.attributes.clear();
            return true;
        }
        t.selfClosing = false;
        // The first character is taken whatever it is, so the loop moves on even at a "=": "<a
        // =b>" has one attribute named "=b".
        const std::size_t an = p++;
        while (p < s.size() && !isSpace(s[p]) && s[p] != '/' && s[p] != '>' && s[p] != '=') ++p;
        Html::Attribute a;
        a.name = lowerCase(s.substr(an, p - an));
        // q looks past the blanks for a "=" while p stays at the end of the name. Without a "=",
        // those blanks are left to the top of the loop and the attribute has no value.
        std::size_t q = p;
        while (q < s.size() && isSpace(s[q])) ++q;
        if (q < s.size() && s[q] == '=') {
            ++q;
            while (q < s.size() && isSpace(s[q])) ++q;
            if (q >= s.size()) return false;
            a.hasValue = true;
            if (s[q] == '"' || s[q] == '\'') {
                const std::size_t close = s.find(s[q], q + 1);
                // A quote that is not closed spoils the whole tag, even if a ">" follows it. The
                // caller then tries again behind this "<".
                if (close == std::string_view::npos) return false;
                a.value = Html::decodeEntities(s.substr(q + 1, close - q - 1));
                p = close + 1;
            } else {
                // An unquoted value ends at a blank or ">" but not at "/", so "<a b=c/>" has the
                // value "c/" and is not self-closing.
                std::size_t v = q;
                while (v < s.size() && !isSpace(s[v]) && s[v] != '>') ++v;
                a.value = Html::decodeEntities(s.substr(q, v - q));
                p = v;
            }
        }
        t.attributes.push_back(std::move(a));
    }
}

// The tokens as (kind, begin, end, name, self-closing, attributes) of the
// plain reading, without the raw-text elements' special content (the inputs
// of the comparison hold none).
std::vector<Token> plainTokens(std::string_view s) {
    std::vector<Token> out;
    // textStart is where the text not yet put out begins, i is the place being read. A "<" that
    // opens nothing moves i alone, so it joins the text around it.
    std::size_t textStart = 0, i = 0;
    // Puts out the text from textStart up to upTo, and nothing when that is empty, so no empty
    // token appears between two adjoining tags. It leaves textStart alone; the callers set it to
    // the end of the token they add.
    auto flush = [&](std::size_t upTo) {
        if (upTo <= textStart) return;
        Token t;
        t.begin = textStart;
        t.end = upTo;
        out.push_back(t);
    };
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        Token t;
        if (s.substr(i, 4) == "<!--") {
            // Comments come before the "<!" branch, which would match them too. The search starts
            // behind the opening dashes, so "<!-->" is not closed by its own. An unclosed comment
            // runs to the end of the input, while an unclosed declaration or tag becomes text.
            const std::size_t close = s.find("-->", i + 4);
            const std::size_t e = close == std::string_view::npos ? s.size() : close + 3;
            flush(i);
            t.kind = Token::Kind::comment;
            t.begin = i;
            t.end = e;
            out.push_back(t);
            i = textStart = e;
            continue;
        }
        if (i + 1 < s.size() && (s[i + 1] == '!' || s[i + 1] == '?')) {
            const std::size_t close = s.find('>', i + 2);
            if (close == std::string_view::npos) {
                ++i;
                continue;
            }
            flush(i);
            t.kind = Token::Kind::declaration;
            t.begin = i;
            t.end = close + 1;
            out.push_back(t);
            i = textStart = close + 1;
            continue;
        }
        // Only the "<" is stepped over, so a tag inside the failed one is still found: in "<a
        // x=\"<b>" the read at 0 fails on the open quote and the read at 6 gives "b". Starting
        // over like this makes the plain reading quadratic on input full of open tags.
        if (!plainTag(s, i, t)) {
            ++i;
            continue;
        }
        flush(i);
        out.push_back(t);
        i = textStart = t.end;
    }
    flush(s.size());
    return out;
}

// One line for each token: the number of its kind, "@", begin-end, then the name with "/" if
// self-closing, then the attributes. An attribute without a value prints no "=", so "a" and
// "a=\"\"" stay apart. The numbers follow the order of Token::Kind, so reordering that enum
// changes the expected strings.
std::string describe(const std::vector<Token>& tokens) {
    std::string out;
    for (const auto& t : tokens) {
        out += std::to_string(static_cast<int>(t.kind)) + "@" + std::to_string(t.begin) + "-" + std::to_string(t.end);
        if (!t.name.empty()) out += " " + t.name + (t.selfClosing ? "/" : "");
        for (const auto& a : t.attributes) out += " " + a.name + (a.hasValue ? "=" + a.value : "");
        out += "\n";
    }
    return out;
}

// Tells which inputs plainTokens cannot judge, as it gives raw-text elements no special reading.
// It matches prefixes in either case, so "<titles" counts too; that only skips a comparison.
bool holdsRawText(std::string_view s) {
    const std::string lower = lowerCase(s);
    for (const char* name : {"<script", "<style", "<textarea", "<title", "<xmp"}) {
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

std::string repeated(const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(HtmlTokens, WhatIsLeftOpenIsTextAndTheTagsAfterItStayTags) {
    struct Case {
        std::string html;
        std::string tokens;  // describe() of the expected tokens
    };
    const Case cases[] = {
        {"<a <a <a ", "0@0-9\n"},
        {"<a x=\"<b>", "0@0-6\n1@6-9 b\n"},                    // an open quote, then a tag
        {"<a x='y\" <i>", "0@0-9\n1@9-12 i\n"},
        {"<a x=\"<b>\" y", "0@0-6\n1@6-9 b\n0@9-12\n"},          // read on its own, "<b>" is a tag
        {"<a x=\"<b>\"", "0@0-6\n1@6-9 b\n0@9-10\n"},
        {"x<y z<b>", "0@0-1\n1@1-8 y z<b\n"},                   // "<" inside a tag is part of it
        {"<!x <!y <p", "0@0-10\n"},                              // declarations without ">"
        {"<!x> <? <p>", "4@0-4\n0@4-5\n4@5-11\n"},
        {"<a<a<a", "0@0-6\n"},
        {"<p class=a b='c' d>t</p>", "1@0-19 p class=a b=c d\n0@19-20\n2@20-24 p\n"},
        {"<br/><hr />", "1@0-5 br/\n1@5-11 hr/\n"},
    };
    for (const auto& c : cases) {
        // Both readers are held to the strings written by hand, so a mistake they shared would
        // still show.
        EXPECT_EQ(describe(Html::tokenize(c.html)), c.tokens) << c.html;
        EXPECT_EQ(describe(plainTokens(c.html)), c.tokens) << c.html;
    }
}

TEST(HtmlTokens, ReferencesWithoutTheirEndStayAsWritten) {
    EXPECT_EQ(Html::decodeEntities("&amp &lt;b&gt; &#x263C; &bogus; &"), "&amp <b> \xE2\x98\xBC &bogus; &");
    // ";" further than a reference can be long is not its end.
    EXPECT_EQ(Html::decodeEntities("&" + std::string(40, 'a') + ";"), "&" + std::string(40, 'a') + ";");
    const std::string open = repeated("&&amp", 20000);
    EXPECT_EQ(Html::decodeEntities(open), open);
}

TEST(HtmlTokens, ReadsLikeThePlainReadingOnRandomAndHostileInput) {
    // The fixed seed gives the same inputs in every run, so a failure can be repeated. Each input
    // has 0 to 39 pieces, the empty one included.
    std::mt19937 random(5);
    const std::vector<std::string> pieces{"<", ">", "/", "=", "\"", "'", " ", "a", "b", "<a", "<b>", "</a>",
                                          "x=", "<!", "<?", "<!--", "-->", "&amp;", "\n", "<p ", "y='", "z=\""};
    for (int round = 0; round < 20000; ++round) {
        std::string input;
        const int n = static_cast<int>(random() % 40);
        for (int i = 0; i < n; ++i) input += pieces[random() % pieces.size()];
        ASSERT_EQ(describe(Html::tokenize(input)), describe(plainTokens(input))) << input;
    }
    // Openers that never finish, with a whole paragraph among them to show whether both readers
    // find their way back. 2000 copies keep the quadratic plain reading affordable.
    for (const std::string piece : {"<a ", "<a b=\"", "<a b='", "<a<", "<!x", "<a b=", "<a\n/"}) {
        const std::string input = repeated(piece, 2000) + "<p>t</p>" + repeated(piece, 10);
        ASSERT_EQ(describe(Html::tokenize(input)), describe(plainTokens(input))) << piece;
    }
}

TEST(HtmlTokens, ANoteOfUnclosedTagsLoadsAsItsText) {
    // 300 KB of "<a " (tens of milliseconds; the speed is bench_notes').
    const std::string note = repeated("<a ", 100000);
    const std::vector<Token> tokens = Html::tokenize(note);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].kind, Token::Kind::text);
    EXPECT_EQ(tokens[0].raw.size(), note.size());
    const NoteDocument document = NoteHtml::load(note);
    std::string text;
    for (const auto& op : document.ops) {
        EXPECT_FALSE(op.embed);
        text += op.insert;
    }
    // Counting the two characters leaves open how the blanks between them are kept.
    EXPECT_EQ(std::count(text.begin(), text.end(), '<'), 100000);
    EXPECT_EQ(std::count(text.begin(), text.end(), 'a'), 100000);
}

TEST(HtmlTokens, ElementsNestedPastAHundredAreKeptAsWritten) {
    // 150 open "<u>": the first hundred underline the text, the others stay
    // as their tags; blocks likewise.
    const NoteDocument inline_ = NoteHtml::load(repeated("<u>", 150) + "x");
    int embeds = 0;
    for (const auto& op : inline_.ops) {
        if (op.embed) {
            ++embeds;
            EXPECT_EQ(op.insert, "<u>");
        } else if (op.insert == "x") {
            EXPECT_EQ(op.attributes.count(NoteAttr::UNDERLINE), 1u);
        }
    }
    // 150 opened less the 100 that nest leaves 50.
    EXPECT_EQ(embeds, 50);
    const std::string blocks = repeated("<blockquote>", 150) + "y" + repeated("</blockquote>", 150);
    const NoteDocument quoted = NoteHtml::load(blocks);
    std::string embedded;
    for (const auto& op : quoted.ops) {
        if (op.embed) embedded += op.insert;
    }
    // The embeds are joined before comparing, so it does not matter over how many ops the kept
    // part is spread. The "y" lies inside the kept blocks and so is markup here, not text.
    EXPECT_EQ(embedded, repeated("<blockquote>", 50) + "y" + repeated("</blockquote>", 50));
}

TEST(HtmlTokensFuzz, MutatedNotesReadLikeThePlainReadingAndLoadAndSave) {
    test_support::FuzzOptions o;
    o.seeds = test_support::fuzzCorpus("notes");
    o.dictionary = {"<p>", "</p>", "<strong>", "</strong>", "<span style=\"font-family: Nembra\">", "</span>",
                    "<li class=\"ql-indent-1\">", "<ol>", "</ol>", "<br>", "<!--", "-->", "&amp;", "&#x263C;",
                    "<script>", "</script>", "<table>", "</td>", "class=\"ql-font-Nembra\"", "\r\n", "<a href=\""};
    // The limit also bounds the time of the plain reading, which runs on each input without raw
    // text.
    o.maxLength = 16 * 1024;
    std::size_t runs = 0;
    const std::string failure = test_support::fuzz(
        o,
        [](const std::string& input) {
            // Raw-text inputs skip the comparison but still go through loading and saving.
            // Returning false marks the input as a failure.
            if (!holdsRawText(input) && describe(Html::tokenize(input)) != describe(plainTokens(input))) return false;
            NoteHtml::load(NoteHtml::save(NoteHtml::load(input)));
            return true;
        },
        &runs);
    EXPECT_EQ(failure, "");
    std::cout << "notes fuzzed: " << runs << " inputs" << std::endl;
}

}  // namespace
}  // namespace nb
