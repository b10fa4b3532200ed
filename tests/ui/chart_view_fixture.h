#pragma once
// A chart view alone in a window on the virtual display, for the tests that
// tap, hover and scroll it.
#include <gtkmm.h>

#include <memory>

#include "chart_fixture.h"
#include "ui/widgets/astrogram.h"
#include "ui_fixture.h"

namespace nb::chart_test {

class ChartViewTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        ui_test::initGtk();
    }
    void TearDown() override {
        window.reset();
        pump();
        ChartTest::TearDown();
    }

    // The chart's view in a 1000 by 856 window, laid out and fitted below a
    // 56-pixel bar, for the controller's present chart type.
    void showView(const CalculationResultPtr& chart, int doubleTapTime) {
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(1000, 856);
        view = Gtk::manage(new Astrogram(chart, controllerPtr()));
        view->doubleTapTime = doubleTapTime;
        window->add(*view);
        window->show_all();
        for (int i = 0; i < 200 && view->get_allocated_width() < 1000; ++i) {
            pump();
            g_usleep(5000);
        }
        pump();
        ASSERT_EQ(view->get_allocated_width(), 1000);
        ASSERT_EQ(view->get_allocated_height(), 856);
        controller().fitScreen({0, 56, 0, 0});
    }

    // A pointer event at a view point, eventGap milliseconds after the one
    // before.
    void send(GdkEventType type, Point p) {
        GdkEvent* ev = gdk_event_new(type);
        GdkWindow* w = view->get_window()->gobj();
        GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(w)));
        gdk_event_set_device(ev, pointer);
        time_ += eventGap;
        if (type == GDK_MOTION_NOTIFY) {
            ev->motion.window = GDK_WINDOW(g_object_ref(w));
            ev->motion.x = p.x;
            ev->motion.y = p.y;
            ev->motion.x_root = p.x;
            ev->motion.y_root = p.y;
            ev->motion.time = time_;
        } else {
            ev->button.window = GDK_WINDOW(g_object_ref(w));
            ev->button.x = p.x;
            ev->button.y = p.y;
            ev->button.button = 1;
            ev->button.time = time_;
        }
        gtk_widget_event(GTK_WIDGET(view->gobj()), ev);
        gdk_event_free(ev);
    }
    void click(Point p) {
        send(GDK_BUTTON_PRESS, p);
        send(GDK_BUTTON_RELEASE, p);
    }
    // Lets pending single taps fire and the bus deliver.
    void settle() {
        for (int i = 0; i < 30; ++i) {
            pump();
            g_usleep(10000);
        }
        pump();
    }

    std::unique_ptr<Gtk::Window> window;
    Astrogram* view = nullptr;
    guint32 time_ = 1000;
    guint32 eventGap = 10;
};

}  // namespace nb::chart_test
