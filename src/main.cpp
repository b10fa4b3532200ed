// The application library's entry point, called by the launcher's engine
// once the native plug-ins are registered.
#include <memory>

#include "nembrasky/engine_api.h"
#include "api/account_sync.h"
#include "api/places_service.h"
#include "models/app.h"
#include "ui/platform/startup.h"
#include "ui/screens/my_app.h"
#include "ui/screens/screens.h"

extern "C" __attribute__((visibility("default"))) int nembrasky_app_main(const NbEngineApi* api) {
    // The window part of the start runs first; then App::init brings up the
    // services and the root view starts with the saved theme mode. An
    // exception from either ends the program with its message shown.
    return nb::Startup::run(api, [] {
        nb::App::init();
        nb::PlacesService::loadApiKey();
        // Saves and the home screen start synchronisations from now on; the
        // account is read from the desktop's secret service.
        nb::AccountSync::install(std::make_shared<nb::SecretAccountStore>());
        nb::installScreens();
        nb::MyApp::start();
    });
}
