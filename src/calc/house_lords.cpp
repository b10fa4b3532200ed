/*
 * Finds the house from which each house's ruler acts, and the calendar years in which planets
 * become active. houseLords goes from a house's sign to its ruler, collects the ruler's
 * conjunctions through countedPartners, and lets them decide whether ruler and house sign must
 * agree or differ in polarity. activations works without houses or aspects: it turns degrees
 * within a sign into ages and these into dates.
 */
#include "calc/calc.h"

#include <cmath>

#include "extensions/number.h"

namespace nb {

namespace {

// Polarity alternates from sign to sign, so even indices form one group and odd ones the other.
bool isPositive(Zodiac sign) { return index(sign) % 2 == 0; }

bool isOuter(Planet p) { return p == Planet::URANUS || p == Planet::NEPTUNE || p == Planet::PLUTO; }

const PlanetInfo* find(const std::vector<PlanetInfoPtr>& planets, Planet p) {
    for (const auto& info : planets)
        if (info && info->planet == p) return info.get();
    return nullptr;
}

// The conjunction partners of the ruler that count under the rule.
std::vector<const PlanetInfo*> countedPartners(const PlanetInfo& ruler,
                                               const std::vector<AspectInfo>& aspects,
                                               ConjunctionRule rule) {
    std::vector<const PlanetInfo*> partners;
    for (const auto& a : aspects) {
        if (a.aspect != Aspect::CONJUNCTION) continue;
        auto* first = dynamic_cast<const PlanetInfo*>(a.first.get());
        auto* second = dynamic_cast<const PlanetInfo*>(a.second.get());
        if (!first || !second) continue;  // the Ascendant or the Midheaven
        const PlanetInfo* partner = nullptr;
        // The ruler is recognised by address, so the aspects must refer to the same PlanetInfo
        // objects as the planets list; an equal copy would not match.
        if (first == &ruler) partner = second;
        else if (second == &ruler) partner = first;
        if (!partner || isLunarNode(partner->planet)) continue;
        bool sameHouse = partner->house == ruler.house;
        bool counts = false;
        switch (rule) {
            case ConjunctionRule::HOUSE: counts = sameHouse; break;
            case ConjunctionRule::HOUSE_AND_ZODIAC:
                // Either condition is enough: a partner beyond the house cusp still counts if it
                // shares the ruler's sign.
                counts = sameHouse || NumExtension::toZodiac(partner->longitude) ==
                                          NumExtension::toZodiac(ruler.longitude);
                break;
            case ConjunctionRule::NONE: counts = false; break;
        }
        if (counts) partners.push_back(partner);
    }
    return partners;
}

}  // namespace

std::map<int, std::optional<int>> Calc::houseLords(const std::vector<HouseCuspInfo>& houses,
                                             const std::vector<PlanetInfoPtr>& planets,
                                             const std::vector<AspectInfo>& aspects,
                                             ConjunctionRule conjunctionRule, bool mundane) {
    std::map<int, std::optional<int>> result;
    for (int h = 1; h <= 12; ++h) {
        // Creates the entry at once, so all twelve houses appear in the result even when the ruler
        // is missing or does not act.
        std::optional<int>& slot = result[h];
        // The mundane form gives house h the sign with index h - 1 and does not read the cusps.
        // Otherwise at() throws when there are fewer than twelve.
        Zodiac houseSign = mundane ? fromIndex<Zodiac>(h - 1)
                                   : NumExtension::toZodiac(houses.at(static_cast<size_t>(h - 1)).longitude);
        Planet rulerPlanet = planet(fromIndex<HouseLord>(index(houseSign)));
        const PlanetInfo* ruler = find(planets, rulerPlanet);
        if (!ruler) continue;
        Zodiac rulerSign = NumExtension::toZodiac(ruler->longitude);
        int value = mundane ? index(rulerSign) + 1 : ruler->house;
        // The Sun and the Moon act for their house without the polarity test.
        if (rulerPlanet == Planet::SUN || rulerPlanet == Planet::MOON) {
            slot = value;
            continue;
        }
        auto partners = countedPartners(*ruler, aspects, conjunctionRule);
        // No counted partner asks for equal polarity, one asks for opposite polarity, and several
        // do so too unless an outer planet is among them. For a house in Aries with its ruler in
        // Taurus the polarities differ: without a partner the slot stays empty, with one partner
        // it is filled.
        bool wantEqual;
        if (partners.empty()) {
            wantEqual = true;
        } else if (partners.size() == 1) {
            wantEqual = false;
        } else {
            bool anyOuter = false;
            for (auto* p : partners) anyOuter = anyOuter || isOuter(p->planet);
            wantEqual = anyOuter;
        }
        bool equal = isPositive(rulerSign) == isPositive(houseSign);
        if (equal == wantEqual) slot = value;
    }
    return result;
}

std::map<int, ActivationItem> Calc::activations(const DateTime& birth,
                                          const std::vector<PlanetInfoPtr>& planets) {
    std::map<int, ActivationItem> byYear;  // ordered by year
    for (const auto& p : planets) {
        if (!p || isLunarNode(p->planet)) continue;
        // fmod keeps the sign of its argument, so a negative longitude needs the shift: -10
        // becomes 20.
        double d = std::fmod(p->longitude, 30.0);
        if (d < 0) d += 30.0;
        for (int k = 0; k < 4; ++k) {
            // Longitude 100 gives d = 10 and the ages 10, 20, 40, 50, 70, 80, 100 and 110. With d
            // = 0 or 15 some ages coincide, and the planet is then entered twice for the same
            // year.
            for (double age : {d + 30.0 * k, 30.0 - d + 30.0 * k}) {
                // Whole months, halves away from zero; the month overflow
                // carries into the year, day and time of day are kept.
                int months = static_cast<int>(std::round(age * 12.0));
                DateTime at = DateTime::utc(birth.year, birth.month + months, birth.day, birth.hour,
                                            birth.minute, birth.second, birth.millisecond,
                                            birth.microsecond);
                // The first activation to reach a year sets its age; later ones only add their
                // planet. For a birth in June 2000, ages 9.8 (118 months, April 2010) and 10.1
                // (121 months, July 2010) share 2010, and whichever comes first decides between 9
                // and 10.
                auto [it, created] = byYear.try_emplace(at.year);
                if (created) it->second.age = static_cast<int>(std::trunc(age));
                it->second.planets.push_back(p);
            }
        }
    }
    return byYear;
}

}  // namespace nb
