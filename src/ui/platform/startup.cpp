#include "ui/platform/startup.h"

#include <glibmm/main.h>
#include <gtkmm/main.h>
#include <gtk/gtk.h>

#include <pango/pangocairo.h>

#include <iostream>

#include "models/app.h"
#include "base/fonts.h"
#include "base/texts.h"
#include "extensions/string.h"
#include "l10n/locale.h"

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
    // The texts of the active language; before they are loaded, those of the
    // system's language.
    const AppLocalizations& texts =
        Texts::isLoaded() ? Texts::get() : lookupAppLocalizations(languageOfLocaleName(systemLocaleName()));
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "%s",
                                               texts.errStartFailedTitle().c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), "Nembrasky");
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s",
                                             StringExtension::repairUtf8(message).c_str());
    // However the window goes (its button, the window manager, destroyed
    // from outside), the program ends with it.
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    g_signal_connect(dialog, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer) {
                         Glib::signal_idle().connect_once([] { Engine::exit(1); });
                     }),
                     nullptr);
    gtk_widget_show(dialog);
    gtk_window_present(GTK_WINDOW(dialog));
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
