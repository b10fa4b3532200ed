/*
 * Works out the marks of the mundane-correction tables from the two readings of a house or axis,
 * keeping no state between calls. A house entry needs one lookup in the other side's analogy list.
 * An axis mixes two tests: the ruler's marks look for a side's decans in pooled analogy lists, and
 * the remaining marks compare an entry directly with the axis point's decan sign.
 */
#include "controllers/mundane_marks.h"

#include <algorithm>

#include "calc/mundane_correction.h"
#include "extensions/number.h"

namespace nb {

namespace {

bool holds(const std::vector<Analogy>& list, const Analogy& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void append(std::vector<Analogy>& into, const std::vector<Analogy>& more) {
    into.insert(into.end(), more.begin(), more.end());
}

// The analogy rows of a side's ruler sign and, when it has a co-ruler, of
// the co-ruler's sign.
std::vector<Analogy> rulerSignRows(const MundaneCorrectionHouseInfo& side) {
    std::vector<Analogy> rows = MundaneCorrection::analogyRow(side.lordSign);
    if (side.coLord && side.coLordSign) append(rows, MundaneCorrection::analogyRow(*side.coLordSign));
    return rows;
}

// Whether the list holds the side's ruler decan or its co-ruler decan.
bool holdsDecanOf(const std::vector<Analogy>& list, const MundaneCorrectionHouseInfo& side) {
    return holds(list, side.lordDecan) || (side.coLordDecan && holds(list, *side.coLordDecan));
}

// Gives one flag per partner in the same order, because the page pairs flags and planets by index.
std::vector<bool> partnersMarked(const std::vector<Planet>& partners, Zodiac decan) {
    std::vector<bool> marks;
    marks.reserve(partners.size());
    for (Planet p : partners) marks.push_back(MundaneCorrection::hasMatchingAnalogies(p, decan));
    return marks;
}

}  // namespace

bool MundaneMarks::inHouse(const Analogy& entry, const MundaneCorrectionHouseInfo& other) {
    return holds(other.analogies, entry);
}

MundaneMarks::Axis MundaneMarks::onAxis(const MundaneCorrectionHouseInfo& self,
                                        const MundaneCorrectionHouseInfo& other, Zodiac decan) {
    using MundaneCorrection::hasMatchingAnalogies;
    Axis m;
    m.lordSign = holdsDecanOf(rulerSignRows(self), other);
    // The reverse of the line above: the rows come from the other side and the decans from self.
    // As holdsDecanOf also tries the co-ruler's decan, that one alone can mark the ruler's entry.
    m.lordDecan = holdsDecanOf(rulerSignRows(other), self);

    // Pools the ruler's and co-ruler's houses, so either can mark the ruler's house.
    std::vector<Analogy> houseGroups = MundaneCorrection::identityConverter(self.lordHouse);
    if (self.coLord && self.coLordHouse) append(houseGroups, MundaneCorrection::identityConverter(*self.coLordHouse));
    m.lordHouse = holdsDecanOf(houseGroups, other);

    // An absent optional ends the test at once, leaving the mark false.
    m.coLordSign = self.coLordSign && hasMatchingAnalogies(*self.coLordSign, decan);
    m.coLordDecan = self.coLordDecan && hasMatchingAnalogies(*self.coLordDecan, decan);
    m.coLordHouse = self.coLordHouse && hasMatchingAnalogies(*self.coLordHouse, decan);
    m.lordConjunctions = partnersMarked(self.lordConjunctions, decan);
    m.coLordConjunctions = partnersMarked(self.coLordConjunctions, decan);
    return m;
}

Zodiac MundaneMarks::axisDecan(Axes axis, double ascendant, double midheaven) {
    switch (axis) {
        case Axes::ASC: return NumExtension::toDecade(ascendant);
        // The opposite point can pass the full circle, so it is normalized first: an Ascendant at
        // 300 gives 480, which is 120.
        case Axes::DSC: return NumExtension::toDecade(NumExtension::normalize(ascendant + 180));
        case Axes::MC: return NumExtension::toDecade(midheaven);
        case Axes::IC: return NumExtension::toDecade(NumExtension::normalize(midheaven + 180));
    }
    return NumExtension::toDecade(ascendant);
}

}  // namespace nb
