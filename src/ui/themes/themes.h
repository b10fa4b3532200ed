#pragma once
// The application's light and dark themes: the colour roles the chart reads.
#include "extensions/color.h"

namespace nb {

class LightTheme {
public:
    LightTheme() = delete;
    static ThemeColors colors();
};

class DarkTheme {
public:
    DarkTheme() = delete;
    static ThemeColors colors();
};

}  // namespace nb
