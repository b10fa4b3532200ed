// The derived charts in the chart view: a decan is selected by a tap on its
// sign and cleared by a tap elsewhere, and the solar-ingress chart shows the
// chart of its ingress result.
#include <gtkmm.h>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "calc/models/solar_ingress_result.h"
#include "chart_fixture.h"
#include "core/paths.h"
#include "ui/painters/derived_painters.h"
#include "ui/painters/layers/decan_layers.h"
#include "ui_fixture.h"
#include "ui/widgets/astrogram.h"

namespace nb::chart_test {
namespace {

class DerivedChartView : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        ui_test::initGtk();
        static const bool ready = [] {
            Ephemeris::setPath(Paths::assetsDir() / "sweph");
            return true;
        }();
        (void)ready;
        result = Calc::radix(47.4984, 19.0404, 'P', 2448058.0);
        controller().setResult(result);
    }
    void TearDown() override {
        window.reset();
        pump();
        controller().setType(AstrogramType::radix);
        ChartTest::TearDown();
    }
    void show(AstrogramType type) {
        controller().setType(type);
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(1000, 856);
        view = Gtk::manage(new Astrogram(result, controllerPtr()));
        view->doubleTapTime = 100;
        window->add(*view);
        window->show_all();
        for (int i = 0; i < 200 && view->get_allocated_width() < 1000; ++i) {
            pump();
            g_usleep(5000);
        }
        controller().fitScreen({0, 56, 0, 0});
    }
    void click(Point p) {
        for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
            GdkEvent* ev = gdk_event_new(type);
            GdkWindow* w = view->get_window()->gobj();
            gdk_event_set_device(ev, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(w))));
            ev->button.window = GDK_WINDOW(g_object_ref(w));
            ev->button.x = p.x;
            ev->button.y = p.y;
            ev->button.button = 1;
            ev->button.time = time_ += 500;
            gtk_widget_event(GTK_WIDGET(view->gobj()), ev);
            gdk_event_free(ev);
        }
    }
    void settle() {
        for (int i = 0; i < 30; ++i) {
            pump();
            g_usleep(10000);
        }
        pump();
    }
    const DecadeSlicesLayer& slices() {
        const auto* l = dynamic_cast<const DecadeSlicesLayer*>(view->painter()->layers.back().get());
        EXPECT_TRUE(l);
        return *l;
    }

    CalculationResultPtr result;
    std::unique_ptr<Gtk::Window> window;
    Astrogram* view = nullptr;
    guint32 time_ = 1000;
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
