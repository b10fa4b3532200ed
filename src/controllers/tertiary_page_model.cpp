/*
 * Computes the directions for the chosen day and passes them to both the page and the shared
 * chart. calculate() is the single path for construction, a new date and a new horoscope: it
 * rebuilds directions_, updates the chart and then announces the change. rows() and
 * visiblePlanets() derive their answers from that list at each call, so they are current as soon
 * as it is rebuilt.
 */
#include "controllers/tertiary_page_model.h"

#include "calc/directions.h"
#include "controllers/astrogram_controller.h"
#include "controllers/result_pages.h"
#include "controllers/sign_analogies.h"
#include "base/event_names.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "models/time_zone_info.h"
#include "models/planet_info.h"

namespace nb {

namespace {

// The planet record of a direction's body (both are natal planets).
const PlanetInfo& planetOf(const AstroObjectPtr& body) { return dynamic_cast<const PlanetInfo&>(*body); }

}  // namespace

TertiaryPageModel::TertiaryPageModel(const std::optional<DateTime>& start) : DatedPageModel(start) {
    calculate();
    listen();
}

void TertiaryPageModel::calculate() {
    const RadixHoroscope& h = *horoscope_;
    julianDay_ = DateTimeExtension::toJulianDay(date_, 1);
    directions_.clear();
    // Each result is moved into shared ownership, so the chart and the page can refer to the same
    // objects.
    for (TertiaryDirectionResult& d : Directions::tertiary(h.result->planets, h.result->julianDay, julianDay_))
        directions_.push_back(std::make_shared<TertiaryDirectionResult>(std::move(d)));
    if (const auto& chart = HoroscopeManager::astrogram()) {
        // Needs the new directions_, from which the planets are read.
        chart->painterSettings->visiblePlanets = visiblePlanets();
        chart->setTertiaryDirections(directions_);
    }
    // Comes after the chart is updated, so that listeners find the new directions; it is sent even
    // without a chart.
    AstrogramController::publishChange();
    changed();
}

std::vector<Planet> TertiaryPageModel::visiblePlanets() const {
    std::vector<Planet> planets;
    for (const auto& d : directions_) {
        // The cast is to a reference, so a body that is not a planet throws std::bad_cast. A
        // planet in two directions is listed twice.
        planets.push_back(planetOf(d->aspectInfo.first).planet);
        planets.push_back(planetOf(d->aspectInfo.second).planet);
    }
    return planets;
}

std::vector<TertiaryPageModel::Row> TertiaryPageModel::rows() const {
    std::vector<Row> out;
    for (const auto& d : directions_) {
        Row r;
        r.directed = RoyalTransitPageModel::labelOf(planetOf(d->aspectInfo.first));
        r.reached = RoyalTransitPageModel::labelOf(planetOf(d->aspectInfo.second));
        r.aspect = d->aspectInfo.aspect;
        r.analogies = SignAnalogies::joined(d->signs, SignBase::number);
        out.push_back(std::move(r));
    }
    return out;
}

void TertiaryPageModel::showChart() const {
    ResultPages::setUpChart({.type = AstrogramType::tertiary, .title = Texts::get().lblTertiaryTitle()});
}

}  // namespace nb
