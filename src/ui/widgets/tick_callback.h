#pragma once
// Ends a widget's tick callback from its C++ side. A managed widget that
// went with its container is destroyed by the toolkit before its C++ object:
// its GTK object, and the callbacks with it, are gone by then, so there is
// nothing left to remove.
#include <gtk/gtk.h>

namespace nb {

inline void removeTickCallback(GtkWidget* widget, guint& id) {
    if (id && widget && GTK_IS_WIDGET(widget)) gtk_widget_remove_tick_callback(widget, id);
    id = 0;
}

}  // namespace nb
