/*
 * Recalculates the solar-ingress result when the horoscope, the place or the day changes, and
 * pushes it into the shared chart. The constructor reads the place before the first calculation
 * and listens only after it. Each calculation stores the result first, since the chart's planet
 * list is derived from it, and then announces the change.
 */
#include "controllers/solar_ingress_page_model.h"

#include "calc/solar_ingress.h"
#include "controllers/astrogram_controller.h"
#include "controllers/result_pages.h"
#include "controllers/sign_analogies.h"
#include "base/event_names.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "models/time_zone_info.h"

namespace nb {

SolarIngressPageModel::SolarIngressPageModel(const std::optional<DateTime>& start) : DatedPageModel(start) {
    readPlace();
    calculate();
    listen();
}

void SolarIngressPageModel::horoscopeChanged() {
    readPlace();
    calculate();
}

void SolarIngressPageModel::calculate() {
    // The house system and the radix moment come from the horoscope, while the place is the page's
    // own and may differ from the birth place.
    const RadixHoroscope& h = *horoscope_;
    // The day's own fields, as universal time, Gregorian: no zone applies.
    julianDay_ = DateTimeExtension::toJulianDay(date_, 1);
    // A new shared object each time, not a change in place, so a holder of the earlier result
    // keeps it intact.
    result_ = std::make_shared<SolarIngressResult>(solarIngress(place_, h.houseSystem, h.result->julianDay, julianDay_));
    // Without a chart only the stored result changes, and both notices below still go out.
    if (const auto& chart = HoroscopeManager::astrogram()) {
        // An empty list draws no planet (none would draw them all).
        chart->painterSettings->visiblePlanets = visiblePlanets();
        chart->setSolarIngress(result_);
    }
    AstrogramController::publishChange();
    changed();
}

std::vector<Planet> SolarIngressPageModel::visiblePlanets() const {
    std::vector<Planet> planets;
    for (const SolarIngressItem& item : result_->items) {
        planets.push_back(item.first->planet);
        planets.push_back(item.second->planet);
    }
    return planets;
}

std::vector<SolarIngressPageModel::Row> SolarIngressPageModel::rowsOf(const SolarIngressResult& result) {
    std::vector<Row> out;
    for (const SolarIngressItem& item : result.items) {
        Row r;
        r.first = RoyalTransitPageModel::labelOf(*item.first);
        r.second = RoyalTransitPageModel::labelOf(*item.second);
        if (item.aspectInfo) r.aspect = item.aspectInfo->aspect;
        // The record holds sign numbers, Aries 1 to Pisces 12.
        r.analogies = SignAnalogies::joined(item.signs, SignBase::number);
        out.push_back(std::move(r));
    }
    return out;
}

void SolarIngressPageModel::showChart() const {
    ResultPages::setUpChart({.type = AstrogramType::solarIngress, .title = Texts::get().lblSolarIngressTitle()});
}

}  // namespace nb
