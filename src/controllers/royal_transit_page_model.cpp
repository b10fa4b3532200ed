/*
 * Calculates the royal transit for the date in the boxes and supplies it to the list, the chart
 * and the spreadsheet. calculate() turns the date into a Julian day, stores the result, hands the
 * transit bodies to the shared chart and then announces the change. It runs at construction and
 * again when the horoscope or the date changes. rows() and exportTo() only read the stored result,
 * so both describe the same calculation.
 */
#include "controllers/royal_transit_page_model.h"

#include "calc/royal_transit.h"
#include "controllers/astrogram_controller.h"
#include "controllers/result_pages.h"
#include "base/event_names.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "exporters/export_cells.h"
#include "exporters/royal_transit_exporter.h"
#include "models/time_zone_info.h"

namespace nb {

namespace {

const std::vector<Planet>& sunToPluto() {
    static const std::vector<Planet> list = {Planet::SUN,     Planet::MOON,   Planet::MERCURY, Planet::VENUS,
                                             Planet::MARS,    Planet::JUPITER, Planet::SATURN, Planet::URANUS,
                                             Planet::NEPTUNE, Planet::PLUTO};
    return list;
}

}  // namespace

// The first result is in place before listen() is called.
RoyalTransitPageModel::RoyalTransitPageModel(const std::optional<DateTime>& start) : DatedPageModel(start) {
    calculate();
    listen();
}

// Needs a horoscope with a calculated result: both are dereferenced without a test.
void RoyalTransitPageModel::calculate() {
    const RadixHoroscope& h = *horoscope_;
    // Gregorian whatever the horoscope's calendar: the boxes hold today's
    // kind of date.
    const TimeZoneInfo zone = DateTimeExtension::toGMT(date_, h.timeZoneType, h.location, 1);
    // Takes the UTC time, not the time in the boxes, and the same calendar argument as toGMT()
    // above; if the two differed, the day would be read in one calendar and counted in another.
    julianDay_ = DateTimeExtension::toJulianDay(zone.utc, 1);
    const std::vector<FixedStarObjectPtr>& natalStars = h.result->fixedStars;
    result_ = getRoyalTransit(natalStars, h.result->planets, julianDay_);
    // Without a chart the result is still stored and the page still told of it.
    if (const auto& chart = HoroscopeManager::astrogram()) {
        chart->setOuterPlanets(result_.planets);
        chart->setOuterFixedStars(result_.fixedStars);
    }
    // Comes after the outer bodies are set, so whoever redraws on this notice finds the new ones.
    AstrogramController::publishChange();
    changed();
}

RoyalTransitPageModel::PlanetLabel RoyalTransitPageModel::labelOf(const PlanetInfo& planet) {
    PlanetLabel l;
    l.sign = ExportCells::signGlyph(planet.longitude);
    l.planet = planet.glyph;
    // The marks can add up: a planet flagged both stationary and retrograde gets "sr", in that
    // order.
    if (planet.isStationary) l.marks += "s";
    if (planet.isRetrograde) l.marks += "r";
    return l;
}

RoyalTransitPageModel::StarLines RoyalTransitPageModel::linesOf(const std::vector<FixedStarObjectPtr>& stars) {
    StarLines lines;
    if (stars.empty()) {
        lines.shown = lines.full = "-";
        return lines;
    }
    // For stars A, B and C, full holds three lines, while shown holds A, then B with the ellipsis
    // directly behind it, so the cell stays at two lines.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const std::string& name = stars[i]->name;
        if (i > 0) lines.full += "\n";
        lines.full += name;
        if (i < 2) lines.shown += (i > 0 ? "\n" : "") + name;
    }
    if (stars.size() > 2) lines.shown += "…";
    return lines;
}

std::vector<RoyalTransitPageModel::Row> RoyalTransitPageModel::rows() const {
    std::vector<Row> out;
    for (const RoyalTransitResultItem& item : result_.items) {
        Row r;
        // Each item must carry both planets, as they are dereferenced here.
        r.natal = labelOf(*item.natalPlanet);
        r.transit = labelOf(*item.transitPlanet);
        r.aspect = item.aspect.aspect;
        r.natalStars = linesOf(item.natalFixedStars);
        r.transitStars = linesOf(item.transitFixedStars);
        out.push_back(std::move(r));
    }
    return out;
}

void RoyalTransitPageModel::showChart() const {
    ResultPages::setUpChart({.type = AstrogramType::royalTransit,
                             .title = Texts::get().lblRoyalTransitTitle(),
                             .visiblePlanets = sunToPluto()});
}

// Uses the date as it stands in the boxes, not the UTC time behind the Julian day.
std::string RoyalTransitPageModel::sheetTitle() const {
    return Texts::get().lblRoyalTransitTitle() + " - " + DateTimeExtension::YYMMDDHHmmss(date_);
}

void RoyalTransitPageModel::exportTo(const std::filesystem::path& path) const {
    RoyalTransitExporter::exportToXLSX(result_, path, sheetTitle());
}

}  // namespace nb
