#pragma once
// The ten-year time line of primary directions: from 1 January four years
// before the chosen year (top) to the end of the fifth year after it
// (bottom), with a row per year and a tick per month, each year's solar
// return with its house, and the directions to the Ascendant and the
// Midheaven, direct ones on the left line ("D") and converse ones on the
// right line ("C"), labelled at the date of their middle and spread so that
// labels keep 22 pixels apart.
#include <memory>

#include "controllers/primary_directions_ribbon_data.h"
#include "extensions/canvas.h"
#include "extensions/color.h"

namespace nb {

struct RibbonColors {
    Argb text;
    Argb primary;
    Argb grid;
    Argb year;
    Argb currentYear;
    static RibbonColors of(const ThemeColors& theme);
};

class PrimaryDirectionsRibbonPainter {
public:
    // `data` may be empty while it is being calculated: the grid and the
    // years are drawn all the same. The painter writes the pixel positions
    // into the data's entries at every paint (they follow the height).
    PrimaryDirectionsRibbonPainter(const ThemeColors& theme, int year, int calendarType,
                                   std::shared_ptr<RibbonData> data);

    static constexpr double kWidth = 200;
    static constexpr double kTop = 20;          // the first year line
    static constexpr double kBottomSpace = 55;  // below the last year line
    static constexpr double kLabelGap = 22;     // the least distance between two labels

    void paint(Canvas& canvas, Size size);
    // Position and label position of every entry of the column.
    void initPositions(RibbonColumn column, Size size);
    // Years from 1 January of the ribbon's first year to the day (row 0 is
    // the year four before the chosen one; a fraction is the share of that
    // calendar year gone).
    double julianDayToRatio(double julianDay) const;
    // The height of a year's row.
    static double rowHeight(double height) { return (height - 75) / 10; }
    // Where a column's line stands and which way its labels go (+1 right,
    // -1 left).
    static double lineX(RibbonColumn column, double width);
    static int side(RibbonColumn column);

    int year;
    int calendarType;
    std::shared_ptr<RibbonData> data;
    RibbonColors colors;

private:
    void drawDirection(const RibbonDirection& entry, RibbonColumn column, Canvas& canvas, Size size,
                       const Paint& paint);
};

}  // namespace nb
