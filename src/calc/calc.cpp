/*
 * Computes a chart from the ephemeris: cusps and angles, then planet positions placed in those
 * cusps, then the aspects between planets and axes. radix() runs these steps in that order because
 * each needs the one before, and gathers the results with the sidereal time, nutation and further
 * points. Aspect orbs and the kind of lunar node come from the settings at the time of the call.
 * The fixed stars are handed over as a deferred computation on the table taken at that moment.
 */
#include "calc/calc.h"

#include <array>
#include <cmath>

#include "base/angles.h"
#include "calc/ephemeris.h"
#include "calc/mundane_correction.h"
#include "models/orbs.h"
#include "base/error.h"

namespace nb {

namespace {

constexpr std::array<Aspect, 9> ASPECT_ORDER{
    Aspect::CONJUNCTION, Aspect::SEMISEXTILE, Aspect::SEMISQUARE,   Aspect::SEXTILE,
    Aspect::SQUARE,      Aspect::TRINE,       Aspect::SESQUISQUARE, Aspect::QUINCUNX,
    Aspect::OPPOSITION};

// The "planets" orbs of the bodies of one chart, read once per aspect search
// from the live settings. A glyph without a map raises the settings' error
// when (and only when) it is used.
class OrbTable {
public:
    // A reference to a slotted entry lasts as long as the table. For a glyph without a slot it
    // points at scratch_, which the next such call overwrites.
    const std::array<double, 10>& of(const std::string& glyph) {
        int slot = slotOf(glyph);
        if (slot < 0) return fetch(glyph, scratch_);
        auto& entry = entries_[static_cast<size_t>(slot)];
        if (!entry.loaded) {
            // `loaded` is set after the fetch, so an error thrown by the settings leaves the entry
            // empty and the next use tries again.
            fetch(glyph, entry.orbs);
            entry.loaded = true;
        }
        return entry.orbs;
    }

private:
    struct Entry {
        bool loaded = false;
        std::array<double, 10> orbs{};
    };
    // "A" to "L" take slots 0 to 11, "n" and "o" take 12 and 13, which is why entries_ has 14
    // places. Any other glyph gives -1 and is not cached.
    static int slotOf(const std::string& glyph) {
        if (glyph.size() != 1) return -1;
        const char c = glyph[0];
        if (c == 'n') return 12;
        if (c == 'o') return 13;
        if (c >= 'A' && c <= 'L') return c - 'A';
        return -1;
    }
    static const std::array<double, 10>& fetch(const std::string& glyph,
                                               std::array<double, 10>& into) {
        for (Aspect a : ASPECT_ORDER) into[static_cast<size_t>(index(a))] = Orbs::planet(glyph, a);
        return into;
    }
    std::array<Entry, 14> entries_{};
    std::array<double, 10> scratch_{};
};

// Only `a` is tested for being a star, so a star must come first; passed as `b` it would be looked
// up among the planet orbs.
std::optional<AspectInfo> findAspect(const AstroObjectPtr& a, const AstroObjectPtr& b,
                                     double orbisRatio, OrbTable& orbs) {
    const double separation = angles::degDiff(a->longitude, b->longitude);
    const bool star = dynamic_cast<const FixedStarObject*>(a.get()) != nullptr;
    const double starOrb = star ? Orbs::fixedStar() : 0.0;
    const auto& orbsB = orbs.of(b->glyph);
    const std::array<double, 10>* orbsA = star ? nullptr : &orbs.of(a->glyph);
    for (Aspect type : ASPECT_ORDER) {
        const size_t i = static_cast<size_t>(index(type));
        // Two bodies use the mean of their orbs, a star its own orb alone. Orbs of 8 and 6 give 7,
        // so a square holds from 83 to 97 at a ratio of 1.
        const double orb = (star ? starOrb : ((*orbsA)[i] + orbsB[i]) / 2.0) * orbisRatio;
        const double exact = *exactAngle(type);
        if (exact - orb <= separation && separation <= exact + orb)
            return AspectInfo::create(type, a, b, orbisRatio);
    }
    return std::nullopt;
}

// A plain AstroObject with speed 0, whatever the speed of the chart's own axis. Since it is no
// PlanetInfo, injectInheritedConjunctions() passes over it.
AstroObjectPtr axisCopy(const AstroObject& axis, const char* glyph) {
    return std::make_shared<AstroObject>(glyph, axis.longitude, axis.rightAscension,
                                         axis.declination, 0.0);
}

// An angle lies on the ecliptic, so its latitude is 0. The negative obliquity turns ecliptic into
// equatorial coordinates: longitude 90 gives right ascension 90 and a declination equal to the
// obliquity.
AstroObjectPtr makeAngle(const char* glyph, double longitude, double speed, double obliquity) {
    const auto eq = Ephemeris::cotrans({longitude, 0.0, 1.0}, -obliquity);
    return std::make_shared<AstroObject>(glyph, longitude, eq[0], eq[1], speed);
}

}  // namespace

CuspCollection Calc::houses(double julianDay, double latitude, double longitude,
                            int houseSystem) {
    const double eps = Ephemeris::calcUt(julianDay, Ephemeris::ECL_NUT, Ephemeris::FLG_SWIEPH)[0];
    CuspCollection c;
    c.houses.reserve(12);
    // The Sun-house systems differ in where house 1 starts. With the Sun at 47 it starts at 47 in
    // system 1, at 30 (the start of the sign) in system 2 and at 32 in system 3, which puts the
    // Sun in the middle of the house.
    if (houseSystem >= 1 && houseSystem <= 3) {
        const auto sun = Ephemeris::calcUt(julianDay, Ephemeris::SUN, Ephemeris::ECLIPTIC);
        const double s = sun[0], v = sun[3];
        double start, asc;
        double mc = angles::normalize(s + 270.0);
        if (houseSystem == 1) {
            start = s;
            asc = s;
        } else if (houseSystem == 2) {
            start = 30.0 * std::floor(s / 30.0);
            asc = angles::normalize(start);
            mc = angles::normalize(start + 270.0);
        } else {
            start = s - 15.0;
            asc = angles::normalize(start);
        }
        for (int k = 1; k <= 12; ++k)
            c.houses.push_back({k, angles::normalize(start + 30.0 * (k - 1)), 0.0});
        // The angles are derived from the Sun's longitude here, so they carry its speed.
        c.ASC = makeAngle("n", asc, v, eps);
        c.MC = makeAngle("o", mc, v, eps);
        // These systems have no ARMC of their own: the chart carries the
        // local sidereal time of the moment and place.
        double lst = std::fmod(Ephemeris::sidTime(julianDay) + longitude / 15.0, 24.0);
        // fmod keeps the sign of its argument, and a western longitude can push the sum below
        // zero: 2 h at 75 degrees west is 2 - 5 = -3, which becomes 21 h.
        if (lst < 0) lst += 24.0;
        c.armc = lst;
        // The vertex and the other extra points stay unset in this branch; radix() turns them into
        // 0.
        return c;
    }

    const auto letter = Ephemeris::houseSystemLetter(houseSystem);
    Ephemeris::Houses h;
    // Throwing for an unknown code inside the try sends it down the same path as a system the
    // library refuses, such as Placidus within the polar circles. An error from the Porphyry call
    // itself reaches the caller.
    try {
        if (!letter) throw AppError("unknown house system");
        h = Ephemeris::housesEx2(julianDay, Ephemeris::ECLIPTIC, latitude, longitude, *letter);
    } catch (const AppError&) {
        h = Ephemeris::housesEx2(julianDay, Ephemeris::ECLIPTIC, latitude, longitude, 'O');
    }
    // The library numbers cusps from 1, so index 0 is not read.
    for (int k = 1; k <= 12; ++k) c.houses.push_back({k, h.cusps[static_cast<size_t>(k)], 0.0});
    c.ASC = makeAngle("n", h.points[0], h.pointSpeeds[0], eps);
    c.MC = makeAngle("o", h.points[1], h.pointSpeeds[1], eps);
    // Degrees become hours, the unit of the Sun-house branch: 270 / 15 = 18.
    double armc = std::fmod(h.points[2] / 15.0, 24.0);
    if (armc < 0) armc += 24.0;
    c.armc = armc;
    c.vertex = h.points[3];
    c.equatorialAsc = h.points[4];
    // The library gives two co-ascendants, at 5 and 6; the one at 6 is taken.
    c.coAsc = h.points[6];
    c.polarAsc = h.points[7];
    return c;
}

std::vector<PlanetInfoPtr> Calc::planetPositions(double julianDay,
                                                 const std::vector<HouseCuspInfo>* cusps,
                                                 std::optional<std::span<const Planet>> filter) {
    auto wanted = [&](Planet p) {
        if (!filter) return true;
        for (Planet q : *filter)
            if (q == p) return true;
        return false;
    };
    const int nodeBody = Orbs::moonNodeType() == MoonNodeType::TRUE_NODE ? Ephemeris::TRUE_NODE
                                                                         : Ephemeris::MEAN_NODE;
    std::vector<PlanetInfoPtr> list;
    list.reserve(12);
    // The numbers 0 to 9 serve both as Planet values and as library body numbers, so the two must
    // keep the same order. Number 10 stands for the node, whose library body depends on the
    // settings.
    for (int b = 0; b <= 10; ++b) {
        const Planet planet = b < 10 ? static_cast<Planet>(b) : Planet::MOON_ASC_NODE;
        // The node body answers to the ascending node; the descending node
        // comes with it, so a filter with the descending node alone gives
        // no node.
        if (!wanted(planet)) continue;
        const int body = b < 10 ? b : nodeBody;
        const auto ecl = Ephemeris::calcUt(julianDay, body, Ephemeris::ECLIPTIC);
        const auto equ = Ephemeris::calcUt(julianDay, body, Ephemeris::EQUATORIAL);
        const int house = cusps != nullptr ? NumExtension::toHouse(ecl[0], *cusps) : 0;
        list.push_back(std::make_shared<PlanetInfo>(planet, house, ecl[0], ecl[3], equ[0], equ[1]));
        // The opposite house is six further on, kept in 1..12: 3 gives (3 + 5) % 12 + 1 = 9 and 12
        // gives 6. House 0 means no cusps were given and stays 0.
        if (b == 10) {
            // The descending node is the point opposite the ascending one,
            // on the ecliptic and on the equator alike.
            const int opposite = house == 0 ? 0 : (house + 5) % 12 + 1;
            // The descending node needs no further ephemeris call: 200 degrees becomes 380 and
            // wraps to 20, and the declination changes sign. It goes in last, which aspects()
            // depends on.
            list.push_back(std::make_shared<PlanetInfo>(
                Planet::MOON_DESC_NODE, opposite, std::fmod(ecl[0] + 180.0, 360.0), ecl[3],
                std::fmod(equ[0] + 180.0, 360.0), -equ[1]));
        }
    }
    return list;
}

std::optional<AspectInfo> Calc::aspect(const AstroObjectPtr& a, const AstroObjectPtr& b,
                                       double orbisRatio) {
    // A new table for each call means the orbs are read afresh; aspects() shares one table across
    // all its pairs instead.
    OrbTable orbs;
    return findAspect(a, b, orbisRatio, orbs);
}

std::vector<AspectInfo> Calc::aspects(const std::vector<PlanetInfoPtr>& planets,
                                      const AstroObject& ascendant,
                                      const AstroObject& midheaven) {
    OrbTable orbs;
    std::vector<AspectInfo> list;
    list.reserve(96);
    const std::string desc = value(Planet::MOON_DESC_NODE);
    // One copy of each axis serves the whole list, so code that compares bodies by address sees
    // the same Ascendant in each of its aspects.
    const auto asc = axisCopy(ascendant, "n");
    const auto mc = axisCopy(midheaven, "o");
    // Written as i + 1 because size() - 1 would wrap around for an empty list. The last entry gets
    // no turn as `p` and so no aspects to the axes, which costs nothing while the descending node
    // stands there.
    for (size_t i = 0; i + 1 < planets.size(); ++i) {
        const AstroObjectPtr p = planets[i];
        // The descending node lies exactly opposite the ascending one, so its aspects would mirror
        // those already listed.
        if (p->glyph == desc) continue;
        if (auto x = findAspect(p, asc, 1.0, orbs)) list.push_back(std::move(*x));
        if (auto x = findAspect(p, mc, 1.0, orbs)) list.push_back(std::move(*x));
        for (size_t j = i + 1; j < planets.size(); ++j) {
            if (planets[j]->glyph == desc) continue;
            if (auto x = findAspect(p, planets[j], 1.0, orbs)) list.push_back(std::move(*x));
        }
    }
    injectInheritedConjunctions(list);
    return list;
}

// Two planets conjunct with the same third one are made conjunct with each other, even out of orb.
// With an orb of 8 and the shared planet at 7, planets at 0 and 14 are 14 apart and still get the
// aspect. The shared planet must stand on the same side, first or second, of both conjunctions.
void Calc::injectInheritedConjunctions(std::vector<AspectInfo>& aspects) {
    auto isPlanet = [](const AstroObjectPtr& o) {
        return dynamic_cast<const PlanetInfo*>(o.get()) != nullptr;
    };
    std::vector<size_t> conj;
    for (size_t i = 0; i < aspects.size(); ++i)
        if (aspects[i].aspect == Aspect::CONJUNCTION && isPlanet(aspects[i].first) &&
            isPlanet(aspects[i].second))
            conj.push_back(i);
    // Pairs are collected first and added afterwards, because appending to `aspects` may move its
    // elements while s and t refer to them. The pairs hold shared pointers and stay valid.
    std::vector<std::pair<AstroObjectPtr, AstroObjectPtr>> candidates;
    for (size_t si = 0; si < conj.size(); ++si) {
        for (size_t ti = si + 1; ti < conj.size(); ++ti) {
            const AspectInfo& s = aspects[conj[si]];
            const AspectInfo& t = aspects[conj[ti]];
            AstroObjectPtr x, y;
            if (s.first == t.first) {
                x = s.second;
                y = t.second;
            }
            if (s.second == t.second) {
                x = s.first;
                y = t.first;
            }
            if (x) candidates.emplace_back(x, y);
        }
    }
    // An existing aspect of whatever type keeps the pair from being added. The search also covers
    // entries appended in earlier rounds, so a pair with two shared partners gets one conjunction.
    for (auto& [x, y] : candidates) {
        bool present = false;
        for (const auto& a : aspects)
            if (a.joins(x.get(), y.get())) {
                present = true;
                break;
            }
        if (!present) aspects.push_back(AspectInfo::create(Aspect::CONJUNCTION, x, y, 1.0));
    }
}

CalculationResultPtr Calc::radix(double latitude, double longitude, int houseSystem,
                                 double julianDay, RadixOptions options) {
    auto r = std::make_shared<CalculationResult>();
    const auto nut = Ephemeris::calcUt(julianDay, Ephemeris::ECL_NUT, 0);
    CuspCollection cusps = houses(julianDay, latitude, longitude, houseSystem);
    r->planets = planetPositions(julianDay, &cusps.houses);
    r->aspects = aspects(r->planets, *cusps.ASC, *cusps.MC);
    // Both nodes count as planets here. The counting must come before the cusps are moved into the
    // result.
    for (const auto& p : r->planets)
        for (auto& h : cusps.houses)
            if (h.house == p->house) h.planetCount += 1.0;
    r->siderialTime = Ephemeris::sidTime(julianDay);
    r->ayanamsa = Ephemeris::ayanamsa(julianDay);
    r->deltaT = Ephemeris::deltaT(julianDay);
    // The stars are computed when they are first read.
    if (options.doCalcFixedStars)
        r->fixedStars = FixedStarList::later(
            julianDay, fixedStarTable(),
            static_cast<std::vector<FixedStarObjectPtr> (*)(double, const FixedStarTable&)>(&Calc::fixedStars));
    // Reads cusps.houses, so it must also run before the move below empties it.
    if (options.doCalcMundaneCorrection)
        r->mundaneCorrection = calcMundaneCorrection(r->aspects, cusps.houses, r->planets);
    r->ASC = cusps.ASC;
    r->MC = cusps.MC;
    r->julianDay = julianDay;
    r->houses = std::move(cusps.houses);
    // The library's order is true obliquity, mean obliquity, nutation in longitude.
    r->epsTrue = nut[0];
    r->obliquityEcliptic = nut[1];
    r->nutation = nut[2];
    // After a Sun-house system, 0 in these four fields means that the point was not computed, not
    // that it lies at 0 degrees.
    r->vertex = cusps.vertex.value_or(0.0);
    r->equatorialAsc = cusps.equatorialAsc.value_or(0.0);
    r->coAsc = cusps.coAsc.value_or(0.0);
    r->polarAsc = cusps.polarAsc.value_or(0.0);
    r->armc = cusps.armc;
    return r;
}

}  // namespace nb
