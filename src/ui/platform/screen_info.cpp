/*
 * Asks the platform side about monitors and the pointer and turns its JSON answers into typed
 * values. A request goes out through one shared channel; its answer passes through convert, which
 * runs the conversion for that request and then calls onResult with the value or onError with a
 * bad-reply error. Conversions signal a malformed answer by throwing, so they need no error
 * callback of their own. A failure of the request itself goes straight to onError.
 */
#include "ui/platform/screen_info.h"

#include "nembrasky/channels.h"

namespace nb {

namespace {

const MethodChannel& channel() {
    static MethodChannel c(NB_SCREEN_INFO_CHANNEL);
    return c;
}

// Reads a number one level down, as map[key][inner]. The order of the tests matters: a const Json
// must not be indexed by a key it lacks, so contains comes before each access. A "position"
// without "dx" throws "display without position.dx".
double number(const Json& map, const char* key, const char* inner) {
    if (!map.contains(key) || !map[key].is_object() || !map[key].contains(inner) || !map[key][inner].is_number())
        throw std::invalid_argument(std::string("display without ") + key + "." + inner);
    return map[key][inner].get<double>();
}

// Runs a conversion of the answer; a malformed answer becomes an error.
template <class T>
void convert(const Json& result, const std::function<T(const Json&)>& from, const std::function<void(const T&)>& onResult,
             const MethodChannel::OnError& onError) {
    T value;
    try {
        value = from(result);
    } catch (const std::exception& e) {
        if (onError) onError({"bad-reply", e.what(), result});
        return;
    }
    // Outside the try, so that an exception from the caller's own callback is not reported as a
    // bad reply.
    if (onResult) onResult(value);
}

}  // namespace

Display Display::fromMap(const Json& map) {
    if (!map.is_object()) throw std::invalid_argument("a display is an object");
    Display d;
    // The id, name, primary flag and scale may be absent and then take the default given here; the
    // geometry read through number() is required.
    d.id = map.value("id", std::string());
    d.name = map.value("name", std::string());
    d.primary = map.value("primary", false);
    d.x = number(map, "position", "dx");
    d.y = number(map, "position", "dy");
    d.width = number(map, "size", "width");
    d.height = number(map, "size", "height");
    d.visibleX = number(map, "visiblePosition", "dx");
    d.visibleY = number(map, "visiblePosition", "dy");
    d.visibleWidth = number(map, "visibleSize", "width");
    d.visibleHeight = number(map, "visibleSize", "height");
    d.scaleFactor = map.value("scaleFactor", 1.0);
    return d;
}

void ScreenInfo::getPrimaryDisplay(std::function<void(const Display&)> onResult, MethodChannel::OnError onError) {
    channel().invoke(
        "getPrimaryDisplay", nullptr,
        [onResult, onError](const Json& r) {
            convert<Display>(r, &Display::fromMap, onResult, onError);
        },
        onError);
}

void ScreenInfo::getAllDisplays(std::function<void(const std::vector<Display>&)> onResult,
                                MethodChannel::OnError onError) {
    channel().invoke(
        "getAllDisplays", nullptr,
        [onResult, onError](const Json& r) {
            convert<std::vector<Display>>(
                r,
                [](const Json& list) {
                    if (!list.is_array()) throw std::invalid_argument("the displays are a list");
                    std::vector<Display> displays;
                    // One malformed entry throws and so rejects the whole list; an empty list is a
                    // valid answer.
                    for (const auto& item : list) displays.push_back(Display::fromMap(item));
                    return displays;
                },
                onResult, onError);
        },
        onError);
}

void ScreenInfo::getCursorScreenPoint(std::function<void(const ScreenPoint&)> onResult,
                                      MethodChannel::OnError onError) {
    channel().invoke(
        "getCursorScreenPoint", nullptr,
        [onResult, onError](const Json& r) {
            convert<ScreenPoint>(
                r,
                [](const Json& p) {
                    // Integers count as numbers too: {"dx": 10, "dy": 20} gives the point 10.0,
                    // 20.0.
                    if (!p.is_object() || !p.contains("dx") || !p.contains("dy") || !p["dx"].is_number() ||
                        !p["dy"].is_number())
                        throw std::invalid_argument("a point has dx and dy");
                    return ScreenPoint{p["dx"].get<double>(), p["dy"].get<double>()};
                },
                onResult, onError);
        },
        onError);
}

}  // namespace nb
