#pragma once
// The royal-transit page without its widgets: the exact aspects between a
// natal and a transit planet (the Sun to Pluto) that a fixed star marks by
// standing exactly conjunct one of them. The boxes are read under the
// horoscope's time-zone rule at its birth place and always as a Gregorian
// date, whatever calendar the horoscope is kept in.
#include <filesystem>
#include <string>
#include <vector>

#include "models/royal_transit_result.h"
#include "controllers/dated_page_model.h"

namespace nb {

class RoyalTransitPageModel : public DatedPageModel {
public:
    // A planet as the list writes it: the glyph of its sign and its own,
    // then the small marks "s" (stationary) and "r" (retrograde).
    struct PlanetLabel {
        std::string sign, planet, marks;
    };
    // A side's fixed stars: "-" for none, else the names one a line; the
    // list shows two lines at most and an ellipsis after them, the tooltip
    // every name.
    struct StarLines {
        std::string shown, full;
    };
    struct Row {
        PlanetLabel natal, transit;
        Aspect aspect = Aspect::NONE;
        StarLines natalStars, transitStars;
    };

    explicit RoyalTransitPageModel(const std::optional<DateTime>& start = std::nullopt);

    const RoyalTransitResult& result() const { return result_; }
    // The Julian day (universal time) the last calculation used.
    double julianDay() const { return julianDay_; }
    std::vector<Row> rows() const;

    static PlanetLabel labelOf(const PlanetInfo& planet);
    static StarLines linesOf(const std::vector<FixedStarObjectPtr>& stars);

    // The chart: the radix with the transit planets (the Sun to Pluto) and
    // their fixed stars outside it.
    void showChart() const;
    std::string sheetTitle() const;
    void exportTo(const std::filesystem::path& path) const;

    void calculate();

protected:
    void horoscopeChanged() override { calculate(); }
    void dateChanged() override { calculate(); }

private:
    RoyalTransitResult result_;
    double julianDay_ = 0;
};

}  // namespace nb
