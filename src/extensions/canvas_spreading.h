#pragma once
// Label spreading: display positions pushed apart from their neighbours by
// a minimum distance, so that glyphs and labels of bodies that stand close
// together do not cover each other. The true positions stay untouched.
#include <vector>

namespace nb::LabelSpreading {

// The range a display position may take, in the same frame as the true
// position it belongs to (low <= true <= high).
struct Bounds {
    double low = 0;
    double high = 0;
};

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
//
// The pass pushes a crowded group to one side; afterwards every group of
// items that stand in contact is shifted back so that its mean displacement
// is zero (see centreGroups). With `bounds` (one per item) a group is then
// kept inside its items' ranges where they can hold it.
void spreadOnCircle(std::vector<double>& positions, double minimum);
void spreadOnCircle(std::vector<double>& positions, double minimum, const std::vector<Bounds>& bounds);

// The same along a straight scale (no folding, the last item is still
// compared with the first).
void spreadOnLine(std::vector<double>& positions, double minimum);
void spreadOnLine(std::vector<double>& positions, double minimum, const std::vector<Bounds>& bounds);

// One pass of the algorithm (circular or straight), without repetition or
// centring.
void spreadOnce(std::vector<double>& positions, double minimum, bool circular);

// Recentres spread display positions on the true ones. Items whose display
// positions stand less than `minimum` (plus rounding) apart form a group.
// Each group keeps its shape and is shifted so that the mean of its
// displacements is zero; with bounds, the shift is then clamped to the range
// in which every item of the group stays within its bounds, when there is
// such a range (a group too large for its ranges stays centred). A group
// that comes closer than the minimum to its neighbour is joined to it, the
// pair kept `minimum` apart at the join, and the joined group placed again.
// `truth` and `display` are in the order of the (sorted) true positions;
// unsorted input is left as it is.
void centreGroups(const std::vector<double>& truth, std::vector<double>& display, double minimum,
                  bool circular, const std::vector<Bounds>* bounds = nullptr);

// The sign (30-degree sector) of each longitude, narrowed by `margin`
// degrees at each end but never past the longitude itself.
std::vector<Bounds> signSectors(const std::vector<double>& longitudes, double margin);

// The smallest distance between neighbours (the last and the first
// included on the circle); a very large number for fewer than two items.
double smallestGap(const std::vector<double>& positions, bool circular);

inline constexpr int kMaxPasses = 64;

}  // namespace nb::LabelSpreading
