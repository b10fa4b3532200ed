// The derived charts in the chart view: a decan is selected by a tap on its
// sign and cleared by a tap elsewhere, and the solar-ingress chart shows the
// chart of its ingress result.
#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "models/solar_ingress_result.h"
#include "chart_view_fixture.h"
#include "base/paths.h"
#include "ui/painters/derived_painters.h"
#include "ui/painters/layers/decan_layers.h"

namespace nb::chart_test {
namespace {

class DerivedChartView : public ChartViewTest {
protected:
    void SetUp() override {
        ChartViewTest::SetUp();
        static const bool ready = [] {
            Ephemeris::setPath(Paths::assetsDir() / "sweph");
            return true;
        }();
        (void)ready;
        result = Calc::radix(47.4984, 19.0404, 'P', 2448058.0);
        controller().setResult(result);
        eventGap = 500;
    }
    void TearDown() override {
        window.reset();
        pump();
        controller().setType(AstrogramType::radix);
        ChartTest::TearDown();
    }
    void show(AstrogramType type) {
        controller().setType(type);
        showView(result, 100);
    }
    const DecadeSlicesLayer& slices() {
        const auto* l = dynamic_cast<const DecadeSlicesLayer*>(view->painter()->layers.back().get());
        EXPECT_TRUE(l);
        return *l;
    }

    CalculationResultPtr result;
};

TEST_F(DerivedChartView, ATapOnASignSelectsItsDecanAndATapElsewhereClearsIt) {
    show(AstrogramType::decades);
    const TouchableArea& sign = slices().touchableAreas.front();
    const int number = std::any_cast<int>(sign.object) + 1;
    click(view->canvasToView(sign.rect.center()));
    settle();
    EXPECT_EQ(controller().painterSettings->selectedDecade, number);
    EXPECT_EQ(slices().selectedDecade, number) << "the rebuilt painter reads the selection";
    // Empty chart space, with highlighting switched off: cleared all the same.
    controller().setCanHighlight(false);
    click(view->canvasToView({400, 400}));
    settle();
    EXPECT_FALSE(controller().painterSettings->selectedDecade);
    EXPECT_FALSE(slices().selectedDecade);
}

TEST_F(DerivedChartView, TheSolarIngressChartShowsTheChartOfItsIngress) {
    auto ingress = std::make_shared<SolarIngressResult>();
    ingress->chart = Calc::radix(47.4984, 19.0404, 'P', 2460400.5);
    controller().setSolarIngress(ingress);
    show(AstrogramType::solarIngress);
    const auto* painter = dynamic_cast<const AstrogramSolarIngressPainter*>(view->painter().get());
    ASSERT_TRUE(painter);
    EXPECT_EQ(painter->result, ingress->chart);
    EXPECT_EQ(controller().painter(), view->painter());
    controller().setSolarIngress(nullptr);
}

}  // namespace
}  // namespace nb::chart_test
