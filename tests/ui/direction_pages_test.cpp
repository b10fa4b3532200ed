// The solar-ingress, tertiary, aspect-patterns, primary-directions and
// mundane-correction pages in the home screen under the virtual display:
// each opened by its frame id over a real horoscope with its chart drawn,
// the highlight of a pattern with chart taps off, the red tabs, banner and
// stacked readings of the mundane page. Pictures of every page, light and
// dark.
#include "result_page_fixture.h"

#include "ui/pages/frames/aspect_patterns_page.h"
#include "ui/pages/frames/direction_pages_install.h"
#include "ui/pages/frames/mundane_correction_page.h"
#include "ui/pages/frames/primary_directions_page.h"
#include "ui/pages/frames/solar_ingress_page.h"
#include "ui/pages/frames/tertiary_page.h"
#include "ui/painters/layers/body_layers.h"

namespace nb::ui_test {
namespace {

// Budapest, 2 February 1985, 9:13: both figures built on an opposition.
const DateTime kPatterns = DateTime::utc(1985, 2, 2, 9, 13);
// Budapest, 13 February 1985, 4:13: houses 4 and 7 do not match; of the
// axes only the Midheaven does.
const DateTime kMundane = DateTime::utc(1985, 2, 13, 4, 13);

class DirectionPagesScreen : public ResultPageScreenTest {
protected:
    void SetUp() override {
        ResultPageScreenTest::SetUp();
        installDirectionPages();
    }
    std::shared_ptr<RadixHoroscope> openChart(const std::string& name, DateTime reading) {
        auto h = test_support::budapestChart(name, reading);
        HoroscopeManager::open(h);
        settle(300);
        return h;
    }
    // Steps a date page a day at a time until the condition holds.
    template <class Page>
    static bool stepDays(Page& page, int days, const std::function<bool()>& condition) {
        for (int i = 0; i < days && !condition(); ++i) page.model().setBox(DateBox::day, page.model().date().day + 1);
        settle(150);
        return condition();
    }
    const PlanetsLayer* planetsLayer() {
        const auto& painter = chartView().painter();
        if (!painter) return nullptr;
        for (const auto& layer : painter->layers)
            if (const auto* p = dynamic_cast<const PlanetsLayer*>(layer.get())) return p;
        return nullptr;
    }
    void expectChartDrawn(AstrogramType type) {
        settle(100);
        ASSERT_TRUE(chartView().painter());
        EXPECT_EQ(chart().type(), type);
        EXPECT_GT(chartView().get_allocated_width(), 300);
    }

    void openEachPage(const std::string& theme) {
        {
            auto& page = openPage<SolarIngressPage>(FrameIds::SOLAR_INGRESS, "Solar ingress");
            EXPECT_TRUE(waitFor([&] { return chart().type() == AstrogramType::solarIngress; }));
            EXPECT_EQ(chart().title(), "SOLAR INGRESS");
            ASSERT_TRUE(stepDays(page, 200, [&] { return !page.model().result()->items.empty(); }));
            EXPECT_EQ(page.table().rowCount(), static_cast<int>(page.model().result()->items.size()));
            expectChartDrawn(AstrogramType::solarIngress);
            shoot("page-solar-ingress-" + theme + ".png");
        }
        {
            auto& page = openPage<TertiaryPage>(FrameIds::TERTIARY_DIRECTIONS, "Tertiary directions");
            EXPECT_TRUE(waitFor([&] { return chart().type() == AstrogramType::tertiary; }));
            EXPECT_EQ(chart().title(), "TERTIARY");
            ASSERT_TRUE(stepDays(page, 400, [&] { return page.model().directions().size() >= 2; }));
            EXPECT_EQ(page.table().rowCount(), static_cast<int>(page.model().directions().size()));
            expectChartDrawn(AstrogramType::tertiary);
            shoot("page-tertiary-" + theme + ".png");
        }
        {
            auto& page = openPage<PrimaryDirectionsPage>(FrameIds::PRIMARY_DIRECTIONS, "Primary directions");
            EXPECT_EQ(page.yearLabel().get_text(), "2024");
            EXPECT_EQ(page.table().rowCount(), static_cast<int>(page.model().results().size()));
            EXPECT_EQ(page.placeLabel().get_text(), natal->location.toString());
            expectChartDrawn(AstrogramType::radix);
            shoot("page-primary-directions-" + theme + ".png");
        }
        openChart("Patterns", kPatterns);
        {
            auto& page = openPage<AspectPatternsPage>(FrameIds::ASPECT_PATTERNS, "Aspect patterns");
            ASSERT_GE(page.table().rowCount(), 2);
            page.table().signalRowActivated().emit(1);
            settle(200);
            EXPECT_EQ(page.table().selectedRow(), 1);
            // White on the dark theme's selection; on the light theme's pale
            // one the row keeps the text colour, which stays readable.
            EXPECT_EQ(page.table().cellMarkup(1, 0).find("#FFFFFF") != std::string::npos, theme == "dark");
            expectChartDrawn(AstrogramType::radix);
            shoot("page-aspect-patterns-" + theme + ".png");
        }
        openChart("Mundane", kMundane);
        {
            auto& page = openPage<MundaneCorrectionPage>(FrameIds::MUNDANE_CORRECTION, "Mundane correction");
            page.tabButton(4).clicked();
            settle(200);
            expectChartDrawn(AstrogramType::radix);
            shoot("page-mundane-house-" + theme + ".png");
            page.tabButton(13).clicked();
            settle(300);
            shoot("page-mundane-axes-" + theme + ".png");
            // Further down, the Midheaven's block: the one axis that matches.
            auto& midheaven = named("mundane-axis-header-o");
            auto* scroll = dynamic_cast<Gtk::ScrolledWindow*>(midheaven.get_ancestor(GTK_TYPE_SCROLLED_WINDOW));
            ASSERT_TRUE(scroll);
            auto* body = dynamic_cast<Gtk::Bin*>(scroll->get_child())->get_child();
            int x = 0, y = 0;
            ASSERT_TRUE(midheaven.translate_coordinates(*body, 0, 0, x, y));
            scroll->get_vadjustment()->set_value(y - 10);
            settle(200);
            shoot("page-mundane-midheaven-" + theme + ".png");
        }
    }
};

TEST_F(DirectionPagesScreen, EachPageOpensByItsFrameIdWithItsChartLight) { openEachPage("light"); }

TEST_F(DirectionPagesScreen, EachPageOpensByItsFrameIdWithItsChartDark) {
    useWindow(ThemeMode::dark);
    openEachPage("dark");
}

TEST_F(DirectionPagesScreen, AnIngressDayWithoutPairsShowsNoRowsAndNoPlanets) {
    auto& page = openPage<SolarIngressPage>(FrameIds::SOLAR_INGRESS, "Solar ingress");
    ASSERT_TRUE(stepDays(page, 120, [&] { return page.model().result()->items.empty(); }));
    settle(200);
    EXPECT_EQ(page.table().rowCount(), 0);
    const auto* planets = planetsLayer();
    ASSERT_TRUE(planets);
    EXPECT_TRUE(planets->touchableAreas.empty()) << "the chart draws no planet";
    shoot("page-solar-ingress-empty-light.png");
}

TEST_F(DirectionPagesScreen, APatternTurnsChartTapsOffUntilItIsClearedOrThePageCloses) {
    openChart("Patterns", kPatterns);
    auto& page = openPage<AspectPatternsPage>(FrameIds::ASPECT_PATTERNS, "Aspect patterns");
    // Both figures on an opposition, under the one name.
    int teaching = 0;
    for (int r = 0; r < page.table().rowCount(); ++r)
        teaching += page.table().cellMarkup(r, 0).find("Teaching opposition") != std::string::npos;
    EXPECT_EQ(teaching, 2);

    page.table().signalRowActivated().emit(0);
    settle(200);
    EXPECT_FALSE(chart().canHighlight());
    const auto pattern = page.model().patterns()[0].planets;
    EXPECT_EQ(chart().painterSettings->highlightedPlanets, pattern);
    // A tap on a planet's glyph selects nothing now.
    const auto* planets = planetsLayer();
    ASSERT_TRUE(planets && !planets->touchableAreas.empty());
    const Point glyph = chartView().canvasToView(planets->touchableAreas.front().rect.center());
    click(chartView(), glyph.x, glyph.y);
    settle(400);
    EXPECT_FALSE(chart().painterSettings->selectedPlanet.has_value());
    EXPECT_EQ(chart().painterSettings->highlightedPlanets, pattern);

    // The same row again clears; so does a tap beside the rows.
    page.table().signalRowActivated().emit(0);
    settle(200);
    EXPECT_TRUE(chart().canHighlight());
    EXPECT_FALSE(chart().painterSettings->highlightedPlanets.has_value());
    page.table().signalRowActivated().emit(1);
    settle(200);
    ASSERT_FALSE(chart().canHighlight());
    click(page.area(), 5, page.area().get_allocated_height() - 5);
    settle(200);
    EXPECT_FALSE(page.model().selected());
    EXPECT_TRUE(chart().canHighlight());

    // Closing the page with a pattern shown restores the chart.
    page.table().signalRowActivated().emit(1);
    settle(200);
    ASSERT_FALSE(chart().canHighlight());
    home->mainController().showFrame(std::string(FrameIds::TERTIARY_DIRECTIONS), "Tertiary");
    settle(300);
    EXPECT_TRUE(chart().canHighlight());
    EXPECT_FALSE(chart().painterSettings->highlightedPlanets.has_value());
}

TEST_F(DirectionPagesScreen, MundaneTabsAreRedWhereTheReadingsDifferAndTheBannerSaysSo) {
    openChart("Mundane", kMundane);
    auto& page = openPage<MundaneCorrectionPage>(FrameIds::MUNDANE_CORRECTION, "Mundane correction");
    auto tabMarkup = [&](int n) { return dynamic_cast<Gtk::Label*>(page.tabButton(n).get_child())->get_label(); };
    for (int n = 1; n <= 13; ++n)
        EXPECT_EQ(tabMarkup(n).find("#FF5252") != std::string::npos, n == 4 || n == 7) << n;
    EXPECT_EQ(page.banner().get_text(), "THE ANALOGIES MATCH");
    page.nextButton().clicked();
    page.nextButton().clicked();
    page.nextButton().clicked();
    settle();
    EXPECT_EQ(page.model().tabNumber(), 4);
    EXPECT_EQ(page.banner().get_text(), "THE ANALOGIES DO NOT MATCH");
    // On the axes one matching axis is enough for the teal banner, while
    // each header box follows its own axis.
    page.tabButton(13).clicked();
    settle(200);
    EXPECT_EQ(page.banner().get_text(), "THE ANALOGIES MATCH");
    EXPECT_EQ(page.readings().size(), 4u);
    auto matchBox = [&](const char* glyph) {
        return named(std::string("mundane-axis-header-") + glyph).get_style_context()->has_class("nb-axis-box-match");
    };
    EXPECT_TRUE(matchBox("o"));
    EXPECT_FALSE(matchBox("n"));
    EXPECT_FALSE(matchBox("p"));
    EXPECT_FALSE(matchBox("q"));
    page.nextButton().clicked();
    settle();
    EXPECT_EQ(page.model().tabNumber(), 13);
}

}  // namespace
}  // namespace nb::ui_test
