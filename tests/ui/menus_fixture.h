#pragma once
// The caption menus, the strips and overview, the synastry dialog and the
// radix stepper installed over the real workspace (WorkspaceTest: the
// Hungarian interface, 1000 by 700), with helpers to press on widgets and
// to find the cards of the modal layer.
#include <gtest/gtest.h>

#include "ui/dialogs/abstract_dialog.h"
#include "ui/layers/context_menu_layer.h"
#include "ui/layers/modal_layer.h"
#include "ui/screens/menus.h"
#include "ui/screens/right_menu.h"
#include "workspace_fixture.h"

namespace nb::ui_test {

class MenusTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        Menus::install();
    }
    void useEnglish(ThemeMode mode, int width = WIDTH, int height = HEIGHT) {
        App::language = "en";
        Texts::init();
        makeWindow(mode, width, height);
    }
    // The workspace laid out at the window's width, the chart fitted.
    void laidOut() {
        page = dynamic_cast<MainPage*>(home->body());
        ASSERT_TRUE(page) << "the workspace is the body";
        ASSERT_TRUE(waitFor([&] { return page->get_allocated_width() == home->get_allocated_width(); }));
        settle();
        WorkspaceController::fitChart();
        settle();
    }
    RightMenu& rightMenu() { return dynamic_cast<RightMenu&>(named("right-menu")); }
    // The top card of the modal layer as a dialog of that type, or null.
    template <class D>
    D* topCard() {
        return dynamic_cast<D*>(root->modalLayer().top());
    }
    // A button press (and release) of `button` at the middle of the widget.
    static void pressButton(Gtk::Widget& w, guint button, bool release = true) {
        for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
            if (type == GDK_BUTTON_RELEASE && !release) break;
            GdkEvent* ev = gdk_event_new(type);
            ev->button.window = GDK_WINDOW(g_object_ref(w.get_window()->gobj()));
            ev->button.x = w.get_allocated_width() / 2.0;
            ev->button.y = w.get_allocated_height() / 2.0;
            ev->button.button = button;
            ev->button.time = GDK_CURRENT_TIME;
            gdk_event_set_device(ev, pointer());
            gtk_widget_event(w.gobj(), ev);
            gdk_event_free(ev);
        }
    }
    // The entry of the open context menu with that widget name.
    Gtk::Button* menuEntry(const std::string& name) {
        return dynamic_cast<Gtk::Button*>(findByName(root->contextMenuLayer(), name));
    }
};

}  // namespace nb::ui_test
