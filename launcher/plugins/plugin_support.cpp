/*
 * Checks what plug-ins are given before they use it: the JSON arguments of a call and the window
 * around a view.
 */
#include "plugins/plugin_support.h"

#include <stdexcept>

namespace nb::plugins {

std::string textArgument(const json& args, const char* key) {
    if (!args.is_object() || !args.contains(key) || !args[key].is_string())
        throw std::invalid_argument(std::string("The argument \"") + key + "\" must be a text");
    return args[key].get<std::string>();
}

GtkWindow* windowOf(GtkWidget* view) {
    if (!view) return nullptr;
    GtkWidget* top = gtk_widget_get_toplevel(view);
    // For a view outside any window GTK returns the topmost ancestor, possibly the view itself,
    // hence the type check.
    return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

}  // namespace nb::plugins
