#pragma once
// A tertiary direction: a directed planet reaching the natal position of
// another planet (conjunction) or the point opposite it (opposition).
#include <vector>

#include "models/aspect_info.h"

namespace nb {

class TertiaryDirectionResult {
public:
    // Conjunction or opposition; first body the directed planet, second the
    // natal planet it reaches, both the natal records (so angle, deviation and
    // strength describe the natal positions; only the type comes from the
    // direction).
    AspectInfo aspectInfo;
    // Sign numbers 1 (Aries) to 12 (Pisces), ascending, without repeats: the
    // natal sign of each planet and every sign ruled or co-ruled by one of them.
    std::vector<int> signs;
};

}  // namespace nb
