/*
 * Lists the returns of a chosen planet to its natal position around the present, and shows the
 * selected one as a chart around the radix. A new horoscope or planet makes the whole list afresh
 * through calculate and apply, while step only moves the window of the existing list. Both run on
 * the worker with copied inputs and hand back a closure that writes the members. remaking_ blocks
 * stepping while a fresh list is under way, and pendingShift_ sums the steps not yet delivered.
 * The return chart may be ready before or after showChart runs, so both paths set the chart up.
 */
#include "controllers/revolutions_page_model.h"

#include <iostream>

#include "calc/revolutions.h"
#include "controllers/astrogram_controller.h"
#include "controllers/date_boxes.h"
#include "controllers/result_pages.h"
#include "controllers/table_texts.h"
#include "base/event_names.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "exporters/export_cells.h"
#include "exporters/revolutions_exporter.h"
#include "extensions/number.h"
#include "models/time_zone_info.h"

namespace nb {

namespace {

// The returns `shift` places on from `list` (later ones for a positive
// shift), as many as the list holds.
std::vector<RevolutionResult> shifted(const std::vector<RevolutionResult>& list, int shift, Planet planet,
                                      const GeoLocation& place, double natalJulianDay) {
    if (list.empty() || shift == 0) return list;
    const auto size = static_cast<std::ptrdiff_t>(list.size());
    std::vector<RevolutionResult> out;
    // With 11 returns and a shift of 2, two later ones are appended and the first two dropped. The
    // search starts a day after the last return so that it is not found again.
    if (shift > 0) {
        auto more = calcRevolutions(planet, place.position, shift, 1, natalJulianDay, list.back().julianDay + 1);
        out = list;
        out.insert(out.end(), more.begin(), more.end());
        out.erase(out.begin(), out.end() - size);
    } else {
        // Earlier returns go in front and the surplus is cut from the end, so the list keeps its
        // length. Joining them this way relies on a backward search also delivering its results in
        // time order.
        out = calcRevolutions(planet, place.position, -shift, -1, natalJulianDay, list.front().julianDay - 1);
        out.insert(out.end(), list.begin(), list.end());
        out.resize(static_cast<std::size_t>(size));
    }
    return out;
}

void placeEach(std::vector<RevolutionResult>& list, const GeoLocation& place) {
    // One place object is shared by the whole list, so changing it through one entry would change
    // it for the others.
    auto shared = std::make_shared<GeoLocation>(place);
    for (auto& r : list) r.location = shared;
}

}  // namespace

const std::vector<Planet>& RevolutionsPageModel::planets() {
    static const std::vector<Planet> list = {Planet::SUN,     Planet::MOON,    Planet::MERCURY, Planet::VENUS,
                                             Planet::MARS,    Planet::JUPITER, Planet::SATURN,  Planet::URANUS,
                                             Planet::NEPTUNE, Planet::PLUTO,   Planet::MOON_ASC_NODE};
    return list;
}

RevolutionsPageModel::RevolutionsPageModel()
    : worker_([this](const std::string& error) {
          // The list on show stays; the busy sign goes.
          std::cout << "Revolutions: " << error << std::endl;
          remaking_ = false;
          // Steps that failed must not be added to the next one, which starts again from the list
          // still on show.
          pendingShift_ = 0;
          reportError(Texts::get().msgPageCalculationFailed(error));
          changed();
      }) {
    worker_.onBusyChanged = [this](bool) { changed(); };
    // The place must be read before calculate, which copies it into the worker's input.
    readPlace();
    listen();
    calculate(true);
}

RevolutionsPageModel::Input RevolutionsPageModel::input() const {
    return {planet_, place_, horoscope_->result->julianDay};
}

void RevolutionsPageModel::calculate(bool showLoading) {
    if (showLoading) loading_ = true;
    // Until apply or the error handler clears this, step refuses to run, since the list it would
    // shift is about to be replaced.
    remaking_ = true;
    pendingShift_ = 0;
    // The present instant; its Julian day is universal time in the
    // Gregorian calendar, whatever calendar the horoscope is kept in.
    const double now = DateTimeExtension::toJulianDay(DateBoxes::nowInstant());
    const Input in = input();
    worker_.request([this, in, now] {
        // Five returns from now on are found first, then six before them, giving eleven in time
        // order. The backward search starts a quarter day before the first forward return, which
        // keeps that one from appearing twice.
        auto forward = calcRevolutions(in.planet, in.place.position, 5, 1, in.natalJulianDay, now);
        auto list = calcRevolutions(in.planet, in.place.position, 6, -1, in.natalJulianDay,
                                    forward.front().julianDay - 0.25);
        list.insert(list.end(), forward.begin(), forward.end());
        placeEach(list, in.place);
        // The worker body uses only its copies; the members change when this closure runs.
        return [this, list = std::move(list)]() mutable { apply(std::move(list)); };
    });
    changed();
}

void RevolutionsPageModel::apply(std::vector<RevolutionResult> list) {
    remaking_ = false;
    results_ = std::move(list);
    loading_ = false;
    // The selected index is kept across lists, so the same row position is shown for the new
    // planet or horoscope. This call also reports the change, even when the index lies outside the
    // list.
    showRevolution(selected_);
}

void RevolutionsPageModel::horoscopeChanged() {
    readPlace();
    // The returns of the horoscope shown until now must not stay under the
    // new one's name, nor its return chart around the new radix.
    results_.clear();
    returnChart_.reset();
    if (secondShown_) ResultPages::dropSecondChart();
    secondShown_ = false;
    calculate(true);
    if (const auto& chart = HoroscopeManager::astrogram())
        chart->setTitle(ResultPages::chartTitle(Texts::get().lblRevolutionChartTitle()));
}

void RevolutionsPageModel::choosePlanet(Planet planet) {
    std::cout << "Calculating revolutions for " << toString(planet) << std::endl;
    planet_ = planet;
    calculate(true);
}

void RevolutionsPageModel::step(int n) {
    if (n == 0 || results_.empty() || remaking_) return;
    // Two quick steps of 1 send requests for 1 and then 2, both from the same unshifted list, so
    // the last one delivered is right. Steps of 1 and -1 sum to 0, which returns the list
    // unchanged.
    pendingShift_ += n;
    const int shift = pendingShift_;
    const Input in = input();
    const std::vector<RevolutionResult> base = results_;
    worker_.request([this, in, shift, base] {
        auto list = shifted(base, shift, in.planet, in.place, in.natalJulianDay);
        placeEach(list, in.place);
        return [this, list = std::move(list)]() mutable {
            pendingShift_ = 0;
            results_ = std::move(list);
            changed();
        };
    });
}

void RevolutionsPageModel::showRevolution(int index) {
    if (index < 0 || index >= static_cast<int>(results_.size())) {
        changed();
        return;
    }
    selected_ = index;
    const RevolutionResult& r = results_[static_cast<std::size_t>(index)];
    const GeoLocation place = r.location ? *r.location : place_;
    returnChart_ = ResultPages::momentChart(*horoscope_, place, r.julianDay);
    // Before showChart has run, paint mode and fit are left to it; it finds returnChart_ set and
    // applies both itself.
    const bool first = !secondShown_ && chartSetUp_;
    if (const auto& chart = HoroscopeManager::astrogram()) {
        // Outer data comes before the type, as synastry needs it. The title is not touched here;
        // showChart and horoscopeChanged set it.
        chart->setOuterPlanets(returnChart_->planets);
        chart->setOuterResult(returnChart_);
        chart->setType(AstrogramType::synastry);
        if (first) {
            chart->setSynastryPaintMode(SynastryPaintMode::outerInner);
            ResultPages::fitChart();
        }
        // Set only when a controller took the chart, so horoscopeChanged drops a second chart only
        // if one was put there.
        secondShown_ = true;
    }
    Events::trigger(EventNames::REVOLUTION, EventNames::RevolutionData(returnChart_));
    AstrogramController::publishChange();
    changed();
}

void RevolutionsPageModel::showChart() {
    chartSetUp_ = true;
    PageChartSetUp setUp{.type = AstrogramType::synastry, .title = Texts::get().lblRevolutionChartTitle()};
    if (returnChart_) {
        setUp.paintMode = SynastryPaintMode::outerInner;
    } else {
        // No return yet: the radix alone until the first one is shown (no
        // second chart of an earlier page around it).
        ResultPages::dropSecondChart();
        setUp.type = AstrogramType::radix;
    }
    ResultPages::setUpChart(setUp);
}

std::vector<RevolutionsPageModel::Row> RevolutionsPageModel::rows() const {
    std::vector<Row> out;
    const int calendar = horoscope_->calendarType;
    for (const RevolutionResult& r : results_) {
        const GeoLocation place = r.location ? *r.location : place_;
        // The moment is written in the zone of the return's place but in the horoscope's calendar,
        // and the offset suffix below is taken from that same zoned time.
        const DateTime at = DoubleExtension::toDateTime(r.julianDay, calendar, place.timezone);
        Row row;
        row.date = DateTimeExtension::YYMMDDHHmmss(at);
        row.offset = ResultPages::offsetSuffix(at);
        row.place = place.toString();
        row.house = NumExtension::toHouseString(r.house);
        row.retrograde = r.isRetrograde;
        row.onCusp = r.onCusp;
        out.push_back(std::move(row));
    }
    return out;
}

std::string RevolutionsPageModel::sheetTitle() const {
    return Texts::get().sheetRevolutions() + " - " + TableTexts::planetName(planet_);
}

void RevolutionsPageModel::exportTo(const std::filesystem::path& path) const {
    // Exports the list as it stands, including any steps already delivered.
    RevolutionsExporter::exportToXLSX(results_, path, sheetTitle(), horoscope_.get());
}

}  // namespace nb
