// The URL opener: opens web addresses and files with the desktop's default
// application for them.
#include "plugins/plugin_support.h"
#include "plugins/plugins.h"

namespace nb::plugins {
namespace {

// Whether the desktop has an application for the address.
bool canOpen(const std::string& url) {
    // A text without a scheme, such as "notes.txt", gives null and counts as not openable.
    g_autofree gchar* scheme = g_uri_parse_scheme(url.c_str());
    if (!scheme) return false;
    // For a file the content type decides, not the scheme. It has to be queried from the file
    // itself, so a missing file gives no info and the answer is false.
    if (g_ascii_strcasecmp(scheme, "file") == 0) {
        g_autoptr(GFile) file = g_file_new_for_uri(url.c_str());
        g_autoptr(GFileInfo) info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                      G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
        if (!info) return false;
        const char* type = g_file_info_get_content_type(info);
        g_autoptr(GAppInfo) app = type ? g_app_info_get_default_for_type(type, FALSE) : nullptr;
        return app != nullptr;
    }
    // Other addresses depend on the scheme alone: for "mailto:" the desktop's default mail
    // application is looked up, and the rest of the address is not examined.
    g_autoptr(GAppInfo) app = g_app_info_get_default_for_uri_scheme(scheme);
    return app != nullptr;
}

class UrlOpener {
public:
    explicit UrlOpener(NbPluginRegistrar* registrar)
        : view_(nb_plugin_registrar_get_view(registrar)),
          channel_(nb::engine::messengerOf(registrar), NB_URL_OPENER_CHANNEL) {
        channel_.setMethodCallHandler(
            [this](const std::string& method, const json& args, nb::engine::MethodResult result) {
                if (method == "canLaunch") {
                    // Only looks for an application and opens nothing; a malformed address gives
                    // false here, whereas launch reports an error.
                    result.success(canOpen(textArgument(args, "url")));
                } else if (method == "launch") {
                    launch(textArgument(args, "url"), result);
                } else {
                    result.notImplemented();
                }
            });
    }
    ~UrlOpener() { channel_.setMethodCallHandler({}); }

private:
    void launch(const std::string& url, nb::engine::MethodResult result) {
        // Parsed here as well because canOpen returns false both for a malformed address and for a
        // missing application, and the caller gets a different error for each.
        g_autofree gchar* scheme = g_uri_parse_scheme(url.c_str());
        if (!scheme) {
            result.error("bad-url", "Not an address: " + url);
            return;
        }
        // The toolkit reports success for some addresses nobody can open.
        if (!canOpen(url)) {
            result.error("no-handler", "No application opens " + url);
            return;
        }
        // May be null while the view is in no window; GTK accepts that and opens the address
        // without a parent.
        GtkWindow* window = windowOf(view_);
        g_autoptr(GError) error = nullptr;
        if (!gtk_show_uri_on_window(window, url.c_str(), GDK_CURRENT_TIME, &error)) {
            result.error("launch-failed", error ? error->message : "Cannot open " + url);
            return;
        }
        // Means that the address was handed over to the desktop, not that the application has
        // finished opening it.
        result.success(true);
    }

    GtkWidget* view_;
    nb::engine::MethodChannel channel_;
};

}  // namespace
}  // namespace nb::plugins

void url_opener_plugin_register_with_registrar(NbPluginRegistrar* registrar) {
    // Ownership passes to the view, which deletes the opener.
    nb::plugins::attachToView(registrar, new nb::plugins::UrlOpener(registrar));
}
