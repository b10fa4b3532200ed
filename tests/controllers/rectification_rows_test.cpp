// What the workbench's tabs show of a life event: the age text, the
// acceptance marks, the direction colours and the analysis texts.
#include "controllers/rectification_rows.h"

#include <gtest/gtest.h>

#include <chrono>

#include "controllers/rectification_fixture.h"

namespace nb {
namespace {

using namespace RectificationRows;
using test_support::lifeEvent;

// Sets just the four fields that the colour and mark rules depend on; the rest of the detail keeps
// its defaults.
PrimaryCorrectionDirectionDetail detail(std::string code, Planet planet, Aspect aspect,
                                        PrimaryDirectionMatchingType type) {
    PrimaryCorrectionDirectionDetail d;
    d.direction = std::move(code);
    d.planet = planet;
    d.aspect = aspect;
    d.type = type;
    return d;
}

// Gives the event a result of its own, so that the row functions have something to read. House 4
// is the source of the "IV. ház" expected in the tests below.
LifeEvent withDetails(std::vector<PrimaryCorrectionDirectionDetail> details, bool active = true) {
    auto e = lifeEvent(active, 1, DateTime::utc(2000, 1, 1, 12, 0), "E");
    e.result = std::make_shared<PrimaryCorrectionResult>();
    e.result->details = std::move(details);
    e.result->solarReturn.house = 4;
    return e;
}

class RectificationRowsTest : public test_support::RectificationTest {};

TEST_F(RectificationRowsTest, TheAgeIsInYearsMonthsDaysAndGroupedWholeDays) {
    const DateTime birth = DateTime::utc(1960, 2, 10, 6, 30);
    const DateTime event = birth.add(std::chrono::hours(24 * 12345));
    // The number in brackets is the whole distance in days, the 12345 added above, with a blank
    // between the thousands in both languages.
    EXPECT_EQ(ageText(event, birth), "33 év 9 hónap 22 nap (12 345 nap)");
    test_support::useLanguage("en");
    EXPECT_EQ(ageText(event, birth), "33 years 9 months 22 days (12 345 days)");
    // The event lies 5 days and 3 hours before the birth, or -5.125 days. Truncation gives -5
    // where rounding down would give -6.
    EXPECT_EQ(ageText(birth.subtract(std::chrono::hours(24 * 5 + 3)), birth).substr(0, 1), "0");
    EXPECT_NE(ageText(birth.subtract(std::chrono::hours(24 * 5 + 3)), birth).find("(-5 days)"), std::string::npos)
        << "an event before the birth counts its days negative, truncated toward zero";
}

TEST_F(RectificationRowsTest, AcceptanceMarksFollowTheMatchingTypeOfActiveValidEvents) {
    using T = PrimaryDirectionMatchingType;
    struct Case {
        std::vector<T> types;
        bool active;
        MarkShape shape;
        Argb colour;
        std::string tooltip;
    };
    // NONE is passed over, so a weaker match elsewhere in the list still gives a mark. VALID fills
    // it, WITH_CONJUNCTION leaves it outlined in green and ONLY_DETERMINER outlines it in amber.
    // An inactive event gets no mark even with a VALID detail, and no mark goes with colour 0 and
    // an empty tooltip.
    const std::vector<Case> cases = {
        {{T::VALID}, true, MarkShape::filled, kGreen, "Esemény elfogadva"},
        {{T::NONE, T::WITH_CONJUNCTION}, true, MarkShape::outlined, kGreen, "Esemény elfogadva"},
        {{T::ONLY_DETERMINER}, true, MarkShape::outlined, kAmber, "Csak determinálóval elfogadva"},
        {{T::ONLY_DETERMINER, T::NONE}, true, MarkShape::outlined, kAmber, "Csak determinálóval elfogadva"},
        {{T::NONE, T::NONE}, true, MarkShape::none, 0, ""},
        {{T::VALID}, false, MarkShape::none, 0, ""},
        {{}, true, MarkShape::none, 0, ""},
    };
    for (const auto& c : cases) {
        std::vector<PrimaryCorrectionDirectionDetail> details;
        // Code, planet and aspect are the same for every detail, so only the matching type can
        // make a difference.
        for (T t : c.types) details.push_back(detail("un", Planet::SUN, Aspect::TRINE, t));
        EXPECT_EQ(acceptanceOf(withDetails(details, c.active)), (AcceptanceMark{c.shape, c.colour, c.tooltip}))
            << c.types.size() << " details, active " << c.active;
    }
    // This event has no result object at all, which must also end in no mark.
    EXPECT_EQ(acceptanceOf(lifeEvent(true, 1, DateTime::utc(2000, 1, 1), "no result")).shape, MarkShape::none);
}

TEST_F(RectificationRowsTest, EventRowsMarkMissingAnalogiesAndDimInactiveEvents) {
    auto warned = withDetails({});
    // The warning comes from the missing analogies. Clearing the name as well brings out the
    // placeholder, which is italic and red.
    warned.analogies.clear();
    warned.name.clear();
    const DateTime birth = DateTime::utc(1975, 3, 8, 8, 15);
    auto row = eventRow(warned, birth);
    EXPECT_TRUE(row.warning);
    EXPECT_EQ(row.event.text(), "Névtelen esemény\nnincsenek megadva analógiák");
    EXPECT_TRUE(row.event.first.spans[0].italic);
    EXPECT_EQ(row.event.first.spans[0].colour, kRedAccent);
    EXPECT_EQ(row.event.second.spans[0].colour, kRedAccent);
    EXPECT_EQ(row.priority.text(), "1.");
    EXPECT_EQ(row.solar.text(), "IV. ház\nBudapest");
    // The first 15 bytes are the 13 of the date, the line break and the first digit of the second
    // line; the remainder is left unchecked.
    EXPECT_EQ(row.date.text().substr(0, 15), "2000. 01. 01.\n2");

    auto dimmed = withDetails({});
    dimmed.isActive = false;
    dimmed.analogies = {1, 7, 10};
    row = eventRow(dimmed, birth);
    EXPECT_FALSE(row.warning);
    EXPECT_EQ(row.event.text(), "E\nI, VII, X");
    // Both lines of the event, date and solar cells have to be dimmed, and in each of them every
    // span: the tone and the italics are set per span, not per cell.
    for (const auto* cell : {&row.event.first, &row.event.second, &row.date.first, &row.date.second,
                             &row.solar.first, &row.solar.second})
        for (const auto& span : cell->spans) {
            EXPECT_EQ(span.tone, TextTone::disabled);
            EXPECT_TRUE(span.italic);
        }
    EXPECT_EQ(row.priority.spans[0].tone, TextTone::normal) << "the priority keeps the normal style";
}

TEST_F(RectificationRowsTest, DirectionPairsTakeTheColourOfTheirFirstDecidingDetail) {
    using T = PrimaryDirectionMatchingType;
    UIColors colours;
    struct Case {
        std::vector<T> types;
        bool useColors;
        std::optional<Argb> aspect, planet;
    };
    // ONLY_DETERMINER gives way to a later VALID, so the first row is green, while
    // WITH_CONJUNCTION decides at once and keeps its blue before a VALID. With NONE there is no
    // match colour; useColors then lends the aspect glyph its own colour and leaves the planet
    // plain.
    const std::vector<Case> cases = {
        {{T::ONLY_DETERMINER, T::VALID}, false, kGreen, kGreen},
        {{T::WITH_CONJUNCTION, T::VALID}, false, kBlue, kBlue},
        {{T::ONLY_DETERMINER}, false, kAmber, kAmber},
        {{T::NONE}, false, std::nullopt, std::nullopt},
        {{T::NONE}, true, colours.aspect(Aspect::TRINE), std::nullopt},
    };
    for (const auto& c : cases) {
        std::vector<PrimaryCorrectionDirectionDetail> details;
        for (T t : c.types) details.push_back(detail("uo", Planet::MOON, Aspect::TRINE, t));
        auto e = withDetails(details);
        // The pair names the same planet and aspect as the details, and the code "uo" reads the
        // directMC list. This is how the cell finds the details that colour the pair.
        e.result->primaryDirections.directions.directMC = {PrimaryDirectionListItem{Planet::MOON, Aspect::TRINE}};
        // Taurus begins at 30°, so 45.5 is shown as 15.5° into it, which is 15° 30' 00".
        e.result->primaryDirections.directMC = 45.5;
        auto cell = directionCell(e, "uo", c.useColors, colours);
        ASSERT_EQ(cell.pairCount, 1);
        ASSERT_EQ(cell.pairs.spans.size(), 2u);
        // A span's colour counts only when its tone is TextTone::colour. For other tones the
        // lambda returns nullopt, so a leftover colour value cannot pass for a real one.
        auto colourOf = [](const TextSpan& s) {
            return s.tone == TextTone::colour ? std::optional<Argb>(s.colour) : std::nullopt;
        };
        EXPECT_EQ(colourOf(cell.pairs.spans[0]), c.aspect) << c.types.size() << " " << c.useColors;
        EXPECT_EQ(colourOf(cell.pairs.spans[1]), c.planet);
        EXPECT_EQ(cell.pairs.glyphs(), value(Aspect::TRINE) + value(Planet::MOON));
        EXPECT_TRUE(cell.name.empty()) << "the name line is the first column's";
        EXPECT_EQ(cell.position.text(), value(Zodiac::TAURUS) + " 15° 30' 00\"");
    }
}

TEST_F(RectificationRowsTest, AFamilyWithoutDirectionsShowsNameEmptyGlyphLineAndPosition) {
    auto e = withDetails({});
    auto cell = directionCell(e, "un", false, UIColors());
    EXPECT_EQ(cell.name.text(), "E");
    EXPECT_EQ(cell.pairCount, 0);
    // Without pairs the glyph line holds a single blank, not an empty string, while the position
    // is still written.
    EXPECT_EQ(cell.pairs.text(), " ");
    EXPECT_FALSE(cell.position.empty());
}

TEST_F(RectificationRowsTest, AnalysisTextsOfTheSettingsBox) {
    auto e = withDetails({});
    e.analogies.clear();
    e.priority = 2;
    EXPECT_EQ(analogiesValue(e), "-");
    EXPECT_EQ(determiningValue(e).text(), "-");
    // The dash for no determining planets is marked as a glyph, like the planet signs it stands in
    // for.
    EXPECT_TRUE(determiningValue(e).spans[0].glyph);
    EXPECT_EQ(priorityValue(e), "2. körös");
    EXPECT_EQ(aspectDirectionValue(e), "Bármilyen");
    EXPECT_EQ(solarHouseValue(*e.result), "IV. ház");
    test_support::useLanguage("en");
    EXPECT_EQ(priorityValue(e), "2. priority");
    e.analogies = {1, 4};
    e.determines = {Planet::VENUS, Planet::MARS};
    EXPECT_EQ(analogiesValue(e), "I, IV");
    // The planets follow one another in the stored order with no separator, unlike the analogies,
    // which are joined by commas.
    EXPECT_EQ(determiningValue(e).text(), value(Planet::VENUS) + value(Planet::MARS));
}

TEST_F(RectificationRowsTest, AspectRecordsShowWeakReferencesAndValidLinesInGreen) {
    PrimaryCorrectionAspect record;
    // The record is shown shortened: runs of blanks shrink to one and "Ers" is cut to its first
    // letter, giving "C P E". A weak reference puts the planet's glyph in front of that.
    record.aspect = "C  P  Ers";
    record.aspectType = Aspect::SQUARE;
    record.planet = Planet::MARS;
    record.isWeakReference = true;
    record.isUpper = true;
    record.aspectDirection = AspectDirection::APPROACHING;
    record.analogies = {1, 10};
    auto r = aspectRecord(record, true, UIColors());
    EXPECT_EQ(r.glyphs(), value(Planet::MARS) + " C P E") << "four glyphs for a weak reference";
    EXPECT_EQ(r.text().substr(r.glyphs().size()), "\nközeledő\nfelső\nI, X");
    // Span 0 is the planet, so the aspect's colour is looked for from span 1 on.
    EXPECT_EQ(r.spans[1].colour, UIColors().aspect(Aspect::SQUARE));

    record.isWeakReference = false;
    record.matchingType = PrimaryDirectionMatchingType::VALID;
    r = aspectRecord(record, true, UIColors());
    EXPECT_EQ(r.glyphs(), "C P E");
    // A VALID match overrides the aspect's colour, although the second argument is still true.
    // With the planet gone, the three glyphs are spans 0 to 2.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.spans[i].colour, kGreen);
}

TEST_F(RectificationRowsTest, TheDirectionTableHasAsManyRowsAsTheLongestRecordList) {
    auto e = withDetails({detail("un", Planet::SUN, Aspect::TRINE, PrimaryDirectionMatchingType::NONE),
                          detail("uo", Planet::MOON, Aspect::SQUARE, PrimaryDirectionMatchingType::VALID)});
    e.result->details[0].aspects.resize(2);
    e.result->details[1].aspects.resize(3);
    // The longest list decides, so 2 and 3 records give 3 rows, not 5.
    EXPECT_EQ(aspectRowCount(*e.result), 3);
    auto heading = detailHeading(e.result->details[1], false, UIColors());
    EXPECT_EQ(heading.glyphs(), "uo  " + value(Aspect::SQUARE) + "  " + value(Planet::MOON));
    EXPECT_EQ(heading.spans[0].colour, kGreen);
}

}  // namespace
}  // namespace nb
