#pragma once
// Runs the default GLib main context inside a test, so queued deliveries and
// timers happen without a display.
#include <glib.h>

namespace test_support {

// Dispatches everything that is ready now, including what it queues in turn.
inline void pumpMainLoop() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

// Runs the loop for the given time (for timers), then what is still ready.
inline void runMainLoopFor(unsigned milliseconds) {
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_timeout_add(
        milliseconds,
        [](gpointer data) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(data));
            return G_SOURCE_REMOVE;
        },
        loop);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
    pumpMainLoop();
}

}  // namespace test_support
