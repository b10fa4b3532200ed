#pragma once
// The solar-ingress page without its widgets: the solar return of the solar
// year holding the chosen day, cast at the page's place of stay, and the
// pairs of its planets as many degrees apart as days have passed since the
// return.
//
// The day is read from its own fields as universal time in the Gregorian
// calendar, with the time of day at which it was last set to the present
// (stepping the day keeps that time). The chart shows the return with only
// the planets of the listed pairs: a day without pairs draws no planet.
#include <optional>
#include <string>
#include <vector>

#include "models/solar_ingress_result.h"
#include "controllers/dated_page_model.h"
#include "controllers/royal_transit_page_model.h"

namespace nb {

class SolarIngressPageModel : public DatedPageModel {
public:
    using PlanetLabel = RoyalTransitPageModel::PlanetLabel;
    struct Row {
        PlanetLabel first, second;
        std::optional<Aspect> aspect;  // none: the two stand in no aspect ("-")
        std::string analogies;         // "I, IV, 12"
    };

    // Calculates for the current radix horoscope at its place of stay (or
    // birth place) and the present day, then listens.
    explicit SolarIngressPageModel(const std::optional<DateTime>& start = std::nullopt);

    const std::shared_ptr<SolarIngressResult>& result() const { return result_; }
    // The Julian day (universal time) the last calculation used.
    double julianDay() const { return julianDay_; }
    std::vector<Row> rows() const { return rowsOf(*result_); }
    static std::vector<Row> rowsOf(const SolarIngressResult& result);
    // The planets the chart draws: each pair's two, in list order, repeats kept.
    std::vector<Planet> visiblePlanets() const;

    // The chart of the page: the return chart with the pairs' arcs, titled.
    void showChart() const;

    // Calculates for the page's day and place, hands the result and the
    // visible planets to the chart and publishes the chart's change.
    void calculate();

protected:
    void horoscopeChanged() override;
    void placeChanged() override { calculate(); }
    void dateChanged() override { calculate(); }

private:
    std::shared_ptr<SolarIngressResult> result_ = std::make_shared<SolarIngressResult>();
    double julianDay_ = 0;
};

}  // namespace nb
