// The style rules of the result pages' own classes: the mundane-correction
// page's banners, axis boxes, analogy tables and tab strip.
#include "ui/themes/theme_css.h"

namespace nb {

namespace {

constexpr Argb RED_ACCENT = 0xFFFF5252;
constexpr Argb TEAL = 0xFF009688;
constexpr Argb AXIS_GREEN = 0xFF81C784;
// The tables' inner lines: black at 12 %, white at 12 % on the dark theme
// where black would not show.
constexpr Argb INNER_LINE = 0x1F000000;
constexpr Argb INNER_LINE_DARK = 0x1FFFFFFF;

}  // namespace

std::string ThemeCss::resultPages(const ThemeData& t) {
    using namespace ColorExtension;
    auto c = [](Argb v) { return color(v); };
    std::string s;
    auto rule = [&s](const std::string& selector, const std::string& body) {
        s += selector + " { " + body + " }\n";
    };
    rule(".nb-match-banner, .nb-mismatch-banner", "padding: 8px 10px; color: #ffffff; font-weight: 500;");
    rule(".nb-match-banner", "background-color: " + c(TEAL) + ";");
    rule(".nb-mismatch-banner", "background-color: " + c(RED_ACCENT) + ";");
    rule(".nb-axis-box", "border-radius: 5px; padding: 6px; background-color: " + c(darken(t.onSurface)) +
                             "; color: " + c(t.text) + ";");
    rule(".nb-axis-box.nb-axis-box-match", "background-color: " + c(AXIS_GREEN) + "; color: " + c(t.onPrimary) + ";");
    rule(".nb-ruler-row", "background-color: " + c(lighten(t.onSurface, 15)) + ";");
    rule(".nb-analogy-cell", "padding: 5px 10px;");
    const Argb line = t.dark ? INNER_LINE_DARK : INNER_LINE;
    rule(".nb-analogy-cell-end", "border-right: 1px solid " + c(line) + ";");
    rule(".nb-analogy-cell-bottom", "border-bottom: 1px solid " + c(line) + ";");
    rule("button.nb-page-tab", "background-image: none; background-color: transparent; border: none;"
                               " box-shadow: none; min-height: 30px; padding: 0 12px; border-radius: 0;");
    rule("button.nb-page-tab.nb-page-tab-selected", "box-shadow: inset 0 -2px " + c(t.primary) + ";");
    return s;
}

}  // namespace nb
