// The radix stepper in the home screen's banner: sixteen steps above 800
// pixels and eight at 800; a press of +1 hour moves the birth time, marks
// the chart modified, turns the ascendant and keeps the focus on the button,
// so that Enter repeats it; a switch to a synastry removes the banner;
// pictures light and dark.
#include "menus_fixture.h"

#include "models/calculation_result.h"
#include "ui/pages/astrogram_page.h"
#include "ui/screens/app_drawer.h"
#include "ui/widgets/radix_stepper.h"

namespace nb::ui_test {
namespace {

class RadixStepperTest : public MenusTest {
protected:
    RadixStepper& stepper() { return dynamic_cast<RadixStepper&>(named("radix-stepper")); }
};

TEST_F(RadixStepperTest, APlusOneHourStepTurnsTheAscendantAndEnterRepeatsIt) {
    makeWindow(ThemeMode::light, 1100, HEIGHT);
    const auto anna = this->anna();
    laidOut();
    press(GDK_KEY_F12);
    settle();
    ASSERT_TRUE(home->isStepperShown());
    ASSERT_TRUE(has("radix-stepper"));
    EXPECT_EQ(stepper().buttons().size(), 16u) << "1100 is above 800";
    saveScreenshot(*root, "stepper_banner_light.png");

    const double ascendant = anna->result->ASC->longitude;
    Gtk::Button* hour = stepper().buttonOf(RadixStep{StepUnit::hour, 1, true});
    ASSERT_TRUE(hour);
    hour->clicked();
    settle();
    EXPECT_EQ(anna->dateTime, DateTime::utc(1990, 5, 17, 19, 20));
    EXPECT_TRUE(anna->isModified);
    EXPECT_GT(std::abs(anna->result->ASC->longitude - ascendant), 5.0) << "the ascendant moved";
    EXPECT_EQ(chart().result(), anna->result) << "the chart follows";
    EXPECT_TRUE(hour->is_focus()) << "the pressed button keeps the focus through the redraws";

    // Enter on the focused button repeats the step; F12 still closes the banner.
    press(GDK_KEY_Return);
    settle(400);  // the button's own press animation comes first
    EXPECT_EQ(anna->dateTime, DateTime::utc(1990, 5, 17, 20, 20));
    press(GDK_KEY_F12);
    settle();
    EXPECT_FALSE(home->isStepperShown());
    EXPECT_FALSE(has("radix-stepper"));
}

TEST_F(RadixStepperTest, EightHundredPixelsShowOnlyTheOnesAndASynastryRemovesTheBanner) {
    makeWindow(ThemeMode::dark, 800, HEIGHT);
    const auto a = anna();
    const auto b = opened("Béla", DateTime::utc(1985, 1, 2, 3, 4));
    laidOut();
    home->showRadixStepper();
    settle();
    ASSERT_TRUE(has("radix-stepper"));
    EXPECT_EQ(stepper().buttons().size(), 8u) << "800 is not above 800";
    EXPECT_FALSE(stepper().buttonOf(RadixStep{StepUnit::day, 10, true}));
    saveScreenshot(*root, "stepper_banner_narrow_dark.png");

    // The stepper steps the current chart: Béla.
    stepper().buttonOf(RadixStep{StepUnit::minute, 1, false})->clicked();
    settle();
    EXPECT_EQ(b->dateTime, DateTime::utc(1985, 1, 2, 3, 3));
    EXPECT_FALSE(a->isModified);

    HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*a, *b));
    settle();
    EXPECT_FALSE(home->isStepperShown());
    EXPECT_FALSE(has("radix-stepper"));
}

TEST_F(RadixStepperTest, F12AndTheDrawerEntryHideTheChartPagesStepperButtonAndASecondF12BringsItBack) {
    makeWindow(ThemeMode::light, 1100, HEIGHT);
    AppDrawer::install();
    anna();
    laidOut();
    auto& chartPage = page->chartPage();
    ASSERT_TRUE(chartPage.stepperShown());
    press(GDK_KEY_F12);
    settle();
    ASSERT_TRUE(home->isStepperShown());
    EXPECT_FALSE(chartPage.stepperShown()) << "the banner is open: the button would only close it";
    press(GDK_KEY_F12);
    settle();
    EXPECT_FALSE(home->isStepperShown());
    EXPECT_TRUE(chartPage.stepperShown());

    dynamic_cast<Gtk::Button&>(named("caption-main-menu")).clicked();
    settle();
    ASSERT_TRUE(home->isDrawerOpen());
    dynamic_cast<Gtk::Button&>(named("drawer-stepper")).clicked();
    settle();
    ASSERT_TRUE(home->isStepperShown());
    EXPECT_FALSE(chartPage.stepperShown());
}

}  // namespace
}  // namespace nb::ui_test
