#pragma once
// Labels on the rings inside the wheel: the house numbers (radius 50 or 70,
// ruled houses at 50) and the degree labels of the axes and cusps (radius
// 90). Where houses are narrower than their labels, the labels are spread
// apart; each stays in its sector between the axis lines drawn across the
// rings and clear of them, so no digit stands on a thick line.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "extensions/canvas.h"

namespace nb {

class CalculationResult;
struct Settings;

// A label of a ring: what it stands for, its display longitude (on the way
// in, the preferred one) and, among labels of one longitude, its rank
// (lower first).
struct RingLabel {
    int key = 0;
    double at = 0;
    int rank = 0;
};

// An axis line drawn across the rings; the Ascendant–Descendant axis is
// firm: labels of a sector too small for them spill across its other end.
struct AxisLine {
    double longitude = 0;
    bool firm = false;
};

// The axis lines the settings show (both ends of each), by longitude.
std::vector<AxisLine> axisLines(const CalculationResult& result, const Settings& settings);

// The smallest offset (degrees, in steps of a quarter) at which `box`,
// about its anchor at `radius`, stands wholly on `side` of the axis line at
// longitude `line` (+1 towards higher longitudes), `clearance` pixels clear
// of the line's middle.
double offsetClearOfLine(const Rect& box, double line, double radius, double startLongitude, int side,
                         double clearance);

// How many degrees of the ring of `radius` a box covers along the ring at
// that longitude, a small gap included.
double angularExtent(const Rect& box, double startLongitude, double longitude, double radius);

// Spreads the labels of the ring of `radius` with `minimum` degrees between
// neighbours, each in its sector between `lines` with `box` (the largest
// label's) clear of them; around the whole ring when there are no lines. A
// sector too small for its labels keeps them off its firm line and lets
// them spill across the other.
void spreadRing(std::vector<RingLabel>& labels, double minimum, const std::vector<AxisLine>& lines,
                const Rect& box, double radius, double startLongitude);

// Where the degree labels of the axes and cusps stand (display longitudes
// on the ring at radius 90): the Ascendant's and the Midheaven's beside
// their lines on the side away from the nearest planet (the side of the
// house that begins there when no planet is near), nearest to their line;
// the cusps' on their cusps; all spread where they would touch.
struct DegreeLabelRing {
    std::optional<double> ascendant;
    std::optional<double> midheaven;
    std::map<int, double> cusps;  // house number -> display longitude
};

inline constexpr double kDegreeLabelRadius = 90;

// `axisLabels`: the axes layer writes the labels of the axes the settings
// show; `cuspLabels`: the cusps layer writes those of the cusps 10 to 3
// (less the 1st and 10th where their axes are shown). Texts are measured on
// `measure`.
DegreeLabelRing placeDegreeLabels(Canvas& measure, const CalculationResult& result, double startLongitude,
                                  bool axisLabels, bool cuspLabels);

// The cusps whose degrees the cusps layer writes, in drawing order.
std::vector<int> cuspLabelHouses(const Settings& settings);

// The ink box of a degree label (drawPosition) about its anchor: the
// degrees centred on it, the raised minutes to their right.
Rect degreeLabelBox(Canvas& measure, double longitude);

// Where the house labels of one ring stand (house -> display longitude):
// in the middle of their houses, spread where houses are narrower than the
// labels. `texts`: each house's label.
std::map<int, double> placeHouseLabels(Canvas& measure, const CalculationResult& result, double startLongitude,
                                       double radius, const std::map<int, std::string>& texts);

// What the aspect glyphs keep clear of inside the wheel: the rings of house
// numbers (a disc) and the boxes of the axes' and cusps' degree labels.
struct LabelAreas {
    double discRadius = 0;
    std::vector<Rect> boxes;
};
LabelAreas houseLabelAreas(Canvas& measure, const CalculationResult& result, Point centre, double startLongitude,
                           bool houses, bool ruledHouses, bool housePositions);

}  // namespace nb
