// The export chooser's proposed file name.
#include "controllers/export_file_name.h"

#include <gtest/gtest.h>

#include "extensions/string.h"

namespace nb {
namespace {

TEST(ExportFileName, NamesTheChartThePageAndTheDateCleanedOfWhatAFileNameCannotHold) {
    // Characters a file name cannot hold turn into spaces, runs of spaces shrink to one, and
    // spaces and dots at the ends go: "A/B: test?" gives "A B test". An empty part disappears
    // together with its " - ", and if nothing is left the name is export.xlsx. A byte that is not
    // UTF-8 becomes U+FFFD, the bytes EF BF BD.
    const struct {
        const char* chart;
        const char* page;
        const char* date;
        const char* proposed;
    } cases[] = {
        {"Anna", "Transits", "2024-06-11", "Anna - Transits - 2024-06-11.xlsx"},
        {"Kovács Éva", "Tranzitok", "2024-06-11", "Kovács Éva - Tranzitok - 2024-06-11.xlsx"},
        {"A/B: test?", "Revolutions", "2024-01-01", "A B test - Revolutions - 2024-01-01.xlsx"},
        {"  \"Star\" <*> | x\\y  ", "Personars", "1990-05-17", "Star x y - Personars - 1990-05-17.xlsx"},
        {"Line\nbreak\ttab", "Royal transit", "2000-02-29", "Line break tab - Royal transit - 2000-02-29.xlsx"},
        {"...hidden.", "Transits", "2024-06-11", "hidden - Transits - 2024-06-11.xlsx"},
        {"", "Transits", "2024-06-11", "Transits - 2024-06-11.xlsx"},
        {"///", "", "", "export.xlsx"},
        {"", "", "", "export.xlsx"},
        {"Bad \xff byte", "Transits", "2024-06-11", "Bad \xef\xbf\xbd byte - Transits - 2024-06-11.xlsx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFileName::propose(c.chart, c.page, c.date), c.proposed) << c.chart;
}

TEST(ExportFileName, ALongNameIsCutOnAWholeCharacterAndKeepsItsExtension) {
    // The units take one, two and four bytes in UTF-8, so a cut at a fixed byte count can fall
    // inside a character.
    for (const std::string& unit : {std::string("a"), std::string("ő"), std::string("🌙")}) {
        std::string chart;
        while (chart.size() < 1000) chart += unit;
        const std::string name = ExportFileName::propose(chart, "Transits", "2024-06-11");
        // The limit covers the stem alone; the 5 is the length of ".xlsx".
        EXPECT_LE(name.size(), ExportFileName::MAX_STEM_BYTES + 5) << unit;
        // Leaving out a four-byte character that does not fit wastes at most three bytes, so a
        // name much shorter than the limit means too much was cut.
        EXPECT_GT(name.size(), ExportFileName::MAX_STEM_BYTES - 5) << unit;
        const std::string tail = " - Transits - 2024-06-11.xlsx";
        EXPECT_EQ(name.substr(name.size() - tail.size()), tail) << unit;  // the chart name gave way
        EXPECT_TRUE(StringExtension::isValidUtf8(name)) << unit;
        EXPECT_EQ(name.find('/'), std::string::npos);
    }
    // A long page title is cut too; the name keeps its extension.
    const std::string page(500, 'p');
    const std::string name = ExportFileName::propose("Anna", page, "2024-06-11");
    // One-byte letters can be cut anywhere, so here the stem fills the limit exactly.
    EXPECT_EQ(name.size(), ExportFileName::MAX_STEM_BYTES + 5);
    EXPECT_EQ(name.substr(0, 12), "Anna - ppppp");
    EXPECT_EQ(name.substr(name.size() - 5), ".xlsx");
}

TEST(ExportFileName, TheDateIsTheCalendarDayOfTheReading) {
    EXPECT_EQ(ExportFileName::dateText(DateTime::reading(2024, 6, 11, 23, 59)), "2024-06-11");
    // 1500 is a leap year in the Julian calendar but not in the Gregorian, so the day must be
    // printed from its fields and not converted.
    EXPECT_EQ(ExportFileName::dateText(DateTime::reading(1500, 2, 29)), "1500-02-29");
}

}  // namespace
}  // namespace nb
