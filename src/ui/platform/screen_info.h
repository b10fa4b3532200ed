#pragma once
// The application's client of the screen-information plug-in.
#include <functional>
#include <string>
#include <vector>

#include "ui/platform/engine.h"

namespace nb {

// One monitor, in logical pixels.
struct Display {
    std::string id;
    std::string name;
    bool primary = false;
    double x = 0, y = 0, width = 0, height = 0;
    // The part not taken by panels and docks.
    double visibleX = 0, visibleY = 0, visibleWidth = 0, visibleHeight = 0;
    double scaleFactor = 1;

    static Display fromMap(const Json& map);
};

struct ScreenPoint {
    double dx = 0, dy = 0;
};

class ScreenInfo {
public:
    ScreenInfo() = delete;
    static void getPrimaryDisplay(std::function<void(const Display&)> onResult, MethodChannel::OnError onError);
    static void getAllDisplays(std::function<void(const std::vector<Display>&)> onResult,
                               MethodChannel::OnError onError);
    // The pointer's position on the screen.
    static void getCursorScreenPoint(std::function<void(const ScreenPoint&)> onResult, MethodChannel::OnError onError);
};

}  // namespace nb
