#pragma once
// The revolutions page without its widgets: eleven successive returns of a
// planet to its natal longitude around the present moment, cast for the
// page's place of stay, and the chart of the chosen return around the
// radix.
//
// The list holds the six returns before the first return at or after now
// and five from that one on; index 5 (the default selection) is thus the
// last return before now. The returns are searched on a worker thread (a
// decade of Saturn's or the ascending node's returns takes a while); the
// page is busy meanwhile. A list's times are read in the zone of the place
// the returns are cast for, on screen and in the spreadsheet alike.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "models/revolution_result.h"
#include "controllers/page_worker.h"
#include "controllers/result_page_model.h"

namespace nb {

class RevolutionsPageModel : public ResultPageModel {
public:
    static constexpr int COUNT = 11;
    static constexpr int DEFAULT_INDEX = 5;

    struct Row {
        std::string date;     // YYMMDDHHmmss in the zone of the return's place
        std::string offset;   // " (+1:00)" while that zone's offset is positive
        std::string place;    // the place the return is cast for
        std::string house;    // "I", "2", ...
        bool retrograde = false;
        bool onCusp = false;
    };

    RevolutionsPageModel();

    // The planets offered, in their order: the Sun to Pluto and the
    // ascending node (never the descending one).
    static const std::vector<Planet>& planets();

    Planet planet() const { return planet_; }
    const std::vector<RevolutionResult>& results() const { return results_; }
    std::vector<Row> rows() const;
    int selectedIndex() const { return selected_; }
    const CalculationResultPtr& returnChart() const { return returnChart_; }
    // No list for the present inputs yet (the table gives way to the busy
    // sign).
    bool isLoading() const { return loading_; }
    // A search is running (the first list, another planet, place or
    // horoscope, or a step).
    bool isBusy() const { return worker_.isBusy(); }

    // Another planet: a new list, the selection kept at its position.
    void choosePlanet(Planet planet);
    // Shifts the list by n returns (n is -5, -1, 1 or 5): the list keeps
    // eleven entries, the highlight its position, the chart the return
    // shown before. Nothing while the list is empty or being made anew.
    void step(int n);
    // Makes the return at `index` the selected one and shows its chart;
    // an index outside the list selects nothing.
    void showRevolution(int index);

    // After the page's first frame: the chart type, the title and the
    // outer-inner paint mode (once a return is there to show).
    void showChart();
    std::string sheetTitle() const;
    void exportTo(const std::filesystem::path& path) const;

    // Starts a new list for the planet, place and horoscope of now.
    void calculate(bool showLoading);

protected:
    void horoscopeChanged() override;
    void placeChanged() override { calculate(false); }

private:
    struct Input {
        Planet planet = Planet::SUN;
        GeoLocation place;
        double natalJulianDay = 0;
    };
    Input input() const;
    void apply(std::vector<RevolutionResult> list);

    Planet planet_ = Planet::SUN;
    std::vector<RevolutionResult> results_;
    int selected_ = DEFAULT_INDEX;
    bool loading_ = true;
    bool remaking_ = false;      // a new list is being searched (steps wait)
    int pendingShift_ = 0;       // steps requested since the list on show
    bool chartSetUp_ = false;    // showChart has run
    bool secondShown_ = false;   // a return chart is the chart's second chart
    CalculationResultPtr returnChart_;
    PageWorker worker_;
};

}  // namespace nb
