// The engine view: the container in the program's window that loads the
// application library, runs its entry point and carries the plug-in registry.
#include <gmodule.h>

#include "engine/engine.h"
#include "engine/launcher_texts.h"

struct _NbEngineView {
    GtkBox parent_instance;
    NbEngineProject* project;
    nb::engine::Messenger* messenger;
    std::vector<std::string>* pluginNames;
    gboolean started;
    gboolean applicationLoaded;
};

static void nb_engine_view_registry_iface_init(NbPluginRegistryInterface* iface);

G_DEFINE_TYPE_WITH_CODE(NbEngineView, nb_engine_view, GTK_TYPE_BOX,
                        G_IMPLEMENT_INTERFACE(NB_TYPE_PLUGIN_REGISTRY, nb_engine_view_registry_iface_init))

namespace {

int exitStatus = 0;

void endRun(GtkWidget* view, int status) {
    exitStatus = status;
    // Close the window in a later turn: the caller may still be using the view.
    GtkWidget* top = gtk_widget_get_toplevel(view);
    if (!GTK_IS_WINDOW(top)) return;
    g_object_ref(top);
    nb::engine::post([top] {
        gtk_widget_destroy(top);
        g_object_unref(top);
    });
}

// The application library cannot run: the user is told in a message window
// (the program's window is still hidden), and the run ends with status 1 as
// soon as that window is gone, however it goes.
void failToStart(NbEngineView* self, const std::string& path, const std::string& detail) {
    g_printerr("Cannot load the application library %s: %s\n", path.c_str(), detail.c_str());
    namespace texts = nb::launcher_texts;
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "%s",
                                               texts::errStartFailedTitle().c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), "Nembrasky");
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s",
                                             texts::errApplicationLibrary(path, detail).c_str());
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    g_object_ref(self);
    g_signal_connect(dialog, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer view) {
                         endRun(GTK_WIDGET(view), 1);
                         g_object_unref(view);
                     }),
                     self);
    gtk_widget_show(dialog);
    gtk_window_present(GTK_WINDOW(dialog));
}

void startApplication(NbEngineView* self) {
    const gchar* path = nb_engine_project_get_app_library_path(self->project);
    GModule* module = g_module_open(path, G_MODULE_BIND_LAZY);
    if (!module) {
        failToStart(self, path, g_module_error());
        return;
    }
    gpointer symbol = nullptr;
    if (!g_module_symbol(module, NB_APP_ENTRY_POINT, &symbol) || !symbol) {
        std::string detail = std::string("no entry point ") + NB_APP_ENTRY_POINT;
        g_module_close(module);
        failToStart(self, path, detail);
        return;
    }
    // The library stays loaded for the rest of the run, and so does the
    // table it is handed.
    g_module_make_resident(module);
    self->applicationLoaded = TRUE;

    auto& api = self->messenger->api();
    gchar** arguments = nb_engine_project_get_entrypoint_arguments(self->project);
    api.argc = static_cast<int>(g_strv_length(arguments));
    api.argv = arguments;
    api.assets_path = nb_engine_project_get_assets_path(self->project);
    api.view = self;
    int status = reinterpret_cast<NbAppEntryPoint>(symbol)(&api);
    if (status != 0) {
        g_printerr("The application ended at start with status %d\n", status);
        endRun(GTK_WIDGET(self), status);
    }
}

void nb_engine_view_realize(GtkWidget* widget) {
    GTK_WIDGET_CLASS(nb_engine_view_parent_class)->realize(widget);
    auto* self = NB_ENGINE_VIEW(widget);
    if (self->started) return;
    self->started = TRUE;
    g_object_ref(self);
    nb::engine::post([self] {
        // A view destroyed before its first turn never starts the application.
        if (gtk_widget_get_realized(GTK_WIDGET(self))) startApplication(self);
        g_object_unref(self);
    });
}

NbPluginRegistrar* nb_engine_view_get_registrar_for_plugin(NbPluginRegistry* registry, const gchar* name) {
    auto* self = NB_ENGINE_VIEW(registry);
    self->pluginNames->emplace_back(name ? name : "");
    return nb::engine::newRegistrar(name, GTK_WIDGET(self), self->messenger);
}

void nb_engine_view_dispose(GObject* object) {
    auto* self = NB_ENGINE_VIEW(object);
    // The plug-ins go first, while the channels they serve still exist.
    for (const auto& name : *self->pluginNames) {
        std::string key = nb::engine::pluginDataKey(name.c_str());
        g_object_set_data(object, key.c_str(), nullptr);
    }
    g_clear_object(&self->project);
    G_OBJECT_CLASS(nb_engine_view_parent_class)->dispose(object);
}

void nb_engine_view_finalize(GObject* object) {
    auto* self = NB_ENGINE_VIEW(object);
    // The application library may still use its table (its static objects
    // let go of their channels when the process ends): the messenger then
    // stays, with every channel closed.
    if (self->applicationLoaded)
        self->messenger->closeChannels();
    else
        delete self->messenger;
    delete self->pluginNames;
    G_OBJECT_CLASS(nb_engine_view_parent_class)->finalize(object);
}

// Keyboard traversal runs through the application's controls inside the
// view, in their order (backwards for Shift+Tab), from the one that holds the
// focus. The view takes the focus itself only while nothing inside it can:
// as a stop of its own in the round it would swallow every other Tab.
gboolean nb_engine_view_focus(GtkWidget* widget, GtkDirectionType direction) {
    GtkContainer* container = GTK_CONTAINER(widget);
    GList* children = gtk_container_get_children(container);
    if (direction == GTK_DIR_TAB_BACKWARD || direction == GTK_DIR_UP || direction == GTK_DIR_LEFT)
        children = g_list_reverse(children);
    GtkWidget* current = gtk_container_get_focus_child(container);
    bool reached = current == nullptr;
    gboolean moved = FALSE;
    for (GList* l = children; l && !moved; l = l->next) {
        auto* child = GTK_WIDGET(l->data);
        if (!reached && child != current) continue;
        reached = true;
        moved = gtk_widget_child_focus(child, direction);
    }
    g_list_free(children);
    if (moved) return TRUE;
    if (current || gtk_widget_has_focus(widget)) return FALSE;  // the window goes round again
    gtk_widget_grab_focus(widget);
    return TRUE;
}

}  // namespace

static void nb_engine_view_registry_iface_init(NbPluginRegistryInterface* iface) {
    iface->get_registrar_for_plugin = nb_engine_view_get_registrar_for_plugin;
}

static void nb_engine_view_class_init(NbEngineViewClass* klass) {
    G_OBJECT_CLASS(klass)->dispose = nb_engine_view_dispose;
    G_OBJECT_CLASS(klass)->finalize = nb_engine_view_finalize;
    GTK_WIDGET_CLASS(klass)->realize = nb_engine_view_realize;
    GTK_WIDGET_CLASS(klass)->focus = nb_engine_view_focus;
}

static void nb_engine_view_init(NbEngineView* self) {
    self->messenger = new nb::engine::Messenger();
    self->pluginNames = new std::vector<std::string>();
    gtk_orientable_set_orientation(GTK_ORIENTABLE(self), GTK_ORIENTATION_VERTICAL);
    gtk_widget_set_can_focus(GTK_WIDGET(self), TRUE);
    gtk_widget_set_hexpand(GTK_WIDGET(self), TRUE);
    gtk_widget_set_vexpand(GTK_WIDGET(self), TRUE);
    self->messenger->setExitHandler([self](int status) { endRun(GTK_WIDGET(self), status); });
}

NbEngineView* nb_engine_view_new(NbEngineProject* project) {
    auto* self = NB_ENGINE_VIEW(g_object_new(NB_TYPE_ENGINE_VIEW, nullptr));
    self->project = NB_ENGINE_PROJECT(g_object_ref(project));
    return self;
}

int nb_engine_exit_status(void) { return exitStatus; }

namespace nb::engine {

std::vector<std::string> pluginNames(NbEngineView* view) {
    if (!NB_IS_ENGINE_VIEW(view)) return {};
    return *view->pluginNames;
}

}  // namespace nb::engine
