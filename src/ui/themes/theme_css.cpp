/*
 * Builds one CSS style sheet for GTK widgets from the colours, radii, sizes and weights held in a
 * theme. Each value is formatted as CSS text, placed in a rule body and appended to a single
 * string, with the blocks from resultPages and menus spliced in at fixed points. The order of the
 * appends is part of the result: where two selectors weigh the same, the later rule wins, and many
 * overrides here depend on that. Light and dark themes share the same selectors and differ in the
 * theme's values and in a few branches on t.dark.
 */
#include "ui/themes/theme_css.h"

#include <cstdio>

namespace nb {

using namespace ColorExtension;

// Opaque colours take the short hex form and others the rgba() form, so the alpha reaches the
// style sheet only when it matters. The longest text, such as "rgba(255,255,255,0.996)", has 23
// characters and fits the buffer easily.
std::string ThemeCss::color(Argb c) {
    char buf[48];
    if (alpha(c) == 0xFF) {
        // The two-digit padding is essential: a channel value of 5 must come out as "05", or the
        // string would have fewer than six digits and mean another colour or none.
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", red(c), green(c), blue(c));
    } else {
        // Thousandths of the alpha, rounded; written with integer arithmetic.
        const int milli = (alpha(c) * 1000 + 127) / 255;
        // A floating-point format would follow the process locale and could print a decimal comma,
        // which CSS would read as a further argument. Alpha 26 gives (26000 + 127) / 255 = 102,
        // hence "0.102"; alpha 0 gives "0.000". The three-digit padding keeps 15, which becomes 59
        // thousandths, at "0.059" rather than "0.59".
        std::snprintf(buf, sizeof buf, "rgba(%d,%d,%d,%d.%03d)", red(c), green(c), blue(c), milli / 1000,
                      milli % 1000);
    }
    return buf;
}

// Only assembles text and leaves the theme untouched. A new rule has to go after any rule of equal
// weight that it should override, and before any that should override it. Moving a block can
// therefore change the look even when no rule in it is edited.
std::string ThemeCss::generate(const ThemeData& t) {
    auto c = [](Argb v) { return color(v); };
    // The quotes keep a family name with spaces or digits in one piece. The name is inserted
    // unescaped, so it must not contain a double quote itself.
    const std::string font = "\"" + t.fontFamily + "\"";
    std::string s;
    // The size is only a starting capacity that saves reallocations; the string grows past it when
    // needed.
    s.reserve(8192);
    // Appends straight to s, so the order of the calls is the order of the cascade. The body is
    // taken as it is: each declaration brings its own semicolon, and only the braces are added
    // here. For example, "label" with "color: inherit;" becomes "label { color: inherit; }" on a
    // line of its own.
    auto rule = [&s](const std::string& selector, const std::string& body) {
        s += selector + " { " + body + " }\n";
    };

    // Interface font everywhere; glyphs come through markup spans of their own.
    rule("*", "font-family: " + font + ";");
    rule("window, .nb-root", "font-size: 14px; color: " + c(t.text) + ";");
    rule(".nb-root", "background-color: " + c(t.windowBackground) + ";");
    rule("window.background", "background-color: " + c(t.windowBackground) + ";");
    // Lets a colour set on a button, row or header reach the label inside it. It is a plain
    // element selector, so the class rules, such as the one for hints, still outweigh it.
    rule("label", "color: inherit;");
    rule(".nb-body", "color: " + c(t.text) + ";");
    rule(".nb-hint", "color: " + c(t.hint) + ";");
    rule(".nb-disabled-text", "color: " + c(t.disabled) + ";");
    rule(".nb-primary-text", "color: " + c(t.primary) + ";");
    rule(".nb-error-text", "color: " + c(t.error) + ";");
    rule(".nb-highlight", "color: " + c(t.highlight) + ";");
    rule(".nb-divider", "min-height: 1px; min-width: 1px; background-color: " + c(t.divider) + ";");
    rule("separator", "background-color: " + c(t.divider) + "; min-height: 1px; min-width: 1px;");

    rule(".nb-card", "background-color: " + c(t.cardSurface) + "; border-radius: " + std::to_string(t.cardRadius) +
                         "px; box-shadow: 0 1px 3px rgba(0,0,0,0.20), 0 1px 1px rgba(0,0,0,0.14);");
    rule(".nb-dialog", "background-color: " + c(t.dialogBackground) + "; border-radius: " +
                           std::to_string(t.dialogRadius) + "px; box-shadow: 0 11px 15px rgba(0,0,0,0.20);"
                           " color: " + c(t.text) + ";");
    // Has to follow the dialog rule: both are single classes, and a dialog that carries both loses
    // its rounding and shadow only because this one comes later.
    rule(".nb-dialog-full", "border-radius: 0; box-shadow: none;");
    rule(".nb-dialog-title", "font-size: 20px; font-weight: 500;");
    rule(".nb-dialog-actions button", "padding: 4px 12px; min-height: 32px;");

    rule(".nb-headline-h1", "font-size: 24px; font-weight: 400;");
    rule(".nb-headline-h2", "font-size: 20px; font-weight: 500;");
    rule(".nb-headline-h3", "font-size: 16px; font-weight: 500;");
    rule(".nb-headline-decorated", "border-bottom: 1px solid rgba(0,0,0,0.12);");

    rule(".nb-app-bar", "background-color: " + c(t.appBarBackground) + "; color: " + c(t.appBarTitle) + ";");
    rule(".nb-banner", "background-color: " + c(t.banner) + "; padding: 0; color: " + c(t.onPrimary) + ";");
    // Spliced in here, these rules can override the ones above at equal weight and can be
    // overridden by those below.
    s += resultPages(t);
    rule(".nb-fab", "background-image: none; background-color: " + c(t.floatingButton) +
                        "; border-radius: 28px; min-width: 56px; min-height: 56px; border: none;");

    // Buttons: flat text buttons in the primary colour (lifted in the dark
    // theme, where the teal would sink into the dialog's grey), compact
    // raised ones.
    const Argb textButton = t.dark ? lighten(t.primary, 35) : t.primary;
    // The row's plain buttons are matched by their container, so they get the flat look without a
    // class of their own. At rest, later button classes of equal weight can still replace it.
    rule("button.nb-text-button, .nb-dialog-actions button",
         "background-image: none; background-color: transparent; border: none; box-shadow: none; color: " +
             c(textButton) + "; font-weight: 500;");
    // The tint is the unlifted primary colour at alpha 26, about a tenth, so the surface behind
    // stays visible in either theme.
    rule("button.nb-text-button:hover, .nb-dialog-actions button:hover",
         "background-color: " + c(withAlpha(t.primary, 26)) + ";");
    // Weighs the same as the hover rule and comes after it, so a button that is both hovered and
    // focused shows this stronger tint: 0.149 instead of 0.102.
    rule("button.nb-text-button:focus, .nb-dialog-actions button:focus",
         "background-color: " + c(withAlpha(t.primary, 38)) + ";");
    // Placed after hover and focus so that a disabled button under the pointer drops its tint. The
    // labels are named as well, which sets their colour directly instead of relying on
    // inheritance.
    rule("button.nb-text-button:disabled, .nb-dialog-actions button:disabled, "
         "button.nb-text-button:disabled label, .nb-dialog-actions button:disabled label",
         "color: " + c(t.hint) + "; background-color: transparent;");
    // Must stay after the flat button rule. A raised button in a dialog's action row matches both
    // with equal weight, and in the earlier position it would lose its fill and white text at
    // rest.
    rule("button.nb-raised", "background-image: none; background-color: " + c(t.primary) +
                                 "; color: #ffffff; border: none; box-shadow: 0 1px 2px rgba(0,0,0,0.24);"
                                 " padding: 4px 12px; min-height: 28px; font-weight: 500;");
    rule("button.nb-raised label, button.nb-raised image", "color: #ffffff;");
    rule("button.nb-raised:hover", "background-color: " + c(lighten(t.primary, 10)) + ";");
    // Follows the hover rule, so a disabled button does not brighten under the pointer.
    rule("button.nb-raised:disabled", "background-color: " + c(t.disabled) + ";");

    // The order inside the body counts: "border: none" resets all four sides, so the underline has
    // to come after it. Only the upper corners are rounded, which leaves the underline straight
    // from edge to edge.
    rule("entry.nb-input", "background-image: none; background-color: " + c(t.inputFill) +
                               "; border: none; border-radius: 4px 4px 0 0; border-bottom: 1px solid " +
                               c(t.inputUnderline) + "; box-shadow: none; color: " + c(t.text) + ";");
    // The underline doubles to 2px in the primary colour. The read-only rule that follows has the
    // same weight and sets the whole border, so a focused read-only field keeps its thin frame.
    rule("entry.nb-input:focus", "border-bottom: 2px solid " + c(t.primary) + ";");
    // A field that only shows a value: no fill, no underline, a thin frame
    // in the input fill colour.
    rule("entry.nb-input.nb-input-readonly", "background-color: transparent; border: 1px solid " + c(t.inputFill) +
                                                 "; border-radius: 4px;");
    rule(".nb-input-label", "color: " + c(t.inputLabel) + "; font-size: 12px;");
    // The suggestion field: fully rounded, outlined; its panel over the page.
    rule("entry.nb-autocomplete", "background-image: none; background-color: " + c(t.cardSurface) +
                                      "; border: 1px solid " + c(withAlpha(t.text, 97)) +
                                      "; border-radius: 25px; box-shadow: none; padding: 4px 14px; min-height: 38px;"
                                      " color: " + c(t.text) + ";");
    // The padding shrinks by the pixel that the border gains: 1 + 4 and 1 + 14 at rest, 2 + 3 and
    // 2 + 13 with focus. Both add up to 5 and 15, so the text does not jump when the field gets
    // the focus. Change the two rules together.
    rule("entry.nb-autocomplete:focus", "border: 2px solid " + c(t.primary) + "; padding: 3px 13px;");
    rule("entry.nb-autocomplete image", "color: " + c(t.hint) + ";");
    rule("popover.nb-autocomplete-panel", "background-color: " + c(t.dialogBackground) +
                                              "; border: none; padding: 0; border-radius: 4px;"
                                              " box-shadow: 0 2px 4px rgba(0,0,0,0.20), 0 4px 8px rgba(0,0,0,0.14);");
    // The list and its rows would otherwise paint their own backgrounds over the panel's colour
    // and rounded corners.
    rule("popover.nb-autocomplete-panel list, popover.nb-autocomplete-panel row", "background-color: transparent;");
    rule("row.nb-autocomplete-row", "min-height: 52px;");
    rule("popover.nb-autocomplete-panel row:hover", "background-color: " + c(withAlpha(t.text, 15)) + ";");
    // Has the same weight as the hover rule before it, so the highlighted row keeps its colour
    // while the pointer is on it.
    rule("popover.nb-autocomplete-panel row.nb-autocomplete-highlight", "background-color: " + c(t.toggleFocus) + ";");
    rule(".nb-chip-input", "padding: 2px 4px 2px 12px;");
    // The library: tag cards, filter chips, tiles, the welcome page.
    const Argb tagCard = t.dark ? lighten(t.dialogBackground, 7) : t.cardSurface;
    // An element that is also a plain card takes this background because the rule comes later. In
    // the dark theme the colour is lifted from the dialog background instead of using the card
    // surface.
    rule(".nb-tag-card", "padding: 6px; background-color: " + c(tagCard) + ";");
    // Steps away from the resting colour of the card itself, lighter in the dark theme and darker
    // in the light one. In the dark theme that means 5 on top of the 7 already added.
    rule(".nb-tag-card:hover", "background-color: " + c(t.dark ? lighten(tagCard, 5) : darken(tagCard, 4)) + ";");
    rule(".nb-tag-card-label", "font-size: 15px; font-weight: 500;");
    rule(".nb-tag-card-untagged", "font-weight: 300; color: " + c(t.hint) + ";");
    rule(".nb-tag-count", "font-size: 12px;");
    // Removes the spacing that the toolkit's theme may put around the children of a flow box, so
    // the grid's own spacing decides the gaps.
    rule(".nb-tag-grid flowboxchild", "padding: 0;");
    // Fill and outline both derive from the text colour, at alpha 15 (0.059) and 30 (0.118), so
    // they darken a light page and lighten a dark one without a branch.
    rule("button.nb-filter-chip", "background-image: none; background-color: " + c(withAlpha(t.text, 15)) +
                                      "; border: 1px solid " + c(withAlpha(t.text, 30)) +
                                      "; border-radius: 16px; box-shadow: none; padding: 2px 12px; min-height: 28px;"
                                      " color: " + c(t.text) + ";");
    rule("button.nb-filter-chip:hover", "background-image: none; background-color: " + c(withAlpha(t.text, 26)) + ";");
    // Comes after the hover rule, and also names the hovered state, so that a chosen chip does not
    // fall back to the faint grey under the pointer.
    rule("button.nb-filter-chip:checked, button.nb-filter-chip:checked:hover",
         "background-image: none; background-color: " + c(t.chipSelected) + "; border-color: " + c(t.chipSelected) +
             "; color: #ffffff;");
    rule("button.nb-filter-chip:checked label", "color: #ffffff;");
    rule("button.nb-icon-button", "background-image: none; background-color: transparent; border: none;"
                                  " box-shadow: none; border-radius: 18px; min-width: 32px; min-height: 32px; padding: 4px;"
                                  " color: " + c(t.dark ? lighten(t.primary, 25) : t.primary) + ";");
    rule("button.nb-icon-button:hover", "background-color: " + c(withAlpha(t.primary, 26)) + ";");
    rule(".nb-horoscope-tile", "border-radius: 4px;");
    rule(".nb-tile-title", "font-size: 15px; font-weight: 500;");
    rule(".nb-tile-subtitle, .nb-small-text", "font-size: 12px;");
    rule(".nb-footer-text", "font-size: 10px;");
    rule("button.nb-home-button", "padding: 6px 16px; min-height: 34px;");
    rule(".nb-chip-input button", "background-image: none; background-color: transparent; border: none;"
                                  " box-shadow: none; padding: 0; min-width: 20px; min-height: 20px;");

    rule(".nb-table-heading", "background-color: " + c(t.tableHeading) + ";");
    rule(".nb-table-heading label", "color: " + c(t.tableHeadingText) + "; font-weight: " +
                                        std::to_string(t.tableHeadingWeight) + ";");
    rule(".nb-row-selected", "background-color: " + c(t.tableSelectedRow) + ";");
    rule(".nb-table-cell", "border-bottom: 1px solid " + c(t.dividerLine) + ";");
    // Two classes on one element outweigh the single cell class, which gives heading cells the
    // divider colour whatever the order of these two rules.
    rule(".nb-table-heading.nb-table-cell", "border-bottom: 1px solid " + c(t.divider) + ";");
    rule(".nb-row-hover", "background-color: " + c(withAlpha(t.text, 15)) + ";");
    // Needed because plain hover comes later than plain selection with equal weight and would
    // otherwise replace the selection colour. The pair of classes outweighs both.
    rule(".nb-row-selected.nb-row-hover", "background-color: " + c(t.tableSelectedRow) + ";");
    // The analysis tables' small card grids: thin lines between the rows and
    // the columns, none around them.
    const std::string gridLine = c(t.dark ? 0x1FFFFFFF : 0x1F000000);
    // Equal in weight to the heading cell rule and later, so headings inside such a table get the
    // thin grid line too. Its alpha of 0x1F, or 31, is written as 0.122.
    rule(".nb-grid-table .nb-table-cell", "border-bottom: 1px solid " + gridLine + "; border-right: 1px solid " +
                                              gridLine + ";");
    // The extra class outweighs the general grid cell, so the outer edge stays free of a line.
    // Only the width is reset; the bottom line remains unless the cell is also in the last row.
    rule(".nb-grid-table .nb-table-cell.nb-last-column", "border-right-width: 0;");
    rule(".nb-grid-table .nb-table-cell.nb-last-row", "border-bottom-width: 0;");
    rule(".nb-table-card", "padding: 0;");
    // Clears the lines of ordinary, heading and grid cells alike, since it comes after those rules
    // with at least their weight.
    rule(".nb-plain-table .nb-table-cell", "border-width: 0;");
    rule(".nb-zig-zag-turn", "padding: 10px 0;");

    // The side pane's card and its header.
    const std::string frameBorder = c(withAlpha(t.dark ? 0xFF9E9E9E : 0xFF000000, 15));
    // Card and header share one border string, so the line under the header always matches the
    // outline. It is built at alpha 15, written as 0.059.
    rule(".nb-frame-card", "background-color: " + c(t.cardSurface) + "; border-radius: 15px; border: 1px solid " +
                               frameBorder + ";");
    rule(".nb-frame-header", "border-bottom: 1px solid " + frameBorder + "; padding: 2px 6px; min-height: 44px;");
    rule(".nb-frame-title", "font-size: 15px; font-weight: 600; color: " + c(t.primary) + ";");
    rule("button.nb-frame-close", "background-image: none; background-color: transparent; border: none;"
                                  " box-shadow: none; color: " + c(t.text) + ";");

    // The workspace: the floating tab header, the chart's controls, the
    // split view's divider, segmented choosers.
    const Argb hairline = t.dark ? 0x1FFFFFFF : 0x1F000000;
    // Two layers are at work. The window colour at alpha 230 (0.902) lets a little of the content
    // through, and the gradient lies above it. Both ends of the gradient are the same grey at
    // 0.059, so it acts as an even tint, which a second background colour could not add.
    rule(".nb-tab-header", "background-color: " + c(withAlpha(t.windowBackground, 230)) +
                               "; background-image: linear-gradient(" + c(0x0F808080) + ", " + c(0x0F808080) +
                               "); border: 1px solid " + c(hairline) + ";");
    rule(".nb-tab-header-wide", "border-radius: 8px;");
    // The scrolling containers must not paint a fill, or they would cover the translucent header
    // behind them.
    rule(".nb-tab-header scrolledwindow, .nb-tab-header viewport", "background-color: transparent;");
    rule("button.nb-tab-button, button.nb-tab-menu", "background-image: none; background-color: transparent;"
                                                      " border: none; box-shadow: none; padding: 0 4px;");
    rule(".nb-tab-caption", "font-size: 11px; font-weight: 300;");
    rule(".nb-tab-title", "font-size: 14px; font-weight: 500;");
    // The indicator is an inset shadow moved upwards, which shows as a strip along the bottom
    // edge. Unlike a border it takes no room, so selecting a tab does not shift its content.
    rule(".nb-tab-selected", "box-shadow: inset 0 -" + std::to_string(t.tabIndicator) + "px " + c(t.primary) + ";");
    rule(".nb-tab-selected .nb-tab-title, .nb-tab-selected .nb-tab-caption", "color: " + c(t.primary) + ";");
    rule("button.nb-chart-control", "background-image: none; background-color: " + c(withAlpha(t.cardSurface, 220)) +
                                        "; border: none; border-radius: 16px; min-width: 32px; min-height: 32px;"
                                        " padding: 2px; box-shadow: 0 0.5px 1px rgba(0,0,0,0.12); color: " +
                                        c(t.text) + ";");
    // Replaces only the fill of the control; shape, padding and shadow come from the rule before
    // it, which has the same weight and so must stay first.
    rule("button.nb-chart-control-on", "background-color: " + c(withAlpha(t.primary, 90)) + ";");
    // The text is a fixed dark grey in both themes, so the floating button colour of a theme has
    // to be light enough to carry it.
    rule("button.nb-stepper-button", "background-image: none; background-color: " + c(t.floatingButton) +
                                         "; border: none; border-radius: 24px; padding: 8px 16px; min-height: 32px;"
                                         " box-shadow: 0 2px 4px rgba(0,0,0,0.24); color: #333333;");
    rule("button.nb-stepper-button label, button.nb-stepper-button image", "color: #333333; font-weight: 500;");
    rule(".nb-split-divider", "background-color: transparent;");
    rule(".nb-split-handle", "color: " + c(t.hint) + ";");
    rule(".nb-segment-track", "background-color: " + c(withAlpha(t.text, 18)) + "; border-radius: 8px;");
    // The pill carries the track's class too, and the two classes together outweigh the track
    // rule. Its radius is 2px smaller than the track's 8px.
    rule(".nb-segment-track.nb-segment-pill", "background-color: " + c(withAlpha(t.primary, 0xBF)) +
                                                  "; border-radius: 6px;");
    // The buttons stay transparent even when selected. Selection changes only the label here,
    // while the coloured fill belongs to the pill rule above.
    rule("button.nb-segment", "background-image: none; background-color: transparent; border: none;"
                              " box-shadow: none; padding: 2px 8px; color: " + c(t.text) + ";");
    rule("button.nb-segment.nb-segment-selected label", "color: #ffffff; font-weight: 500;");
    rule(".nb-floating-chooser", "background-color: " + c(withAlpha(t.windowBackground, 230)) +
                                     "; border-radius: 8px; padding: 4px; border: 1px solid " + c(hairline) + ";");

    rule(".nb-toggle button", "background-image: none; background-color: transparent; color: " + c(t.toggleText) +
                                  "; font-size: " + std::to_string(t.toggleTextSize) + "px; font-weight: " +
                                  std::to_string(t.toggleTextWeight) + "; border: 1px solid " + c(t.toggleBorder) +
                                  "; box-shadow: none;");
    rule(".nb-toggle button:hover", "background-color: " + c(t.toggleHover) + ";");
    rule(".nb-toggle button:focus", "background-color: " + c(t.toggleFocus) + ";");
    // Hover, focus and checked weigh the same, so this order decides: a checked button keeps its
    // fill while hovered or focused. Moving this rule up would let the lighter states cover it.
    rule(".nb-toggle button:checked", "background-color: " + c(t.toggleFill) + "; color: " +
                                          c(t.toggleSelectedText) + "; border-color: " + c(t.toggleSelectedBorder) + ";");
    rule(".nb-toggle button:checked label", "color: " + c(t.toggleSelectedText) + ";");
    rule(".nb-segmented button", "background-image: none; background-color: transparent; border: 1px solid " +
                                     c(t.segmentedBorder) + "; box-shadow: none; color: " + c(t.text) + ";");
    // At alpha 64 (0.251) the tint is faint enough for the normal text colour to stay in use, so
    // no label rule is needed.
    rule(".nb-segmented button:checked", "background-color: " + c(withAlpha(t.primary, 64)) + ";");

    rule(".nb-chip", "background-color: " + c(t.chip) + "; border-radius: 16px; padding: 2px 10px;");
    rule(".nb-chip-selected", "background-color: " + c(t.chipSelected) + "; color: #ffffff;");

    // In effect this colours the radio mark. The check rule that follows has the same weight and
    // turns the tick white on a primary fill.
    rule("radio:checked, check:checked", "color: " + c(t.primary) + ";");
    // Ticks, radio marks and switches in the primary colour.
    rule("check:checked, check:indeterminate", "background-image: none; background-color: " + c(t.primary) +
                                                   "; border-color: " + c(t.primary) + "; color: #ffffff;");
    // The fill is the dialog background, not the primary colour, because the mark itself is drawn
    // in primary and would vanish on it.
    rule("radio:checked", "background-image: none; background-color: " + c(t.dialogBackground) +
                              "; border-color: " + c(t.primary) + ";");
    rule("switch:checked", "background-image: none; background-color: " + c(t.primary) + "; border-color: " +
                               c(t.primary) + ";");
    rule("notebook > header tab:checked label", "color: " + c(t.primary) + ";");
    rule("notebook > header tab:checked", "box-shadow: inset 0 -" + std::to_string(t.tabIndicator) + "px " +
                                               c(t.primary) + ";");
    rule("scrollbar slider", "margin: " + std::to_string(t.scrollbarInset) + "px; min-width: 6px; min-height: 6px;");

    rule(".nb-menu", "background-color: " + c(t.menuBackground) + "; border-radius: 4px;"
                     " box-shadow: 0 3px 5px rgba(0,0,0,0.20), 0 6px 10px rgba(0,0,0,0.14), 0 1px 18px rgba(0,0,0,0.12);"
                     " border: none;");
    // Only a box that is a direct child of the menu is cleared; boxes nested deeper keep their own
    // background and border.
    rule(".nb-menu viewport, .nb-menu > box", "background-color: transparent; border: none;");
    rule(".nb-menu-item", "background-image: none; background-color: transparent; border: none; border-radius: 0;"
                          " box-shadow: none; padding: 8px 16px; color: " + c(t.text) + ";");
    // Colours the label directly, so states that should change the text have to address the label
    // as well, as the disabled rule below does.
    rule(".nb-menu-item label", "font-size: 16px; font-weight: 400; color: " + c(t.text) + ";");
    rule(".nb-menu-item:hover, .nb-menu-item:focus", "background-color: " + c(withAlpha(t.text, 20)) + ";");
    rule(".nb-menu-item:disabled label", "color: " + c(t.hint) + ";");
    // The drawer's account entry: the name, and a second line in the hint colour.
    rule(".nb-menu-item label.nb-drawer-account", "font-weight: 600;");
    // The hint class alone would lose to the menu label rule, which adds an element to its class.
    // Repeating the container here restores the hint colour.
    rule(".nb-menu-item label.nb-hint", "font-size: 13px; color: " + c(t.hint) + ";");

    rule("tooltip, tooltip.background, .nb-tooltip", "background-color: " + c(t.tooltipBackground) +
                                                         "; border-radius: " + std::to_string(t.tooltipRadius) +
                                                         "px; color: " + c(t.tooltipText) + "; border: none;");
    rule("tooltip label, .nb-tooltip label, label.nb-tooltip", "color: " + c(t.tooltipText) + ";");
    // When the tooltip class sits on the label itself, the shared rule above would give the label
    // a fill of its own. The added element name makes this rule outweigh it.
    rule("label.nb-tooltip", "background-color: transparent;");

    // Toasts: success and info on the primary colour, errors on the error
    // colour; text, close button and the error's icon in whichever of white
    // and near-black reads better on the fill.
    const Argb onPrimaryToast = ColorExtension::readableTextOn(t.primary);
    // Each text colour is computed once and used for every part on that fill, so text and close
    // button cannot drift apart. The primary one serves the calendar's selected day as well.
    const Argb onErrorToast = ColorExtension::readableTextOn(t.error);
    rule(".nb-toast", "border-radius: 8px; box-shadow: 0 2px 6px rgba(0,0,0,0.25); padding: 10px 8px 10px 14px;");
    rule(".nb-toast label", "font-weight: 500;");
    rule(".nb-toast button", "background-image: none; background-color: transparent; border: none;"
                             " box-shadow: none; padding: 2px; min-width: 24px; min-height: 24px;");
    rule(".nb-toast-success, .nb-toast-info", "background-color: " + c(t.primary) + "; color: " + c(onPrimaryToast) + ";");
    rule(".nb-toast-success label, .nb-toast-info label, .nb-toast-success button, .nb-toast-info button",
         "color: " + c(onPrimaryToast) + ";");
    rule(".nb-toast-error", "background-color: " + c(t.error) + "; color: " + c(onErrorToast) + ";");
    // The icon is listed here with the text, whereas success and info toasts get their icon
    // colours from separate rules below.
    rule(".nb-toast-error label, .nb-toast-error button, .nb-toast-error .nb-toast-icon",
         "color: " + c(onErrorToast) + ";");
    rule(".nb-toast-success .nb-toast-icon", "color: " + c(t.toastSuccess) + ";");
    rule(".nb-toast-info .nb-toast-icon", "color: " + c(onPrimaryToast) + ";");

    // The date picker's calendar.
    rule(".nb-month-calendar-title", "font-weight: 600;");
    rule(".nb-month-calendar-day", "padding: 4px 6px; min-width: 32px; border-radius: 16px;");
    rule(".nb-month-calendar-other label", "color: " + c(t.hint) + ";");
    rule(".nb-month-calendar-selected", "background-image: none; background-color: " + c(t.primary) + ";");
    // The selected day is filled with the primary colour, the same ground as a success toast, so
    // it can reuse that readable colour. It also follows the rule for days of other months and
    // wins over its hint colour.
    rule(".nb-month-calendar-selected label", "color: " + c(onPrimaryToast) + "; font-weight: 600;");
    // The radius is half of the 28px minimum size, which makes a circle as long as the content
    // does not stretch the element.
    rule(".nb-toast-icon-disc", "background-color: #ffffff; border-radius: 14px; min-width: 28px; min-height: 28px;");

    // The home screen: caption, toolbar, window buttons, drawer, help card.
    rule(".nb-caption, .nb-caption-below", "background-color: " + c(t.appBarBackground) + "; color: " +
                                               c(t.appBarTitle) + ";");
    rule(".nb-caption-below", "border-bottom: 1px solid " + c(t.divider) + ";");
    rule(".nb-raised-bar", "box-shadow: 0 3px 5px rgba(0,0,0,0.20), 0 1px 10px rgba(0,0,0,0.12);");
    // The dark theme lays white at alpha 15 (0.059) over the bar, so the box follows the bar's
    // colour; the light theme uses a colour of its own.
    rule(".nb-toolbar-box", "background-color: " + c(t.dark ? withAlpha(0xFFFFFFFF, 15) : t.onSurface) +
                                "; border-radius: 5px;");
    // Stays behind the box rule, whose single class it matches in weight, so adding this class
    // removes the fill and keeps the rounding.
    rule(".nb-toolbar-box-clear", "background-color: transparent;");
    rule("button.nb-toolbar-button, button.nb-window-button",
         "background-image: none; background-color: transparent; border: none; box-shadow: none;"
         " border-radius: 5px; padding: 6px; min-height: 24px; color: " + c(t.appBarTitle) + ";");
    rule("button.nb-toolbar-button:hover, button.nb-window-button:hover",
         "background-color: " + c(withAlpha(t.text, 20)) + ";");
    // The hint colour and the half opacity combine, which makes a disabled icon fainter than
    // ordinary hint text.
    rule("button.nb-toolbar-button:disabled image", "color: " + c(t.hint) + "; opacity: 0.5;");
    rule("button.nb-toolbar-arrow", "padding: 0; min-width: 24px;");
    // Undoes the 5px rounding from the shared button rule, so it has to come after it.
    rule("button.nb-window-button", "border-radius: 0;");
    // Overrides the general window button hover by position, as both weigh the same. The red is
    // fixed for both themes, and the icon turns white with it in the next rule.
    rule("button.nb-window-close:hover", "background-color: #e81123;");
    rule("button.nb-window-close:hover image", "color: #ffffff;");
    rule(".nb-toolbar-title-box", "border-radius: 5px;");
    rule(".nb-toolbar-title-box:hover", "background-color: " + c(withAlpha(t.text, 12)) + ";");
    rule(".nb-toolbar-title", "font-weight: 700; color: " + c(t.dark ? lighten(t.primary, 25) : t.primary) + ";");
    // Amber while the horoscope has unsaved changes (a deeper shade on light).
    rule(".nb-toolbar-title.nb-modified", "color: " + c(t.dark ? 0xFFFFC107 : 0xFFFF8F00) + ";");
    rule(".nb-toolbar-subtitle", "font-size: 11px; font-weight: 400;");
    rule(".nb-scrim", "background-color: rgba(0,0,0,0.54);");
    rule(".nb-drawer", "background-color: " + c(t.dialogBackground) + "; box-shadow: 0 8px 10px rgba(0,0,0,0.20);");
    rule("button.nb-banner-close", "background-image: none; background-color: transparent; border: none;"
                                   " box-shadow: none; color: #ffffff;");
    rule("button.nb-banner-close image", "color: #ffffff;");
    rule(".nb-help-card", "background-color: " + c(t.card) + "; border-radius: 18px; padding: 18px;"
                          " box-shadow: 0 0 30px 1px rgba(0,0,0,0.333);");
    rule(".nb-help-text", "color: " + c(t.text) + ";");
    rule(".nb-key-bubble", "padding: 2px 5px; border-radius: 4px; border: 1px solid " + c(t.text) +
                               "; background-color: " + c(t.card) + "; color: " + c(t.text) + ";");
    // Swaps text and fill by relying on its place after the normal bubble. The border stays in the
    // text colour and merges with the fill.
    rule(".nb-key-bubble-inverted", "background-color: " + c(t.text) + "; color: " + c(t.card) + ";");

    rule(".nb-snack", "background-color: " + c(t.snackBarBackground) + "; color: " + c(t.snackBarText) +
                          "; border-radius: 4px; padding: 10px 16px;");

    // Suggestion panels under text fields, and the place entry's parts.
    rule("popover.nb-suggestions", "background-color: " + c(t.dialogBackground) + "; border: none; padding: 0;"
                                   " box-shadow: 0 2px 4px rgba(0,0,0,0.20), 0 4px 8px rgba(0,0,0,0.14);");
    rule("popover.nb-suggestions list, popover.nb-suggestions row", "background-color: transparent;");
    rule("popover.nb-suggestions row:hover", "background-color: " + c(withAlpha(t.text, 15)) + ";");
    // The popover in the selector lets this outweigh the table's selected row, and its place after
    // the hover rule keeps the selection visible under the pointer.
    rule("popover.nb-suggestions row.nb-row-selected", "background-color: " + c(t.toggleFocus) + ";");
    rule(".nb-suggestion-subtitle", "font-weight: 300; font-size: 13px;");
    rule(".nb-no-result", "color: " + c(t.hint) + ";");
    rule(".nb-not-found-title", "font-size: 16px; font-weight: 500;");
    rule(".nb-not-found-text", "font-size: 13px;");
    rule(".nb-title-small", "font-size: 14px; font-weight: 500;");
    // The same selector appears in the library block. This later rule replaces the padding and
    // minimum sizes given there, while the icon colour stays in force because nothing here sets
    // it.
    rule("button.nb-icon-button", "background-image: none; background-color: transparent; border: none;"
                                  " box-shadow: none; padding: 2px; min-width: 28px; min-height: 28px;");
    rule("button.nb-icon-button:hover", "background-color: " + c(withAlpha(t.text, 20)) + "; border-radius: 14px;");
    rule(".nb-location-box", "border-radius: 5px; background-color: " + c(t.cardSurface) + "; border: 1px solid " +
                                 c(t.divider) + "; padding: 8px 12px;");
    rule(".nb-location-box-title", "font-size: 11px; font-weight: 600; color: " + c(t.primary) + ";");
    rule(".nb-location-box-position", "font-size: 11px; color: " + c(t.hint) + ";");
    // From here on the menu rules take part in the cascade: they win over equal selectors above
    // and lose to equal ones in the settings, note and workbench blocks below.
    s += menus(t);

    // The settings editor: its tab bar, the tappable rows of the General tab,
    // the colour swatches and the picker's strips.
    rule(".nb-tab-bar", "border-bottom: 1px solid " + c(t.divider) + ";");
    // With the transition switched off, a tab changes its look at once instead of fading between
    // states.
    rule("button.nb-tab", "background-image: none; background-color: transparent; border: none; border-radius: 0;"
                          " box-shadow: none; padding: 10px 18px; transition: none; color: " + c(t.text) + ";");
    rule("button.nb-tab:hover", "background-color: " + c(withAlpha(t.primary, 26)) + ";");
    // The chosen tab's label lifted in the dark theme, as the text buttons are.
    const Argb tabText = t.dark ? lighten(t.primary, 35) : t.primary;
    // Only the label uses the lifted colour; the indicator strip keeps the plain primary, as on
    // the workspace tabs.
    rule("button.nb-tab:checked", "box-shadow: inset 0 -" + std::to_string(t.tabIndicator) + "px " + c(t.primary) +
                                      "; color: " + c(tabText) + ";");
    rule("button.nb-tab:checked label", "color: " + c(tabText) + ";");
    rule("button.nb-settings-row", "background-image: none; background-color: transparent; border: none;"
                                   " border-radius: 0; box-shadow: none; padding: 12px 16px; color: " + c(t.text) + ";");
    rule("button.nb-settings-row:hover, button.nb-settings-row:focus",
         "background-color: " + c(withAlpha(t.text, 15)) + ";");
    // Overrides the 12px that this class got together with the tile subtitle, which itself remains
    // at 12px.
    rule(".nb-small-text", "font-size: 11px;");
    rule(".nb-glyph-label", "font-size: 18px;");
    rule(".nb-flow > flowboxchild", "padding: 0;");
    rule(".nb-semibold", "font-weight: 600;");
    // The background image is removed because it would be painted over any background colour. No
    // fill is set in this rule.
    rule("button.nb-color-button", "background-image: none; padding: 0; min-width: 35px; min-height: 35px;"
                                   " border: 1px solid " + c(t.divider) + "; border-radius: 4px;"
                                   " box-shadow: 0 1px 2px rgba(0,0,0,0.24);");
    rule(".nb-color-strip", "border: 1px solid " + c(t.divider) + ";");
    // The note editor: its text, the pressed formats, the glyph bar.
    rule("textview.nb-note-editor, textview.nb-note-editor text", "font-size: 15px; background-color: " +
                                                                    c(t.dialogBackground) + "; color: " + c(t.text) + ";");
    rule("button.nb-notes-toggle:checked", "background-color: " + c(t.toggleFill) + "; border-radius: 14px; color: " +
                                               c(t.toggleSelectedText) + ";");
    rule(".nb-notes-quote-mark", "font-size: 22px; font-weight: 600;");
    rule("button.nb-glyph-button", "background-image: none; background-color: transparent; border: none;"
                                   " box-shadow: none; padding: 0; min-width: 30px; min-height: 30px;");
    rule("button.nb-glyph-button label", "font-size: 20px; color: " + c(t.text) + ";");
    rule("button.nb-glyph-button:hover", "background-color: " + c(withAlpha(t.text, 20)) + "; border-radius: 15px;");
    // Rows that open something (the quarter charts).
    rule("button.nb-list-entry", "background-image: none; background-color: transparent; border: none;"
                                 " box-shadow: none; border-radius: 5px; padding: 8px 10px;");
    rule("button.nb-list-entry:hover, button.nb-list-entry:focus", "background-color: " + c(withAlpha(t.text, 15)) + ";");
    rule(".nb-medium-text", "font-weight: 500;");
    rule(".nb-notebook-time", "font-size: 18px; font-weight: 600;");
    rule(".nb-light-text", "font-weight: 300;");
    rule(".nb-note-embed", "font-size: 11px; border: 1px dashed " + c(t.hint) + "; border-radius: 3px; padding: 0 3px;");
    // The rectification workbench: its tab bar, the extended floating
    // button, the boxes of the analysis and search tabs, the direction
    // table's grid and weak references, the check boxes of selection mode.
    rule("button.nb-rect-tab", "background-image: none; background-color: transparent; border: none; box-shadow: none;"
                               " border-radius: 15px; min-height: 30px; padding: 0 12px; font-size: 13px;"
                               " font-weight: 500; color: " + c(t.text) + ";");
    rule("button.nb-rect-tab:hover", "background-color: " + c(withAlpha(t.primary, 26)) + ";");
    // Follows the hover rule with equal weight, so the chosen tab keeps its stronger tint, 0.251
    // against 0.102, when the pointer is over it.
    rule("button.nb-rect-tab:checked", "background-color: " + c(withAlpha(t.primary, 64)) + ";");
    // The selector that stands in for a row of tabs shows the chosen one.
    rule("button.nb-rect-tab.nb-tab-selector", "background-color: " + c(withAlpha(t.primary, 64)) + ";");
    // The selector's resting rule weighs as much as a tab's hover rule and comes later, so without
    // this line it would not react to the pointer. The tint rises from 0.251 to 0.353.
    rule("button.nb-rect-tab.nb-tab-selector:hover", "background-color: " + c(withAlpha(t.primary, 90)) + ";");
    rule("button.nb-fab-extended", "background-image: none; background-color: " + c(t.tertiary) + "; color: " +
                                       c(t.onTertiary) + "; border: none; border-radius: 16px; min-height: 48px;"
                                       " padding: 0 20px; font-weight: 500;"
                                       " box-shadow: 0 3px 5px rgba(0,0,0,0.20), 0 1px 10px rgba(0,0,0,0.12);");
    rule("button.nb-fab-extended label, button.nb-fab-extended image", "color: " + c(t.onTertiary) + ";");
    // Darkens in both themes, since the fill is the tertiary colour with its own matching text
    // colour, not a surface that changes with the theme.
    rule("button.nb-fab-extended:hover", "background-color: " + c(darken(t.tertiary, 5)) + ";");
    rule(".nb-rect-box", "border-radius: 8px; background-color: " + c(t.cardSurface) + "; border: 1px solid " +
                             c(t.divider) + "; padding: 10px 14px;");
    rule(".nb-rect-grid .nb-table-cell", "border-right: 1px solid " + c(t.divider) + "; border-bottom: 1px solid " +
                                             c(t.divider) + ";");
    // Shares the label colour of the flat text buttons, including the lift in the dark theme. The
    // outline comes from the text colour at alpha 60, written as 0.235.
    rule("button.nb-outlined-button", "background-image: none; background-color: transparent; box-shadow: none;"
                                      " border: 1px solid " + c(withAlpha(t.text, 60)) + "; border-radius: 4px;"
                                      " padding: 4px 12px; color: " + c(textButton) + "; font-weight: 500;");
    rule("button.nb-outlined-button:hover", "background-color: " + c(withAlpha(t.primary, 26)) + ";");
    // The grid rule sets only the right and bottom borders, so this bar on the left can sit on a
    // grid cell without either rule cancelling the other.
    rule(".nb-rect-weak", "border-left: 3px solid " + c(t.primary) + ";");
    rule("checkbutton.nb-rect-check check:checked", "background-image: none; background-color: " + c(t.primary) +
                                                        "; border-color: " + c(t.primary) + "; color: #ffffff;");
    return s;
}

}  // namespace nb
