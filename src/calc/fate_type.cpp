/*
 * Runs a chain of comparisons between a Neptune side and a Uranus side; a tie passes control to
 * the next one, and the last has no tie, so a result always comes out. Each deciding branch fills
 * in the label, the planets and the explanation, whose runs separate glyph letters from ordinary
 * words so that they can be styled apart. House positions, planet counts, sign points and aspects
 * are consulted in that order, except that an attack already shapes the wording of the first rule.
 */
#include "calc/calc.h"

#include "base/texts.h"
#include "extensions/number.h"

namespace nb {

// Joins the runs and drops their styles, so a glyph appears as its bare letter: the English Pisces
// result reads "l overemphasis".
std::string FateTypeResult::explanationText() const {
    std::string out;
    for (const auto& run : explanation) out += run.text;
    return out;
}

namespace {

using Run = TextRun;

bool isStrongHouse(int h) { return h == 1 || h == 5 || h == 9 || h == 10 || h == 11; }

// Returns the first match, skipping null entries. The pointer belongs to the caller's list and
// must not outlive it.
const PlanetInfo* find(const std::vector<PlanetInfoPtr>& planets, Planet p) {
    for (const auto& info : planets)
        if (info && info->planet == p) return info.get();
    return nullptr;
}

// An absent planet counts as not strong. So when two planets differ here, the strong one exists,
// and rules 1 and 2 read its house without a null check.
bool inStrongHouse(const PlanetInfo* p) { return p && isStrongHouse(p->house); }

std::string inHouse(int h) {
    std::string label = NumExtension::toHouseString(h);
    return Texts::isHungarian() ? label + ". házban" : "In the " + label + ". house";
}

std::string attackedInHouse(int h) {
    std::string label = NumExtension::toHouseString(h);
    return Texts::isHungarian() ? label + ". házban támadva" : "is attacked in " + label + ". house";
}

// Whether a square or opposition joins the planet with one of the Sun to
// Jupiter (Neptune and Uranus do not attack each other).
bool isAttacked(const std::string& glyph, const std::vector<AspectInfo>& aspects) {
    for (const auto& a : aspects) {
        if (a.aspect != Aspect::SQUARE && a.aspect != Aspect::OPPOSITION) continue;
        if (!a.isParticipateByGlyph(glyph)) continue;
        const auto& other = a.otherByGlyph(glyph);
        if (!other) continue;
        const std::string& g = other->glyph;
        // The glyph must be a single letter from A to F. Saturn's "G" lies just outside, so a
        // square from Saturn is no attack, nor is one between "H" and "I".
        if (g.size() == 1 && g[0] >= 'A' && g[0] <= 'F') return true;
    }
    return false;
}

const char* selfSacrificing() { return Texts::pick("önfeláldozó", "self sacrificing"); }
const char* vulnerable() { return Texts::pick("kiszolgáltatott", "vulnerable"); }

// The order carries the type: the planet that names it comes first. Rules 2 to 5 return both
// planets, rule 1 just the one that decided.
const std::vector<Planet> kNeptuneFirst{Planet::NEPTUNE, Planet::URANUS};
const std::vector<Planet> kUranusFirst{Planet::URANUS, Planet::NEPTUNE};

}  // namespace

FateTypeResult Calc::fateType(const std::vector<PlanetInfoPtr>& planets,
                        const std::vector<HouseCuspInfo>& houses,
                        const std::vector<AspectInfo>& aspects) {
    const PlanetInfo* neptune = find(planets, Planet::NEPTUNE);
    const PlanetInfo* uranus = find(planets, Planet::URANUS);
    const bool neptuneAttacked = isAttacked("I", aspects);
    const bool uranusAttacked = isAttacked("H", aspects);

    // 1. Exactly one of Neptune and Uranus in a strong house.
    if (inStrongHouse(neptune) != inStrongHouse(uranus)) {
        // The two differ, so this one flag settles the side. Neptune in house 10 and Uranus in
        // house 3 give Neptune; houses 10 and 5 are both strong and go on to rule 2.
        bool isNeptune = inStrongHouse(neptune);
        const PlanetInfo* p = isNeptune ? neptune : uranus;
        bool attacked = isNeptune ? neptuneAttacked : uranusAttacked;
        FateTypeResult r;
        r.label = isNeptune ? Texts::pick("önfeláldozó / áldozat", "self sacrificing / sacrificial")
                            : Texts::pick("független / kiszolgáltatott", "independent / vulnerable");
        r.planets = {isNeptune ? Planet::NEPTUNE : Planet::URANUS};
        r.explanation.push_back({Run::Style::glyph, isNeptune ? "I" : "H"});
        // An attack leaves label and planets as they are; it changes the house phrase and adds the
        // second half of the label in brackets on a new line.
        if (attacked) {
            r.explanation.push_back({Run::Style::plain, " " + attackedInHouse(p->house)});
            std::string word = isNeptune ? Texts::pick("áldozat", "sacrificial")
                                         : Texts::pick("kiszolgáltatott", "vulnerable");
            r.explanation.push_back({Run::Style::light, "\n(" + word + ")"});
        } else {
            r.explanation.push_back({Run::Style::plain, " " + inHouse(p->house)});
        }
        return r;
    }

    // 2. Exactly one of Saturn and Jupiter in a strong house.
    const PlanetInfo* saturn = find(planets, Planet::SATURN);
    const PlanetInfo* jupiter = find(planets, Planet::JUPITER);
    // Saturn stands for the Neptune type and Jupiter for the Uranus type. Saturn in house 9 with
    // Jupiter in house 2 gives "self sacrificing", explained by Saturn's glyph and house 9.
    if (inStrongHouse(saturn) != inStrongHouse(jupiter)) {
        bool isSaturn = inStrongHouse(saturn);
        const PlanetInfo* p = isSaturn ? saturn : jupiter;
        FateTypeResult r;
        r.label = isSaturn ? selfSacrificing() : vulnerable();
        r.planets = isSaturn ? kNeptuneFirst : kUranusFirst;
        r.explanation = {{Run::Style::glyph, isSaturn ? "G" : "F"},
                         {Run::Style::plain, " " + inHouse(p->house)}};
        return r;
    }

    // 3. More planets in house 11 or in house 12.
    double in11 = houses.size() >= 12 ? houses[10].planetCount : 0;
    // The list counts from zero, so index 11 is house 12. With fewer than twelve houses both
    // counts are 0, which is a tie, and the rule is passed over.
    double in12 = houses.size() >= 12 ? houses[11].planetCount : 0;
    if (in11 != in12) {
        FateTypeResult r;
        if (in11 > in12) {
            r.label = vulnerable();
            r.planets = kUranusFirst;
            r.explanation = {{Run::Style::plain,
                              Texts::pick("11. házas túlsúly", "Overemphasis on the 11. house")}};
        } else {
            r.label = selfSacrificing();
            r.planets = kNeptuneFirst;
            r.explanation = {{Run::Style::plain,
                              Texts::pick("12. házas túlsúly", "Overemphasis on the 12. house")}};
        }
        return r;
    }

    // 4. The first points of the planets in Pisces against those in Aquarius.
    int pisces = 0, aquarius = 0;
    // Planets in other signs add nothing. Pisces planets worth 3 and 2 points against one Aquarius
    // planet worth 4 give 5 to 4, the Neptune type; equal sums, also 0 to 0, go on to rule 5.
    for (const auto& p : planets) {
        if (!p) continue;
        Zodiac sign = NumExtension::toZodiac(p->longitude);
        if (sign == Zodiac::PISCES) pisces += scorePoints(p->planet).first;
        else if (sign == Zodiac::AQUARIUS) aquarius += scorePoints(p->planet).first;
    }
    if (pisces != aquarius) {
        bool isPisces = pisces > aquarius;
        FateTypeResult r;
        r.label = isPisces ? selfSacrificing() : vulnerable();
        r.planets = isPisces ? kNeptuneFirst : kUranusFirst;
        r.explanation = {{Run::Style::glyph, isPisces ? "l" : "k"},
                         {Run::Style::plain, std::string(" ") + Texts::pick("túlsúly", "overemphasis")}};
        return r;
    }

    // 5. Neptune alone.
    FateTypeResult r;
    // An attacked Neptune yields the Uranus type, though the explanation still shows Neptune's
    // glyph. Without any aspect to Neptune the flag is false and the Neptune type results.
    if (neptuneAttacked) {
        r.label = vulnerable();
        r.planets = kUranusFirst;
        r.explanation = {{Run::Style::glyph, "I"},
                         {Run::Style::plain, std::string(" ") + Texts::pick("támadva", "is attacked")}};
    } else {
        r.label = selfSacrificing();
        r.planets = kNeptuneFirst;
        r.explanation = {{Run::Style::glyph, "I"},
                         {Run::Style::plain, std::string(" ") + Texts::pick("nincs támadva", "not attacked")}};
    }
    return r;
}

}  // namespace nb
