/*
 * Decides which horoscope a result page works on and drives the one shared chart controller for
 * these pages. A page's chart is set up through setUpChart; after that a second chart is put
 * around the radix, taken off again or dropped, and each of these steps changes type, outer data
 * and paint mode together. The controller is fetched anew on each call, so the functions hold no
 * state and return early while there is none. The remaining functions work out places, selections,
 * list texts and the chart of a moment.
 */
#include "controllers/result_pages.h"

#include "calc/calc.h"
#include "controllers/astrogram_controller.h"
#include "models/app.h"
#include "base/error.h"
#include "base/event_names.h"
#include "base/events.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "extensions/duration.h"
#include "extensions/number.h"
#include "extensions/string.h"
#include "models/time_zone_info.h"

namespace nb {

RadixHoroscopePtr ResultPages::currentRadix() {
    RadixHoroscopePtr h = RadixHoroscope::current();
    if (!h) throw AppError(Texts::get().msgPageNoHoroscope());
    if (!h->result) throw AppError(Texts::get().msgPageNotCalculated());
    return h;
}

RadixHoroscopePtr ResultPages::concerned(const HoroscopePtr& notified) {
    // Identity is compared, not content: another open horoscope with equal data still does not
    // concern the page.
    if (!notified || notified != HoroscopeManager::current()) return nullptr;
    auto radix = std::dynamic_pointer_cast<RadixHoroscope>(notified);
    if (!radix || !radix->result) return nullptr;
    return radix;
}

GeoLocation ResultPages::placeOf(const Horoscope& horoscope, const GeoLocation& birthPlace) {
    return horoscope.stayLocation ? *horoscope.stayLocation : birthPlace;
}

std::optional<int> ResultPages::toggled(std::optional<int> selected, int tapped, int rowCount) {
    // With three rows and row 1 selected, tapping 1 gives none, tapping 2 gives 2, and tapping 5
    // keeps 1.
    if (tapped < 0 || tapped >= rowCount) return selected;
    if (selected && *selected == tapped) return std::nullopt;
    return tapped;
}

std::string ResultPages::chartTitle(const std::string& text) { return StringExtension::toUpperCase(text); }

void ResultPages::fitChart() {
    const auto& chart = HoroscopeManager::astrogram();
    if (!chart || !chart->viewportSize || !chart->painter()) return;
    chart->fitScreen(FIT_INSETS);
}

void ResultPages::setUpChart(const PageChartSetUp& setUp) {
    const auto& chart = HoroscopeManager::astrogram();
    if (!chart) return;
    if (setUp.visiblePlanets) chart->painterSettings->visiblePlanets = setUp.visiblePlanets;
    try {
        // A type whose data is absent throws; catching it here lets the title, paint mode, fit and
        // publication below still happen.
        chart->setType(setUp.type);
    } catch (const AppError&) {
        // The page's second chart is not there yet; it sets the type when it
        // shows that chart.
    }
    chart->setTitle(chartTitle(setUp.title));
    if (setUp.paintMode) chart->setSynastryPaintMode(*setUp.paintMode);
    fitChart();
    AstrogramController::publishChange();
}

void ResultPages::showSecondChart(const CalculationResultPtr& chart, const std::string& title, bool first) {
    const auto& controller = HoroscopeManager::astrogram();
    if (!controller || !chart) return;
    // The outer planets and result go in before the type, because switching to synastry without
    // its data can throw.
    controller->setOuterPlanets(chart->planets);
    controller->setOuterResult(chart);
    controller->setType(AstrogramType::synastry);
    controller->setTitle(chartTitle(title));
    if (first) {
        controller->setSynastryPaintMode(SynastryPaintMode::outerInner);
        fitChart();
    }
}

void ResultPages::showRadix(bool wasShowingSecond) {
    const auto& controller = HoroscopeManager::astrogram();
    if (!controller) return;
    controller->setType(AstrogramType::radix);
    controller->setSynastryPaintMode(SynastryPaintMode::innerOuter);
    // Unlike dropSecondChart, which leaves the title alone, this gives up the page's own title.
    controller->setTitle(std::nullopt);  // the default title, which follows the language
    if (wasShowingSecond) fitChart();
}

void ResultPages::dropSecondChart() {
    const auto& controller = HoroscopeManager::astrogram();
    if (!controller) return;
    controller->setOuterResult(nullptr);
    controller->setOuterPlanets({});
    controller->setType(AstrogramType::radix);
    controller->setSynastryPaintMode(SynastryPaintMode::innerOuter);
}

std::string ResultPages::offsetSuffix(const DateTime& zoned) {
    // An offset of 3600 seconds gives " (+1:00)"; a time marked as UTC gets nothing, whatever its
    // offset field holds.
    if (zoned.isUtc || zoned.offsetSeconds <= 0) return {};
    return " (" + DurationExtension::toShortString(std::chrono::seconds(zoned.offsetSeconds), false) + ")";
}

std::string ResultPages::shownGlyph(const std::string& key) {
    if (App::settings.moonNodeType != MoonNodeType::TRUE_NODE) return key;
    if (key == "K") return "y";
    if (key == "L") return "z";
    return key;
}

CalculationResultPtr ResultPages::momentChart(const RadixHoroscope& horoscope, const GeoLocation& place,
                                              double julianDay) {
    // Houses are calculated for the given place, while the zone record below comes from the
    // horoscope's own location and zone rule; the two places may differ.
    CalculationResultPtr chart = Calc::radix(place.position, horoscope.houseSystem, julianDay);
    chart->location = std::make_shared<GeoLocation>(place);
    const DateTime reading = DoubleExtension::toDateTimeFromHoroscope(julianDay, horoscope);
    chart->gmt = std::make_shared<TimeZoneInfo>(DateTimeExtension::toGMT(
        reading, horoscope.timeZoneType, horoscope.location, horoscope.calendarType));
    return chart;
}

}  // namespace nb
