#pragma once
// What the result pages of the side pane share, without their widgets: the
// horoscope a page works on and which notifications concern it, the place of
// stay, the set-up of the shared chart for a page's chart, the chart of a
// moment shown as a page's second chart, and the selection of a list whose
// rows toggle that second chart.
#include <optional>
#include <string>
#include <vector>

#include "controllers/astrogram_controller.h"
#include "base/enums.h"
#include "models/calculation_result.h"
#include "models/geo_location.h"
#include "models/horoscope.h"
#include "models/radix_horoscope.h"

namespace nb {

// How a page's shownInPane() sets up the chart after the page's first frame.
struct PageChartSetUp {
    AstrogramType type = AstrogramType::radix;
    std::string title{};                                  // upper-cased when applied
    std::optional<SynastryPaintMode> paintMode{};         // none: left as it is
    std::optional<std::vector<Planet>> visiblePlanets{};  // none: left as it is
};

class ResultPages {
public:
    ResultPages() = delete;

    // The insets the pages fit the chart with (below the tab header).
    static constexpr EdgeInsets FIT_INSETS{0, 56, 0, 0};

    // The current radix horoscope with its calculated chart; AppError when
    // there is none (a page is opened only over one).
    static RadixHoroscopePtr currentRadix();
    // The radix horoscope a change notification concerns a page with: the
    // notified horoscope when it is the current one and a radix chart with
    // a calculated chart; null otherwise (another open horoscope, or a
    // synastry, whose current charts the page does not show).
    static RadixHoroscopePtr concerned(const HoroscopePtr& notified);

    // The place a page with a place of stay calculates for: the horoscope's
    // place of stay, else its birth place.
    static GeoLocation placeOf(const Horoscope& horoscope, const GeoLocation& birthPlace);
    static GeoLocation placeOf(const RadixHoroscope& horoscope) { return placeOf(horoscope, horoscope.location); }
    // A place picked in the place-of-stay dialog: it stays the horoscope's
    // place of stay (in memory) for every page opened later.
    static void keepPlaceOfStay(Horoscope& horoscope, const GeoLocation& place) { horoscope.stayLocation = place; }

    // The selection after a tap on row `tapped` of a list whose rows toggle
    // the second chart: the row, or none when it was the selected one. A
    // row outside the list selects nothing and keeps the selection.
    static std::optional<int> toggled(std::optional<int> selected, int tapped, int rowCount);

    // ---- the shared chart (HoroscopeManager::astrogram); every call below
    // does nothing while there is no chart controller.

    // Applies a page's chart set-up, fits the chart and publishes
    // the chart's change. A set-up whose type lacks its data (a second
    // chart not calculated yet) leaves the type as it is.
    static void setUpChart(const PageChartSetUp& setUp);
    // Fits the chart with FIT_INSETS once the chart view has been laid out
    // and has a painter; does nothing before.
    static void fitChart();
    // Shows `chart` as the second chart around the radix: the type synastry
    // with the chart's planets and the chart itself, and the title. The
    // paint mode becomes outer-inner and the chart is fitted only with
    // `first` (no second chart was shown before).
    static void showSecondChart(const CalculationResultPtr& chart, const std::string& title, bool first);
    // Back to the radix: type radix, paint mode inner-outer (so the analysis
    // tables describe the radix again) and the title "KÖRDIAGRAM"/"RADIX";
    // fitted when `wasShowingSecond`.
    static void showRadix(bool wasShowingSecond);
    // The second chart dropped while a page recalculates for another
    // horoscope: the radix alone, inner-outer, without a second chart; the
    // title stays.
    static void dropSecondChart();

    // The full chart of the moment `julianDay` (universal time) at `place`
    // with the horoscope's house system, fixed stars and mundane correction
    // included; its place is `place` and its zone record that of the moment
    // read as a local time of the horoscope (its calendar, its rule, its
    // birth place).
    static CalculationResultPtr momentChart(const RadixHoroscope& horoscope, const GeoLocation& place,
                                            double julianDay);

    // The title text of a chart as drawn: upper-cased in the active language.
    static std::string chartTitle(const std::string& text);

    // What the lists write after a moment read in a zone: " (+1:00)" while
    // the zone's offset is positive, nothing for zero or a negative offset.
    static std::string offsetSuffix(const DateTime& zoned);
    // The glyph a list shows for a body key: the ascending node's "K" as "y"
    // (and "L" as "z") while the settings draw the true nodes.
    static std::string shownGlyph(const std::string& key);
};

}  // namespace nb
