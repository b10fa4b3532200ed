/*
 * Checks which chart counts as current as the manager goes from empty to one radix chart and then
 * to a synastry. A radix chart is its own answer, while a synastry gives its first or second chart
 * according to the paint mode of the controller handed to the manager. The manager's state is
 * static, so it is reset on both sides of the test.
 */
#include <gtest/gtest.h>

#include "calc/calc.h"
#include "calc/ephemeris_fixture.h"
#include "controllers/astrogram_controller.h"
#include "controllers/astrogram_painter.h"
#include "session/horoscope_manager.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

// A painter that draws nothing: the chart controller needs one to switch modes.
class BlankPainter : public AstrogramPainter {
public:
    using AstrogramPainter::AstrogramPainter;
    void paint(Canvas&, Size) override {}
};

class CurrentHoroscope : public test_support::EphemerisTest {
protected:
    // Resets after the base setup, so that a chart left open elsewhere cannot spoil the null
    // checks the test begins with.
    void SetUp() override {
        EphemerisTest::SetUp();
        HoroscopeManager::resetForTests();
    }
    void TearDown() override { HoroscopeManager::resetForTests(); }
};

TEST_F(CurrentHoroscope, RadixOrTheShownChartOfASynastry) {
    EXPECT_EQ(RadixHoroscope::current(), nullptr);
    EXPECT_EQ(SynastryHoroscope::current(), nullptr);

    auto anna = std::make_shared<RadixHoroscope>(DateTime::utc(1990, 5, 17, 14, 30));
    anna->name = "Anna";
    anna->location = GeoLocation("Budapest", "HU", GeoPosition(19.04, 47.5), "Europe/Budapest");
    anna->result = Calc::radixFromHoroscope(*anna);
    HoroscopeManager::add(anna);
    EXPECT_EQ(RadixHoroscope::current(), anna);
    EXPECT_EQ(SynastryHoroscope::current(), nullptr);

    RadixHoroscope bela(DateTime::utc(1988, 1, 2, 3, 4));
    bela.name = "Béla";
    bela.location = anna->location;
    bela.result = Calc::radixFromHoroscope(bela);
    auto synastry = std::make_shared<SynastryHoroscope>(*anna, bela);
    HoroscopeManager::add(synastry);
    EXPECT_EQ(SynastryHoroscope::current(), synastry);
    AstrogramContext context;
    context.theme = [] { return ThemeColors{}; };
    context.buildPainter = [](const AstrogramPainterRequest& r) -> std::shared_ptr<AstrogramPainter> {
        return std::make_shared<BlankPainter>(r.theme, r.settings);
    };
    auto controller = std::make_shared<AstrogramController>(context);
    HoroscopeManager::setAstrogram(controller);
    controller->setResult(synastry->first->result);
    controller->setOuterResult(synastry->second->result);
    // Compared by pointer: the answer is the synastry's own record, not just a chart with equal
    // fields.
    EXPECT_EQ(RadixHoroscope::current(), synastry->first);
    EXPECT_EQ(RadixHoroscope::current()->name, "Anna");
    // Both of these modes lead to the second chart.
    for (auto mode : {SynastryPaintMode::outerInner, SynastryPaintMode::separated}) {
        controller->setSynastryPaintMode(mode);
        EXPECT_EQ(RadixHoroscope::current(), synastry->second);
        EXPECT_EQ(RadixHoroscope::current()->name, "Béla");
    }
    // With this mode the first chart returns, so the answer follows the mode at the time of the
    // call and is not kept from an earlier one.
    controller->setSynastryPaintMode(SynastryPaintMode::innerOuter);
    EXPECT_EQ(RadixHoroscope::current(), synastry->first);
}

}  // namespace
}  // namespace nb
