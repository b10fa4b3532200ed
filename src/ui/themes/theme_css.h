#pragma once
// The style sheet of a theme: the role tables of themes.h written as CSS for
// the one screen-wide provider (ThemeModeService installs it). Screens take
// their colours from the classes below instead of setting colours by hand:
//
//   .nb-root            the window's background and body text
//   .nb-card            a card: card colour, corners 10, a light shadow
//   .nb-dialog          a dialog card in the modal layer: dialog colour, corners 5
//   .nb-dialog-title    a dialog's title text
//   .nb-body            body text colour;  .nb-hint  hint text colour
//   .nb-disabled-text   the disabled colour;  .nb-primary-text  primary text
//   .nb-highlight       the highlight colour as text
//   .nb-divider         a hairline in the divider colour (any widget)
//   .nb-headline-h1 / -h2 / -h3   headings (small headline, large and medium title)
//   .nb-app-bar         app-bar background and title colour
//   .nb-raised          a compact filled button in the primary colour, white text
//   .nb-text-button     a flat button with primary text
//   .nb-input           a filled entry with an underline
//   .nb-input-readonly  with .nb-input: a field that only shows its value
//   .nb-autocomplete    the rounded suggestion field;  .nb-autocomplete-panel  its panel
//     (rows .nb-autocomplete-row, the keyboard's row .nb-autocomplete-highlight)
//   .nb-chip-input      a removable chip of the tag editor
//   .nb-table-heading   the heading row of a data table (and its labels)
//   .nb-row-selected    a selected table row
//   .nb-table-cell      a cell of the data table (a hairline below it);  .nb-row-hover  the row under the pointer
//   .nb-toggle          toggle buttons (checked: filled primary)
//   .nb-segmented       an outlined segmented control
//   .nb-chip, .nb-chip-selected   chips
//   .nb-menu, .nb-menu-item, .nb-menu-separator   the context menu card
//   .nb-tooltip         a tooltip window or label (also styles the toolkit's tooltips)
//   .nb-toast, .nb-toast-success, .nb-toast-error, .nb-toast-info   toasts
//   .nb-frame-card, .nb-frame-header, .nb-frame-title, .nb-frame-close   the side pane's card
//   .nb-tab-header (-wide), .nb-tab-caption, .nb-tab-title, .nb-tab-selected   the workspace's tabs
//   .nb-chart-control (-on), .nb-stepper-button   the chart page's buttons
//   .nb-segment-track, .nb-segment-pill, .nb-segment (-selected), .nb-floating-chooser   segmented choosers
//   .nb-split-divider, .nb-split-handle   the split view's divider
//   .nb-banner          a banner in the primary colour
//   .nb-fab             a floating action button
//   .nb-suggestions     a suggestion panel (popover) under a text field; its rows'
//                       second lines .nb-suggestion-subtitle
//   .nb-no-result, .nb-not-found-title, .nb-not-found-text   "nothing found" texts
//   .nb-title-small     the small title style (a sub-heading inside a form)
//   .nb-icon-button     a flat round icon button of 28 pixels
//   .nb-location-box, .nb-location-box-title, .nb-location-box-position   a place card
//   .nb-badge, .nb-two-line-first/-second   the caption's right-hand menu
//   .nb-preview (-light), .nb-preview-tile (-current, -hover, -focused), .nb-preview-strip-side   preview cards
//   .nb-overview, .nb-overview-commands, .nb-overview-command   the overview of open horoscopes
//   .nb-synastry-switch (-selected), .nb-stepper-step, .nb-stepper-count, .nb-stepper-unit   chart controls
//   .nb-match-banner, .nb-mismatch-banner   the mundane page's teal and red banners
//   .nb-axis-box (-match), .nb-ruler-row, .nb-analogy-cell (-end, -bottom)   its axis boxes and tables
//   .nb-page-tab (-selected)   the mundane page's tab strip
//   .nb-rect-tab, .nb-fab-extended, .nb-rect-box, .nb-rect-grid, .nb-rect-weak, .nb-rect-check   the rectification workbench
//   .nb-tab-selector   the selector that stands in for a row of tabs (FittingTabBar)
#include <string>

#include "ui/themes/themes.h"

namespace nb {

class ThemeCss {
public:
    ThemeCss() = delete;
    // The whole style sheet of a theme.
    static std::string generate(const ThemeData& theme);
    // The rules of the result pages' own classes (part of generate).
    static std::string resultPages(const ThemeData& theme);
    // A colour as CSS: "#rrggbb" when opaque, "rgba(r,g,b,a)" otherwise (a
    // to three decimals, never through the C locale).
    static std::string color(Argb c);
    // The rules of the caption menus, the open-horoscopes strip and overview,
    // the synastry switcher and the radix stepper (menus_css.cpp).
    static std::string menus(const ThemeData& theme);
};

}  // namespace nb
