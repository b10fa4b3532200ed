/*
 * Turns enumeration members into text and relates the signs to their ruling planets. Stored values
 * come from value(), several enumerations without one use qualifiedName(), and the aspect
 * directions are looked up in the active message catalogue. The ruler functions lead from a sign
 * to the lord member of the same index and on to its planet; signAnalogies collects the results
 * once in a static table that toAnalogies indexes.
 */
#include "base/enums.h"

#include "base/num.h"
#include "base/texts.h"

namespace nb {


std::string toString(Planet e) { return value(e); }
std::string toString(Zodiac e) { return value(e); }
std::string toString(Aspect e) { return value(e); }
std::string toString(Axes e) { return value(e); }
std::string toString(AstroElement e) { return value(e); }
std::string toString(ViewMode e) { return value(e); }

std::string toString(Cusp e) { return num::toText(static_cast<long long>(value(e))); }
std::string toString(TimeZoneType e) { return num::toText(static_cast<long long>(value(e))); }
std::string toString(MoonNodeType e) { return num::toText(static_cast<long long>(value(e))); }

// Takes two steps, as HouseLord has no value of its own: LEO gives Planet::SUN, whose letter is
// "A".
std::string toString(HouseLord e) { return value(planet(e)); }

std::string toString(AnalogicalLord e) {
    auto p = planet(e);
    if (!p) throw AppError("AnalogicalLord." + std::string(memberName(e)) + " has no planet");
    return value(*p);
}

std::string aspectDirectionText(int v) {
    // Fetched before the switch, so the catalogue has to be loaded even for a value that yields
    // "".
    const AppLocalizations& t = Texts::get();
    switch (v) {
        case -1: return t.lblApproaching();
        case 0: return t.lblExact();
        case 1: return t.lblReceding();
        default: return "";
    }
}

std::string lifeEventAspectDirectionText(int v) {
    const AppLocalizations& t = Texts::get();
    switch (v) {
        case -1: return t.lblApproaching();
        case 0: return t.lblAny();
        default: return t.lblReceding();
    }
}

std::string toString(AspectDirection e) { return aspectDirectionText(value(e)); }
std::string toString(LifeEventAspectDirection e) { return lifeEventAspectDirectionText(value(e)); }

std::string toString(DeclinationType e) {
    switch (e) {
        case DeclinationType::PARALLEL: return "X";
        case DeclinationType::CONTRA_PARALLEL: return "Y";
        case DeclinationType::NONE: break;
    }
    return "";
}

std::string toString(AspectLineDesign e) {
    return e == AspectLineDesign::DASHED ? "dashed" : "opacity";
}

std::optional<AspectLineDesign> parseAspectLineDesign(std::string_view text) {
    if (text == "opacity") return AspectLineDesign::OPACITY;
    if (text == "dashed") return AspectLineDesign::DASHED;
    return std::nullopt;
}

// The text is built from the EnumTraits names, so renaming a member there changes it.
std::string toString(ChartStartPoint e) { return qualifiedName(e); }
std::string toString(ChartPosition e) { return qualifiedName(e); }
std::string toString(ConjunctionRule e) { return qualifiedName(e); }
std::string toString(UnitType e) { return qualifiedName(e); }
std::string toString(SynastryPaintMode e) { return qualifiedName(e); }
std::string toString(AstrogramType e) { return qualifiedName(e); }
std::string toString(PrimaryDirectionMatchingType e) { return qualifiedName(e); }
std::string toString(PrimaryCorrectionSearchMode e) { return qualifiedName(e); }

}  // namespace nb

namespace nb {

const std::vector<SignAnalogy>& signAnalogies() {
    static const std::vector<SignAnalogy> rows = [] {
        std::vector<SignAnalogy> out;
        for (Zodiac z : allValues<Zodiac>()) {
            // The house is the sign's rank counted from 1, and the ruler precedes any co-ruler:
            // SCORPIO, index 7, gets house 8 and the rulers MARS, PLUTO.
            SignAnalogy row{z, index(z) + 1, {getLord(z)}};
            if (auto co = getAnalogicalLord(z)) row.rulers.push_back(*co);
            out.push_back(std::move(row));
        }
        return out;
    }();
    return rows;
}

const SignAnalogy& toAnalogies(Zodiac sign) {
    // Works because the rows were added in sign order, which makes row number and sign index
    // equal.
    return signAnalogies()[static_cast<std::size_t>(index(sign))];
}

std::optional<Planet> houseLordFromZodiac(Zodiac sign) {
    // Depends on Zodiac and HouseLord declaring their members in the same order: LEO is index 4 in
    // both.
    return planet(fromIndex<HouseLord>(index(sign)));
}

std::optional<Planet> analogicalLordFromZodiac(Zodiac sign) {
    return planet(fromIndex<AnalogicalLord>(index(sign)));
}

// The dereference holds because planet(HouseLord) returns a plain Planet, so the optional is
// always filled.
Planet getLord(Zodiac sign) { return *houseLordFromZodiac(sign); }

std::optional<Planet> getAnalogicalLord(Zodiac sign) { return analogicalLordFromZodiac(sign); }

}  // namespace nb
