#pragma once
// The native plug-ins of the program and their registration.
#include "engine/engine.h"

#include "nembrasky/channels.h"

void printing_plugin_register_with_registrar(NbPluginRegistrar* registrar);
void screen_info_plugin_register_with_registrar(NbPluginRegistrar* registrar);
void sqlite_library_plugin_register_with_registrar(NbPluginRegistrar* registrar);
void url_opener_plugin_register_with_registrar(NbPluginRegistrar* registrar);
void window_control_plugin_register_with_registrar(NbPluginRegistrar* registrar);

// Registers the five plug-ins in this order: printing, screen information,
// SQLite library provider, URL opener, window control.
void register_plugins(NbPluginRegistry* registry);
