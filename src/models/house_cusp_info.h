#pragma once
// One house cusp of a chart, and the rule that places a longitude in a house.
#include <vector>

namespace nb {

struct HouseCuspInfo {
    int house = 0;           // 1..12
    double longitude = 0;    // degrees
    double planetCount = 0;  // planets standing in the house (counted by the radix)
};

namespace NumExtension {
// The house 1..12 of longitude `x` among twelve cusps given in house order,
// 0 when none holds it (NaN). A longitude within the cusp orb before a cusp
// (the "cusps" orbs of the live settings; 1 degree with `withoutOrbis`)
// belongs to the house that begins there. AppError for fewer than twelve
// cusps or a missing cusp orb.
int toHouse(double x, const std::vector<HouseCuspInfo>& cusps, bool withoutOrbis = false);
}  // namespace NumExtension

}  // namespace nb
