/*
 * Draws a ten-row time line of directions, with years running downwards and two vertical lines for
 * direct and converse entries. Dates become heights through julianDayToRatio and the row height,
 * for the entries and the solar returns alike. Each paint first recomputes and sorts the entries
 * in the shared data, then draws the grid, the years and solar returns, and last the directions.
 * drawDirection relies on the positions that initPositions wrote for the same size.
 */
#include "ui/painters/primary_directions_ribbon_painter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calc/ephemeris.h"
#include "extensions/canvas_spreading.h"
#include "extensions/number.h"

namespace nb {

RibbonColors RibbonColors::of(const ThemeColors& t) {
    RibbonColors c;
    c.text = t.bodyTextOr(t.onBackground);
    c.primary = t.primary;
    // Text and primary follow the theme; the other colours are fixed pairs chosen by its
    // brightness.
    c.grid = t.dark ? 0xFF212121 : 0xFFBDBDBD;
    c.year = t.dark ? 0xFF9E9E9E : 0xFF757575;
    c.currentYear = t.dark ? 0xFFFF5722 : 0xFFFF5252;
    return c;
}

PrimaryDirectionsRibbonPainter::PrimaryDirectionsRibbonPainter(const ThemeColors& theme, int year, int calendarType,
                                                               std::shared_ptr<RibbonData> data)
    : year(year), calendarType(calendarType), data(std::move(data)), colors(RibbonColors::of(theme)) {}

// At a width of 200 the direct line stands at 50 and the converse line at 150.
double PrimaryDirectionsRibbonPainter::lineX(RibbonColumn column, double width) {
    return column == RibbonColumn::converseASC || column == RibbonColumn::converseMC ? 3 * width / 4 : width / 4;
}

// Ascendant labels go left and Midheaven labels right, so the two columns that share a line do not
// cover each other.
int PrimaryDirectionsRibbonPainter::side(RibbonColumn column) {
    return column == RibbonColumn::converseASC || column == RibbonColumn::directASC ? -1 : 1;
}

// Dividing by the length of the day's own year makes leap and common years each fill exactly one
// row. With 2001 chosen, a day 73 days into 2002 gives 5 + 73 / 365 = 5.2. Both conversions must
// use the same calendar, and days outside the ribbon give values below 0 or from 10 up, which are
// not clamped.
double PrimaryDirectionsRibbonPainter::julianDayToRatio(double julianDay) const {
    const int y = DoubleExtension::toDateTime(julianDay, calendarType).year;
    const double j0 = Ephemeris::julDay(y, 1, 1, 0, calendarType);
    const double j1 = Ephemeris::julDay(y + 1, 1, 1, 0, calendarType);
    return (y - year + 4) + (julianDay - j0) / (j1 - j0);
}

void PrimaryDirectionsRibbonPainter::initPositions(RibbonColumn column, Size size) {
    if (!data) return;
    auto& entries = data->column(column);
    const double c = rowHeight(size.height);
    // With rows 50 high, a ratio of 5.2 gives 20 + 260 = 280. Both fields start from the date, so
    // a repaint does not build on the previous spreading.
    for (auto& e : entries) e.position = e.plotPosition = kTop + c * julianDayToRatio((e.endJulianDay + e.startJulianDay) / 2);
    // The spreading works on positions in order along the line.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RibbonDirection& a, const RibbonDirection& b) { return a.position < b.position; });
    std::vector<double> p;
    p.reserve(entries.size());
    for (const auto& e : entries) p.push_back(e.position);
    LabelSpreading::spreadOnLine(p, kLabelGap);
    // Only the label moves; `position` keeps the true date. The index match holds because the
    // entries themselves were sorted, not a copy.
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].plotPosition = p[i];
}

void PrimaryDirectionsRibbonPainter::drawDirection(const RibbonDirection& entry, RibbonColumn column, Canvas& canvas,
                                                   Size size, const Paint& paint) {
    const double x = lineX(column, size.width);
    const int s = side(column);
    // The leader slants from the true date on the line to the spread label 10 pixels aside.
    canvas.drawLine({x, entry.position}, {x + 10.0 * s, entry.plotPosition}, paint);
    DrawTextOptions o;
    o.fontFamily = kGlyphFont;
    o.fontSize = 15;
    o.fontWeight = 400;
    // The text is anchored at its edge nearest the line, so it grows outwards whatever its length.
    o.alignment = s > 0 ? Alignment::centerLeft() : Alignment::centerRight();
    CanvasExtension::drawText(canvas, value(entry.aspect) + value(entry.planet), {x + 10.0 * s, entry.plotPosition},
                              colors.text, o);
}

void PrimaryDirectionsRibbonPainter::paint(Canvas& canvas, Size size) {
    const double W = size.width, H = size.height;
    const double c = rowHeight(H);
    const double left = W / 4, right = 3 * W / 4, mid = W / 2;
    constexpr RibbonColumn columns[] = {RibbonColumn::converseASC, RibbonColumn::converseMC, RibbonColumn::directASC,
                                        RibbonColumn::directMC};
    // Must come before any direction is drawn; without data it does nothing.
    for (RibbonColumn column : columns) initPositions(column, size);

    // The two lines with a tick for every month.
    std::vector<Point> grid{{left, 0}, {left, H}, {right, 0}, {right, H}};
    // Ticks divide a row into twelve equal parts, not by the days of each month, so a date can
    // fall slightly off its tick: the first of July in a common year lies at 181 / 365 of the row,
    // its tick at one half.
    for (int k = 0; k < 10; ++k)
        for (int m = 0; m < 12; ++m) {
            const double y = kTop + k * c + m * c / 12;
            grid.insert(grid.end(), {{left, y}, {left + 5, y}, {right, y}, {right - 5, y}});
        }
    // The year lines, broken in the middle for the year.
    std::vector<Point> years;
    for (int k = 0; k < 10; ++k) {
        const double y = kTop + k * c;
        years.insert(years.end(), {{left, y}, {mid - 20, y}, {mid + 20, y}, {right, y}});
    }
    // The closing line has no year label and so no gap. It meets the end of the tenth row because
    // rowHeight leaves out 75, the sum of kTop and kBottomSpace.
    years.insert(years.end(), {{left, H - kBottomSpace}, {right, H - kBottomSpace}});
    Paint gridPaint = Paint::stroke(colors.grid, 0);
    gridPaint.antiAlias = false;
    Paint yearPaint = Paint::stroke(colors.year, 1);
    yearPaint.antiAlias = false;
    canvas.drawSegments(grid, gridPaint);
    canvas.drawSegments(years, yearPaint);

    DrawTextOptions heading;
    heading.alignment = Alignment::topCenter();
    heading.fontSize = 14;
    heading.fontWeight = 400;
    CanvasExtension::drawText(canvas, "D", {left, 0}, colors.text, heading);
    CanvasExtension::drawText(canvas, "C", {right, 0}, colors.text, heading);

    Paint dashed = Paint::stroke(colors.primary, 1);
    dashed.antiAlias = false;
    for (int k = 0; k < 10; ++k) {
        // Labels start four years early, so row 4 is the chosen year.
        const bool chosen = k == 4;
        DrawTextOptions label;
        label.fontSize = chosen ? 14 : 12;
        label.fontWeight = chosen ? 600 : 500;
        CanvasExtension::drawText(canvas, std::to_string(year - 4 + k), {mid, kTop + k * c},
                                  chosen ? colors.currentYear : colors.year, label);
        // A list shorter than ten simply leaves the remaining rows without a solar return.
        if (!data || k >= static_cast<int>(data->solarReturns.size())) continue;
        const RibbonSolarReturn& r = data->solarReturns[static_cast<std::size_t>(k)];
        // The height comes from the return's own day, not from the row index.
        const double y = kTop + c * julianDayToRatio(r.julianDay);
        DrawTextOptions house;
        house.fontSize = 12;
        house.fontWeight = 500;
        CanvasExtension::drawText(canvas, NumExtension::toHouseString(r.house), {mid, y}, colors.primary, house);
        // The dashes leave 8 pixels free on each side of the middle for the house number and
        // overshoot both lines by 5.
        CanvasExtension::drawDashedLine(canvas, {left - 5, y}, {mid - 8, y}, {5, 2}, dashed);
        CanvasExtension::drawDashedLine(canvas, {mid + 8, y}, {right + 5, y}, {5, 2}, dashed);
    }

    if (!data) return;
    const Paint leader = Paint::stroke(ColorExtension::withAlpha(colors.text, 128), 0);
    for (RibbonColumn column : columns)
        for (const auto& e : data->column(column)) drawDirection(e, column, canvas, size, leader);
}

}  // namespace nb
