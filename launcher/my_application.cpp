/*
 * Starts the program as a GTK application and fills its window. Running the application leads to
 * my_application_local_command_line, which stores the arguments, registers the application and
 * activates it; activation builds the window around the engine view and then registers the
 * plug-ins on that view. The arguments have to be stored before activation, because the engine
 * project receives them there. The window is left hidden at the end, while the application keeps
 * running.
 */
#include "my_application.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include "engine/engine.h"
#include "plugins/plugins.h"

#define NEMBRASKY_APPLICATION_ID "org.nembrasky.Nembrasky"

struct _MyApplication {
    GtkApplication parent_instance;
    char** entrypoint_arguments;
};

G_DEFINE_TYPE(MyApplication, my_application, GTK_TYPE_APPLICATION)

gboolean my_application_use_header_bar(GdkScreen* screen) {
#ifdef GDK_WINDOWING_X11
    // A null screen or one that is not X11 skips this test and gets the header bar. On X11 the
    // name decides: "GNOME Shell" goes on to TRUE, another name such as "KWin" returns FALSE.
    if (screen && GDK_IS_X11_SCREEN(screen)) {
        const gchar* wm_name = gdk_x11_screen_get_window_manager_name(screen);
        if (g_strcmp0(wm_name, "GNOME Shell") != 0) return FALSE;
    }
#endif
    return TRUE;
}

static void my_application_activate(GApplication* application) {
    MyApplication* self = MY_APPLICATION(application);
    GtkWindow* window = GTK_WINDOW(gtk_application_window_new(GTK_APPLICATION(application)));

    // GTK expects a custom title bar before the window is realized, so this choice has to come
    // before the window is shown.
    if (my_application_use_header_bar(gtk_window_get_screen(window))) {
        GtkHeaderBar* header_bar = GTK_HEADER_BAR(gtk_header_bar_new());
        gtk_widget_show(GTK_WIDGET(header_bar));
        gtk_header_bar_set_title(header_bar, "Nembrasky");
        gtk_header_bar_set_show_close_button(header_bar, TRUE);
        gtk_window_set_titlebar(window, GTK_WIDGET(header_bar));
    } else {
        gtk_window_set_title(window, "Nembrasky");
    }

    // The run ends with the window, however it goes (closed by the
    // application, by the window manager or destroyed from outside), even if
    // another window of the program is still open.
    g_signal_connect_swapped(window, "destroy", G_CALLBACK(g_application_quit), application);

    // The window starts maximized; this is the size it falls back to when it is restored.
    gtk_window_set_default_size(window, 1280, 720);
    gtk_window_maximize(window);

    NbEngineProject* project = nb_engine_project_new();
    nb_engine_project_set_entrypoint_arguments(project, self->entrypoint_arguments);

    NbEngineView* view = nb_engine_view_new(project);
    gtk_widget_show(GTK_WIDGET(view));
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));

    gtk_widget_show(GTK_WIDGET(window));
    register_plugins(NB_PLUGIN_REGISTRY(view));
    // Hidden until the application shows it through window control.
    gtk_widget_hide(GTK_WIDGET(window));

    gtk_widget_grab_focus(GTK_WIDGET(view));
    g_object_unref(project);
}

static gboolean my_application_local_command_line(GApplication* application, gchar*** arguments,
                                                  int* exit_status) {
    MyApplication* self = MY_APPLICATION(application);
    // Everything after the program name goes to the application's entry point.
    g_strfreev(self->entrypoint_arguments);
    // Copies from the second entry on: {"prog", "a", "b"} is stored as {"a", "b"}, and a start
    // without arguments as an empty list.
    self->entrypoint_arguments = g_strdupv(*arguments + 1);

    g_autoptr(GError) error = nullptr;
    if (!g_application_register(application, nullptr, &error)) {
        g_warning("Failed to register: %s", error->message);
        *exit_status = 1;
        // TRUE tells GApplication that the command line is dealt with, so its default handling is
        // skipped and the status set here counts.
        return TRUE;
    }

    g_application_activate(application);
    *exit_status = 0;
    return TRUE;
}

static void my_application_dispose(GObject* object) {
    MyApplication* self = MY_APPLICATION(object);
    // Dispose can run more than once; clearing the pointer along with the memory makes a second
    // pass harmless.
    g_clear_pointer(&self->entrypoint_arguments, g_strfreev);
    G_OBJECT_CLASS(my_application_parent_class)->dispose(object);
}

static void my_application_class_init(MyApplicationClass* klass) {
    G_APPLICATION_CLASS(klass)->activate = my_application_activate;
    G_APPLICATION_CLASS(klass)->local_command_line = my_application_local_command_line;
    G_OBJECT_CLASS(klass)->dispose = my_application_dispose;
}

// Nothing to set: GObject zeroes new instances, so entrypoint_arguments starts as null, which
// g_strfreev accepts.
static void my_application_init(MyApplication*) {}

MyApplication* my_application_new(void) {
    return MY_APPLICATION(g_object_new(my_application_get_type(), "application-id", NEMBRASKY_APPLICATION_ID,
                                       "flags", G_APPLICATION_NON_UNIQUE, nullptr));
}
