// The SQLite library provider: the program carries the system's SQLite
// library (the launcher links it, so it is loaded before the application
// library) and tells a caller which library that is and what it offers.
#include <dlfcn.h>
#include <sqlite3.h>

#include "plugins/plugin_support.h"
#include "plugins/plugins.h"

namespace nb::plugins {
namespace {

std::string libraryPath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&sqlite3_libversion), &info) == 0 || !info.dli_fname) return "";
    g_autofree gchar* resolved = g_canonicalize_filename(info.dli_fname, nullptr);
    return resolved;
}

class SqliteLibrary {
public:
    explicit SqliteLibrary(NbPluginRegistrar* registrar)
        : channel_(nb::engine::messengerOf(registrar), NB_SQLITE_LIBRARY_CHANNEL) {
        channel_.setMethodCallHandler([](const std::string& method, const json&, nb::engine::MethodResult result) {
            if (method == "libraryInfo") {
                result.success({
                    {"path", libraryPath()},
                    {"version", sqlite3_libversion()},
                    {"versionNumber", sqlite3_libversion_number()},
                    {"sourceId", sqlite3_sourceid()},
                    {"threadSafe", sqlite3_threadsafe() != 0},
                });
            } else if (method == "compileOptions") {
                json options = json::array();
                for (int i = 0; const char* option = sqlite3_compileoption_get(i); ++i) options.push_back(option);
                result.success(options);
            } else {
                result.notImplemented();
            }
        });
    }
    ~SqliteLibrary() { channel_.setMethodCallHandler({}); }

private:
    nb::engine::MethodChannel channel_;
};

}  // namespace
}  // namespace nb::plugins

void sqlite_library_plugin_register_with_registrar(NbPluginRegistrar* registrar) {
    nb::plugins::attachToView(registrar, new nb::plugins::SqliteLibrary(registrar));
}
