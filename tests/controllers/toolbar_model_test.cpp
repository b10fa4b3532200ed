/*
 * Builds a ToolbarModel from a width flag and the current horoscope and compares its items,
 * enabled flags and title lines with expected values. One table test walks no horoscope, a radix
 * and a synastry through both widths; the other two pin the title's text. The item list is first
 * turned into one line of words, so a single comparison covers both presence and order. English is
 * set before each test, because the title of a chart without a name depends on the language.
 */
#include "controllers/toolbar_model.h"

#include <gtest/gtest.h>

#include "controllers/controller_fixture.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

// The enumerator's number picks the word, so names must keep the order of the enum; an item
// inserted in the middle would shift the words after it.
std::string itemsText(const ToolbarModel& m) {
    static const char* names[] = {"New", "Open", "Edit", "Save", "Print", "Notes", "Title", "Settings"};
    std::string out;
    for (auto i : m.items) out += std::string(out.empty() ? "" : " ") + names[static_cast<int>(i)];
    return out;
}

class ToolbarModelTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::useLanguage("en"); }
    // The birth time is the same for each chart made here, and the title tests expect exactly this
    // one in the second line.
    static std::shared_ptr<RadixHoroscope> radix(const std::string& name, bool modified) {
        auto h = std::make_shared<RadixHoroscope>(DateTime::utc(1990, 5, 7, 14, 5, 9));
        h->name = name;
        h->isModified = modified;
        return h;
    }
};

TEST_F(ToolbarModelTest, ShapesByWidthTypeAndModified) {
    struct Case {
        bool wide;
        const char* type;  // "none", "radix", "synastry"
        bool modified;
        const char* items;
        bool save;
        bool notes;
    };
    // Save differs by width for a radix: wide needs a modified chart, narrow enables it either
    // way. A synastry has neither save nor notes in its rows, even when modified.
    const Case cases[] = {
        {true, "none", false, "New Open Settings", false, false},
        {false, "none", false, "New Open Settings", false, false},
        {true, "radix", false, "New Open Edit Save Print Notes Title", false, true},
        {true, "radix", true, "New Open Edit Save Print Notes Title", true, true},
        {false, "radix", false, "Save Open Title", true, true},
        {false, "radix", true, "Save Open Title", true, true},
        {true, "synastry", false, "New Open Edit Save Print Notes Title", false, false},
        {true, "synastry", true, "New Open Edit Save Print Notes Title", false, false},
        {false, "synastry", false, "Save Open Title", false, false},
        {false, "synastry", true, "Save Open Title", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.wide ? "wide " : "narrow ") + c.type + (c.modified ? " modified" : ""));
        HoroscopePtr current;
        if (std::string(c.type) == "radix") current = radix("Anna", c.modified);
        if (std::string(c.type) == "synastry") {
            // Both halves are unmodified, so the mark expected in the title can come only from the
            // flag set on the synastry itself.
            current = std::make_shared<SynastryHoroscope>(*radix("Anna", false), *radix("Béla", false));
            current->isModified = c.modified;
        }
        const ToolbarModel m = ToolbarModel::of(c.wide, current);
        EXPECT_EQ(itemsText(m), c.items);
        EXPECT_EQ(m.saveEnabled, c.save);
        EXPECT_EQ(m.notesEnabled, c.notes);
        // The narrow row without a horoscope expects false here: being narrow is not enough, there
        // must be a chart as well.
        EXPECT_EQ(m.narrowOpenBox, !c.wide && current);
        EXPECT_EQ(m.titleModified, current && c.modified);
    }
}

TEST_F(ToolbarModelTest, TheTitleShowsTheMarkTheNameInCapitalsAndTheBirthTime) {
    auto m = ToolbarModel::of(true, radix("Ágnes", true));
    EXPECT_EQ(m.titleFirstLine, "* ÁGNES");
    EXPECT_EQ(m.titleSecondLine, "1990. 05. 07. 14:05:09");
    EXPECT_EQ(ToolbarModel::of(true, radix("", false)).titleFirstLine, "UNNAMED");
    EXPECT_EQ(ToolbarModel::of(false, radix("", true)).titleFirstLine, "* UNNAMED");
    test_support::useLanguage("hu");
    EXPECT_EQ(ToolbarModel::of(true, radix("", false)).titleFirstLine, "NÉVTELEN");
}

TEST_F(ToolbarModelTest, ASynastryTitleHasBothNamesAndBothBirthTimes) {
    auto a = radix("Anna", false);
    auto b = radix("Béla", false);
    b->dateTime = DateTime::utc(1988, 12, 1, 6, 30, 0);
    const auto m = ToolbarModel::of(true, std::make_shared<SynastryHoroscope>(*a, *b));
    // The é has to become É, which a byte by byte conversion of UTF-8 text would not do.
    EXPECT_EQ(m.titleFirstLine, "ANNA - BÉLA");
    EXPECT_EQ(m.titleSecondLine, "1990. 05. 07. 14:05:09 - 1988. 12. 01. 06:30:00");
}

}  // namespace
}  // namespace nb
