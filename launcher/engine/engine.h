#pragma once
// The launcher's own host layer for the application library: the engine
// project (where the library and its assets are), the engine view (the GTK
// container that runs the library), the channels between them and the
// registry of native plug-ins.
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nembrasky/engine_api.h"

G_BEGIN_DECLS

// ---- engine project

#define NB_TYPE_ENGINE_PROJECT (nb_engine_project_get_type())
G_DECLARE_FINAL_TYPE(NbEngineProject, nb_engine_project, NB, ENGINE_PROJECT, GObject)

// The defaults: the application library "libnembrasky-app.so" next to the
// executable, the assets in the folder "assets" next to it. The environment
// variables NEMBRASKY_APP_LIBRARY and NEMBRASKY_ASSETS override them.
NbEngineProject* nb_engine_project_new(void);
// The arguments handed to the application's entry point (copied; NULL-terminated).
void nb_engine_project_set_entrypoint_arguments(NbEngineProject* project, char** arguments);
char** nb_engine_project_get_entrypoint_arguments(NbEngineProject* project);
const gchar* nb_engine_project_get_app_library_path(NbEngineProject* project);
const gchar* nb_engine_project_get_assets_path(NbEngineProject* project);

// ---- plug-in registry and registrars

#define NB_TYPE_PLUGIN_REGISTRAR (nb_plugin_registrar_get_type())
G_DECLARE_FINAL_TYPE(NbPluginRegistrar, nb_plugin_registrar, NB, PLUGIN_REGISTRAR, GObject)

#define NB_TYPE_PLUGIN_REGISTRY (nb_plugin_registry_get_type())
G_DECLARE_INTERFACE(NbPluginRegistry, nb_plugin_registry, NB, PLUGIN_REGISTRY, GObject)

struct _NbPluginRegistryInterface {
    GTypeInterface g_iface;
    NbPluginRegistrar* (*get_registrar_for_plugin)(NbPluginRegistry* registry, const gchar* name);
};

// A new reference to the registrar of the named plug-in; the registry
// remembers the names in the order they were asked for.
NbPluginRegistrar* nb_plugin_registry_get_registrar_for_plugin(NbPluginRegistry* registry, const gchar* name);

const gchar* nb_plugin_registrar_get_name(NbPluginRegistrar* registrar);
// The engine view the plug-in serves (its toplevel is the program's window).
GtkWidget* nb_plugin_registrar_get_view(NbPluginRegistrar* registrar);

// ---- engine view

#define NB_TYPE_ENGINE_VIEW (nb_engine_view_get_type())
G_DECLARE_FINAL_TYPE(NbEngineView, nb_engine_view, NB, ENGINE_VIEW, GtkBox)

// A view that, once realised, loads the project's application library and
// runs its entry point in the next turn of the main loop.
NbEngineView* nb_engine_view_new(NbEngineProject* project);

// The exit status the application asked for through the engine (0 unless
// it asked for another, or the application library failed to start).
int nb_engine_exit_status(void);

G_END_DECLS

namespace nb::engine {

// Runs a task in a later turn of the main loop; tasks run in the order posted.
void post(std::function<void()> task);

// The channels between the native side and the application. Every delivery
// is asynchronous: a message or a reply reaches its receiver in a later turn
// of the main loop, never inside the sending call.
class Messenger {
public:
    // Answers one message; the first respond() counts. A response that is
    // dropped unanswered answers NULL ("not handled").
    class Response {
    public:
        virtual ~Response() = default;
        virtual void respond(std::optional<std::string> reply) = 0;
    };
    using ResponsePtr = std::shared_ptr<Response>;
    using Handler = std::function<void(const std::string& message, ResponsePtr response)>;
    using ReplyHandler = std::function<void(std::optional<std::string> reply)>;

    Messenger();
    ~Messenger();
    Messenger(const Messenger&) = delete;
    Messenger& operator=(const Messenger&) = delete;

    // Native side: handles the messages the application sends on a channel.
    void setHandler(const std::string& channel, Handler handler);
    // Native side: sends a message to the application's handler of a channel.
    void sendToApp(const std::string& channel, const std::string& message, ReplyHandler onReply = {});
    // Application side, used through the table of api().
    void sendFromApp(const std::string& channel, const std::string& message, ReplyHandler onReply);

    // The table handed to the application's entry point. The caller fills in
    // the arguments, the assets path and the view; exitHandler receives exit().
    NbEngineApi& api() { return api_; }
    void setExitHandler(std::function<void(int)> handler) { exitHandler_ = std::move(handler); }
    // Forgets every handler; later messages find nobody and exit() does nothing.
    void closeChannels();

private:
    struct State;
    std::shared_ptr<State> state_;
    NbEngineApi api_{};
    std::function<void(int)> exitHandler_;
    friend struct MessengerAccess;
};

Messenger* messengerOf(NbPluginRegistrar* registrar);
// The key under which a plug-in object is kept on its view.
std::string pluginDataKey(const char* pluginName);
// The names of the plug-ins registered on a view, in registration order.
std::vector<std::string> pluginNames(NbEngineView* view);
// A registrar for a plug-in served outside an engine view (used by the tests
// and by nothing else): the messenger and the widget standing in for the view.
NbPluginRegistrar* newRegistrar(const gchar* name, GtkWidget* view, Messenger* messenger);

}  // namespace nb::engine
