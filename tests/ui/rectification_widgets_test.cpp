// The small widgets of the rectification views on screen: the stacked bar
// chart (height from its width, a released tap on a bar, the tooltip, the
// animation settling on the new bars), the circular percentage indicator
// and the scroll group that keeps two lists at one offset.
#include "ui/widgets/circular_progress.h"
#include "ui/widgets/mark_icon.h"
#include "ui/widgets/scroll_group.h"
#include "ui/widgets/stacked_bar_chart.h"
#include "ui_fixture.h"

namespace nb::ui_test {
namespace {

// Puts small widgets into the root view and checks the size they are given, what they show and
// what they report. Widgets go in through place(), which returns once they have been laid out, and
// the bar charts take their data from threeBars(). Checks of the final bars wait for the animation
// to end, because until then shown() may differ from data(). The scroll group needs no widget
// here, only adjustments.
class RectificationWidgets : public RootViewTest {
protected:
    // The widget is packed without expanding and aligned to the start, so it keeps its own or the
    // requested width instead of filling the window; the size checks depend on that. A width of -1
    // sets no request.
    template <class W>
    W& place(W* widget, int width = -1) {
        auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 12));
        box->set_margin_start(20);
        box->set_margin_end(20);
        box->set_margin_top(20);
        if (width > 0) widget->set_size_request(width, -1);
        widget->set_halign(Gtk::ALIGN_START);
        box->pack_start(*widget, false, false);
        box->show_all();
        root->setHome(box);
        pump();
        runFor(30);
        return *widget;
    }
    // Bar i has the parts 1, i and 0 and the text "i + 1 / 3", so the last one reads "3 / 3". The
    // middle bar has an empty label but still a tooltip title.
    static StackedBarChartData threeBars() {
        StackedBarChartData d;
        d.axisMax = 4;
        d.gridLines = {1, 2, 3};
        for (int i = 0; i < 3; ++i) {
            StackedBar b;
            b.total = 3;
            b.parts = {1.0, static_cast<double>(i), 0.0};
            b.partColours = {0xFF4CAF50, 0xFF43A047, 0xFF388E3C};
            b.colour = i == 1 ? 0xFFEF9A9A : 0xAA59B6F2;
            b.label = i == 1 ? "" : "08:1" + std::to_string(i) + ":00";
            b.tooltipTitle = "08:1" + std::to_string(i) + ":00";
            b.tooltipText = std::to_string(1 + i) + " / 3";
            d.bars.push_back(b);
        }
        return d;
    }
};

TEST_F(RectificationWidgets, TheBarChartIsAsTallAsItsWidthAllowsAndAReleasedTapChoosesABar) {
    auto& chart = place(Gtk::manage(new StackedBarChart()), 600);
    chart.setAspectRatio(4);
    chart.setData(threeBars());
    ASSERT_TRUE(waitFor([&] { return !chart.isAnimating(); }));
    runFor(30);
    EXPECT_EQ(chart.get_allocated_width(), 600);
    EXPECT_EQ(chart.get_allocated_height(), 150) << "width / aspect ratio";
    EXPECT_EQ(chart.shown(), chart.data()) << "the animation ends on the new bars";

    // A second layout made from the same bars and size gives the point to click. Height 1 lies
    // inside bar 2, whose total is 3.
    const StackedBarChartLayout layout(chart.shown(), chart.get_allocated_width(), chart.get_allocated_height());
    const double x = layout.xCentre(2), y = layout.yOf(1);
    std::vector<int> chosen;
    chart.signalBarChosen().connect([&](int i) { chosen.push_back(i); });
    click(chart, x, y);
    pump();
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_NE(chart.tooltipAt(x, y).find("08:12:00"), std::string::npos);
    EXPECT_NE(chart.tooltipAt(x, y).find("3 / 3"), std::string::npos);
    EXPECT_TRUE(chart.tooltipAt(1, 1).empty()) << "no tooltip beside the bars";
    saveScreenshot(*root, "stacked_bar_chart.png");

    chart.setAspectRatio(6);
    runFor(50);
    EXPECT_EQ(chart.get_allocated_height(), 100);
}

TEST_F(RectificationWidgets, NewBarsGrowOutOfTheShownOnes) {
    auto& chart = place(Gtk::manage(new StackedBarChart()), 400);
    chart.setData(threeBars());
    ASSERT_TRUE(waitFor([&] { return !chart.isAnimating(); }));
    auto taller = threeBars();
    for (auto& b : taller.bars) b.total = 4;
    chart.setData(taller);
    EXPECT_TRUE(chart.isAnimating());
    EXPECT_EQ(chart.data(), taller);
    // The totals go from 3 to 4, so a first bar still below 4 shows that setData starts from the
    // old bars instead of jumping.
    EXPECT_LT(chart.shown().bars[0].total, 4.0) << "the old height is still shown at the start";
    ASSERT_TRUE(waitFor([&] { return !chart.isAnimating(); }, 2000));
    EXPECT_EQ(chart.shown(), taller);
}

TEST_F(RectificationWidgets, TheCircularIndicatorShowsAWholePercentageHeldBetweenNoneAndAll) {
    auto& ring = place(Gtk::manage(new CircularProgress(72)));
    struct Case {
        double fraction;
        const char* text;
    };
    // 42.4 percent rounds down and 42.6 rounds up; 1.7 and -0.2 are held at the two ends.
    for (const Case& c : {Case{0, "0%"}, Case{0.424, "42%"}, Case{0.426, "43%"}, Case{1, "100%"},
                          Case{1.7, "100%"}, Case{-0.2, "0%"}}) {
        ring.setFraction(c.fraction);
        EXPECT_EQ(ring.text(), c.text) << c.fraction;
    }
    ring.setFraction(0.6);
    runFor(30);
    EXPECT_EQ(ring.get_allocated_width(), 72);
    place(Gtk::manage(new MarkIcon(MarkIconShape::filledCheck, 0xFF4CAF50, 24)));
    saveScreenshot(*root, "circular_progress.png");
}

TEST_F(RectificationWidgets, TheScrollGroupKeepsOneOffsetAndALateMemberStartsThere) {
    auto a = Gtk::Adjustment::create(0, 0, 1000, 10, 100, 200);
    auto b = Gtk::Adjustment::create(0, 0, 1000, 10, 100, 200);
    ScrollGroup group;
    group.join(a);
    group.join(b);
    a->set_value(240);
    EXPECT_EQ(b->get_value(), 240);
    b->set_value(80);
    EXPECT_EQ(a->get_value(), 80);
    EXPECT_EQ(group.offset(), 80);

    // A member whose range is still short catches up when it grows.
    auto late = Gtk::Adjustment::create(0, 0, 50, 10, 100, 50);
    // An adjustment's largest value is upper minus page size, here 50 - 50 = 0, so it cannot take
    // the group's 80 yet. The group has to remember 80 rather than adopt the newcomer's 0; once
    // upper is 1000 there is room for it.
    group.join(late);
    EXPECT_EQ(late->get_value(), 0);
    late->set_upper(1000);
    late->set_page_size(200);
    EXPECT_EQ(late->get_value(), 80);
}

}  // namespace
}  // namespace nb::ui_test
