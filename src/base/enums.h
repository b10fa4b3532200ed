#pragma once
// The closed vocabularies of the system: planets, signs, aspects, axes, cusp
// kinds, sign rulers, elements, aspect directions, time-zone rules, node kinds
// and the options of the chart and the calculations.
//
// Every enumeration is an `enum class` whose members are declared in their
// canonical order; `index(e)` is that position. Enumerations that are stored or
// exchanged carry a `value` (a glyph letter, a word or an int):
//
//     nb::value(Planet::SUN)              -> "A"
//     nb::fromValue<Planet>("K")          -> Planet::MOON_ASC_NODE
//     nb::fromValue<AspectDirection>(-1)  -> AspectDirection::APPROACHING
//     nb::allValues<Zodiac>()             -> every sign, Aries first
//     nb::toString(Cusp::INTERMEDIATE)    -> "1"
//
// A stored value that no member has raises AppError naming the enumeration and
// the value. The members are constants and may be used from any thread.
#include <array>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/error.h"

namespace nb {

// ---------------------------------------------------------------- members

enum class Planet {
    SUN, MOON, MERCURY, VENUS, MARS, JUPITER, SATURN, URANUS, NEPTUNE, PLUTO,
    MOON_ASC_NODE, MOON_DESC_NODE,
};

enum class Zodiac {
    ARIES, TAURUS, GEMINI, CANCER, LEO, VIRGO, LIBRA, SCORPIO, SAGITTARIUS,
    CAPRICORN, AQUARIUS, PISCES,
};

// The traditional ruler of each sign (one member per sign, in sign order).
enum class HouseLord {
    ARIES, TAURUS, GEMINI, CANCER, LEO, VIRGO, LIBRA, SCORPIO, SAGITTARIUS,
    CAPRICORN, AQUARIUS, PISCES,
};

// The modern co-ruler of each sign; only Scorpio, Aquarius and Pisces have one.
enum class AnalogicalLord {
    ARIES, TAURUS, GEMINI, CANCER, LEO, VIRGO, LIBRA, SCORPIO, SAGITTARIUS,
    CAPRICORN, AQUARIUS, PISCES,
};

enum class Aspect {
    NONE, CONJUNCTION, SEMISEXTILE, SEMISQUARE, SEXTILE, SQUARE, TRINE,
    SESQUISQUARE, QUINCUNX, OPPOSITION,
};

enum class Axes { ASC, MC, DSC, IC };

enum class Cusp { ANGULAR, INTERMEDIATE };

enum class AstroElement { FIRE, EARTH, AIR, WATER };

// The member name RECENDING is the stored vocabulary's own spelling.
enum class AspectDirection { APPROACHING, EXACT, RECENDING };

enum class LifeEventAspectDirection { APPROACHING, ANY, RECEDING };

enum class DeclinationType { NONE, PARALLEL, CONTRA_PARALLEL };

enum class TimeZoneType { ZONE, GMT, LMT, LAT, MANUAL };

// glib defines TRUE as a macro; the member keeps its name here, and
// TRUE_NODE is the same member for translation units that see glib's macro.
#pragma push_macro("TRUE")
#undef TRUE
enum class MoonNodeType { MEAN = 0, TRUE = 1, TRUE_NODE = 1 };
#pragma pop_macro("TRUE")

enum class ConjunctionRule { NONE, HOUSE_AND_ZODIAC, HOUSE };

enum class ChartStartPoint { ASC, ARIES };

enum class ChartPosition { INSIDE, OUTSIDE };

enum class UnitType { SINGLE, DOUBLE };

enum class ViewMode { list, tags };

enum class AspectLineDesign { OPACITY, DASHED };

enum class SynastryPaintMode { innerOuter, outerInner, separated };

enum class AstrogramType { radix, synastry, royalTransit, tertiary, decades, solarIngress };

enum class PrimaryDirectionMatchingType { NONE, VALID, ONLY_DETERMINER, WITH_CONJUNCTION };

enum class PrimaryCorrectionSearchMode { all, acceptedOnly, fullDay };

// ---------------------------------------------------------------- tables

// EnumTraits<E>: the enumeration's name, its member names in order and, for
// enumerations with a value field, the values (`using Value = ...`).
template <class E> struct EnumTraits;

#define NB_ENUM_NAMES(E, ...)                                                  \
    static constexpr std::string_view name = #E;                               \
    static constexpr std::array<std::string_view,                              \
        std::initializer_list<std::string_view>{__VA_ARGS__}.size()>           \
        memberNames{__VA_ARGS__};

template <> struct EnumTraits<Planet> {
    NB_ENUM_NAMES(Planet, "SUN", "MOON", "MERCURY", "VENUS", "MARS", "JUPITER", "SATURN",
                  "URANUS", "NEPTUNE", "PLUTO", "MOON_ASC_NODE", "MOON_DESC_NODE")
    using Value = std::string;
    static constexpr std::array<std::string_view, 12> values{
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
};
template <> struct EnumTraits<Zodiac> {
    NB_ENUM_NAMES(Zodiac, "ARIES", "TAURUS", "GEMINI", "CANCER", "LEO", "VIRGO", "LIBRA",
                  "SCORPIO", "SAGITTARIUS", "CAPRICORN", "AQUARIUS", "PISCES")
    using Value = std::string;
    static constexpr std::array<std::string_view, 12> values{
        "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
};
template <> struct EnumTraits<HouseLord> {
    NB_ENUM_NAMES(HouseLord, "ARIES", "TAURUS", "GEMINI", "CANCER", "LEO", "VIRGO", "LIBRA",
                  "SCORPIO", "SAGITTARIUS", "CAPRICORN", "AQUARIUS", "PISCES")
};
template <> struct EnumTraits<AnalogicalLord> {
    NB_ENUM_NAMES(AnalogicalLord, "ARIES", "TAURUS", "GEMINI", "CANCER", "LEO", "VIRGO",
                  "LIBRA", "SCORPIO", "SAGITTARIUS", "CAPRICORN", "AQUARIUS", "PISCES")
};
template <> struct EnumTraits<Aspect> {
    NB_ENUM_NAMES(Aspect, "NONE", "CONJUNCTION", "SEMISEXTILE", "SEMISQUARE", "SEXTILE",
                  "SQUARE", "TRINE", "SESQUISQUARE", "QUINCUNX", "OPPOSITION")
    using Value = std::string;
    static constexpr std::array<std::string_view, 10> values{
        "", "M", "N", "O", "P", "R", "S", "T", "V", "W"};
};
template <> struct EnumTraits<Axes> {
    NB_ENUM_NAMES(Axes, "ASC", "MC", "DSC", "IC")
    using Value = std::string;
    static constexpr std::array<std::string_view, 4> values{"n", "o", "p", "q"};
};
template <> struct EnumTraits<Cusp> {
    NB_ENUM_NAMES(Cusp, "ANGULAR", "INTERMEDIATE")
    using Value = int;
    static constexpr std::array<int, 2> values{0, 1};
};
template <> struct EnumTraits<AstroElement> {
    NB_ENUM_NAMES(AstroElement, "FIRE", "EARTH", "AIR", "WATER")
    using Value = std::string;
    static constexpr std::array<std::string_view, 4> values{"fire", "earth", "air", "water"};
};
template <> struct EnumTraits<AspectDirection> {
    NB_ENUM_NAMES(AspectDirection, "APPROACHING", "EXACT", "RECENDING")
    using Value = int;
    static constexpr std::array<int, 3> values{-1, 0, 1};
};
template <> struct EnumTraits<LifeEventAspectDirection> {
    NB_ENUM_NAMES(LifeEventAspectDirection, "APPROACHING", "ANY", "RECEDING")
    using Value = int;
    static constexpr std::array<int, 3> values{-1, 0, 1};
};
template <> struct EnumTraits<DeclinationType> {
    NB_ENUM_NAMES(DeclinationType, "NONE", "PARALLEL", "CONTRA_PARALLEL")
};
template <> struct EnumTraits<TimeZoneType> {
    NB_ENUM_NAMES(TimeZoneType, "ZONE", "GMT", "LMT", "LAT", "MANUAL")
    using Value = int;
    static constexpr std::array<int, 5> values{0, 1, 2, 3, 4};
};
template <> struct EnumTraits<MoonNodeType> {
    NB_ENUM_NAMES(MoonNodeType, "MEAN", "TRUE")
    using Value = int;
    static constexpr std::array<int, 2> values{0, 1};
};
template <> struct EnumTraits<ConjunctionRule> {
    NB_ENUM_NAMES(ConjunctionRule, "NONE", "HOUSE_AND_ZODIAC", "HOUSE")
};
template <> struct EnumTraits<ChartStartPoint> {
    NB_ENUM_NAMES(ChartStartPoint, "ASC", "ARIES")
};
template <> struct EnumTraits<ChartPosition> {
    NB_ENUM_NAMES(ChartPosition, "INSIDE", "OUTSIDE")
};
template <> struct EnumTraits<UnitType> {
    NB_ENUM_NAMES(UnitType, "SINGLE", "DOUBLE")
};
template <> struct EnumTraits<ViewMode> {
    NB_ENUM_NAMES(ViewMode, "list", "tags")
    using Value = std::string;
    static constexpr std::array<std::string_view, 2> values{"list", "tags"};
};
template <> struct EnumTraits<AspectLineDesign> {
    NB_ENUM_NAMES(AspectLineDesign, "OPACITY", "DASHED")
};
template <> struct EnumTraits<SynastryPaintMode> {
    NB_ENUM_NAMES(SynastryPaintMode, "innerOuter", "outerInner", "separated")
};
template <> struct EnumTraits<AstrogramType> {
    NB_ENUM_NAMES(AstrogramType, "radix", "synastry", "royalTransit", "tertiary", "decades",
                  "solarIngress")
};
template <> struct EnumTraits<PrimaryDirectionMatchingType> {
    NB_ENUM_NAMES(PrimaryDirectionMatchingType, "NONE", "VALID", "ONLY_DETERMINER",
                  "WITH_CONJUNCTION")
};
template <> struct EnumTraits<PrimaryCorrectionSearchMode> {
    NB_ENUM_NAMES(PrimaryCorrectionSearchMode, "all", "acceptedOnly", "fullDay")
};

#undef NB_ENUM_NAMES

// ---------------------------------------------------------------- generic operations

template <class E>
concept NbEnum = std::is_enum_v<E> && requires { EnumTraits<E>::memberNames; };

template <class E>
concept ValuedEnum = NbEnum<E> && requires { typename EnumTraits<E>::Value; };

template <class E>
concept StringValuedEnum =
    ValuedEnum<E> && std::is_same_v<typename EnumTraits<E>::Value, std::string>;

template <class E>
concept IntValuedEnum = ValuedEnum<E> && std::is_same_v<typename EnumTraits<E>::Value, int>;

template <NbEnum E> constexpr std::size_t memberCount() {
    return EnumTraits<E>::memberNames.size();
}

// Position in declaration order, from 0.
template <NbEnum E> constexpr int index(E e) { return static_cast<int>(e); }

// The enumeration's name ("Planet").
template <NbEnum E> constexpr std::string_view enumName() { return EnumTraits<E>::name; }

// The member's name ("MOON_ASC_NODE").
template <NbEnum E> constexpr std::string_view memberName(E e) {
    return EnumTraits<E>::memberNames[static_cast<std::size_t>(index(e))];
}

namespace detail {
template <class E> inline constexpr auto allMembers = [] {
    std::array<E, EnumTraits<E>::memberNames.size()> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<E>(i);
    return all;
}();
}  // namespace detail

// Every member, in declaration order.
template <NbEnum E> constexpr std::span<const E> allValues() { return detail::allMembers<E>; }

// The member at a position; a position outside the enumeration raises AppError.
template <NbEnum E> E fromIndex(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= memberCount<E>())
        throw AppError("Unknown " + std::string(enumName<E>()) + " index: " + std::to_string(i));
    return static_cast<E>(i);
}

// The stored value of a member.
template <StringValuedEnum E> const std::string& value(E e) {
    static const auto table = [] {
        std::array<std::string, EnumTraits<E>::values.size()> t;
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = std::string(EnumTraits<E>::values[i]);
        return t;
    }();
    return table[static_cast<std::size_t>(index(e))];
}
template <IntValuedEnum E> constexpr int value(E e) {
    return EnumTraits<E>::values[static_cast<std::size_t>(index(e))];
}

// The first member (in declaration order) whose value equals `v` exactly, or
// none.
template <StringValuedEnum E> std::optional<E> tryFromValue(std::string_view v) {
    const auto& values = EnumTraits<E>::values;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == v) return static_cast<E>(i);
    return std::nullopt;
}
template <IntValuedEnum E> constexpr std::optional<E> tryFromValue(int v) {
    const auto& values = EnumTraits<E>::values;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == v) return static_cast<E>(i);
    return std::nullopt;
}

// Like tryFromValue, but an unknown value raises AppError naming the
// enumeration and the value.
template <StringValuedEnum E> E fromValue(std::string_view v) {
    if (auto e = tryFromValue<E>(v)) return *e;
    throw AppError("Unknown " + std::string(enumName<E>()) + " value: \"" + std::string(v) + "\"");
}
template <IntValuedEnum E> E fromValue(int v) {
    if (auto e = tryFromValue<E>(v)) return *e;
    throw AppError("Unknown " + std::string(enumName<E>()) + " value: " + std::to_string(v));
}

// "Enumeration.MEMBER", the text form of the enumerations without a value.
template <NbEnum E> std::string qualifiedName(E e) {
    return std::string(enumName<E>()) + "." + std::string(memberName(e));
}

// Written as "Enumeration.MEMBER" (test messages, logs).
template <NbEnum E> std::ostream& operator<<(std::ostream& out, E e) {
    return out << enumName<E>() << '.' << memberName(e);
}

// ---------------------------------------------------------------- text forms

// Glyph letter or word enumerations: the value.
std::string toString(Planet e);
std::string toString(Zodiac e);
std::string toString(Aspect e);
std::string toString(Axes e);
std::string toString(AstroElement e);
std::string toString(ViewMode e);
// Int enumerations: the value as decimal text.
std::string toString(Cusp e);
std::string toString(TimeZoneType e);
std::string toString(MoonNodeType e);
// The glyph letter of the ruler; AnalogicalLord raises AppError for the nine
// signs without a co-ruler.
std::string toString(HouseLord e);
std::string toString(AnalogicalLord e);
// Localised from the active message catalogue (AppError before it is loaded).
std::string toString(AspectDirection e);
std::string toString(LifeEventAspectDirection e);
// Texts of an aspect direction by its value; an unknown value gives "" resp.
// the receding text.
std::string aspectDirectionText(int value);
std::string lifeEventAspectDirectionText(int value);
// "" / "X" / "Y": the parallel glyphs.
std::string toString(DeclinationType e);
// "opacity" / "dashed".
std::string toString(AspectLineDesign e);
// "Enumeration.MEMBER".
std::string toString(ChartStartPoint e);
std::string toString(ChartPosition e);
std::string toString(ConjunctionRule e);
std::string toString(UnitType e);
std::string toString(SynastryPaintMode e);
std::string toString(AstrogramType e);
std::string toString(PrimaryDirectionMatchingType e);
std::string toString(PrimaryCorrectionSearchMode e);

// AspectLineDesign from its text ("opacity", "dashed"); none for anything
// else (the match is case-sensitive).
std::optional<AspectLineDesign> parseAspectLineDesign(std::string_view text);

// ---------------------------------------------------------------- vocabulary

// The angle in degrees at which the aspect is exact; none for Aspect::NONE.
constexpr std::optional<double> exactAngle(Aspect a) {
    constexpr std::array<double, 10> angles{0, 0, 30, 45, 60, 90, 120, 135, 150, 180};
    if (a == Aspect::NONE) return std::nullopt;
    return angles[static_cast<std::size_t>(a)];
}

// The ruler's planet (never none).
// The two lunar nodes, which many rules leave out.
constexpr bool isLunarNode(Planet p) { return p == Planet::MOON_ASC_NODE || p == Planet::MOON_DESC_NODE; }
// The same by glyph letter ("K", "L").
inline bool isLunarNodeGlyph(std::string_view glyph) { return glyph == "K" || glyph == "L"; }

constexpr Planet planet(HouseLord l) {
    constexpr std::array<Planet, 12> rulers{
        Planet::MARS,    Planet::VENUS,  Planet::MERCURY, Planet::MOON,
        Planet::SUN,     Planet::MERCURY, Planet::VENUS,  Planet::MARS,
        Planet::JUPITER, Planet::SATURN, Planet::SATURN,  Planet::JUPITER};
    return rulers[static_cast<std::size_t>(l)];
}

// The co-ruler's planet; none for the nine signs without one.
constexpr std::optional<Planet> planet(AnalogicalLord l) {
    switch (l) {
        case AnalogicalLord::SCORPIO: return Planet::PLUTO;
        case AnalogicalLord::AQUARIUS: return Planet::URANUS;
        case AnalogicalLord::PISCES: return Planet::NEPTUNE;
        default: return std::nullopt;
    }
}

// The Swiss Ephemeris body number of a planet: its index, except that the
// ascending node is the true node (11) with the true-node setting. The
// descending node has no body of its own; callers derive it from the
// ascending one.
constexpr int toSwephPlanet(Planet p, MoonNodeType nodeType) {
    if (p == Planet::MOON_ASC_NODE && nodeType == MoonNodeType::TRUE_NODE) return 11;
    return index(p);
}
// The same with the node setting of this thread's live settings:
// calc/ephemeris.h.

}  // namespace nb

// ---------------------------------------------------------------- sign analogies

namespace nb {

// One row of the sign analogies: a sign, the house of the same rank and the
// sign's rulers; any of them stands for the others.
struct SignAnalogy {
    Zodiac sign;
    int house;
    std::vector<Planet> rulers;
};

// The twelve rows, Aries first.
const std::vector<SignAnalogy>& signAnalogies();
// The row of the sign.
const SignAnalogy& toAnalogies(Zodiac sign);

// The planet of the HouseLord member named like the sign.
std::optional<Planet> houseLordFromZodiac(Zodiac sign);
// The planet of the AnalogicalLord member named like the sign; none for the
// nine signs without a co-ruler.
std::optional<Planet> analogicalLordFromZodiac(Zodiac sign);
// The ruler of the sign.
Planet getLord(Zodiac sign);
// The co-ruler of the sign, if it has one.
std::optional<Planet> getAnalogicalLord(Zodiac sign);

}  // namespace nb
