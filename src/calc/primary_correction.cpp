/*
 * Rates how well the primary directions at a life event fit the natal chart. The solar return for
 * the event selects one natal house, and that house with the natal conjunctions yields a set of
 * planets. Each direction is judged by whether its planet is tied to that set and to the houses
 * the event names. Control runs from calcLifeEvent through withDirections and details to detailOf,
 * which rates the directed planet, its natal aspects and those of its conjunction partners. The
 * record methods condense these ratings when asked.
 */
#include "calc/primary_correction.h"

#include <algorithm>
#include <cmath>

#include "calc/calc.h"
#include "calc/directions.h"
#include "extensions/number.h"

namespace nb {

// ------------------------------------------------------------- records

Json PrimaryCorrectionAspect::toMap() const {
    Json m;
    m["aspect"] = aspect;
    m["analogies"] = analogies;
    m["aspectDirection"] = value(aspectDirection);
    m["isUpper"] = isUpper;
    m["isWeakReference"] = isWeakReference;
    // Written as the enumerator's position, so reordering that enum changes the output.
    m["matchingType"] = index(matchingType);
    m["planet"] = value(planet);
    m["aspectType"] = value(aspectType);
    return m;
}

// One natal aspect with any rating but NONE lifts the whole direction to VALID. The weaker ratings
// WITH_CONJUNCTION and ONLY_DETERMINER therefore show only when no aspect fits.
PrimaryDirectionMatchingType PrimaryCorrectionDirectionDetail::matchingType() const {
    if (type == PrimaryDirectionMatchingType::VALID) return type;
    for (const auto& a : aspects)
        if (a.matchingType != PrimaryDirectionMatchingType::NONE) return PrimaryDirectionMatchingType::VALID;
    return type;
}

std::string PrimaryCorrectionDirectionDetail::toString() const {
    return direction + "  " + value(aspect) + "  " + value(planet);
}

namespace {

// The first VALID or WITH_CONJUNCTION ends the search. Failing that, the rating of the last detail
// stands, so the order of the details counts; an empty range gives NONE.
template <class Range>
PrimaryDirectionMatchingType rate(const Range& details) {
    const PrimaryCorrectionDirectionDetail* last = nullptr;
    for (const auto* d : details) {
        auto t = d->matchingType();
        if (t == PrimaryDirectionMatchingType::VALID || t == PrimaryDirectionMatchingType::WITH_CONJUNCTION)
            return t;
        last = d;
    }
    return last ? last->matchingType() : PrimaryDirectionMatchingType::NONE;
}

}  // namespace

PrimaryDirectionMatchingType PrimaryCorrectionResult::matchingType() const {
    std::vector<const PrimaryCorrectionDirectionDetail*> all;
    for (const auto& d : details) all.push_back(&d);
    return rate(all);
}

PrimaryDirectionMatchingType PrimaryCorrectionResult::getMatchingType(const std::string& direction,
                                                                      Planet planet, Aspect aspect) const {
    std::vector<const PrimaryCorrectionDirectionDetail*> some;
    for (const auto& d : details)
        if (d.direction == direction && d.planet == planet && d.aspect == aspect) some.push_back(&d);
    return rate(some);
}

// Looser than comparing matchingType() with NONE: a single ONLY_DETERMINER detail is enough here,
// wherever it stands in the list.
bool PrimaryCorrectionResult::isValid() const {
    for (const auto& d : details)
        if (d.matchingType() != PrimaryDirectionMatchingType::NONE) return true;
    return false;
}

// ------------------------------------------------------------- house analogies

namespace {

bool contains(const std::vector<Planet>& list, Planet p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

void appendUnique(std::vector<Planet>& list, Planet p) {
    if (!contains(list, p)) list.push_back(p);
}

// Gives null for an empty pointer as well as for a body that is not a planet, so callers need only
// one check.
const PlanetInfo* asPlanet(const AstroObjectPtr& body) {
    return dynamic_cast<const PlanetInfo*>(body.get());
}

}  // namespace

// Collects the lord of the cusp's sign, its co-lord if there is one, the planets standing in the
// house, and then planets conjunct any of these. Lunar nodes are left out both as occupants and as
// conjunction partners.
std::vector<Planet> Calc::getHouseAnalogies(const HouseCuspInfo& cusp, const std::vector<AspectInfo>& aspects,
                                            const std::vector<PlanetInfoPtr>& planets) {
    Zodiac sign = NumExtension::toZodiac(cusp.longitude);
    std::vector<Planet> list{getLord(sign)};
    if (auto co = getAnalogicalLord(sign)) list.push_back(*co);
    for (const auto& p : planets)
        if (p && !isLunarNodeGlyph(p->glyph) && p->house == cusp.house) list.push_back(p->planet);
    for (const auto& a : aspects) {
        if (a.aspect != Aspect::CONJUNCTION) continue;
        const PlanetInfo* first = asPlanet(a.first);
        const PlanetInfo* second = asPlanet(a.second);
        if (!first || !second || isLunarNodeGlyph(first->glyph) || isLunarNodeGlyph(second->glyph)) continue;
        // Only the members present when this aspect is reached.
        const std::size_t present = list.size();
        // The list grows inside the loop, hence the fixed bound and access by index. Planets added
        // here do count for later aspects: starting from A, the conjunctions A-B then B-C add both
        // B and C, while B-C then A-B add only B.
        for (std::size_t i = 0; i < present; ++i) {
            const std::string glyph = value(list[i]);
            if (first->glyph == glyph) list.push_back(second->planet);
            else if (second->glyph == glyph) list.push_back(first->planet);
        }
    }
    // Keeps the first occurrence of each planet, so the sign's lord stays in front.
    std::vector<Planet> unique;
    for (Planet p : list) appendUnique(unique, p);
    return unique;
}

// ------------------------------------------------------------- details

namespace {

// Bundles references to the caller's lists without copying them, so it must not outlive the call
// that builds it.
struct Natal {
    const std::vector<PlanetInfoPtr>& planets;
    const std::vector<AspectInfo>& aspects;
    const std::vector<HouseCuspInfo>& cusps;
    const std::vector<Planet>& houseAnalogies;
    const std::vector<int>& eventAnalogies;
    const std::vector<Planet>& eventDetermines;
    LifeEventAspectDirection eventDirection;
};

// The planet's house, then every house whose cusp sign it rules or co-rules;
// ascending, without repeats.
std::vector<int> housesOf(const PlanetInfo& p, const std::vector<HouseCuspInfo>& cusps) {
    std::vector<int> houses{p.house};
    for (const auto& c : cusps) {
        Zodiac sign = NumExtension::toZodiac(c.longitude);
        // A sign without a co-ruler gives an empty optional, which never equals a planet.
        if (getLord(sign) == p.planet || getAnalogicalLord(sign) == p.planet) houses.push_back(c.house);
    }
    // std::unique drops only neighbouring repeats, so the sort has to come first.
    std::sort(houses.begin(), houses.end());
    houses.erase(std::unique(houses.begin(), houses.end()), houses.end());
    return houses;
}

// An empty list on either side gives false, so an event that names no houses cannot match through
// this test.
bool anyOf(const std::vector<int>& wanted, const std::vector<int>& houses) {
    for (int h : wanted)
        if (std::find(houses.begin(), houses.end(), h) != houses.end()) return true;
    return false;
}

// Some natal aspect has `glyph` on one side and a house analogy on either.
bool linkedToAnalogies(const std::string& glyph, const Natal& n) {
    auto isAnalogy = [&](const AstroObjectPtr& body) {
        const PlanetInfo* p = asPlanet(body);
        return p && contains(n.houseAnalogies, p->planet);
    };
    for (const auto& a : n.aspects)
        if (a.isParticipateByGlyph(glyph) && (isAnalogy(a.first) || isAnalogy(a.second))) return true;
    return false;
}

double reduce(double longitude, bool withinSign) {
    if (!withinSign) return longitude;
    // fmod keeps the sign of its argument: -5 stays -5 and is lifted to 25, which keeps the result
    // in 0 to 30.
    double r = std::fmod(longitude, 30.0);
    return r < 0 ? r + 30.0 : r;
}

// The natal aspects of planet y, rated; for a weak reference they are
// measured against the directed planet `original`.
std::vector<PrimaryCorrectionAspect> directionAspectsWith(const PlanetInfo& y, bool isWeakReference,
                                                          const PlanetInfo* original, const Natal& n) {
    std::vector<PrimaryCorrectionAspect> maps;
    for (const auto& a : n.aspects) {
        if (!a.isParticipateByGlyph(y.glyph)) continue;
        // The break leaves only the switch and goes on with this aspect, while the continue moves
        // the loop to the next one.
        switch (a.aspect) {
            case Aspect::CONJUNCTION: case Aspect::SEXTILE: case Aspect::SQUARE:
            case Aspect::TRINE: case Aspect::OPPOSITION: break;
            default: continue;
        }
        const AstroObjectPtr& otherBody = a.otherByGlyph(y.glyph);
        const PlanetInfo* other = asPlanet(otherBody);
        if (!other || isLunarNodeGlyph(other->glyph)) continue;
        // The conjunction that made y a partner would otherwise measure the directed planet
        // against itself.
        if (isWeakReference && original && other->planet == original->planet) continue;
        const AstroObject* reference = isWeakReference ? original : a.other(otherBody).get();
        // Also covers a weak reference without an original, whose glyph is read further down.
        if (!reference) continue;

        PrimaryCorrectionAspect m;
        m.aspectType = a.aspect;
        m.planet = y.planet;
        m.isWeakReference = isWeakReference;
        {
            // Distance from the reference forward to the other planet, brought into 0 to 360. With
            // the reference at 350 and the other at 10, -340 becomes 20, which is upper; with the
            // two swapped it is 340, which is not.
            double d = other->longitude - reference->longitude;
            if (reference->longitude > other->longitude) d += 360;
            m.isUpper = d <= 180;  // the other lies 0..180 degrees ahead
        }
        m.analogies = housesOf(*other, n.cusps);

        // The other planet measured from the exact point, within the sign
        // (or, for a conjunction, on the circle) and taken around its
        // boundary: 29.8 of one sign and 0.3 of the next are 0.5 apart, the
        // second ahead of the first.
        const bool withinSign = a.aspect != Aspect::CONJUNCTION;
        // Adding the angle on one side is enough: 60, 90, 120 and 180 are multiples of 30, so both
        // exact points of an aspect have the same place within their signs.
        const double exactPoint = NumExtension::normalize(reference->longitude + *exactAngle(a.aspect));
        const double period = withinSign ? 30.0 : 360.0;
        double ahead = reduce(other->longitude, withinSign) - reduce(exactPoint, withinSign);
        // Takes the shorter way round. With the other at 28.5 and the exact point at 1 of a sign,
        // 27.5 exceeds 15 and becomes -2.5, so the other lies behind.
        if (ahead > period / 2) ahead -= period;
        else if (ahead < -period / 2) ahead += period;
        if (std::fabs(ahead) <= 1.0) {
            m.aspectDirection = AspectDirection::EXACT;
        } else {
            // A retrograde planet moves backwards, so its sign is flipped: 2.5 degrees behind
            // gives -1 when direct and 1 when retrograde.
            int s = ahead >= 0 ? 1 : -1;
            if (other->isRetrograde) s = -s;
            m.aspectDirection = fromValue<AspectDirection>(s);
        }

        const std::string& referenceGlyph = isWeakReference ? original->glyph : y.glyph;
        // The two enums are compared through their numeric values, so their matching members must
        // keep equal numbers.
        const bool directionFits = n.eventDirection == LifeEventAspectDirection::ANY ||
                                   m.aspectDirection == AspectDirection::EXACT ||
                                   value(n.eventDirection) == value(m.aspectDirection);
        // All four conditions must hold. For a weak reference the link to the house analogies is
        // asked of the directed planet, not of the partner whose aspect this is.
        const bool valid = m.isUpper && anyOf(n.eventAnalogies, m.analogies) && directionFits &&
                           linkedToAnalogies(referenceGlyph, n);
        m.matchingType = valid ? PrimaryDirectionMatchingType::VALID : PrimaryDirectionMatchingType::NONE;
        // This text is also the key by which detailOf drops repeats. A weak entry carries the
        // directed planet's glyph, so it can equal one of that planet's own entries.
        m.aspect = referenceGlyph + "  " + value(a.aspect) + "  " + other->toString();
        maps.push_back(std::move(m));
    }
    return maps;
}

PrimaryCorrectionDirectionDetail detailOf(const PrimaryDirectionListItem& item, const std::string& code,
                                          const Natal& n) {
    const PlanetInfo* p = nullptr;
    for (const auto& info : n.planets)
        if (info && info->planet == item.planet) { p = info.get(); break; }
    if (!p) throw AppError("The natal chart has no " + std::string(memberName(item.planet)));

    PrimaryCorrectionDirectionDetail d;
    d.planet = item.planet;
    d.direction = code;
    d.aspect = item.aspect;
    d.analogies = housesOf(*p, n.cusps);

    // Bodies are matched by address, so the aspects must point to the same objects as the planet
    // list; equal copies would yield no partners.
    std::vector<const PlanetInfo*> partners;
    for (const auto& a : n.aspects) {
        if (a.aspect != Aspect::CONJUNCTION) continue;
        const AstroObjectPtr* other = nullptr;
        if (a.first.get() == p) other = &a.second;
        else if (a.second.get() == p) other = &a.first;
        if (!other) continue;
        const PlanetInfo* partner = asPlanet(*other);
        if (partner && !isLunarNodeGlyph(partner->glyph)) partners.push_back(partner);
    }

    // The planet's own aspects go in before the weak ones. The stable sort keeps that order within
    // an aspect type, so where two texts are equal the planet's own entry survives.
    d.aspects = directionAspectsWith(*p, false, nullptr, n);
    for (const PlanetInfo* partner : partners) {
        auto weak = directionAspectsWith(*partner, true, p, n);
        d.aspects.insert(d.aspects.end(), weak.begin(), weak.end());
    }
    std::stable_sort(d.aspects.begin(), d.aspects.end(), [](const auto& a, const auto& b) {
        return index(a.aspectType) < index(b.aspectType);
    });
    std::vector<PrimaryCorrectionAspect> unique;
    for (auto& m : d.aspects) {
        bool repeated = std::any_of(unique.begin(), unique.end(), [&](const auto& u) { return u.aspect == m.aspect; });
        if (!repeated) unique.push_back(std::move(m));
    }
    d.aspects = std::move(unique);

    // Partners are consulted only when the planet has no link of its own, so the two links are
    // never both true.
    const bool analogyLink = linkedToAnalogies(p->glyph, n);
    bool conjunctionLink = false;
    if (!analogyLink)
        for (const PlanetInfo* partner : partners) conjunctionLink = conjunctionLink || linkedToAnalogies(partner->glyph, n);

    // A link through a partner is rated without looking at the event's houses. With an own link
    // and houses 2 and 7, an event naming 7 gives VALID; one naming only 5 gives ONLY_DETERMINER
    // if it lists the planet, otherwise NONE.
    if (conjunctionLink) d.type = PrimaryDirectionMatchingType::WITH_CONJUNCTION;
    else if (analogyLink && anyOf(n.eventAnalogies, d.analogies)) d.type = PrimaryDirectionMatchingType::VALID;
    else if (analogyLink && contains(n.eventDetermines, item.planet)) d.type = PrimaryDirectionMatchingType::ONLY_DETERMINER;
    else d.type = PrimaryDirectionMatchingType::NONE;
    return d;
}

}  // namespace

std::vector<PrimaryCorrectionDirectionDetail> PrimaryCorrection::details(
    const PrimaryDirectionList& directions, const std::vector<Planet>& houseAnalogies,
    const std::vector<PlanetInfoPtr>& planets, const std::vector<AspectInfo>& aspects,
    const std::vector<HouseCuspInfo>& cusps, const std::vector<int>& eventAnalogies,
    const std::vector<Planet>& eventDetermines, LifeEventAspectDirection eventDirection) {
    const Natal n{planets, aspects, cusps, houseAnalogies, eventAnalogies, eventDetermines, eventDirection};
    std::vector<PrimaryCorrectionDirectionDetail> out;
    // The codes become each detail's direction, which getMatchingType compares as text. The order
    // of the lists fixes the order of the details, and with it the fallback rating in rate.
    const std::pair<const std::vector<PrimaryDirectionListItem>*, const char*> lists[] = {
        {&directions.directASC, "un"}, {&directions.directMC, "uo"},
        {&directions.converseASC, "Zn"}, {&directions.converseMC, "Zo"}};
    for (const auto& [list, code] : lists)
        for (const auto& item : *list) out.push_back(detailOf(item, code, n));
    return out;
}

PrimaryCorrectionResult PrimaryCorrection::calcLifeEvent(const GeoPosition& natalPosition,
                                                         const std::vector<PlanetInfoPtr>& planets,
                                                         const std::vector<AspectInfo>& aspects,
                                                         const std::vector<HouseCuspInfo>& cusps,
                                                         const LifeEventInput& event, double natalJulianDay) {
    // Placidus, whatever the chart's own house system.
    auto directions = Directions::primary(natalPosition.latitude, natalPosition.longitude, planets,
                                          natalJulianDay, event.julianDay);
    return withDirections(natalPosition, planets, aspects, cusps, event, natalJulianDay, std::move(directions));
}

PrimaryCorrectionResult PrimaryCorrection::withDirections(const GeoPosition&,
                                                          const std::vector<PlanetInfoPtr>& planets,
                                                          const std::vector<AspectInfo>& aspects,
                                                          const std::vector<HouseCuspInfo>& cusps,
                                                          const LifeEventInput& event, double natalJulianDay,
                                                          PrimaryDirectionResult directions) {
    PrimaryCorrectionResult r;
    // The return is cast for the event's place, not the birthplace.
    r.solarReturn = Calc::solarRevolution(natalJulianDay, event.julianDay, event.latitude, event.longitude);
    r.primaryDirections = std::move(directions);
    const HouseCuspInfo* cusp = nullptr;
    for (const auto& c : cusps)
        if (c.house == r.solarReturn.house) cusp = &c;
    // Without a matching cusp there is no house to take analogies from, so the event fails with an
    // error and not with an empty result.
    if (!cusp) throw AppError("The solar return gives no house of the natal chart");
    r.houseAnalogies = Calc::getHouseAnalogies(*cusp, aspects, planets);
    r.details = details(r.primaryDirections.directions, r.houseAnalogies, planets, aspects, cusps,
                        event.analogies, event.determines, event.aspectDirection);
    return r;
}

}  // namespace nb
