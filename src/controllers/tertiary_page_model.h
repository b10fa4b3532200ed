#pragma once
// The tertiary-directions page without its widgets: the natal planets
// directed by the tertiary key to the chosen day, and each natal planet (or
// the point opposite it) that a directed planet reaches.
//
// The day is read from its own fields as universal time in the Gregorian
// calendar, with the time of day at which it was last set to the present.
// The page has no place of stay. The chart shows the radix with only the
// planets of the listed directions.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/tertiary_direction_result.h"
#include "controllers/dated_page_model.h"
#include "controllers/royal_transit_page_model.h"

namespace nb {

class TertiaryPageModel : public DatedPageModel {
public:
    using PlanetLabel = RoyalTransitPageModel::PlanetLabel;
    struct Row {
        PlanetLabel directed, reached;  // both at their natal positions
        Aspect aspect = Aspect::NONE;   // conjunction or opposition
        std::string analogies;          // "I, IV, 12"
    };

    explicit TertiaryPageModel(const std::optional<DateTime>& start = std::nullopt);

    const std::vector<std::shared_ptr<TertiaryDirectionResult>>& directions() const { return directions_; }
    double julianDay() const { return julianDay_; }
    std::vector<Row> rows() const;
    // The planets the chart draws: each direction's two, in list order.
    std::vector<Planet> visiblePlanets() const;

    void showChart() const;
    void calculate();

protected:
    void horoscopeChanged() override { calculate(); }
    void dateChanged() override { calculate(); }

private:
    std::vector<std::shared_ptr<TertiaryDirectionResult>> directions_;
    double julianDay_ = 0;
};

}  // namespace nb
