// The engine project: where the application library and its assets are.
#include "engine/engine.h"

// Owns both paths and the argument vector. After init the vector is never NULL, only possibly
// empty, so its length can be taken without a check.
struct _NbEngineProject {
    GObject parent_instance;
    gchar* app_library_path;
    gchar* assets_path;
    gchar** arguments;
};

G_DEFINE_TYPE(NbEngineProject, nb_engine_project, G_TYPE_OBJECT)

namespace {

// The link names the real binary even when the program was started through a symbolic link.
// Without it the current folder stands in. The caller frees the result.
gchar* executableDir() {
    g_autofree gchar* exe = g_file_read_link("/proc/self/exe", nullptr);
    if (!exe) return g_get_current_dir();
    return g_path_get_dirname(exe);
}

#ifndef NEMBRASKY_INSTALLED_APP_LIBRARY
// A build may define its own value. It is joined to the program's folder, so it has to be a
// relative path.
#define NEMBRASKY_INSTALLED_APP_LIBRARY "../lib/nembrasky/libnembrasky-app.so"
#endif
#ifndef NEMBRASKY_INSTALLED_ASSETS
#define NEMBRASKY_INSTALLED_ASSETS "../share/nembrasky"
#endif

// A variable names the file; else it is beside the program (the build's
// layout), else where the install rules put it relative to the program's
// folder. When neither exists the place beside the program is the one named
// in the error.
gchar* locate(const char* variable, const gchar* dir, const char* beside, const char* installed) {
    const char* value = g_getenv(variable);
    // An empty variable counts as unset. A set one is taken as it is, without a look at whether
    // the file exists, so a wrong path shows up only when it is used.
    if (value && *value) return g_strdup(value);
    gchar* own = g_build_filename(dir, beside, nullptr);
    if (g_file_test(own, G_FILE_TEST_EXISTS)) return own;
    g_autofree gchar* other = g_build_filename(dir, installed, nullptr);
    if (!g_file_test(other, G_FILE_TEST_EXISTS)) return own;
    g_free(own);
    // Resolves the ".." parts: for a program in /usr/bin, "/usr/bin/../share/nembrasky" becomes
    // "/usr/share/nembrasky". The caller frees the string, as on the other returns.
    return g_canonicalize_filename(other, nullptr);
}

void nb_engine_project_finalize(GObject* object) {
    auto* self = NB_ENGINE_PROJECT(object);
    g_clear_pointer(&self->app_library_path, g_free);
    g_clear_pointer(&self->assets_path, g_free);
    g_clear_pointer(&self->arguments, g_strfreev);
    G_OBJECT_CLASS(nb_engine_project_parent_class)->finalize(object);
}

}  // namespace

static void nb_engine_project_class_init(NbEngineProjectClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = nb_engine_project_finalize;
}

// The paths are settled when the object is created; changing the environment variables later has
// no effect on it.
static void nb_engine_project_init(NbEngineProject* self) {
    g_autofree gchar* dir = executableDir();
    self->app_library_path =
        locate("NEMBRASKY_APP_LIBRARY", dir, "libnembrasky-app.so", NEMBRASKY_INSTALLED_APP_LIBRARY);
    self->assets_path = locate("NEMBRASKY_ASSETS", dir, "assets", NEMBRASKY_INSTALLED_ASSETS);
    // One zeroed element is just the terminator, that is, an empty list.
    self->arguments = g_new0(gchar*, 1);
}

NbEngineProject* nb_engine_project_new(void) {
    return NB_ENGINE_PROJECT(g_object_new(NB_TYPE_ENGINE_PROJECT, nullptr));
}

// Replaces the whole vector and frees the old one, so a pointer obtained earlier from the getter
// is no longer valid. NULL sets an empty list.
void nb_engine_project_set_entrypoint_arguments(NbEngineProject* project, char** arguments) {
    g_return_if_fail(NB_IS_ENGINE_PROJECT(project));
    g_strfreev(project->arguments);
    project->arguments = arguments ? g_strdupv(arguments) : g_new0(gchar*, 1);
}

// The vector still belongs to the project; callers neither free it nor keep it past the next set
// or the project's end.
char** nb_engine_project_get_entrypoint_arguments(NbEngineProject* project) {
    g_return_val_if_fail(NB_IS_ENGINE_PROJECT(project), nullptr);
    return project->arguments;
}

const gchar* nb_engine_project_get_app_library_path(NbEngineProject* project) {
    g_return_val_if_fail(NB_IS_ENGINE_PROJECT(project), nullptr);
    return project->app_library_path;
}

const gchar* nb_engine_project_get_assets_path(NbEngineProject* project) {
    g_return_val_if_fail(NB_IS_ENGINE_PROJECT(project), nullptr);
    return project->assets_path;
}
