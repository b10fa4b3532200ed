/*
 * Registers the plug-ins on one registry, each through a registrar of its own that is requested by
 * name.
 */
#include "plugins/plugins.h"

namespace {

void registerOne(NbPluginRegistry* registry, const char* name, void (*registerWith)(NbPluginRegistrar*)) {
    NbPluginRegistrar* registrar = nb_plugin_registry_get_registrar_for_plugin(registry, name);
    registerWith(registrar);
    // The registrar is released as soon as the plug-in has registered, so the plug-in constructors
    // read the view and the messenger from it right away.
    g_object_unref(registrar);
}

}  // namespace

void register_plugins(NbPluginRegistry* registry) {
    registerOne(registry, "PrintingPlugin", printing_plugin_register_with_registrar);
    registerOne(registry, "ScreenInfoPlugin", screen_info_plugin_register_with_registrar);
    registerOne(registry, "SqliteLibraryPlugin", sqlite_library_plugin_register_with_registrar);
    registerOne(registry, "UrlOpenerPlugin", url_opener_plugin_register_with_registrar);
    registerOne(registry, "WindowControlPlugin", window_control_plugin_register_with_registrar);
}
