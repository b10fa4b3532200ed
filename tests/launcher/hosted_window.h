/*
 * Builds a GTK window in the test's own process, registers the plug-ins on a messenger and
 * attaches the client side to that messenger's interface. A test creates a HostedWindow first and
 * then makes client calls. It hands them the callbacks of an Answer or a Done, whose wait() runs
 * the main loop until a result or an error has been stored. These helpers have to outlive the
 * calls, because their callbacks write into them.
 */
#pragma once
// A window with a stand-in view, served by the real native plug-ins over a
// real messenger, and the application's clients attached to it: the plug-ins
// and their clients in one process.
#include "engine/engine.h"
#include "launcher_support.h"
#include "plugins/plugins.h"
#include "ui/platform/engine.h"
#include "ui/platform/window_manager.h"

namespace launcher_test {

// The constructor shows the view and the header bar but leaves the window itself unshown.
struct HostedWindow {
    nb::engine::Messenger messenger;
    GtkWidget* window = nullptr;
    GtkWidget* view = nullptr;
    GtkWidget* headerBar = nullptr;
    // Stays -1 until the messenger's exit handler has been called.
    int exitStatus = -1;

    explicit HostedWindow(bool withHeaderBar = false) {
        ensureGtk();
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        // GTK sets the pointer back to null when the window goes away, so state() and the
        // destructor can tell that a test or a plug-in has destroyed it.
        g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&window));
        if (withHeaderBar) {
            headerBar = gtk_header_bar_new();
            gtk_header_bar_set_title(GTK_HEADER_BAR(headerBar), "Nembrasky");
            gtk_header_bar_set_show_close_button(GTK_HEADER_BAR(headerBar), TRUE);
            gtk_widget_show(headerBar);
            // GTK wants a custom title bar set before the window is realized, so the choice is
            // made in the constructor.
            gtk_window_set_titlebar(GTK_WINDOW(window), headerBar);
        } else {
            gtk_window_set_title(GTK_WINDOW(window), "Nembrasky");
        }
        gtk_window_set_default_size(GTK_WINDOW(window), 640, 400);
        view = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        gtk_widget_show(view);
        gtk_container_add(GTK_CONTAINER(window), view);
        // The handler captures this object, which therefore must not move while the messenger can
        // call it.
        messenger.setExitHandler([this](int status) { exitStatus = status; });
        auto& api = messenger.api();
        api.view = view;
        api.assets_path = "";
        registerPlugin("PrintingPlugin", printing_plugin_register_with_registrar);
        registerPlugin("ScreenInfoPlugin", screen_info_plugin_register_with_registrar);
        registerPlugin("SqliteLibraryPlugin", sqlite_library_plugin_register_with_registrar);
        registerPlugin("UrlOpenerPlugin", url_opener_plugin_register_with_registrar);
        registerPlugin("WindowControlPlugin", window_control_plugin_register_with_registrar);
        nb::WindowManager::reset();
        nb::Engine::attach(&api);
    }

    ~HostedWindow() {
        nb::WindowManager::reset();
        nb::Engine::attach(nullptr);
        if (window) gtk_widget_destroy(window);
        // Lets events left over from the destruction run while the messenger still exists, since
        // the members are destroyed only after this body.
        pumpFor(std::chrono::milliseconds(20));
    }

    void registerPlugin(const char* name, void (*registerWith)(NbPluginRegistrar*)) {
        NbPluginRegistrar* registrar = nb::engine::newRegistrar(name, view, &messenger);
        registerWith(registrar);
        // The registrar is released as soon as the plug-in has registered, so a plug-in that needs
        // it later has to hold its own reference.
        g_object_unref(registrar);
    }

    // Gives no flags at all while the window is unrealized or already destroyed.
    GdkWindowState state() const {
        GdkWindow* w = window ? gtk_widget_get_window(window) : nullptr;
        return w ? gdk_window_get_state(w) : GdkWindowState(0);
    }
};

// Waits for an asynchronous answer of a client call.
template <class T>
struct Answer {
    std::optional<T> value;
    std::optional<nb::PlatformError> error;
    // True means that something arrived, be it a value or an error; a test has to look at which of
    // the two is set.
    bool wait(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        return pumpUntil([&] { return value.has_value() || error.has_value(); }, limit);
    }
    auto onValue() {
        return [this](T v) { value = std::move(v); };
    }
    auto onError() {
        return [this](const nb::PlatformError& e) { error = e; };
    }
};

struct Done {
    bool done = false;
    std::optional<nb::PlatformError> error;
    bool wait(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        // Unlike Answer, an error ends the wait early but yields false, so true means success.
        return pumpUntil([&] { return done || error.has_value(); }, limit) && done;
    }
    auto onDone() {
        return [this] { done = true; };
    }
    auto onError() {
        return [this](const nb::PlatformError& e) { error = e; };
    }
};

}  // namespace launcher_test
