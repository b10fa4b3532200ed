#pragma once
// Label spreading: display positions pushed apart from their neighbours by
// a minimum distance, so that glyphs and labels of bodies that stand close
// together do not cover each other. The true positions stay untouched.
#include <vector>

namespace nb::LabelSpreading {

// Circular positions in degrees (sorted by ascending longitude): on return
// `positions` holds the display positions, not normalised (they may fall
// below 0 or reach 360 and above). The last position is compared with the
// first across 0 degrees.
//
// One pass pushes each pair that is closer than `minimum` apart and sweeps
// back over the earlier pairs. When a crowded group is left with neighbours
// closer than three quarters of the minimum (their glyphs would touch), the
// pass is repeated on the display positions until every neighbour stands at
// least the minimum apart, at most kMaxPasses times in all.
void spreadOnCircle(std::vector<double>& positions, double minimum);

// The same along a straight scale (no folding, the last item is still
// compared with the first).
void spreadOnLine(std::vector<double>& positions, double minimum);

// One pass of the algorithm (circular or straight), without repetition.
void spreadOnce(std::vector<double>& positions, double minimum, bool circular);

// The smallest distance between neighbours (the last and the first
// included on the circle); a very large number for fewer than two items.
double smallestGap(const std::vector<double>& positions, bool circular);

inline constexpr int kMaxPasses = 64;

}  // namespace nb::LabelSpreading
