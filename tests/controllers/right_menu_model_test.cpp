#include "controllers/right_menu_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "calc/calc.h"
#include "controllers/controller_fixture.h"
#include "controllers/frame_pages.h"
#include "controllers/main_controller.h"
#include "controllers/widths.h"
#include "extensions/number.h"
#include "models/calculation_result.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

using test_support::budapestChart;
using test_support::pumpMainLoop;

class RightMenuModelTest : public test_support::HomeFixture {
protected:
    std::shared_ptr<RadixHoroscope> open(const std::string& name, DateTime reading = DateTime::utc(1990, 5, 17, 14, 30)) {
        auto h = budapestChart(name, reading);
        HoroscopeManager::open(h);
        pumpMainLoop();
        return h;
    }
    std::shared_ptr<SynastryHoroscope> openSynastry(const RadixHoroscope& a, const RadixHoroscope& b) {
        auto s = std::make_shared<SynastryHoroscope>(a, b);
        HoroscopeManager::add(s);
        pumpMainLoop();
        return s;
    }
    static std::string shape(const std::vector<CalculationMenuItem>& items) {
        std::string out;
        for (const auto& i : items) out += (out.empty() ? "" : " ") + (i.divider ? std::string("|") : i.id);
        return out;
    }
};

TEST_F(RightMenuModelTest, TheCalculationMenuHoldsEveryFamilyOverARadixAndOnlySynastryOverASynastry) {
    const auto anna = open("Anna");
    const auto radixMenu = CalculationMenu::items(HoroscopeManager::current());
    EXPECT_EQ(shape(radixMenu),
              "synastry | transits royal-transit | revolutions synodic-lunations solar-ingress personars | "
              "primary-directions tertiary-directions | aspect-patterns | mundane-correction primary-correction");
    EXPECT_EQ(std::count_if(radixMenu.begin(), radixMenu.end(), [](auto& i) { return !i.divider; }), 12);
    EXPECT_EQ(std::count_if(radixMenu.begin(), radixMenu.end(), [](auto& i) { return i.divider; }), 5);
    // Every other entry names a result page.
    for (const auto& i : radixMenu)
        if (!i.divider && i.id != CalculationMenu::SYNASTRY) {
            EXPECT_TRUE(FramePages::isKnown(i.id)) << i.id;
        }

    openSynastry(*anna, *open("Béla"));
    EXPECT_EQ(shape(CalculationMenu::items(HoroscopeManager::current())), "synastry");
    EXPECT_EQ(CalculationMenu::items(HoroscopeManager::current())[0].title, "Synastry");
}

TEST_F(RightMenuModelTest, AnEntryAsksForItsFrameWithItsTitleInTheLanguageOnShow) {
    open("Anna");
    struct Case {
        const char* language;
        const char* id;
        const char* title;
    };
    const Case cases[] = {
        {"en", "transits", "Transits"},
        {"hu", "transits", "Tranzitok"},
        {"en", "solar-ingress", "Solar ingression"},
        {"hu", "mundane-correction", "Mundánházas pontosítás"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.id);
        test_support::useLanguage(c.language);
        std::vector<FrameRequest> requests;
        auto sub = home->mainController().showFrameListener([&](const FrameRequest& r) { requests.push_back(r); });
        const auto items = CalculationMenu::items(HoroscopeManager::current());
        const auto it = std::find_if(items.begin(), items.end(), [&](auto& i) { return i.id == c.id; });
        ASSERT_NE(it, items.end());
        bool synastryOpened = false;
        CalculationMenu::choose(*it, home->mainController(), [&](auto) { synastryOpened = true; });
        pumpMainLoop();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].id, std::optional<std::string>(c.id));
        EXPECT_EQ(requests[0].title, std::optional<std::string>(c.title));
        EXPECT_FALSE(synastryOpened);
    }
}

TEST_F(RightMenuModelTest, SynastryStartsFromTheRadixOnShowAndFromNothingOverASynastry) {
    const auto anna = open("Anna");
    std::vector<std::shared_ptr<RadixHoroscope>> firsts;
    auto record = [&](std::shared_ptr<RadixHoroscope> first) { firsts.push_back(first); };
    int frames = 0;
    auto sub = home->mainController().showFrameListener([&](const FrameRequest&) { ++frames; });
    CalculationMenu::choose(CalculationMenu::items(HoroscopeManager::current())[0], home->mainController(), record);
    openSynastry(*anna, *open("Béla"));
    CalculationMenu::choose(CalculationMenu::items(HoroscopeManager::current())[0], home->mainController(), record);
    pumpMainLoop();
    ASSERT_EQ(firsts.size(), 2u);
    EXPECT_EQ(firsts[0], anna);
    EXPECT_EQ(firsts[1], nullptr);
    EXPECT_EQ(frames, 0) << "the synastry entry asks for no result page";
}

TEST_F(RightMenuModelTest, WidthClassesDecideThePlaceGroupAndThePopUpMenu) {
    open("Anna");
    struct Case {
        int width;
        bool placeGroup;
        bool popup;
    };
    const Case cases[] = {{1280, true, true}, {950, true, true}, {949, false, true},
                          {650, false, true}, {649, false, false}, {400, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const auto m = RightMenuModel::of(Widths::isExtraWide(c.width), Widths::isWide(c.width),
                                          HoroscopeManager::current(), home->chart().get());
        EXPECT_EQ(m.placeGroup, c.placeGroup);
        EXPECT_EQ(m.popupMenu, c.popup);
        EXPECT_EQ(m.openCount, 1);
    }
}

TEST_F(RightMenuModelTest, ThePlaceGroupShowsThePlaceAndTheSiderealTimeOfTheChartOnShow) {
    const auto anna = open("Anna");
    const auto m = RightMenuModel::of(true, true, HoroscopeManager::current(), home->chart().get());
    EXPECT_EQ(m.placeName, "Budapest, Magyarország");
    EXPECT_EQ(m.placePosition, anna->location.position.toString());
    EXPECT_EQ(m.siderealLabel, "ARMC");
    EXPECT_EQ(m.siderealTime, DoubleExtension::toTimeString(anna->result->armc));
    ASSERT_EQ(m.siderealTime.size(), 8u);

    // A result page turned the comparison round: its title and the outer chart's time.
    const auto transit = budapestChart("Tranzit", DateTime::utc(2024, 3, 1, 12, 0));
    transit->result = Calc::radixFromHoroscope(*transit);
    auto& chart = *home->chart();
    chart.setOuterResult(transit->result);
    chart.setOuterPlanets(transit->result->planets);
    chart.setTitle("Tranzit");
    chart.setType(AstrogramType::synastry);
    chart.setSynastryPaintMode(SynastryPaintMode::outerInner);
    const auto turned = RightMenuModel::of(true, true, HoroscopeManager::current(), &chart);
    EXPECT_EQ(turned.siderealLabel, "Tranzit");
    EXPECT_EQ(turned.siderealTime, DoubleExtension::toTimeString(transit->result->armc));
    chart.setSynastryPaintMode(SynastryPaintMode::innerOuter);
    EXPECT_EQ(RightMenuModel::of(true, true, HoroscopeManager::current(), &chart).siderealLabel, "ARMC");
}

TEST_F(RightMenuModelTest, ASynastryHasNoPlaceGroupAndTheBadgeCountsEveryOpenHoroscope) {
    const auto anna = open("Anna");
    openSynastry(*anna, *open("Béla"));
    const auto m = RightMenuModel::of(true, true, HoroscopeManager::current(), home->chart().get());
    EXPECT_FALSE(m.placeGroup);
    EXPECT_EQ(m.openCount, 3);
}

TEST_F(RightMenuModelTest, TheBadgeMenuClosesCreatesAndOpens) {
    std::string text;
    for (auto e : RightMenuModel::badgeMenu())
        text += (text.empty() ? "" : "; ") + (e == BadgeMenuEntry::divider ? "|" : RightMenuModel::badgeMenuLabel(e));
    EXPECT_EQ(text, "Close horoscope; Close all; |; New horoscope; Open");
    test_support::useLanguage("hu");
    EXPECT_EQ(RightMenuModel::badgeMenuLabel(BadgeMenuEntry::closeAll), "Mind bezárása");
}

}  // namespace
}  // namespace nb
