// Window control: what the application does with its window. The window is
// the toplevel of the engine view; the application shows, titles, focuses,
// resizes and closes it only through this channel.
#include <gdk/gdkx.h>

#include <stdexcept>

#include "plugins/plugin_support.h"
#include "plugins/plugins.h"

namespace nb::plugins {
namespace {

// Joins one engine view's channel to its GTK window in both directions. Calls arrive in handle(),
// which picks a branch by method name and answers through the result. GTK signals arrive in the
// static functions, which get this object as user data and send an event name on through notify().
// Both routes hold a raw pointer to the object, so the destructor has to cut both.
class WindowControl {
public:
    WindowControl(NbPluginRegistrar* registrar)
        : view_(nb_plugin_registrar_get_view(registrar)),
          channel_(nb::engine::messengerOf(registrar), NB_WINDOW_CONTROL_CHANNEL) {
        channel_.setMethodCallHandler([this](const std::string& method, const json& args,
                                             nb::engine::MethodResult result) { handle(method, args, result); });
        connectWindow();
    }

    // The method handler goes first because its lambda captures this. window_ is null here once
    // GTK has disposed of the window: the weak pointer cleared it and the signal handlers went
    // with the window. While the window lives, the weak pointer must be removed too, or GLib would
    // later write null into freed memory.
    ~WindowControl() {
        channel_.setMethodCallHandler({});
        if (window_) {
            for (gulong id : signalIds_) g_signal_handler_disconnect(window_, id);
            g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
        }
        if (cssProvider_) g_object_unref(cssProvider_);
    }

private:
    // The window is looked up at registration; a view that gets its window
    // later is connected at the first call.
    GtkWindow* window() {
        // A destroyed window also leads to a new lookup, because the weak pointer has set window_
        // back to null. Callers get a window or an exception and need no null check.
        if (!window_) connectWindow();
        if (!window_) throw std::runtime_error("The view is not in a window");
        return window_;
    }

    void connectWindow() {
        window_ = windowOf(view_);
        if (!window_) return;
        // No reference is taken on the window. The weak pointer sets window_ to null when the
        // window is disposed of, and window() and the destructor rely on that null.
        g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
        // Each connection carries this as user data, so the ids are kept for the destructor. The
        // list belongs to one window and is assigned anew, not added to.
        signalIds_ = {
            g_signal_connect(window_, "delete-event", G_CALLBACK(onDelete), this),
            g_signal_connect(window_, "focus-in-event", G_CALLBACK(onFocusIn), this),
            g_signal_connect(window_, "focus-out-event", G_CALLBACK(onFocusOut), this),
            g_signal_connect(window_, "window-state-event", G_CALLBACK(onWindowState), this),
        };
    }

    void notify(const char* eventName) { channel_.invokeMethod("onEvent", {{"eventName", eventName}}); }

    // The return value decides: FALSE lets GTK go on to its default, which destroys the window,
    // and TRUE ends the delete event here. With preventClose_ set the application hears "close"
    // and has to end the window itself, for example with "destroy".
    static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer data) {
        auto* self = static_cast<WindowControl*>(data);
        if (!self->preventClose_) return FALSE;  // the window closes
        self->notify("close");
        return TRUE;
    }
    // FALSE passes the event on, so GTK's own focus handling still runs.
    static gboolean onFocusIn(GtkWidget*, GdkEvent*, gpointer data) {
        static_cast<WindowControl*>(data)->notify("focus");
        return FALSE;
    }
    static gboolean onFocusOut(GtkWidget*, GdkEvent*, gpointer data) {
        static_cast<WindowControl*>(data)->notify("blur");
        return FALSE;
    }
    // changed_mask tells which bits flipped, new_window_state what they are now. With FULLSCREEN
    // in the mask and MAXIMIZED only in the state, the application gets "enter-full-screen" and no
    // second "maximize". The tests are separate because one event can flip several bits, and each
    // of the three then sends its own notification.
    static gboolean onWindowState(GtkWidget*, GdkEventWindowState* event, gpointer data) {
        auto* self = static_cast<WindowControl*>(data);
        auto changed = event->changed_mask;
        auto state = event->new_window_state;
        if (changed & GDK_WINDOW_STATE_MAXIMIZED)
            self->notify(state & GDK_WINDOW_STATE_MAXIMIZED ? "maximize" : "unmaximize");
        if (changed & GDK_WINDOW_STATE_ICONIFIED)
            self->notify(state & GDK_WINDOW_STATE_ICONIFIED ? "minimize" : "restore");
        if (changed & GDK_WINDOW_STATE_FULLSCREEN)
            self->notify(state & GDK_WINDOW_STATE_FULLSCREEN ? "enter-full-screen" : "leave-full-screen");
        return FALSE;
    }

    // The state lives in the GdkWindow, which exists only once the widget is realised. Before that
    // the result is 0, so "isFullScreen" and "isMinimized" answer false.
    GdkWindowState state() {
        GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window()));
        return gdkWindow ? gdk_window_get_state(gdkWindow) : GdkWindowState(0);
    }

    // Window managers may ignore a focus request whose time looks older than the last user action.
    // Channel calls bring no GDK event to take a time from, so on X11 the server is asked, at the
    // cost of a round trip.
    guint32 serverTime() {
        GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window()));
#ifdef GDK_WINDOWING_X11
        if (gdkWindow && GDK_IS_X11_WINDOW(gdkWindow)) return gdk_x11_get_server_time(gdkWindow);
#endif
        return GDK_CURRENT_TIME;
    }

    // ---- window options

    void setTitleBarHidden(bool hidden) {
        // A title bar widget belongs to the window and can be hidden. Without one the frame comes
        // from the window manager, and the decoration hint is the way to ask for its removal.
        GtkWidget* titlebar = gtk_window_get_titlebar(window());
        if (titlebar) {
            // Client-side title bar: the header bar goes, the window stays undecorated by the manager.
            gtk_widget_set_visible(titlebar, !hidden);
        } else {
            gtk_window_set_decorated(window(), !hidden);
        }
        titleBarHidden_ = hidden;
    }

    // A header bar draws its own close button and is told to drop it. Otherwise the window manager
    // gets a list of allowed functions: with only move and resize in it, minimise, maximise and
    // close are no longer offered.
    void setWindowButtonsVisible(bool visible) {
        GtkWidget* titlebar = gtk_window_get_titlebar(window());
        if (titlebar && GTK_IS_HEADER_BAR(titlebar)) {
            gtk_header_bar_set_show_close_button(GTK_HEADER_BAR(titlebar), visible);
        } else if (GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window()))) {
            gdk_window_set_functions(gdkWindow, visible ? GDK_FUNC_ALL
                                                        : GdkWMFunction(GDK_FUNC_MOVE | GDK_FUNC_RESIZE));
        }
        windowButtonsVisible_ = visible;
    }

    // All four channels are checked before the window is touched, so a bad colour throws and the
    // old one stays. Each must be an integer from 0 to 255: 255 passes, while 256, 12.5 or a
    // missing key throws.
    void setBackgroundColor(const json& colour) {
        auto channel = [&](const char* key) -> int {
            if (!colour.is_object() || !colour.contains(key) || !colour[key].is_number_integer())
                throw std::invalid_argument(std::string("The colour needs an integer \"") + key + "\"");
            int v = colour[key].get<int>();
            if (v < 0 || v > 255) throw std::invalid_argument(std::string("The colour's \"") + key + "\" is out of range");
            return v;
        };
        int r = channel("red"), g = channel("green"), b = channel("blue"), a = channel("alpha");
        GtkWidget* widget = GTK_WIDGET(window());
        GdkScreen* screen = gtk_widget_get_screen(widget);
        GdkVisual* rgba = screen ? gdk_screen_get_rgba_visual(screen) : nullptr;
        // A see-through window needs an alpha visual and a compositor; the
        // visual can change only while the window is not on screen.
        if (a < 255 && rgba && gdk_screen_is_composited(screen) && gtk_widget_get_visual(widget) != rgba &&
            !gtk_widget_get_visible(widget)) {
            // The GdkWindow gets its visual when it is made, so a window that is realised but
            // hidden is unrealised first and picks up the new visual when it is realised again.
            if (gtk_widget_get_realized(widget)) gtk_widget_unrealize(widget);
            gtk_widget_set_visual(widget, rgba);
            gtk_widget_set_app_paintable(widget, TRUE);
        }
        // One provider is made at the first call and reloaded with each later colour; a new one
        // per call would pile up in the style context. The reference from gtk_css_provider_new()
        // is held until the destructor.
        if (!cssProvider_) {
            cssProvider_ = gtk_css_provider_new();
            gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(cssProvider_),
                                           GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        }
        g_autofree gchar* css = g_strdup_printf("window { background-color: rgba(%d, %d, %d, %.4f); }", r, g, b,
                                                a / 255.0);
        gtk_css_provider_load_from_data(cssProvider_, css, -1, nullptr);
    }

    // Only keys that are present change anything, and they take effect one after another: with a
    // valid titleBarStyle and a skipTaskbar of 1, the title bar has already changed when the
    // second one throws.
    void applyOptions(const json& options) {
        if (!options.is_object()) return;
        if (options.contains("titleBarStyle")) {
            auto style = textArgument(options, "titleBarStyle");
            if (style != "hidden" && style != "normal")
                throw std::invalid_argument("titleBarStyle is \"hidden\" or \"normal\"");
            setTitleBarHidden(style == "hidden");
        }
        if (options.contains("windowButtonVisibility")) {
            if (!options["windowButtonVisibility"].is_boolean())
                throw std::invalid_argument("windowButtonVisibility must be true or false");
            setWindowButtonsVisible(options["windowButtonVisibility"].get<bool>());
        }
        if (options.contains("backgroundColor")) setBackgroundColor(options["backgroundColor"]);
        if (options.contains("skipTaskbar")) {
            if (!options["skipTaskbar"].is_boolean()) throw std::invalid_argument("skipTaskbar must be true or false");
            gtk_window_set_skip_taskbar_hint(window(), options["skipTaskbar"].get<bool>());
        }
        if (options.contains("title")) setTitle(textArgument(options, "title"));
    }

    void setTitle(const std::string& title) {
        gtk_window_set_title(window(), title.c_str());
        GtkWidget* titlebar = gtk_window_get_titlebar(window());
        // A header bar can carry a title of its own in place of the window's, so both are set and
        // stay equal.
        if (titlebar && GTK_IS_HEADER_BAR(titlebar)) gtk_header_bar_set_title(GTK_HEADER_BAR(titlebar), title.c_str());
    }

    // The ready step: once the window can be shown, take it out of full
    // screen and out of the minimised state, apply the options and answer.
    // A window the launcher maximised stays maximised.
    void readyToShow(const json& options, nb::engine::MethodResult result) {
        GtkWidget* widget = GTK_WIDGET(window());
        // Without a GdkWindow there is no state to read, so the call is parked. Options and result
        // are copied to the heap because the references do not outlive this call.
        if (!gtk_widget_get_realized(widget)) {
            auto* pending = new std::pair<json, nb::engine::MethodResult>(options, result);
            auto* self = this;
            struct Closure {
                WindowControl* self;
                std::pair<json, nb::engine::MethodResult>* pending;
            };
            g_signal_connect_data(
                widget, "realize", G_CALLBACK(+[](GtkWidget* w, gpointer data) {
                    auto* c = static_cast<Closure*>(data);
                    // Disconnecting first makes the handler work once. The closure stays valid
                    // meanwhile, since the running emission still holds it. GTK's own realize code
                    // has run by now, so the repeated call finds the widget realised and does not
                    // park again.
                    g_signal_handlers_disconnect_by_data(w, data);
                    c->self->readyToShow(c->pending->first, c->pending->second);
                }),
                new Closure{self, pending},
                [](gpointer data, GClosure*) {
                    // Runs when GLib drops the connection, so the pair is also freed if the window
                    // is destroyed without ever being realised.
                    auto* c = static_cast<Closure*>(data);
                    delete c->pending;
                    delete c;
                },
                GConnectFlags(0));
            return;
        }
        GdkWindowState s = state();
        // Both calls only ask the window manager. The answer below does not wait for the change,
        // which arrives later as a window-state event.
        if (s & GDK_WINDOW_STATE_FULLSCREEN) gtk_window_unfullscreen(window());
        if (s & GDK_WINDOW_STATE_ICONIFIED) gtk_window_deiconify(window());
        applyOptions(options);
        result.success();
    }

    // Branches check their arguments and the window by throwing before they answer, so a call that
    // throws here has not been answered yet. New branches must keep that order, or one call could
    // be answered twice.
    void handle(const std::string& method, const json& args, nb::engine::MethodResult result) {
        auto flag = [&](const char* key) {
            if (!args.is_object() || !args.contains(key) || !args[key].is_boolean())
                throw std::invalid_argument(std::string("The argument \"") + key + "\" must be true or false");
            return args[key].get<bool>();
        };
        if (method == "ensureInitialized") {
            // The lookup is the whole work: it connects the signals if the window came late, and
            // throws if there is still none.
            window();
            result.success();
        } else if (method == "waitUntilReadyToShow") {
            readyToShow(args.is_object() && args.contains("options") ? args["options"] : json::object(), result);
        } else if (method == "show") {
            gtk_widget_show(GTK_WIDGET(window()));
            result.success();
        } else if (method == "hide") {
            gtk_widget_hide(GTK_WIDGET(window()));
            result.success();
        } else if (method == "isVisible") {
            // gboolean is an int; the cast makes the answer a boolean instead of a number.
            result.success(static_cast<bool>(gtk_widget_get_visible(GTK_WIDGET(window()))));
        } else if (method == "focus") {
            gtk_window_present_with_time(window(), serverTime());
            result.success();
        } else if (method == "isFocused") {
            result.success(static_cast<bool>(gtk_window_is_active(window())));
        } else if (method == "setTitle") {
            setTitle(textArgument(args, "title"));
            result.success();
        } else if (method == "getTitle") {
            const char* title = gtk_window_get_title(window());
            // GTK returns null for a window that has no title yet, and that becomes the empty
            // text.
            result.success(title ? title : "");
        } else if (method == "setFullScreen") {
            if (flag("isFullScreen"))
                gtk_window_fullscreen(window());
            else
                gtk_window_unfullscreen(window());
            result.success();
        } else if (method == "isFullScreen") {
            result.success((state() & GDK_WINDOW_STATE_FULLSCREEN) != 0);
        } else if (method == "maximize") {
            gtk_window_maximize(window());
            result.success();
        } else if (method == "unmaximize") {
            gtk_window_unmaximize(window());
            result.success();
        } else if (method == "isMaximized") {
            result.success(static_cast<bool>(gtk_window_is_maximized(window())));
        } else if (method == "minimize") {
            gtk_window_iconify(window());
            result.success();
        } else if (method == "isMinimized") {
            result.success((state() & GDK_WINDOW_STATE_ICONIFIED) != 0);
        } else if (method == "restore") {
            gtk_window_deiconify(window());
            gtk_window_present_with_time(window(), serverTime());
            result.success();
        } else if (method == "setPreventClose") {
            // onDelete() reads this at the next attempt to close. "destroy" sends no delete event,
            // so it works whatever the value is.
            preventClose_ = flag("isPreventClose");
            result.success();
        } else if (method == "isPreventClose") {
            result.success(preventClose_);
        } else if (method == "close") {
            // Asks the window to close as the window manager would: with
            // closing refused this only notifies the application.
            gtk_window_close(window());
            result.success();
        } else if (method == "destroy") {
            // The answer leaves before the window goes, because destroying a toplevel also
            // destroys the widgets inside it, the engine's view among them. The widget is fetched
            // first, so a missing window throws while the call is unanswered.
            GtkWidget* widget = GTK_WIDGET(window());
            result.success();
            gtk_widget_destroy(widget);
        } else if (method == "setBrightness") {
            auto brightness = textArgument(args, "brightness");
            if (brightness != "light" && brightness != "dark")
                throw std::invalid_argument("brightness is \"light\" or \"dark\"");
            // The caption follows the dark or light variant of the toolkit theme.
            g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", brightness == "dark",
                         nullptr);
            result.success();
        } else if (method == "setTitleBarStyle") {
            // A call without windowButtonVisibility repeats the last value set, so changing the
            // style alone does not bring hidden buttons back.
            applyOptions({{"titleBarStyle", textArgument(args, "titleBarStyle")},
                          {"windowButtonVisibility", args.value("windowButtonVisibility", windowButtonsVisible_)}});
            result.success();
        } else if (method == "setBackgroundColor") {
            setBackgroundColor(args.is_object() ? args.value("backgroundColor", json()) : json());
            result.success();
        } else if (method == "setSkipTaskbar") {
            gtk_window_set_skip_taskbar_hint(window(), flag("isSkipTaskbar"));
            result.success();
        } else if (method == "startDragging") {
            // Called while the pointer button is down on the application's
            // drag area: the window manager moves the window from there.
            GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window()));
            GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
            gint x = 0, y = 0;
            // The position is in root window coordinates, as the drag call expects. The 1 passed
            // below is the left button, whose release ends the move.
            gdk_device_get_position(pointer, nullptr, &x, &y);
            gtk_window_begin_move_drag(window(), 1, x, y, serverTime());
            result.success();
        } else if (method == "startResizing") {
            // Called while the pointer button is down on an edge of the
            // application's window frame.
            static const std::pair<const char*, GdkWindowEdge> edges[] = {
                {"topLeft", GDK_WINDOW_EDGE_NORTH_WEST}, {"top", GDK_WINDOW_EDGE_NORTH},
                {"topRight", GDK_WINDOW_EDGE_NORTH_EAST}, {"left", GDK_WINDOW_EDGE_WEST},
                {"right", GDK_WINDOW_EDGE_EAST},          {"bottomLeft", GDK_WINDOW_EDGE_SOUTH_WEST},
                {"bottom", GDK_WINDOW_EDGE_SOUTH},        {"bottomRight", GDK_WINDOW_EDGE_SOUTH_EAST}};
            auto name = textArgument(args, "resizeEdge");
            const GdkWindowEdge* edge = nullptr;
            for (const auto& [n, e] : edges)
                if (name == n) edge = &e;
            // The edge is settled before the pointer is read, so an unknown name starts no drag. A
            // match such as "topLeft" leaves edge pointing into the static table, which outlives
            // the loop.
            if (!edge) throw std::invalid_argument("No window edge " + name);
            GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window()));
            GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
            gint x = 0, y = 0;
            gdk_device_get_position(pointer, nullptr, &x, &y);
            gtk_window_begin_resize_drag(window(), *edge, 1, x, y, serverTime());
            result.success();
        } else {
            result.notImplemented();
        }
    }

    GtkWidget* view_;
    nb::engine::MethodChannel channel_;
    GtkWindow* window_ = nullptr;
    std::vector<gulong> signalIds_;
    GtkCssProvider* cssProvider_ = nullptr;
    bool preventClose_ = false;
    bool titleBarHidden_ = false;
    // The value last asked for, not read back from GTK.
    bool windowButtonsVisible_ = true;
};

}  // namespace
}  // namespace nb::plugins

void window_control_plugin_register_with_registrar(NbPluginRegistrar* registrar) {
    nb::plugins::attachToView(registrar, new nb::plugins::WindowControl(registrar));
}
