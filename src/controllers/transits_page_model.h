#pragma once
// The transits page without its widgets: the transit chart of a wall-clock
// moment at the page's place of stay, and the natal and transit bodies
// within one degree of an exact aspect.
//
// The boxes are read under the horoscope's time-zone rule at its birth
// place (so under GMT they are universal time and under ZONE the birth
// place's zone time); the place of stay changes the transit chart's houses,
// never the instant.
#include <filesystem>
#include <string>
#include <vector>

#include "models/transits_result.h"
#include "controllers/dated_page_model.h"

namespace nb {

class TransitsPageModel : public DatedPageModel {
public:
    // One row of the list: the natal body and the transit body, each as its
    // house label, sign glyph and glyph text, and the aspect between them.
    struct Row {
        std::string natalHouse, natalSign, natalBody;
        std::string transitHouse, transitSign, transitBody;
        Aspect aspect = Aspect::NONE;
    };

    // Calculates for the current radix horoscope at its place of stay (or
    // birth place), then listens.
    explicit TransitsPageModel(const std::optional<DateTime>& start = std::nullopt);

    const TransitsResult& transits() const { return transits_; }
    // The universal-time instant of the boxes, as the last calculation took it.
    const DateTime& instant() const { return instant_; }
    std::vector<Row> rows() const;

    // The chart of the page: the radix inside the transit chart, titled.
    void showChart() const;
    std::string sheetTitle() const;
    // Writes the list; AppError with the message for the user.
    void exportTo(const std::filesystem::path& path) const;

    // Calculates for the page's date and place, gives the chart its second
    // chart and publishes the chart's change (silent as given).
    void calculate(bool silent = true);

protected:
    void horoscopeChanged() override;
    void placeChanged() override { calculate(); }
    void dateChanged() override { calculate(); }

private:
    TransitsResult transits_;
    DateTime instant_;
};

}  // namespace nb
