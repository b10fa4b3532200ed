#pragma once
// What the plug-ins share: keeping a plug-in alive as long as its view and
// reading method arguments.
#include <string>

#include "engine/method_channel.h"

namespace nb::plugins {

using json = nlohmann::json;

// Hands the plug-in object to the view, which deletes it when it goes.
template <class Plugin>
Plugin* attachToView(NbPluginRegistrar* registrar, Plugin* plugin) {
    GtkWidget* view = nb_plugin_registrar_get_view(registrar);
    std::string key = nb::engine::pluginDataKey(nb_plugin_registrar_get_name(registrar));
    g_object_set_data_full(G_OBJECT(view), key.c_str(), plugin,
                           [](gpointer p) { delete static_cast<Plugin*>(p); });
    return plugin;
}

// The text argument `key` of a call; throws std::invalid_argument naming it.
std::string textArgument(const json& args, const char* key);

// The program's window: the toplevel of the view, or null while it has none.
GtkWindow* windowOf(GtkWidget* view);

}  // namespace nb::plugins
