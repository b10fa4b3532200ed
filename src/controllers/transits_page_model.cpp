/*
 * Computes the transits for a date and place against the natal chart, and feeds the table, the
 * shared chart and the export from that one result. calculate() turns the entered date into
 * universal time and a Julian day, stores the outcome in transits_ and instant_, and hands it to
 * the chart as the outer ring. rows() and exportTo() read the stored result and compute no
 * transits themselves, so they show the state of the last calculation.
 */
#include "controllers/transits_page_model.h"

#include "calc/transits.h"
#include "controllers/astrogram_controller.h"
#include "controllers/result_pages.h"
#include "base/event_names.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "exporters/export_cells.h"
#include "exporters/transits_exporter.h"
#include "extensions/number.h"
#include "models/house_cusp_info.h"
#include "models/time_zone_info.h"

namespace nb {

TransitsPageModel::TransitsPageModel(const std::optional<DateTime>& start) : DatedPageModel(start) {
    // calculate() uses place_, so the place is read first, here and in horoscopeChanged().
    readPlace();
    calculate(false);
    listen();
}

void TransitsPageModel::horoscopeChanged() {
    readPlace();
    calculate();
}

void TransitsPageModel::calculate(bool silent) {
    const RadixHoroscope& h = *horoscope_;
    const TimeZoneInfo zone = DateTimeExtension::toGMT(date_, h.timeZoneType, place_.timezone, h.location.position,
                                                       h.location.timezoneOffset, h.calendarType);
    // Built from the universal time, not from date_, and in the horoscope's own calendar.
    const double julianDay = DateTimeExtension::toJulianDay(zone.utc, h.calendarType);
    // These are the natal cusps; the houses of the transit moment come back in transits_.result.
    CuspCollection cusps;
    cusps.houses = h.result->houses;
    cusps.ASC = h.result->ASC;
    cusps.MC = h.result->MC;
    transits_ = getTransits(cusps, date_, h.houseSystem, h.result->planets, place_, julianDay, &h);
    instant_ = zone.utc;
    // The chart receives the new planets and result before the change is published, so listeners
    // do not redraw the previous transits.
    if (const auto& chart = HoroscopeManager::astrogram()) {
        chart->setOuterPlanets(transits_.result->planets);
        chart->setOuterResult(transits_.result);
    }
    AstrogramController::publishChange({.silent = silent});
    changed();
}

std::vector<TransitsPageModel::Row> TransitsPageModel::rows() const {
    std::vector<Row> out;
    // Without a result there are no transit houses to look up.
    if (!transits_.result) return out;
    const auto& natalHouses = horoscope_->result->houses;
    const auto& transitHouses = transits_.result->houses;
    for (const TransitsResultItem& item : transits_.items) {
        Row r;
        // Each body is placed among the cusps of its own chart: the natal one in the natal houses,
        // the transiting one in the houses of the transit moment.
        r.natalHouse = ExportCells::houseText(NumExtension::toHouse(item.natal->longitude, natalHouses));
        r.natalSign = ExportCells::signGlyph(item.natal->longitude);
        r.natalBody = ExportCells::bodyText(*item.natal);
        r.transitHouse = ExportCells::houseText(NumExtension::toHouse(item.transit->longitude, transitHouses));
        r.transitSign = ExportCells::signGlyph(item.transit->longitude);
        r.transitBody = ExportCells::bodyText(*item.transit);
        r.aspect = item.aspect;
        out.push_back(std::move(r));
    }
    return out;
}

void TransitsPageModel::showChart() const {
    // Transits reuse the two-chart type.
    ResultPages::setUpChart({.type = AstrogramType::synastry,
                             .title = Texts::get().lblTransitChartTitle(),
                             .paintMode = SynastryPaintMode::outerInner});
}

std::string TransitsPageModel::sheetTitle() const {
    // Shows the date as entered, not the converted instant_.
    return Texts::get().sheetTransits() + " - " + DateTimeExtension::YYMMDDHHmmss(date_) + " - " +
           place_.toString();
}

void TransitsPageModel::exportTo(const std::filesystem::path& path) const {
    // The exporter gets a plain pointer; the page keeps its hold on the horoscope.
    TransitsExporter::exportToXLSX(transits_, path, sheetTitle(), horoscope_.get());
}

}  // namespace nb
