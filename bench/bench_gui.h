#pragma once
// The benchmarks that show widgets: GTK started without a window, the
// program's fonts registered and the Hungarian texts loaded; pump() runs
// the main loop until nothing is pending.
#include <gtkmm.h>

#include "models/app.h"
#include "base/texts.h"
#include "ui/platform/startup.h"

namespace nb::bench {

inline void startGtk() {
    static const bool started = [] {
        gtk_init_check(nullptr, nullptr);
        Gtk::Main::init_gtkmm_internals();
        Startup::registerFonts();
        App::language = "hu";
        Texts::init();
        return true;
    }();
    (void)started;
}

inline void pump() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

}  // namespace nb::bench
