/*
 * Checks the texts and the gender editing that the details panel's model offers, without any
 * widget. The first tests feed plain numbers, result pointers or hand-built fields to static
 * functions of HoroscopeDetailsModel and compare the strings they give. The later ones go through
 * HoroscopeManager, whose open horoscopes and current astrogram are shared state: the model finds
 * there which horoscope a result or a gender button belongs to. The chart must therefore be opened
 * before its rows are read, and the main loop pumped before change callbacks are counted.
 */
#include "controllers/horoscope_details_model.h"

#include <gtest/gtest.h>

#include "controllers/table_model_fixture.h"
#include "calc/calc.h"
#include "controllers/table_texts.h"
#include "base/num.h"
#include "models/synastry_horoscope.h"
#include "models/time_zone_info.h"

namespace nb {
namespace {

class HoroscopeDetailsModelTest : public test_support::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        test_support::useLanguage("en");
        HoroscopeManager::setAstrogram(test_support::boxChartController());
    }
    // Finds the first row with this label. The labels are compared as English text, so it depends
    // on the language chosen in SetUp. A missing row records a failure but lets the test go on
    // with an empty string.
    static std::string valueOf(const std::vector<DetailRow>& rows, const std::string& label) {
        for (const auto& r : rows)
            if (r.label == label) return r.value.text();
        ADD_FAILURE() << "no row " << label;
        return "";
    }
};

TEST_F(HoroscopeDetailsModelTest, TheHouseOfFateIsFourHousesOnFromTheStrongest) {
    // The result is the strongest house plus four, wrapped within 1 to 12: 9 + 4 = 13 gives 1, and
    // 12 + 4 = 16 gives 4. The marker -1 passes through unchanged.
    const struct {
        int strongest, fate;
    } cases[] = {{1, 5}, {8, 12}, {9, 1}, {12, 4}, {-1, -1}};
    for (const auto& c : cases) EXPECT_EQ(HoroscopeDetailsModel::fateHouse(c.strongest), c.fate) << c.strongest;
    EXPECT_EQ(HoroscopeDetailsModel::houseOrAssessed(4), "IV. house");
    EXPECT_EQ(HoroscopeDetailsModel::houseOrAssessed(-1), "individually assessed");
    test_support::useLanguage("hu");
    EXPECT_EQ(HoroscopeDetailsModel::houseOrAssessed(10), "X. ház");
    EXPECT_EQ(HoroscopeDetailsModel::houseOrAssessed(-1), "egyedileg  kiértékelendő");
}

TEST_F(HoroscopeDetailsModelTest, TheJulianDayTextReadsBackAsTheSameDouble) {
    // One third has no short decimal form, so it shows that enough digits are written for an exact
    // comparison, with no tolerance, to hold.
    for (double jd : {2451545.0, 2448029.1041666665, 2415020.3125, 1.0 / 3.0}) {
        const std::string text = TableTexts::shortestDecimal(jd);
        ASSERT_NE(text.find('.'), std::string::npos) << text;
        EXPECT_EQ(num::parseDouble(text), jd) << text;
    }
    EXPECT_EQ(TableTexts::shortestDecimal(2451545.0), "2451545.0");
    EXPECT_EQ(TableTexts::shortestDecimal(2448029.25), "2448029.25");

    auto h = test_support::budapestChart("Anna");
    HoroscopeManager::open(h);
    const auto rows = HoroscopeDetailsModel::timeRows(h->result.get());
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(num::parseDouble(valueOf(rows, "Julian day")), h->result->julianDay);
    // The GMT row is the local reading less the shift: 14:30 minus 2:00 gives 12:30.
    EXPECT_EQ(valueOf(rows, "GMT"), "1990. 05. 17. 12:30:00");
    EXPECT_EQ(valueOf(rows, "Time shift"), "+2:00:00");
    EXPECT_EQ(valueOf(rows, "Daylight saving time"), "Yes");
    for (const auto& r : HoroscopeDetailsModel::timeRows(nullptr)) EXPECT_EQ(r.value.text(), "-");
}

TEST_F(HoroscopeDetailsModelTest, DeltaTReadsInSecondsWithOneDecimalAndTheUnit) {
    const struct {
        double days;
        // The argument is in days, so each case divides its seconds by 86400. 0.96 s must carry
        // over into the whole part as 1.0, and -2.35 s goes away from zero to -2.4.
        const char* text;
    } cases[] = {{69.184 / 86400.0, "69.2 s"}, {0.0, "0.0 s"}, {-2.35 / 86400.0, "-2.4 s"},
                 {0.96 / 86400.0, "1.0 s"}, {12345.67 / 86400.0, "12345.7 s"}};
    for (const auto& c : cases) EXPECT_EQ(HoroscopeDetailsModel::deltaTText(c.days), c.text) << c.days;
}

TEST_F(HoroscopeDetailsModelTest, TheTimeShiftIsTheOneTheChartWasCastWith) {
    // Local mean time of Budapest: 19.0408 degrees east is 1:16:09.8 ahead.
    auto lmt = test_support::budapestChart("Mean time", DateTime::utc(1890, 3, 1, 10, 0));
    lmt->timeZoneType = TimeZoneType::LMT;
    auto manual = test_support::budapestChart("By hand", DateTime::utc(1990, 5, 17, 14, 30));
    manual->timeZoneType = TimeZoneType::MANUAL;
    // The offset is held in seconds: 3:30 is 12600.
    manual->location.timezoneOffset = 3 * 3600 + 30 * 60;
    for (auto& h : {lmt, manual}) HoroscopeManager::open(h);
    // 19.0408 degrees at 240 seconds of time each is 4569.8 s; the fraction is cut off, not
    // rounded, so the text ends in 09 and not 10.
    EXPECT_EQ(valueOf(HoroscopeDetailsModel::timeRows(lmt->result.get()), "Time shift"), "+1:16:09");
    EXPECT_EQ(valueOf(HoroscopeDetailsModel::timeRows(manual->result.get()), "Time shift"), "+3:30:00");

    // A chart of no open horoscope (a transit chart): its zone's offset.
    auto transit = Calc::radix(47.4979, 19.0408, 80, lmt->result->julianDay + 365.25 * 100);
    // The zone can come only from this location. 36525 days after 1 March 1890 is early March
    // 1990, still winter time, hence +1:00.
    transit->location = std::make_shared<GeoLocation>(lmt->location);
    EXPECT_EQ(valueOf(HoroscopeDetailsModel::timeRows(transit.get()), "Time shift"), "+1:00:00");

    // Julian-calendar fields the Gregorian calendar lacks keep their day.
    DateTime reading;
    reading.year = 1500;
    reading.month = 2;
    reading.day = 29;
    reading.hour = 0;
    reading.minute = 30;
    DateTime utc = reading;
    utc.day = 28;
    utc.hour = 23;
    utc.minute = 14;
    // From 23:14 on the 28th to 0:30 on the 29th is 46 + 30 = 76 minutes. Reading the 29th as 1
    // March would break the difference.
    EXPECT_EQ(HoroscopeDetailsModel::shiftBetween(reading, utc, 0), std::chrono::minutes(76));
}

TEST_F(HoroscopeDetailsModelTest, TheGenderButtonsWriteTheOpenHoroscopeAndMarkItModified) {
    auto h = test_support::budapestChart("Anna");
    HoroscopeManager::open(h);
    // Lets the callbacks queued by opening run now, so that the subscription below sees the gender
    // change alone.
    test_support::pumpMainLoop();
    ASSERT_EQ(h->genderId, 0);
    auto findings = HoroscopeDetailsModel::calculate(*h->result, h->genderId);
    const auto rows = HoroscopeDetailsModel::summaryRows(findings);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_TRUE(rows[4].genderPrompt);
    EXPECT_EQ(rows[4].label, "Injured model");

    std::vector<HoroscopePtr> changed;
    auto sub = HoroscopeManager::onChange([&](const HoroscopePtr& c) { changed.push_back(c); });
    EXPECT_EQ(HoroscopeDetailsModel::genderTarget(), h);
    EXPECT_TRUE(HoroscopeDetailsModel::setGender(2));
    EXPECT_EQ(h->genderId, 2);
    EXPECT_TRUE(h->isModified);
    test_support::pumpMainLoop();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], h);
    // The findings are a value worked out for one gender, so they must be calculated again before
    // the rows can lose their prompt.
    findings = HoroscopeDetailsModel::calculate(*h->result, h->genderId);
    const auto after = HoroscopeDetailsModel::summaryRows(findings);
    EXPECT_FALSE(after[4].genderPrompt);
    EXPECT_FALSE(after[4].value.empty());
}

TEST_F(HoroscopeDetailsModelTest, InASynastryTheButtonsWriteTheStoredOriginalOrAreDisabled) {
    auto stored = test_support::budapestChart("Stored");
    stored->save();
    auto unsaved = test_support::budapestChart("Unsaved", DateTime::utc(1985, 1, 2, 3, 4));
    HoroscopeManager::open(stored);
    HoroscopeManager::open(unsaved);
    // The synastry is built from the two horoscopes by value: synastry->first is a different
    // object from stored, which is why both are checked after the change.
    auto synastry = std::make_shared<SynastryHoroscope>(*stored, *unsaved);
    HoroscopeManager::add(synastry);
    HoroscopeManager::switchTo(synastry);
    test_support::pumpMainLoop();
    const auto& chart = HoroscopeManager::astrogram();
    chart->setResult(synastry->first->result);
    chart->setOuterResult(synastry->second->result);
    // The paint mode decides whose gender the buttons write: innerOuter leads to the first
    // horoscope, outerInner to the second.
    chart->setSynastryPaintMode(SynastryPaintMode::innerOuter);

    EXPECT_EQ(HoroscopeDetailsModel::genderTarget(), stored);
    EXPECT_TRUE(HoroscopeDetailsModel::setGender(1));
    EXPECT_EQ(stored->genderId, 1);
    EXPECT_TRUE(stored->isModified);
    EXPECT_EQ(synastry->first->genderId, 1) << "the chart shown takes it too";

    chart->setSynastryPaintMode(SynastryPaintMode::outerInner);
    EXPECT_EQ(HoroscopeDetailsModel::genderTarget(), nullptr) << "a copy of an unsaved horoscope";
    EXPECT_FALSE(HoroscopeDetailsModel::setGender(2));
    EXPECT_EQ(unsaved->genderId, 0);
}

}  // namespace
}  // namespace nb
