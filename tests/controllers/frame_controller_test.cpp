/*
 * Checks how FrameController turns a frame id into the page shown in the pane, and what such a
 * request does to the shared chart. The fixture puts a fresh chart into HoroscopeManager and fills
 * FramePages with factories that make a recording Page, so a test calls show() and then reads back
 * the id and start time that reached the factory. Both registries are static, which is why they
 * are emptied before and after each test.
 */
#include "controllers/frame_controller.h"

#include <gtest/gtest.h>

#include "controllers/controller_fixture.h"
#include "base/error.h"
#include "models/calculation_result.h"

namespace nb {
namespace {

struct Page : FramePage {
    std::string id;
    std::optional<DateTime> start;
};

class FrameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::useLanguage("en");
        HoroscopeManager::resetForTests();
        HoroscopeManager::setAstrogram(test_support::boxChartController());
        chart()->setResult(std::make_shared<CalculationResult>());
        chart()->setType(AstrogramType::radix);
        FramePages::resetForTests();
        for (const auto& id : FramePages::ids()) {
            // Leaving this id unregistered is what lets the tests see notAvailable for an id that
            // is known.
            if (id == FrameIds::MUNDANE_CORRECTION) continue;  // a page this program lacks
            // The id is captured by value, since the factory runs long after this loop variable is
            // gone.
            FramePages::registerPage(id, [id](const std::optional<DateTime>& start) {
                auto p = std::make_shared<Page>();
                p->id = id;
                p->start = start;
                return p;
            });
        }
    }
    void TearDown() override {
        FramePages::resetForTests();
        HoroscopeManager::resetForTests();
    }
    static const std::shared_ptr<AstrogramController>& chart() { return HoroscopeManager::astrogram(); }
    // Gives null for an empty pane, so a test may dereference the result only after a show() that
    // made a page.
    static const Page* page(const FrameController& f) { return dynamic_cast<const Page*>(f.frame().get()); }
};

struct ShowCase {
    const char* name;
    AstrogramType typeBefore;
    std::optional<std::string> id;
    FrameController::Shown shown;
    AstrogramType typeAfter;
};

TEST_F(FrameControllerTest, ShowResetsTheChartAndMakesThePageOfTheId) {
    // Decades survives only a close: nullopt keeps it, while "Transits", which matches no id, also
    // ends in Shown::none but still resets the chart to radix.
    const ShowCase cases[] = {
        {"a page from the radix chart", AstrogramType::radix, "transits", FrameController::Shown::page,
         AstrogramType::radix},
        {"a page from decades brings back radix", AstrogramType::decades, "transits", FrameController::Shown::page,
         AstrogramType::radix},
        {"closing the pane keeps decades", AstrogramType::decades, std::nullopt, FrameController::Shown::none,
         AstrogramType::decades},
        {"closing the pane from a synastry chart", AstrogramType::synastry, std::nullopt,
         FrameController::Shown::none, AstrogramType::radix},
        {"ids are compared exactly", AstrogramType::decades, "Transits", FrameController::Shown::none,
         AstrogramType::radix},
        {"an unknown id empties the pane", AstrogramType::royalTransit, "horoscope", FrameController::Shown::none,
         AstrogramType::radix},
        {"a known page this program lacks", AstrogramType::radix, "mundane-correction",
         FrameController::Shown::notAvailable, AstrogramType::radix},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameController f;
        // An old page and altered chart values are put in place first, so that emptying the pane
        // and each reset can be seen.
        f.setFrame(std::make_shared<Page>());
        chart()->setType(c.typeBefore);
        chart()->setSynastryPaintMode(SynastryPaintMode::separated);
        chart()->setTitle("Transits");
        chart()->painterSettings->visiblePlanets = std::vector<Planet>{Planet::SUN};
        int notified = 0;
        // Subscribed after setFrame, so the count covers show() alone.
        f.addListener([&] { ++notified; });

        EXPECT_EQ(f.show(c.id), c.shown);
        EXPECT_EQ(chart()->type(), c.typeAfter);
        EXPECT_EQ(chart()->synastryPaintMode(), SynastryPaintMode::innerOuter) << "every call, a page or none";
        EXPECT_FALSE(chart()->painterSettings->visiblePlanets);
        EXPECT_EQ(chart()->title(), c.typeAfter == AstrogramType::decades ? "Transits" : "RADIX");
        EXPECT_EQ(f.frame() != nullptr, c.shown == FrameController::Shown::page);
        if (c.shown == FrameController::Shown::page) {
            EXPECT_EQ(page(f)->id, *c.id);
        }
        EXPECT_EQ(notified, 1);
        EXPECT_FALSE(f.title()) << "the title is the caller's";
    }
}

TEST_F(FrameControllerTest, TwoRequestsForOneIdGiveTwoPages) {
    FrameController f;
    f.show("revolutions");
    // Holding the first page keeps it alive; otherwise the second could be allocated at the same
    // address and the comparison would prove nothing.
    auto first = f.frame();
    f.show("revolutions");
    EXPECT_NE(first, f.frame());
}

TEST_F(FrameControllerTest, TheTransitPagesGetTheirStartTimeAndTheOthersNone) {
    FrameController f;
    const DateTime start = DateTime::utc(2024, 3, 1, 12, 0);
    f.show("transits", start);
    EXPECT_EQ(page(f)->start, start);
    f.show("royal-transit", std::optional<DateTime>(start));
    EXPECT_EQ(page(f)->start, start);
    // The previous page had a start time, so this also shows that it does not carry over to the
    // next request.
    f.show("transits");
    EXPECT_FALSE(page(f)->start) << "none means now";
    f.show("revolutions", start);
    EXPECT_FALSE(page(f)->start);
}

TEST_F(FrameControllerTest, AStartOfAnotherTypeIsRefusedBeforeAnythingChanges) {
    FrameController f;
    chart()->setType(AstrogramType::decades);
    // The type of the start is checked at run time. An accepted "transits" would have turned
    // decades into radix, so the unchanged type shows that the check comes first.
    EXPECT_THROW(f.show("transits", std::string("tomorrow")), AppError);
    EXPECT_EQ(chart()->type(), AstrogramType::decades);
    EXPECT_FALSE(f.frame());
}

TEST_F(FrameControllerTest, OnlyTheElevenFrameIdsCanBeRegistered) {
    EXPECT_EQ(FramePages::ids().size(), 11u);
    // The factory here is never called, because the registration itself throws.
    EXPECT_THROW(FramePages::registerPage("settings", [](const auto&) { return nullptr; }), AppError);
    EXPECT_TRUE(FramePages::isRegistered("personars"));
    EXPECT_FALSE(FramePages::isRegistered("mundane-correction"));
}

}  // namespace
}  // namespace nb
