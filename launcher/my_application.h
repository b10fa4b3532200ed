#pragma once
// The desktop application: one window with the engine view that runs the
// application library.
#include <gtk/gtk.h>

G_BEGIN_DECLS

G_DECLARE_FINAL_TYPE(MyApplication, my_application, MY, APPLICATION, GtkApplication)

// A new application object; every start is its own instance.
MyApplication* my_application_new(void);

// Whether the window gets a header bar (true) or the plain title: a header
// bar everywhere except on an X11 screen whose window manager is not
// GNOME Shell.
gboolean my_application_use_header_bar(GdkScreen* screen);

G_END_DECLS
