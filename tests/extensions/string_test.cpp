/*
 * Checks text helpers that must treat UTF-8 by characters rather than bytes: accent removal,
 * Hungarian ordering, case mapping, worksheet names and the repair of broken input. Tables pair
 * each input with its exact result. The ordering tests also try neighbours in both directions,
 * because std::sort depends on a consistent comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "extensions/string.h"

using namespace nb::StringExtension;

TEST(StringExtension, RemoveAccents) {
    struct Case {
        const char* text;
        const char* plain;
        const char* extended;
    };
    // The extended form writes a vowel as its base letter plus a letter for its rank: a gives aa,
    // á gives ab, and o with its longer marks runs through ob, oc and od. Accents thus stay
    // distinguishable in plain letters. Characters outside the Hungarian vowels pass through
    // unchanged.
    const std::vector<Case> cases{
        {"Győr", "Gyor", "Gyodr"},
        {"Kata", "Kata", "Kaataa"},
        {"áéíóöőúüű", "aeiooouuu", "abebibobocodubucud"},
        {"ÁÉÍÓÖŐÚÜŰ", "AEIOOOUUU", "ABEBIBOBOCODUBUCUD"},
        {"Árvíztűrő tükörfúrógép", "Arvizturo tukorfurogep", "ABrvibztudrod tuckocrfubrobgebp"},
        {"xyz 123 ß", "xyz 123 ß", "xyz 123 ß"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(removeAccents(c.text), c.plain) << c.text;
        EXPECT_EQ(removeAccents(c.text, true), c.extended) << c.text;
    }
}

TEST(StringExtension, HungarianOrder) {
    // o < ó < ö < ő < p, and the same for the other vowel families.
    const std::vector<std::vector<std::string>> ascending{
        {"o", "ó", "ö", "ő", "p"},
        {"a", "á", "b"},
        {"u", "ú", "ü", "ű", "v"},
        {"alma", "álom", "bab"},
        {"Ábel", "Béla", "ábel"},  // case-sensitive: capitals first
        {"ó", "ö", "u"},
        {"Ö", "Ő", "P"},
    };
    for (const auto& row : ascending) {
        // Writing the bound as i + 1 avoids subtracting from an unsigned size.
        for (std::size_t i = 0; i + 1 < row.size(); ++i) {
            EXPECT_LT(compareToLocalized(row[i], row[i + 1]), 0) << row[i] << " < " << row[i + 1];
            EXPECT_GT(compareToLocalized(row[i + 1], row[i]), 0) << row[i + 1] << " > " << row[i];
        }
    }
    EXPECT_EQ(compareToLocalized("Győr", "Győr"), 0);
    // Accented vowels count as letters of their own, not as a tie-break: Ozora comes before Óbuda
    // although z follows b.
    std::vector<std::string> names{"Őze", "Ozora", "Ödön", "Óbuda", "Pál", "Olga"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return compareToLocalized(a, b) < 0; });
    EXPECT_EQ(names, (std::vector<std::string>{"Olga", "Ozora", "Óbuda", "Ödön", "Őze", "Pál"}));
}

TEST(StringExtension, CollationIgnoresCase) {
    EXPECT_EQ(compareLocalizedIgnoringCase("Ábel", "ábel"), 0);
    EXPECT_LT(compareLocalizedIgnoringCase("ábel", "Béla"), 0);
    EXPECT_LT(compareLocalizedIgnoringCase("Ábel", "béla"), 0);
    EXPECT_LT(compareLocalizedIgnoringCase("ÓRA", "öt"), 0);
    // The accented letters take two bytes each, so mapping single bytes would leave them
    // unchanged.
    EXPECT_EQ(toLowerCase("ÁRVÍZTŰRŐ Tükör"), "árvíztűrő tükör");
    EXPECT_EQ(toUpperCase("árvíztűrő"), "ÁRVÍZTŰRŐ");
}

TEST(StringExtension, WorksheetNames) {
    const std::string forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    // A forbidden character becomes one hyphen each, and the limit is 31 characters, not bytes:
    // thirty a's and one ő take 32 bytes and still fit. "History" is reserved in either letter
    // case, so it gets a suffix while its own spelling is kept.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "Sheet"},
        {"a/b:c", "a-b-c"},
        {forty, forty.substr(0, 31)},
        {"  Kovács Éva  ", "Kovács Éva"},
        {"History", "History 1"},
        {"x\\y*z?\"[q]", "x-y-z---q-"},
        {"Plain", "Plain"},
        // Cut by characters, never inside one.
        {std::string(30, 'a') + "őő", std::string(30, 'a') + "ő"},
        // Only blank, or reserved only once trimmed: still a usable name.
        {"   ", "Sheet"},
        {" History ", "History 1"},
        {"history", "history 1"},
    };
    for (const auto& [text, name] : cases) EXPECT_EQ(sanitizeXls(text), name) << "[" << text << "]";
}

TEST(StringExtension, Utf8IsCheckedAndRepairedPartByPart) {
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
    // A sequence that starts correctly but breaks off gets one replacement, as for E2 82. Where
    // the second byte can never follow the first, as in E0 80 AF, each byte gets its own. Literals
    // are split after an escape because a following hex digit such as c would be read into it, and
    // the text with a zero byte needs its length given.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"Győr ♈ 𝄞", "Győr ♈ 𝄞"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"Kov\xE1" "cs", "Kov" + bad + "cs"},          // a Latin-1 byte
        {"\xC3", bad},                                 // cut short at the end
        {"\xE2\x82", bad},                             // one maximal part, one replacement
        {"\xE2\x82x", bad + "x"},
        {"\xC0\xAF", bad + bad},                       // overlong form
        {"\xE0\x80\xAF", bad + bad + bad},
        {"\xED\xA0\x80", bad + bad + bad},             // a surrogate
        {"\xF4\x90\x80\x80", bad + bad + bad + bad},   // above U+10FFFF
        {"\xF0\x9D\x84", bad},
        {"\x80\xBF", bad + bad},                       // lone continuation bytes
        {"\xFF" "é", bad + "é"},
        // longer texts, read eight bytes at a time where they are ASCII
        {"Budapest, Magyarország", "Budapest, Magyarország"},
        {"12345678\xC3", "12345678" + bad},
        {"1234567\xC3\xA9" "89abcdefgh", "1234567é89abcdefgh"},
        {"abcdefghijklmnop\x80", "abcdefghijklmnop" + bad},
        {"abcdefgh\xFF" "ijklmnopq", "abcdefgh" + bad + "ijklmnopq"},
    };
    for (const auto& [text, repaired] : cases) {
        // A text counts as valid exactly when the repair leaves it unchanged.
        EXPECT_EQ(isValidUtf8(text), text == repaired) << "[" << text << "]";
        EXPECT_EQ(repairUtf8(text), repaired) << "[" << text << "]";
        EXPECT_TRUE(isValidUtf8(repairUtf8(text)));
    }
}
