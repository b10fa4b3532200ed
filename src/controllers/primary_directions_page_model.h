#pragma once
// The primary-directions page without its widgets: one calendar year of the
// current radix horoscope's primary directions to the Ascendant and the
// Midheaven, grouped under the middle day of each run of days in force, with
// the house of the natal Sun in the solar returns around each run.
//
// The directions are always cast for the birth place; the solar returns for
// the page's place of the solar (the horoscope's place of stay, else its
// birth place). The page publishes its year as "year.changed" when it opens,
// after every change of the year and after every change of its horoscope
// (the chart page's ribbon follows it), never after a new place of the solar.
//
// A year takes about ten milliseconds (bench_primary_directions_year), so it
// is calculated on the spot.
#include <array>
#include <string>
#include <vector>

#include "calc/directions.h"
#include "controllers/result_page_model.h"

namespace nb {

class PrimaryDirectionsPageModel : public ResultPageModel {
public:
    // The four direction columns, in the order of the list.
    enum class Column { directASC, directMC, converseASC, converseMC };
    static constexpr std::array<Column, 4> COLUMNS = {Column::directASC, Column::directMC, Column::converseASC,
                                                      Column::converseMC};
    // The heading glyphs of the four columns ("un", "uo", "Zn", "Zo").
    static std::string headingGlyphs(Column column);

    struct Direction {
        Aspect aspect = Aspect::NONE;
        std::string planetGlyph;
        std::string period;  // first and last day in force, "YYYY. MM. DD. - YYYY. MM. DD."
    };
    struct Cell {
        std::vector<Direction> directions;
        std::string signGlyph;  // the directed angle's sign
        std::string position;   // its place within the sign, "15° 04' 09\""
    };
    struct Row {
        std::string date;
        // The Sun's house in the solar return in force when the first
        // direction starts, and, when it differs, when that direction ends.
        std::vector<std::string> solar;
        std::array<Cell, 4> cells;  // by Column
    };

    // Calculates the present year at the horoscope's place of the solar,
    // then listens; publishes "year.changed".
    PrimaryDirectionsPageModel();

    int year() const { return year_; }
    // Another year (no bounds): recalculates, then publishes "year.changed".
    void setYear(int year);
    // The stepper's verb: `by` years on.
    void step(int by) { setYear(year_ + by); }
    void setToCurrentYear();

    const PrimaryDirectionYearMap& results() const { return results_; }
    std::vector<Row> rows() const { return rowsOf(results_); }
    static std::vector<Row> rowsOf(const PrimaryDirectionYearMap& results);

    // The house-system letter the directions use: the horoscope's system, or
    // the radix's fallback where the library has no such system (the
    // Sun-house systems).
    static char houseSystemLetter(int houseSystemCode);

    void calculate();

protected:
    void horoscopeChanged() override;
    void placeChanged() override { calculate(); }

private:
    void publishYear() const;

    int year_ = 0;
    PrimaryDirectionYearMap results_;
};

}  // namespace nb
