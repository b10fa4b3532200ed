/*
 * Builds a complete window for each test and gives the test helpers to drive it and read it back.
 * SetUp puts the process-wide state (settings, language, actions, title handler) into a known
 * condition and then calls makeWindow, which a test may call again for another theme, size or set
 * of actions. The helpers work on the window, root and home that makeWindow left behind. Resizing
 * and key presses end with a settle, so a test can check the result on the next line.
 */
#pragma once
// The home screen in the real window on the virtual display: the window
// control plug-in serves the window (close refused, destroy, full screen,
// title), the root view holds the home screen, and the library is a real
// database in the test home (CoreFixture).
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <memory>
#include <string>

#include "../launcher/hosted_window.h"
#include "models/app.h"
#include "session/core_fixture.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "ui/screens/home_actions.h"
#include "ui/screens/home_screen.h"
#include "ui/screens/my_app.h"
#include "ui/themes/theme_mode_service.h"
#include "ui_fixture.h"

namespace nb::ui_test {

class HomeScreenTest : public test_support::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        initGtk();
        App::settings = Settings{};
        App::language = "en";
        Texts::init();
        HomeActions::resetForTests();
        App::setWindowTitleHandler([](const std::string& text) { WindowManager::setTitle(text); });
        makeWindow(ThemeMode::light, 1100, 720);
    }
    // The window goes first and the pump finishes its pending work while the title handler,
    // actions and settings are still in place.
    void TearDown() override {
        hosted.reset();
        pump();
        App::setWindowTitleHandler({});
        HomeActions::resetForTests();
        App::settings = Settings{};
        CoreFixture::TearDown();
    }

    // The old window and its queued work must be gone before the manager is reset, and root and
    // home then point to new widgets, so references taken earlier are no longer valid. A failed
    // ASSERT here leaves only this function; the calling test runs on.
    void makeWindow(ThemeMode mode, int width, int height) {
        hosted.reset();
        pump();
        HoroscopeManager::resetForTests();
        HoroscopeManager::init();
        pump();
        hosted = std::make_unique<launcher_test::HostedWindow>();
        root = Gtk::manage(new MyApp(mode));
        gtk_container_add(GTK_CONTAINER(hosted->view), GTK_WIDGET(root->gobj()));
        home = Gtk::manage(new HomeScreen());
        root->setHome(home);
        gtk_window_resize(GTK_WINDOW(hosted->window), width, height);
        gtk_widget_show_all(hosted->window);
        ASSERT_TRUE(waitFor([&] { return home->get_allocated_width() == width && home->body(); }));
        settle();
    }
    void resize(int width, int height) {
        gtk_window_resize(GTK_WINDOW(hosted->window), width, height);
        ASSERT_TRUE(waitFor([&] { return home->get_allocated_width() == width; }));
        settle();
    }
    // Lets the queued deliveries, layouts and after-frame work run.
    static void settle(int ms = 120) { runFor(ms); }

    Gtk::Window& window() { return *Glib::wrap(GTK_WINDOW(hosted->window)); }
    // Throws when the widget is missing, which ends the test with its name; has() is for widgets
    // that may be absent.
    Gtk::Widget& named(const std::string& name) {
        Gtk::Widget* w = findByName(*root, name);
        if (!w) throw std::runtime_error("no widget named " + name);
        return *w;
    }
    bool has(const std::string& name) { return findByName(*root, name) != nullptr; }
    void press(guint keyval, GdkModifierType state = GdkModifierType(0)) {
        pressKey(window(), keyval, state);
        settle(60);
    }
    std::string windowTitle() const {
        const char* t = hosted->window ? gtk_window_get_title(GTK_WINDOW(hosted->window)) : nullptr;
        return t ? t : "";
    }
    void shoot(const std::string& name) { saveScreenshot(*root, name); }

    std::unique_ptr<launcher_test::HostedWindow> hosted;
    // Both widgets are managed, so they belong to their containers and die with the window. A test
    // that lets the window close sets them to null.
    MyApp* root = nullptr;
    HomeScreen* home = nullptr;
};

}  // namespace nb::ui_test
