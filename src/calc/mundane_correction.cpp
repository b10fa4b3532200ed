/*
 * Compares two pictures of each house, one from the real cusps and one from a zodiac of 30 degrees
 * per house, and reports where they agree. calcMundaneCorrection filters the aspects, then
 * getHouseInfo gathers rulers, occupants and aspects for each picture and turns them into a list
 * of analogies. Houses match when the two lists have a member in common; axes go through
 * checkAnalogies and, if that finds nothing, crossCheckAxes. The lists are built from identity
 * groups, whose members analogyCode numbers so that a list fits into one 64-bit mask.
 */
#include "calc/mundane_correction.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/angles.h"
#include "base/error.h"

namespace nb {

namespace MundaneCorrection {

namespace {

using enum Planet;

// No value may stand in two groups, because identityConverter stores a single group for each code
// and a later entry would replace the earlier one.
const std::array<std::vector<Analogy>, 7>& identityGroups() {
    static const std::array<std::vector<Analogy>, 7> groups{{
        {Zodiac::ARIES, 1, MARS, Zodiac::SCORPIO, 8, PLUTO},
        {Zodiac::TAURUS, 2, VENUS, Zodiac::LIBRA, 7},
        {Zodiac::GEMINI, 3, MERCURY, Zodiac::VIRGO, 6},
        {Zodiac::CANCER, 4, MOON},
        {Zodiac::LEO, 5, SUN},
        {Zodiac::SAGITTARIUS, 9, JUPITER, Zodiac::PISCES, 12, NEPTUNE},
        {Zodiac::CAPRICORN, 10, SATURN, Zodiac::AQUARIUS, 11, URANUS},
    }};
    return groups;
}

}  // namespace

// The ranges do not overlap: signs start at 0, houses at 12 and planets at 24, so house 1 has code
// 12. The case numbers follow the order of the alternatives in Analogy. Codes serve as array
// indices and as bit positions, so a new kind of value needs a larger groupOf and must stay below
// 64.
int analogyCode(const Analogy& value) {
    switch (value.index()) {
        case 0: return index(std::get<Zodiac>(value));
        case 1: {
            const int house = std::get<int>(value);
            return house >= 1 && house <= 12 ? 11 + house : -1;
        }
        default: return 24 + index(std::get<Planet>(value));
    }
}

const std::vector<Analogy>& identityConverter(const Analogy& value) {
    // Group of each analogy code, built once.
    static const std::array<int, 36> groupOf = [] {
        std::array<int, 36> g{};
        g.fill(-1);
        const auto& groups = identityGroups();
        for (size_t i = 0; i < groups.size(); ++i)
            for (const auto& member : groups[i]) g[static_cast<size_t>(analogyCode(member))] = static_cast<int>(i);
        return g;
    }();
    // The function returns a reference, so the empty answer also needs storage that outlives the
    // call.
    static const std::vector<Analogy> none;
    const int code = analogyCode(value);
    if (code < 0 || groupOf[static_cast<size_t>(code)] < 0) return none;
    return identityGroups()[static_cast<size_t>(groupOf[static_cast<size_t>(code)])];
}

std::vector<Analogy> identityConverterAll(const std::vector<Analogy>& values) {
    std::vector<Analogy> all;
    for (const auto& v : values) {
        const auto& g = identityConverter(v);
        all.insert(all.end(), g.begin(), g.end());
    }
    return all;
}

std::vector<Analogy> analogyRow(Zodiac sign) {
    // A row covers one sign, while an identity group can join two: Taurus and Libra share a group
    // but have separate rows. A test against a row is therefore narrower than one against a group.
    const SignAnalogy& a = nb::toAnalogies(sign);
    std::vector<Analogy> row{a.sign, a.house};
    for (Planet p : a.rulers) row.emplace_back(p);
    return row;
}

bool hasMatchingAnalogies(const Analogy& value, Zodiac sign) {
    const auto row = analogyRow(sign);
    // Equality includes the kind of value, so house number 5 does not match the sign with index 5.
    return std::find(row.begin(), row.end(), value) != row.end();
}

const std::vector<Planet>& aspectPairs(Planet p) {
    // The rows are picked by index(p) and must follow the order of the Planet values; an empty row
    // brings in nothing.
    static const std::array<std::vector<Planet>, 12> table{{
        {MOON, MARS, URANUS},
        {SUN, VENUS, SATURN},
        {JUPITER, NEPTUNE},
        {MOON, MARS},
        {SUN, VENUS},
        {MERCURY, SATURN},
        {MOON, JUPITER, URANUS},
        {SUN, SATURN},
        {MERCURY},
        {VENUS, MARS},
        {},
        {},
    }};
    return table[static_cast<size_t>(index(p))];
}

}  // namespace MundaneCorrection

namespace {

using MundaneCorrection::aspectPairs;
using MundaneCorrection::identityConverter;
using MundaneCorrection::analogyRow;

// Keeps the first occurrence of each value, so the order of collection survives.
template <class T> void uniqueInPlace(std::vector<T>& v) {
    std::vector<T> out;
    out.reserve(v.size());
    for (const auto& x : v)
        if (std::find(out.begin(), out.end(), x) == out.end()) out.push_back(x);
    v = std::move(out);
}

template <class T> bool contains(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

using MundaneCorrection::analogyCode;

// An analogy list without repeats (first occurrence kept), appended to group
// by group.
class AnalogyList {
public:
    // The mask starts empty and knows nothing of what the vector already holds, so the vector
    // should start empty. It must also outlive this object.
    explicit AnalogyList(std::vector<Analogy>& into) : into_(into) {}
    void addGroupOf(const Analogy& value) {
        for (const auto& member : identityConverter(value)) {
            // Group members have codes from 0 to 35, so the shift is valid. After ARIES has been
            // added, house 8 adds nothing, since both lie in the same group.
            const auto bit = std::uint64_t{1} << analogyCode(member);
            if (seen_ & bit) continue;
            seen_ |= bit;
            into_.push_back(member);
        }
    }

private:
    std::vector<Analogy>& into_;
    std::uint64_t seen_ = 0;
};

std::uint64_t maskOf(const std::vector<Analogy>& list) {
    std::uint64_t mask = 0;
    // A house number outside 1..12 has code -1 and is left out, because a shift by a negative
    // count is undefined.
    for (const auto& a : list)
        if (const int code = analogyCode(a); code >= 0) mask |= std::uint64_t{1} << code;
    return mask;
}

bool excluded(const AstroObject& body) {
    const auto& g = body.glyph;
    return g == "n" || g == "o" || g == "K" || g == "L";
}

struct Chart {
    // These point into the caller's vector, so a Chart may live no longer than the arguments it
    // was built from.
    std::vector<const AspectInfo*> aspects;  // those without an excluded body
    const std::vector<HouseCuspInfo>& houses;
    const std::vector<PlanetInfoPtr>& planets;

    const PlanetInfo* find(Planet p) const {
        for (const auto& q : planets)
            if (q->planet == p) return q.get();
        return nullptr;
    }
    const PlanetInfo& require(Planet p) const {
        // A missing ruler ends the whole calculation with an error; no partial result is returned.
        if (const auto* q = find(p)) return *q;
        throw AppError("The chart has no " + std::string(memberName(p)));
    }
};

Planet planetOf(const AstroObject& body) {
    if (const auto* p = dynamic_cast<const PlanetInfo*>(&body)) return p->planet;
    return body.toPlanet();
}

// Builds one picture of house n. The natural flag changes the sign of the house, and with it the
// rulers, and the test for occupants; a ruler's own sign, decan and house come from the chart in
// both pictures. The axis flag leaves out occupants, squares and oppositions and brings in the
// rulers' decans instead.
MundaneCorrectionHouseInfo getHouseInfo(const Chart& chart, int n, bool natural, bool axis) {
    MundaneCorrectionHouseInfo info;
    info.sign = natural ? angles::toZodiac(30.0 * (n - 1))
                        : angles::toZodiac(chart.houses.at(static_cast<size_t>(n - 1)).longitude);
    const PlanetInfo& lord = chart.require(getLord(info.sign));
    info.lord = lord.planet;
    const PlanetInfo* coLord = nullptr;
    if (auto co = getAnalogicalLord(info.sign)) {
        coLord = &chart.require(*co);
        info.coLord = coLord->planet;
    }

    std::vector<const PlanetInfo*> occupants;
    if (!axis) {
        for (const auto& p : chart.planets) {
            if (excluded(*p)) continue;  // the nodes are no occupants
            // In the natural picture house 3 takes the planets between 60 and 90 degrees, whatever
            // house they have in the chart.
            const bool in = natural ? angles::isDegBetween(p->longitude, 30.0 * (n - 1), 30.0 * n)
                                    : p->house == n;
            if (in) {
                occupants.push_back(p.get());
                info.occupants.push_back(p->planet);
            }
        }
    }
    // Occupants are compared by address, so the aspects must refer to the very objects in the
    // planets list.
    auto isOccupant = [&](const AstroObject* b) {
        return std::find(occupants.begin(), occupants.end(), b) != occupants.end();
    };
    auto addPairs = [](std::vector<Planet>& into, const AstroObject& body) {
        const auto& pairs = aspectPairs(planetOf(body));
        into.insert(into.end(), pairs.begin(), pairs.end());
    };

    for (const AspectInfo* ap : chart.aspects) {
        const AspectInfo& a = *ap;
        const bool tension = a.aspect == Aspect::SQUARE || a.aspect == Aspect::OPPOSITION;
        // A conjunction records the partner itself, while a square or opposition records the
        // planets that aspectPairs gives for the partner.
        if (a.holds(&lord) && a.aspect == Aspect::CONJUNCTION) {
            info.lordConjunctions.push_back(planetOf(*a.other(&lord)));
        } else if (!axis && tension) {
            // A ruler that also stands in the house can add the same pairs through both tests; the
            // repeats are removed after the loop.
            if (a.holds(&lord)) addPairs(info.aspectPairs, *a.other(&lord));
            if (isOccupant(a.first.get()))
                addPairs(info.aspectPairs, *a.second);
            else if (isOccupant(a.second.get()))
                addPairs(info.aspectPairs, *a.first);
        }
        // Kept apart from the chain above because one aspect can concern both rulers: a
        // conjunction between lord and co-lord is entered in both conjunction lists.
        if (coLord != nullptr) {
            if (a.holds(coLord) && a.aspect == Aspect::CONJUNCTION)
                info.coLordConjunctions.push_back(planetOf(*a.other(coLord)));
            else if (!axis && tension && a.holds(coLord))
                addPairs(info.coLordAspectPairs, *a.other(coLord));
        }
    }
    uniqueInPlace(info.aspectPairs);
    uniqueInPlace(info.coLordAspectPairs);

    info.lordSign = angles::toZodiac(lord.longitude);
    info.lordDecan = angles::toDecade(lord.longitude);
    info.lordHouse = lord.house;
    if (coLord != nullptr) {
        info.coLordSign = angles::toZodiac(coLord->longitude);
        info.coLordDecan = angles::toDecade(coLord->longitude);
        info.coLordHouse = coLord->house;
    }

    // Each value brings its whole identity group, so a ruler in Leo adds LEO, 5 and SUN. The order
    // of the calls shapes only the order of the list, not whether two lists match.
    AnalogyList an(info.analogies);
    an.addGroupOf(info.lordSign);
    an.addGroupOf(info.lordHouse);
    for (Planet p : info.lordConjunctions) an.addGroupOf(p);
    if (axis) {
        an.addGroupOf(info.lordDecan);
    } else {
        an.addGroupOf(info.sign);
        for (Planet p : info.occupants) an.addGroupOf(p);
        an.addGroupOf(info.lord);
        for (Planet p : info.aspectPairs) an.addGroupOf(p);
    }
    // The co-lord's optional fields were filled above under this same condition, so they hold
    // values here.
    if (coLord != nullptr) {
        an.addGroupOf(*info.coLordSign);
        an.addGroupOf(*info.coLordHouse);
        for (Planet p : info.coLordConjunctions) an.addGroupOf(p);
        if (axis) {
            an.addGroupOf(*info.coLordDecan);
        } else {
            an.addGroupOf(*info.coLord);
            for (Planet p : info.coLordAspectPairs) an.addGroupOf(p);
        }
    }
    return info;
}

bool checkAnalogies(Zodiac decan, const MundaneCorrectionHouseInfo& h,
                    const MundaneCorrectionHouseInfo& n) {
    // For a Leo decan the row is Leo, 5 and the Sun, so a ruler in Leo, in house 5 or conjunct the
    // Sun is enough, in either picture. The checks have no side effects, so their order does not
    // change the answer.
    const auto row = analogyRow(decan);
    auto in = [&](const Analogy& v) { return contains(row, v); };
    for (const auto* i : {&h, &n}) {
        if (in(i->lordSign) || in(i->lordHouse)) return true;
        if (i->coLordSign && in(*i->coLordSign)) return true;
        if (i->coLordHouse && in(*i->coLordHouse)) return true;
    }
    for (const auto* i : {&h, &n}) {
        for (Planet p : i->lordConjunctions)
            if (in(p)) return true;
        for (Planet p : i->coLordConjunctions)
            if (in(p)) return true;
    }
    return false;
}

bool crossCheckAxes(MundaneCorrectionHouseInfo& h, MundaneCorrectionHouseInfo& n) {
    using Row = std::vector<Analogy>;
    // An absent co-lord yields an empty row or an empty value, and both make holds return false,
    // so the tests below need no case of their own for it.
    auto row = [](const std::optional<Zodiac>& z) { return z ? analogyRow(*z) : Row{}; };
    auto group = [](const std::optional<int>& house) {
        return house ? identityConverter(*house) : Row{};
    };
    auto holds = [](const Row& r, const auto& v) { return v && contains(r, Analogy(*v)); };
    const std::optional<Zodiac> hLordDecan = h.lordDecan, hLordSign = h.lordSign;
    const std::optional<Zodiac> nLordSign = n.lordSign, nLordDecan = n.lordDecan;
    const std::optional<int> hLordHouse = h.lordHouse, nLordHouse = n.lordHouse;
    // Each entry joins a test with the analogies to append if it is the first to hold. A test sets
    // a ruler's decan in one picture against a ruler's sign or house in the other. If the horizon
    // lord has a Leo decan and the natural lord stands in house 5, the entry with hLordDecan and
    // nLordHouse holds and offers LEO, 5 and SUN. All tests are evaluated before the loop, so
    // their order decides only which analogies are appended.
    const std::array<std::pair<bool, Row>, 16> tests{{
        {holds(row(hLordDecan), nLordSign), row(nLordSign)},
        {holds(row(h.coLordDecan), nLordSign), row(nLordSign)},
        {holds(row(hLordDecan), n.coLordSign), row(n.coLordSign)},
        {holds(row(h.coLordDecan), n.coLordSign), row(n.coLordSign)},
        {holds(row(hLordSign), nLordDecan), row(nLordDecan)},
        {holds(row(h.coLordSign), nLordDecan), row(nLordDecan)},
        {holds(row(hLordSign), n.coLordDecan), row(n.coLordDecan)},
        {holds(row(h.coLordSign), n.coLordDecan), row(n.coLordDecan)},
        {holds(row(hLordDecan), nLordHouse), group(nLordHouse)},
        {holds(row(h.coLordDecan), nLordHouse), group(nLordHouse)},
        {holds(row(hLordDecan), n.coLordHouse), group(n.coLordHouse)},
        {holds(row(h.coLordDecan), n.coLordHouse), group(n.coLordHouse)},
        {holds(group(hLordHouse), nLordDecan), row(nLordDecan)},
        {holds(group(h.coLordHouse), nLordDecan), row(nLordDecan)},
        {holds(group(hLordHouse), n.coLordDecan), row(n.coLordDecan)},
        {holds(group(h.coLordHouse), n.coLordDecan), row(n.coLordDecan)},
    }};
    for (const auto& [ok, appended] : tests) {
        if (!ok) continue;
        // Both lists receive the same values, which leaves the agreement visible in the result.
        // They are added without a check for repeats, and the return keeps later agreements from
        // being added.
        n.analogies.insert(n.analogies.end(), appended.begin(), appended.end());
        h.analogies.insert(h.analogies.end(), appended.begin(), appended.end());
        return true;
    }
    return false;
}

// House lists consist of whole identity groups, so one common bit means that both pictures touch
// the same group. An empty list matches nothing.
bool share(const std::vector<Analogy>& a, const std::vector<Analogy>& b) {
    return (maskOf(a) & maskOf(b)) != 0;
}

}  // namespace

MundaneCorrectionResult calcMundaneCorrection(const std::vector<AspectInfo>& aspects,
                                              const std::vector<HouseCuspInfo>& houses,
                                              const std::vector<PlanetInfoPtr>& planets) {
    // Checked first because the axis loop reads the cusps by plain index, without a bounds check.
    if (houses.size() < 12) throw AppError("The mundane correction needs twelve cusps");
    Chart chart{{}, houses, planets};
    // The addresses of the caller's elements are stored, so the loop must bind each aspect by
    // reference; a copy would leave dangling pointers.
    chart.aspects.reserve(aspects.size());
    for (const auto& a : aspects)
        if (!excluded(*a.first) && !excluded(*a.second)) chart.aspects.push_back(&a);
    MundaneCorrectionResult result;
    // Room for the twelve houses followed by the four axes, the order in which they are appended.
    result.houses.reserve(16);
    bool all = true;
    for (int n = 1; n <= 12; ++n) {
        auto summary = std::make_shared<MundaneCorrectionHouseSummary>();
        summary->horizon = getHouseInfo(chart, n, false, false);
        summary->natural = getHouseInfo(chart, n, true, false);
        summary->matches = share(summary->horizon.analogies, summary->natural.analogies);
        // There is no early exit: later houses still get their summaries after a mismatch.
        all = all && summary->matches;
        result.houses.emplace_back(n, std::move(summary));
    }
    result.allHousesMatch = all;
    bool any = false;
    // Each axis is paired with the house whose cusp supplies its sign and decan.
    const std::array<std::pair<Axes, int>, 4> axes{
        {{Axes::ASC, 1}, {Axes::MC, 10}, {Axes::DSC, 7}, {Axes::IC, 4}}};
    for (const auto& [axis, house] : axes) {
        auto summary = std::make_shared<MundaneCorrectionHouseSummary>();
        summary->horizon = getHouseInfo(chart, house, false, true);
        summary->natural = getHouseInfo(chart, house, true, true);
        // The decan comes from the real cusp and is used to check both pictures.
        const Zodiac decan =
            angles::toDecade(houses[static_cast<size_t>(house - 1)].longitude);
        // The order matters: crossCheckAxes may extend both analogy lists, and the short circuit
        // keeps them unchanged when checkAnalogies already succeeds.
        summary->matches = checkAnalogies(decan, summary->horizon, summary->natural) ||
                           crossCheckAxes(summary->horizon, summary->natural);
        any = any || summary->matches;
        result.houses.emplace_back(axis, std::move(summary));
    }
    // One matching axis is enough here, whereas allHousesMatch needs all twelve houses.
    result.anyAxisMatches = any;
    return result;
}

}  // namespace nb
