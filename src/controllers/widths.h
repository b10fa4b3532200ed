#pragma once
// The width rules of the layouts, in one place: each is a function of the
// width it is measured on (the window's, a page's or a table's, as its name
// says), in logical pixels. Layouts switch on size-allocate, deferred to the
// next idle, and ask these instead of comparing numbers of their own.
namespace nb::Widths {

// ---- the window
// Narrow: 600 or less (a result page in the empty side pane takes the whole
// width; overviews and forms stack).
constexpr bool isNarrow(int windowWidth) { return windowWidth <= 600; }
// Wide: 650 or more (wide toolbar and caption, two help columns, the
// primary-directions ribbon beside the chart).
constexpr bool isWide(int windowWidth) { return windowWidth >= 650; }
// Extra wide: 950 or more (the place and sidereal-time group, the strip of
// open horoscopes).
constexpr bool isExtraWide(int windowWidth) { return windowWidth >= 950; }
// Columns of the keyboard-shortcut help card.
constexpr int helpColumns(int windowWidth) { return isWide(windowWidth) ? 2 : 1; }
// The caption's title area: the window less the caption controls.
constexpr int captionTitleWidth(int windowWidth) { return windowWidth - 158; }

// ---- dialogs
// The open dialog keeps a margin and rounded corners from 800; narrower it
// fills the window.
constexpr bool dialogFramed(int windowWidth) { return windowWidth >= 800; }
// The notes dialog is at most 90 % of the height from 1024 on.
constexpr bool notesDialogFramed(int windowWidth) { return windowWidth >= 1024; }
// The notebook entry page keeps its 320 by 320 size above 320.
constexpr bool notebookEntryFramed(int windowWidth) { return windowWidth > 320; }

// ---- the radix stepper
// All sixteen step buttons above 800, only the ±1 buttons otherwise.
constexpr bool stepperAllButtons(int windowWidth) { return windowWidth > 800; }
// The stepper button's label beside its icon from 300 (else a tooltip).
constexpr bool stepperLabelBeside(int windowWidth) { return windowWidth >= 300; }
// The stepper button is shown while the page is at least 280 wide.
constexpr bool stepperButtonShown(int pageWidth) { return pageWidth >= 280; }

// ---- the workspace
// The tab header: as wide as the window, at least 180, at most 452 when wide.
constexpr int tabHeaderWidth(int windowWidth) {
    const int w = windowWidth < 180 ? 180 : windowWidth;
    return isWide(windowWidth) && w > 452 ? 452 : w;
}
// Each of the two tabs: half the window, at least 180, at most 225 when wide.
constexpr int tabWidth(int windowWidth) {
    const int w = windowWidth / 2 < 180 ? 180 : windowWidth / 2;
    return isWide(windowWidth) && w > 225 ? 225 : w;
}
// The strip of open horoscopes down the workspace's left edge: extra wide,
// with two horoscopes open or more.
constexpr bool verticalStripShown(int windowWidth, int openHoroscopes) {
    return isExtraWide(windowWidth) && openHoroscopes >= 2;
}
// The primary-directions ribbon beside the chart from 650.
constexpr bool ribbonShown(int windowWidth) { return isWide(windowWidth); }
// The split view's double tap returns to its 60 % from an end at 650 or more
// (the split view's own width).
constexpr bool splitViewWide(double viewWidth) { return viewWidth >= 650; }
// The tables of the TABLE tab: the whole width up to 900, then 85 % of it,
// at most 1280.
constexpr double responsiveContentWidth(double width) {
    if (width <= 900) return width;
    const double w = width * 0.85;
    return w < 1280 ? w : 1280;
}

// ---- pages and tables
// The life-event page's floating button from 250.
constexpr bool lifeEventButtonShown(int pageWidth) { return pageWidth >= 250; }
// Date and time boxes in one row from 450 (date-only rows from 420).
constexpr bool dateTimeInOneRow(int pageWidth) { return pageWidth >= 450; }
constexpr bool dateInOneRow(int pageWidth) { return pageWidth >= 420; }
// The search-step fields of the birth-time search in one row from 450.
constexpr bool searchFieldsInOneRow(int tabWidth) { return tabWidth >= 450; }
// Mundane and horizon sections side by side from 500.
constexpr bool mundaneSectionsSideBySide(int bodyWidth) { return bodyWidth >= 500; }
// The positions table's two cards side by side from 550.
constexpr bool positionCardsSideBySide(int tableWidth) { return tableWidth >= 550; }
// House-lord blocks side by side from 470.
constexpr bool houseLordBlocksSideBySide(int tableWidth) { return tableWidth >= 470; }
// Positive and negative blocks side by side from 380.
constexpr bool polarityBlocksSideBySide(int tableWidth) { return tableWidth >= 380; }
// Two halves side by side from 600.
constexpr bool halvesSideBySide(int tableWidth) { return tableWidth >= 600; }
// The settings' Display tab: two groups side by side from 650, each at most
// half the tab less 10; narrower, each group takes the whole width and a
// choice stands below its label.
constexpr bool settingsGroupsSideBySide(int tabWidth) { return tabWidth >= 650; }
constexpr int settingsGroupWidth(int tabWidth) {
    return settingsGroupsSideBySide(tabWidth) ? tabWidth / 2 - 10 : tabWidth;
}
// The Colors tab's two small columns side by side where both fit (200 each).
constexpr bool settingsColumnsSideBySide(int tabWidth) { return tabWidth >= 2 * 200 + 20; }
// The settings dialog: as wide and high as the window allows less 15 at each
// edge, at most 1024 by 800.
constexpr int settingsDialogWidth(int windowWidth) { return windowWidth - 30 < 1024 ? windowWidth - 30 : 1024; }
constexpr int settingsDialogHeight(int windowHeight) { return windowHeight - 30 < 800 ? windowHeight - 30 : 800; }
// The bar chart's aspect ratio: width / 130 above 500, else 4.
constexpr double barChartAspectRatio(int tabWidth) { return tabWidth > 500 ? tabWidth / 130.0 : 4.0; }

}  // namespace nb::Widths
