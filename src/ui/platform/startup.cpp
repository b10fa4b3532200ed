#include "ui/platform/startup.h"

#include <glibmm/main.h>
#include <gtkmm/main.h>
#include <gtkmm/messagedialog.h>

#include <pango/pangocairo.h>

#include <iostream>

#include "core/app.h"
#include "core/fonts.h"

namespace nb {

WindowOptions Startup::windowOptions() {
    WindowOptions options;
    options.titleBarStyle = WindowOptions::TitleBarStyle::hidden;
    options.windowButtonVisibility = false;
    options.backgroundAlpha = options.backgroundRed = options.backgroundGreen = options.backgroundBlue = 0;
    options.skipTaskbar = false;
    return options;
}

namespace {
// Set once the start has failed: the window then stays hidden behind the
// message window.
bool startFailed = false;
}  // namespace

void Startup::registerFonts() {
    Fonts::registerAll();
    // The launcher's window has laid out text already: a new font map, made
    // at the next use, sees the added fonts.
    pango_cairo_font_map_set_default(nullptr);
}

void Startup::showFatalError(const std::string& message) {
    std::cerr << "Start-up failed: " << message << std::endl;
    startFailed = true;
    if (Engine::attached()) WindowManager::hide({}, [](const PlatformError&) {});
    auto* dialog = new Gtk::MessageDialog("Nembrasky could not start", false, Gtk::MESSAGE_ERROR, Gtk::BUTTONS_CLOSE);
    dialog->set_title("Nembrasky");
    dialog->set_secondary_text(message);
    dialog->signal_response().connect([dialog](int) {
        dialog->hide();
        Glib::signal_idle().connect_once([dialog] {
            delete dialog;
            Engine::exit(1);
        });
    });
    dialog->show();
    dialog->present();
}

int Startup::run(const NbEngineApi* api, std::function<void()> init) {
    startFailed = false;
    try {
        // The toolkit's C++ bindings, before any wrapped object is made.
        Gtk::Main::init_gtkmm_internals();
        Engine::attach(api);
        if (!Engine::attached()) {
            std::cerr << "The engine's interface does not fit this application" << std::endl;
            return 1;
        }
        try {
            registerFonts();
        } catch (const std::exception& e) {
            showFatalError(std::string("The fonts cannot be loaded: ") + e.what());
            return 0;
        }
        App::setWindowTitleHandler([](const std::string& text) { WindowManager::setTitle(text); });

        WindowManager::ensureInitialized(
            [init = std::move(init)] {
                // Not awaited: the window appears whenever the ready step ends.
                WindowManager::waitUntilReadyToShow(windowOptions(), [] {
                    if (startFailed) return;
                    WindowManager::show([] { WindowManager::focus([] { App::title("Nembrasky"); }); });
                });
                try {
                    if (init) init();
                } catch (const std::exception& e) {
                    showFatalError(e.what());
                } catch (...) {
                    showFatalError("Unknown error");
                }
            },
            [](const PlatformError& e) { showFatalError("Window control: " + e.message); });
        return 0;
    } catch (const std::exception& e) {
        showFatalError(e.what());
        return 0;
    } catch (...) {
        // Nothing may cross into the engine's C code.
        showFatalError("Unknown error");
        return 0;
    }
}

}  // namespace nb
