#pragma once
// A root view in a window on the virtual display, and the helpers GUI tests
// act through: find a widget by name, click, press a key, pump the loop,
// wait for a condition, save a screenshot.
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "models/app.h"
#include "base/texts.h"
#include "ui/platform/startup.h"
#include "ui/screens/my_app.h"
#include "ui/themes/theme_mode_service.h"

namespace nb::ui_test {

inline void initGtk() {
    static bool ready = [] {
        gtk_init_check(nullptr, nullptr);
        Gtk::Main::init_gtkmm_internals();
        Startup::registerFonts();
        return true;
    }();
    (void)ready;
}

inline void pump() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

// Runs the loop until the condition holds or the time is up.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        pump();
        g_usleep(2000);
    }
    return true;
}

inline void runFor(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        pump();
        g_usleep(2000);
    }
}

inline Gtk::Widget* findByName(Gtk::Widget& root, const std::string& name) {
    if (root.get_name() == name) return &root;
    Gtk::Widget* found = nullptr;
    if (auto* c = dynamic_cast<Gtk::Container*>(&root))
        c->forall([&](Gtk::Widget& child) {
            if (!found && child.get_visible()) found = findByName(child, name);
        });
    return found;
}

inline GdkDevice* pointer() {
    return gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
}

// A press and a release at (x, y) of the widget's own GdkWindow.
inline void click(Gtk::Widget& widget, double x, double y) {
    for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        GdkEvent* ev = gdk_event_new(type);
        ev->button.window = GDK_WINDOW(g_object_ref(widget.get_window()->gobj()));
        ev->button.x = x;
        ev->button.y = y;
        ev->button.button = 1;
        ev->button.time = GDK_CURRENT_TIME;
        gdk_event_set_device(ev, pointer());
        gtk_main_do_event(ev);
        gdk_event_free(ev);
    }
}

inline void pressKey(Gtk::Window& window, guint keyval, GdkModifierType state = GdkModifierType(0)) {
    GdkEvent* ev = gdk_event_new(GDK_KEY_PRESS);
    ev->key.window = GDK_WINDOW(g_object_ref(window.get_window()->gobj()));
    ev->key.keyval = keyval;
    ev->key.state = state;
    // The toolkit's key bindings (Tab, arrows) look keys up by their code.
    GdkKeymapKey* keys = nullptr;
    gint n = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys, &n) &&
        n > 0)
        ev->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    ev->key.time = GDK_CURRENT_TIME;
    gdk_event_set_device(ev, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_event(GTK_WIDGET(window.gobj()), ev);
    gdk_event_free(ev);
}

inline std::filesystem::path screenshotDir() {
    std::filesystem::path dir = NEMBRASKY_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    return dir;
}

// The widget as drawn now, as a PNG under build/screenshots.
inline void saveScreenshot(Gtk::Widget& widget, const std::string& name) {
    const int w = widget.get_allocated_width(), h = widget.get_allocated_height();
    auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, w, h);
    auto cr = Cairo::Context::create(surface);
    gtk_widget_draw(widget.gobj(), cr->cobj());
    surface->write_to_png((screenshotDir() / name).string());
}

// A window of 1000 by 700 with a root view, in Hungarian, light theme.
class RootViewTest : public testing::Test {
protected:
    static constexpr int WIDTH = 1000, HEIGHT = 700;

    void SetUp() override {
        initGtk();
        App::settings = Settings{};
        App::language = "hu";
        Texts::init();
        makeRoot(ThemeMode::light);
    }
    void TearDown() override {
        window.reset();
        pump();
        App::settings = Settings{};
    }

    void makeRoot(ThemeMode mode) {
        window.reset();
        pump();
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(WIDTH, HEIGHT);
        root = Gtk::manage(new MyApp(mode));
        window->add(*root);
        window->show_all();
        ASSERT_TRUE(waitFor([&] { return root->get_allocated_width() == WIDTH; }));
        pump();
    }

    // A home screen with something to blur behind the cards.
    void fillHome() {
        auto* grid = Gtk::manage(new Gtk::Grid());
        grid->set_row_spacing(12);
        grid->set_column_spacing(24);
        grid->set_margin_start(24);
        grid->set_margin_top(24);
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 4; ++c) {
                auto* l = Gtk::manage(new Gtk::Label("Horoszkóp " + std::to_string(r * 4 + c + 1)));
                if ((r + c) % 3 == 0) l->get_style_context()->add_class("nb-primary-text");
                grid->attach(*l, c, r);
            }
        root->setHome(grid);
        pump();
    }

    Gtk::Widget& named(const std::string& name) {
        Gtk::Widget* w = findByName(*root, name);
        if (!w) throw std::runtime_error("no widget named " + name);
        return *w;
    }
    Gtk::Button& button(const std::string& name) { return dynamic_cast<Gtk::Button&>(named(name)); }

    std::unique_ptr<Gtk::Window> window;
    MyApp* root = nullptr;
};

}  // namespace nb::ui_test
