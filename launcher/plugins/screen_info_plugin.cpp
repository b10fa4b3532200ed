// Screen information: the monitors of the display and the pointer position,
// in the toolkit's logical pixels.
#include "plugins/plugin_support.h"
#include "plugins/plugins.h"

namespace nb::plugins {
namespace {

// The index becomes the id as text, so the first monitor is "0". Positions refer to the whole
// desktop: a monitor to the right of one 1920 wide has dx 1920. The visible values leave out
// panels: at 0,0 with 1920x1080 and a panel of 40 at the top, visiblePosition has dy 40 and
// visibleSize height 1040.
json describeMonitor(GdkMonitor* monitor, int index) {
    GdkRectangle geometry{}, workarea{};
    gdk_monitor_get_geometry(monitor, &geometry);
    gdk_monitor_get_workarea(monitor, &workarea);
    // GDK returns null for a model or manufacturer it does not know; both are then reported as
    // empty texts.
    const char* model = gdk_monitor_get_model(monitor);
    const char* manufacturer = gdk_monitor_get_manufacturer(monitor);
    return {
        {"id", std::to_string(index)},
        {"name", model ? model : ""},
        {"manufacturer", manufacturer ? manufacturer : ""},
        {"primary", static_cast<bool>(gdk_monitor_is_primary(monitor))},
        {"position", {{"dx", geometry.x}, {"dy", geometry.y}}},
        {"size", {{"width", geometry.width}, {"height", geometry.height}}},
        {"visiblePosition", {{"dx", workarea.x}, {"dy", workarea.y}}},
        {"visibleSize", {{"width", workarea.width}, {"height", workarea.height}}},
        {"scaleFactor", gdk_monitor_get_scale_factor(monitor)},
        {"widthMM", gdk_monitor_get_width_mm(monitor)},
        {"heightMM", gdk_monitor_get_height_mm(monitor)},
    };
}

class ScreenInfo {
public:
    explicit ScreenInfo(NbPluginRegistrar* registrar)
        : view_(nb_plugin_registrar_get_view(registrar)),
          channel_(nb::engine::messengerOf(registrar), NB_SCREEN_INFO_CHANNEL) {
        channel_.setMethodCallHandler(
            [this](const std::string& method, const json&, nb::engine::MethodResult result) {
                handle(method, result);
            });
    }
    // Takes off the handler, which captures this, before the object is gone.
    ~ScreenInfo() { channel_.setMethodCallHandler({}); }

private:
    // Prefers the display the view is on and falls back to the default one. It throws instead of
    // returning null, so callers use the result unchecked.
    GdkDisplay* display() {
        GdkDisplay* d = view_ ? gtk_widget_get_display(view_) : gdk_display_get_default();
        if (!d) throw std::runtime_error("No display");
        return d;
    }

    void handle(const std::string& method, nb::engine::MethodResult result) {
        if (method == "getPrimaryDisplay") {
            GdkDisplay* d = display();
            GdkMonitor* primary = gdk_display_get_primary_monitor(d);
            int index = 0;
            // Without a primary monitor the first one stands for it.
            if (!primary) primary = gdk_display_get_monitor(d, 0);
            // Finds the position of the chosen monitor, so that its id matches the one in
            // getAllDisplays: if the second of two is primary, the id is "1" in both answers.
            for (int i = 0, n = gdk_display_get_n_monitors(d); i < n; ++i)
                if (gdk_display_get_monitor(d, i) == primary) index = i;
            // With no monitors the fallback above gives null as well; this must be caught before
            // describeMonitor reads from it.
            if (!primary) {
                result.error("no-monitor", "The display has no monitor");
                return;
            }
            result.success(describeMonitor(primary, index));
        } else if (method == "getAllDisplays") {
            GdkDisplay* d = display();
            json list = json::array();
            for (int i = 0, n = gdk_display_get_n_monitors(d); i < n; ++i)
                list.push_back(describeMonitor(gdk_display_get_monitor(d, i), i));
            result.success(list);
        } else if (method == "getCursorScreenPoint") {
            GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display()));
            gint x = 0, y = 0;
            // A seat can be without a pointer; the answer is then 0,0 and not an error.
            if (pointer) gdk_device_get_position(pointer, nullptr, &x, &y);
            result.success({{"dx", x}, {"dy", y}});
        } else {
            result.notImplemented();
        }
    }

    // Not a counted reference; the view deletes this object when it goes.
    GtkWidget* view_;
    nb::engine::MethodChannel channel_;
};

}  // namespace
}  // namespace nb::plugins

void screen_info_plugin_register_with_registrar(NbPluginRegistrar* registrar) {
    nb::plugins::attachToView(registrar, new nb::plugins::ScreenInfo(registrar));
}
