#pragma once
// A tappable and hoverable region of a chart layer.
#include <any>
#include <functional>

#include "extensions/canvas.h"

namespace nb {

struct TouchableArea {
    // In the painter's canvas coordinates; holds left <= x < right, top <= y < bottom.
    Rect rect;
    // Run on a tap while the chart controller lets taps select; may be empty.
    std::function<void()> onTap;
    // What the area stands for: a std::shared_ptr<PlanetInfo> for a planet
    // glyph, an int sign index 0 to 11 for a decan slice.
    std::any object;
};

}  // namespace nb
