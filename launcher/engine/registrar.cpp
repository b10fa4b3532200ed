// Plug-in registrars and the registry interface that hands them out by name.
#include "engine/engine.h"

// Owns its name only. The view pointer is cleared by GObject when the view goes, but the messenger
// is a plain borrowed pointer that nothing resets.
struct _NbPluginRegistrar {
    GObject parent_instance;
    gchar* name;
    GtkWidget* view;  // weak: the view owns its plug-ins, not the other way round
    nb::engine::Messenger* messenger;
};

G_DEFINE_TYPE(NbPluginRegistrar, nb_plugin_registrar, G_TYPE_OBJECT)
G_DEFINE_INTERFACE(NbPluginRegistry, nb_plugin_registry, G_TYPE_OBJECT)

namespace {

// GObject may dispose an object more than once; the NULL check makes a repeat harmless. The weak
// pointer has to be withdrawn, or the view would later write NULL into a registrar that is already
// freed.
void nb_plugin_registrar_dispose(GObject* object) {
    auto* self = NB_PLUGIN_REGISTRAR(object);
    if (self->view) {
        g_object_remove_weak_pointer(G_OBJECT(self->view), reinterpret_cast<gpointer*>(&self->view));
        self->view = nullptr;
    }
    G_OBJECT_CLASS(nb_plugin_registrar_parent_class)->dispose(object);
}

// The name is freed here and not in dispose, so it can be read until the very end.
void nb_plugin_registrar_finalize(GObject* object) {
    g_clear_pointer(&NB_PLUGIN_REGISTRAR(object)->name, g_free);
    G_OBJECT_CLASS(nb_plugin_registrar_parent_class)->finalize(object);
}

}  // namespace

// There is no default implementation: a type with this interface must set
// get_registrar_for_plugin, which is called below without a check.
static void nb_plugin_registry_default_init(NbPluginRegistryInterface*) {}

static void nb_plugin_registrar_class_init(NbPluginRegistrarClass* klass) {
    G_OBJECT_CLASS(klass)->dispose = nb_plugin_registrar_dispose;
    G_OBJECT_CLASS(klass)->finalize = nb_plugin_registrar_finalize;
}

static void nb_plugin_registrar_init(NbPluginRegistrar*) {}

NbPluginRegistrar* nb_plugin_registry_get_registrar_for_plugin(NbPluginRegistry* registry, const gchar* name) {
    g_return_val_if_fail(NB_IS_PLUGIN_REGISTRY(registry), nullptr);
    return NB_PLUGIN_REGISTRY_GET_IFACE(registry)->get_registrar_for_plugin(registry, name);
}

const gchar* nb_plugin_registrar_get_name(NbPluginRegistrar* registrar) {
    g_return_val_if_fail(NB_IS_PLUGIN_REGISTRAR(registrar), nullptr);
    return registrar->name;
}

// Borrowed, and NULL once the view has been disposed of or when the registrar was made without
// one.
GtkWidget* nb_plugin_registrar_get_view(NbPluginRegistrar* registrar) {
    g_return_val_if_fail(NB_IS_PLUGIN_REGISTRAR(registrar), nullptr);
    return registrar->view;
}

namespace nb::engine {

// "printing" gives "nb-plugin-printing". The view builds the same key from each recorded name when
// it is disposed of, so a plug-in object kept under another key would not be released there.
std::string pluginDataKey(const char* pluginName) {
    return std::string("nb-plugin-") + (pluginName ? pluginName : "");
}

Messenger* messengerOf(NbPluginRegistrar* registrar) {
    g_return_val_if_fail(NB_IS_PLUGIN_REGISTRAR(registrar), nullptr);
    return registrar->messenger;
}

// The caller owns the returned reference. GObject keeps the address of the view field, not its
// value, to clear it later.
NbPluginRegistrar* newRegistrar(const gchar* name, GtkWidget* view, Messenger* messenger) {
    auto* self = NB_PLUGIN_REGISTRAR(g_object_new(NB_TYPE_PLUGIN_REGISTRAR, nullptr));
    self->name = g_strdup(name);
    self->view = view;
    if (view) g_object_add_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&self->view));
    self->messenger = messenger;
    return self;
}

}  // namespace nb::engine
