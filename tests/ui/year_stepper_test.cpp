// The ±1/±5 stepper of the result pages: its four named buttons around the
// page's own centre widget, each press one call of the page's step; a
// failing step is reported, never thrown into GTK.
#include "ui/widgets/year_stepper.h"

#include <stdexcept>

#include "ui_fixture.h"

namespace nb::ui_test {
namespace {

class YearStepperTest : public RootViewTest {};

TEST_F(YearStepperTest, ItsButtonsAreNamedByTheirStepAndEachPressStepsOnce) {
    Gtk::Label year("2024");
    std::vector<int> steps;
    auto* stepper = Gtk::manage(new YearStepper("lunations", year, [&](int by) { steps.push_back(by); }));
    root->setHome(stepper);
    window->show_all();
    pump();
    const std::vector<Gtk::Widget*> children = stepper->get_children();
    ASSERT_EQ(children.size(), 5u);
    EXPECT_EQ(children[2], &year) << "the centre widget in the middle";
    const struct {
        int by;
        const char* name;
    } cases[] = {{-5, "lunations-back-5"}, {-1, "lunations-back-1"}, {1, "lunations-forward-1"},
                 {5, "lunations-forward-5"}};
    for (const auto& c : cases) {
        EXPECT_EQ(stepper->button(c.by).get_name(), c.name);
        EXPECT_EQ(findByName(*stepper, c.name), &stepper->button(c.by));
        EXPECT_FALSE(stepper->button(c.by).get_focus_on_click()) << c.name;
        stepper->button(c.by).clicked();
    }
    EXPECT_EQ(steps, (std::vector<int>{-5, -1, 1, 5}));
}

TEST_F(YearStepperTest, AFailingStepIsCaughtByTheGuard) {
    Gtk::Label year("2024");
    auto* stepper = Gtk::manage(new YearStepper("directions", year, [](int) { throw std::runtime_error("no"); }));
    root->setHome(stepper);
    window->show_all();
    pump();
    EXPECT_NO_THROW(stepper->button(1).clicked());
    pump();
}

}  // namespace
}  // namespace nb::ui_test
