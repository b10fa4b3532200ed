/*
 * Fills the list of lunations through a background scan and ties the selected row to the second
 * chart around the radix. calculate() hands the worker copies of its inputs, the worker's job
 * returns a closure, and that closure calls apply(), which swaps in the new list and shows the
 * selected row again. showSynodicLunation() changes the selection and the chart together.
 * horoscopeChanged() drops the chart but keeps the index, so the same row comes back once the new
 * scan arrives.
 */
#include "controllers/synodic_lunations_page_model.h"

#include <iostream>

#include "calc/synodic_lunations.h"
#include "controllers/astrogram_controller.h"
#include "controllers/date_boxes.h"
#include "controllers/result_pages.h"
#include "base/event_names.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "extensions/number.h"

namespace nb {

namespace {

std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Throws when the planet is absent, because a default longitude would silently give a wrong natal
// elongation. calculate() calls this before it makes its request, so the exception reaches
// calculate()'s caller and not the worker's error callback.
double longitudeOf(const CalculationResult& chart, Planet planet) {
    for (const auto& p : chart.planets)
        if (p->planet == planet) return p->longitude;
    throw AppError("The chart has no " + std::string(memberName(planet)));
}

}  // namespace

int SynodicLunationsPageModel::currentYear() { return DateBoxes::now().year; }

SynodicLunationsPageModel::SynodicLunationsPageModel()
    : year_(currentYear()), worker_([this](const std::string& error) {
          std::cout << "Synodic lunations: " << error << std::endl;
          reportError(Texts::get().msgPageCalculationFailed(error));
          changed();
      }) {
    worker_.onBusyChanged = [this](bool) { changed(); };
    // Must be set before calculate(), which reads the position from it.
    location_ = horoscope_->location;
    listen();
    calculate();
}

void SynodicLunationsPageModel::setYear(int year) {
    year_ = year;
    calculate();
}

void SynodicLunationsPageModel::setToCurrentYear() { setYear(currentYear()); }

void SynodicLunationsPageModel::calculate() {
    // The job captures copies of the cusps, longitudes, position and year, so a later setYear() or
    // change of horoscope cannot alter the input of a scan under way.
    const CalculationResult& natal = *horoscope_->result;
    const std::vector<HouseCuspInfo> cusps = natal.houses;
    const double moon = longitudeOf(natal, Planet::MOON), sun = longitudeOf(natal, Planet::SUN);
    const GeoPosition at = location_.position;
    const int year = year_;
    worker_.request([this, cusps, moon, sun, at, year] {
        auto list = calcSynodicLunations(cusps, at, year, moon, sun);
        // mutable lets the closure move its captured list into apply(); without it the list would
        // be const and be copied.
        return [this, year, list = std::move(list)]() mutable { apply(year, std::move(list)); };
    });
    changed();
}

void SynodicLunationsPageModel::apply(int, std::vector<SynodicLunationsResult> list) {
    results_ = std::move(list);
    // An index that no longer fits also goes this way: with 12 selected and twelve new rows (0 to
    // 11), the range check there fails and the radix returns. changed() is called in there, hence
    // the else.
    if (selected_ >= 0) showSynodicLunation(selected_);
    else changed();
}

void SynodicLunationsPageModel::horoscopeChanged() {
    location_ = horoscope_->location;
    results_.clear();
    // Runs before the reset below, since lunationChart_ tells whether there is a second chart to
    // drop.
    if (lunationChart_ && selected_ >= 0) ResultPages::dropSecondChart();
    lunationChart_.reset();
    calculate();
}

void SynodicLunationsPageModel::tapRow(int row) {
    if (row < 0 || row >= static_cast<int>(results_.size())) return;
    showSynodicLunation(row == selected_ ? -1 : row);
}

void SynodicLunationsPageModel::showSynodicLunation(int index) {
    if (index >= 0 && index < static_cast<int>(results_.size())) {
        // Read before both members are overwritten. It is also true after horoscopeChanged(),
        // where the index survives but the chart is gone.
        const bool first = selected_ < 0 || !lunationChart_;
        lunationChart_ = ResultPages::momentChart(*horoscope_, location_,
                                                  results_[static_cast<std::size_t>(index)].julianDay);
        ResultPages::showSecondChart(lunationChart_, Texts::get().lblSynodicLunationChartTitle(), first);
        Events::trigger(EventNames::REVOLUTION, EventNames::RevolutionData(lunationChart_));
        selected_ = index;
    } else {
        // The old chart stays in lunationChart_ after a deselection, so selected_ has to be tested
        // too, and before it is set to -1.
        ResultPages::showRadix(selected_ >= 0 && lunationChart_ != nullptr);
        selected_ = -1;
    }
    AstrogramController::publishChange();
    changed();
}

std::vector<SynodicLunationsPageModel::Row> SynodicLunationsPageModel::rows() const {
    std::vector<Row> out;
    for (const SynodicLunationsResult& r : results_) {
        const DateTime at = DoubleExtension::toDateTime(r.julianDay, horoscope_->calendarType,
                                                        std::optional<std::string>(location_.timezone));
        Row row;
        // Month 3 and day 7 read "03. 07.".
        row.day = two(at.month) + ". " + two(at.day) + ".";
        row.time = DateTimeExtension::HHmmss(at);
        row.offset = ResultPages::offsetSuffix(at);
        row.sun = {NumExtension::toHouseString(r.sunHouse), toString(r.sunSign),
                   NumExtension::toHouseString(r.sunNatalHouse)};
        row.moon = {NumExtension::toHouseString(r.moonHouse), toString(r.moonSign),
                    NumExtension::toHouseString(r.moonNatalHouse)};
        row.polarity = r.polarity;
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace nb
