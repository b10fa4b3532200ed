#pragma once
// The sums of the scores of one row or one column of a scoring grid.
#include <vector>

#include "models/scoring_item.h"

namespace nb {

struct AstroObjectScore {
    int score = 0;
    int secondScore = 0;

    static AstroObjectScore sum(const std::vector<const ScoringItem*>& items) {
        AstroObjectScore s;
        for (const ScoringItem* item : items) {
            s.score += item->score;
            s.secondScore += item->secondScore;
        }
        return s;
    }
};

}  // namespace nb
