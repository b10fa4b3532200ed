// The program: the desktop application with its window; the application
// library does the rest.
#include "engine/engine.h"
#include "my_application.h"

int main(int argc, char** argv) {
    MyApplication* app = my_application_new();
    int status = g_application_run(G_APPLICATION(app), argc, argv);
    g_object_unref(app);
    // The application can end the run with a status of its own (a failed start).
    return status != 0 ? status : nb_engine_exit_status();
}
