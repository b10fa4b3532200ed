// The style rules of the caption's right-hand menu, the open-horoscopes
// strip and overview, the synastry switcher and the radix stepper.
#include "ui/themes/theme_css.h"

namespace nb {

using namespace ColorExtension;

// Returns the rules as one block of CSS text, with colours taken from the theme where they must
// follow it. Several rules override earlier ones of equal specificity, so their order is part of
// the result: moving a hover, selected or current rule upwards can switch it off.
std::string ThemeCss::menus(const ThemeData& t) {
    auto c = [](Argb v) { return color(v); };
    std::string s;
    // Appends one rule per line: ".nb-preview-title" with "font-weight: 600;" becomes
    // ".nb-preview-title { font-weight: 600; }". The body must bring its own semicolons.
    auto rule = [&s](const std::string& selector, const std::string& body) {
        s += selector + " { " + body + " }\n";
    };
    const std::string white = "#ffffff";

    // The right-hand menu: two-line texts and the badge of open horoscopes.
    rule(".nb-two-line-first", "font-size: 12px; font-weight: 500;");
    rule(".nb-two-line-second", "font-size: 10px; font-weight: 400;");
    // The minimum size excludes the border: 19px plus 1.5px on both sides makes 22px, the size
    // RightMenu requests for the count label.
    rule("label.nb-badge", "border: 1.5px solid " + c(t.text) + "; border-radius: 7px; font-size: 12px;"
                           " font-weight: 700; padding: 0; min-width: 19px; min-height: 19px;");
    rule("button.nb-calculation-option", "min-height: 48px; padding: 0 24px;");
    rule("button.nb-calculation-option label", "font-size: 16px; font-weight: 500;");

    // Preview cards and the strip's tiles.
    rule(".nb-preview-title", "font-weight: 600;");
    // The same two ambers appear again as Argb values for the current tile below; change them
    // together.
    rule(".nb-preview-title.nb-modified", "color: " + std::string(t.dark ? "#ffeb3b" : "#f9a825") + ";");
    rule(".nb-preview-light label, .nb-preview-light image", "color: " + white + ";");
    // Needed because the modified rule above has two classes and so beats the white of
    // ".nb-preview-light label". In the light theme the title would otherwise keep the darker
    // #f9a825 here.
    rule(".nb-preview-light .nb-preview-title.nb-modified", "color: #ffeb3b;");
    rule(".nb-preview-detail", "font-size: 12px; font-weight: 500;");
    rule(".nb-preview-detail-second", "font-size: 11px; font-weight: 300;");
    rule("button.nb-preview-close", "background-image: none; background-color: transparent; border: none;"
                                    " box-shadow: none; padding: 8px; min-width: 0; min-height: 0;");
    rule("button.nb-preview-close:hover", "background-color: " + c(withAlpha(t.text, 25)) + "; border-radius: 17px;");
    rule(".nb-preview-tile", "border-radius: 10px; background-color: transparent; padding: 10px;");
    rule(".nb-preview-tile-hover", "background-color: " + c(withAlpha(t.text, 20)) + ";");
    rule(".nb-preview-tile-current", "background-color: " + c(t.primary) + ";");
    // With one class each, the current rule would win over the hover rule before it, and the
    // current tile would not react to the pointer. Two classes in one selector outrank both.
    rule(".nb-preview-tile-current.nb-preview-tile-hover", "background-color: " + c(darken(t.primary, 6)) + ";");
    // A modified chart's title on the current tile: its amber shaded until it reads on the
    // tile's colour, hovered or not (4.5:1, the ratio for text).
    {
        const Argb amber = t.dark ? 0xFFFFEB3B : 0xFFF9A825;
        // The amber is fitted to the plain tile first and that result to the hovered one. The
        // darkening by 6 has to match the hover rule above, or the contrast is worked out for a
        // colour that is not shown.
        const Argb onTile = withContrast(withContrast(amber, t.primary, 4.5), darken(t.primary, 6), 4.5);
        // As specific as the ".nb-preview-light" rule for modified titles, so where both match
        // this one wins by coming later.
        rule(".nb-preview-tile-current .nb-preview-title.nb-modified", "color: " + c(onTile) + ";");
    }
    rule(".nb-preview-tile-focused", "box-shadow: inset 0 0 0 2px " + c(withAlpha(t.highlight, 200)) + ";");
    // On the current tile the ring is white instead of the highlight colour, which would have to
    // stand out from the primary colour behind it.
    rule(".nb-preview-tile-current.nb-preview-tile-focused", "box-shadow: inset 0 0 0 2px rgba(255,255,255,0.85);");
    rule(".nb-preview-strip-side", "background-color: rgba(0,0,0,0.078); border-right: 1px solid rgba(0,0,0,0.12);");
    // Scrolled windows and viewports can paint a background of their own, which would cover the
    // tint of the strip.
    rule(".nb-preview-strip-side scrolledwindow, .nb-preview-strip-side viewport",
         "background-color: transparent; border: none;");

    // The overview: commands in white on a dark box over the blurred window.
    rule(".nb-overview, .nb-overview-scroller, .nb-overview-scroller viewport",
         "background-color: transparent; border: none; box-shadow: none;");
    rule(".nb-overview-commands", "background-color: rgba(0,0,0,0.12); border-radius: 10px;");
    // Must follow the rule above: for a box with both classes, the later radius is the one that
    // counts.
    rule(".nb-overview-commands-narrow", "border-radius: 0;");
    rule("button.nb-overview-command", "background-image: none; background-color: transparent; border: none;"
                                       " box-shadow: none; color: " + white + "; padding: 6px 10px;");
    // Set on the label and the image themselves, since a theme rule that matches them directly
    // would win over a colour inherited from the button.
    rule("button.nb-overview-command label, button.nb-overview-command image", "color: " + white + ";");
    rule("button.nb-overview-command:hover", "background-color: rgba(255,255,255,0.15); border-radius: 6px;");

    // The synastry switcher over the chart.
    rule("button.nb-synastry-switch",
         "background-image: none; background-color: " + c(withAlpha(t.cardSurface, 90)) +
             "; border: 1px solid rgba(0,0,0,0.12); border-radius: 5px; box-shadow: none;"
             " padding: 0 3px; min-width: 0; min-height: 0; color: " + c(t.text) + ";");
    rule("button.nb-synastry-switch label", "font-size: 14px; font-weight: 400;");
    rule("button.nb-synastry-switch:hover", "background-color: " + c(withAlpha(t.cardSurface, 170)) + ";");
    // Must stay after the switch's own rules, which are equally specific. The hover selector is
    // listed too, because otherwise the hover rule above would replace the primary colour while
    // the pointer is over the selected button.
    rule("button.nb-synastry-switch-selected, button.nb-synastry-switch-selected:hover",
         "background-color: " + c(t.primary) + "; border-color: " + c(t.primary) + "; color: " + c(t.onPrimary) + ";");

    // The radix stepper in the banner.
    rule("button.nb-stepper-step", "background-image: none; background-color: transparent; border: none;"
                                   " box-shadow: none; min-width: 0; min-height: 0; padding: 1px 8px; color: " +
                                       white + "; border-radius: 4px;");
    rule("button.nb-stepper-step:hover", "background-color: rgba(255,255,255,0.15);");
    rule("button.nb-stepper-step:focus", "box-shadow: inset 0 0 0 1px rgba(255,255,255,0.8);");
    rule(".nb-stepper-count", "font-size: 14px; font-weight: 500; color: " + white + ";");
    rule(".nb-stepper-unit", "font-size: 10px; font-weight: 300; color: " + white + ";");
    rule("separator.nb-stepper-divider", "background-color: rgba(255,255,255,0.5);");
    // Clears the scroller's own background so that the banner shows through behind the stepper's
    // white texts.
    rule(".nb-banner scrolledwindow, .nb-banner viewport", "background-color: transparent; border: none;");
    return s;
}

}  // namespace nb
