#pragma once
// Which entries of the mundane-correction page's analogy tables are marked
// (drawn green and semi-bold) as shared with the other reading of the same
// house: the mundane side (the house as the n-th sign from Aries) and the
// horizon side (the sign on the cusp).
//
// On a house the rule is plain: an entry is marked when the other side's
// analogy list holds it. On an axis the rules are the ones astrologers use
// for the angles and are deliberately not symmetric: the ruler's sign, decan
// and house are checked against the other side's decans, the co-ruler's
// entries and the conjunction partners against the decan sign of the axis
// point itself; the ruler row is never marked.
#include <vector>

#include "models/mundane_correction_result.h"
#include "base/enums.h"

namespace nb {

class MundaneMarks {
public:
    MundaneMarks() = delete;

    // A house tab: whether the entry (a sign, a house number or a planet)
    // shown on one side is among the other side's analogies.
    static bool inHouse(const Analogy& entry, const MundaneCorrectionHouseInfo& other);

    // The marks of one side of an axis; entries that side does not have (no
    // co-ruler) stay unmarked. The conjunction lists run parallel to the
    // side's lists.
    struct Axis {
        bool lordSign = false;
        bool coLordSign = false;
        bool lordDecan = false;
        bool coLordDecan = false;
        bool lordHouse = false;
        bool coLordHouse = false;
        std::vector<bool> lordConjunctions;
        std::vector<bool> coLordConjunctions;
    };
    // `self` is the side drawn, `other` the other side of the same axis and
    // `decan` the decan sign of the axis point (axisDecan).
    static Axis onAxis(const MundaneCorrectionHouseInfo& self, const MundaneCorrectionHouseInfo& other,
                       Zodiac decan);

    // The decan sign of an axis point: the Ascendant's and the Midheaven's
    // longitudes, the Descendant and the Imum Coeli opposite them.
    static Zodiac axisDecan(Axes axis, double ascendant, double midheaven);
};

}  // namespace nb
