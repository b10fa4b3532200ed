/*
 * Supplies the default chart palette and converts colours between numbers and the text kept in the
 * settings JSON. Writing goes through writeMap, which keys each colour by its member's text value;
 * reading goes through readMap or readSingle to readColor and colorFromText, so one parser checks
 * each colour text. The key names in toMap and fromMap have to stay the same, or a saved document
 * could not be read back.
 */
#include "models/ui_colors.h"

#include <charconv>

#include "base/error.h"

namespace nb {

std::string colorToText(Argb color) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out(8, '0');
    // Fills the text from the right, four bits to a digit: 0x80FF0000 yields 0, 0, 0, 0, F, F, 0,
    // 8 in that order. Small values keep their leading zeros because all eight places are written.
    for (int i = 7; i >= 0; --i) {
        out[static_cast<size_t>(i)] = digits[color & 0xF];
        color >>= 4;
    }
    return out;
}

Argb colorFromText(std::string_view text) {
    // Up to eight hexadecimal digits (a shorter text has leading zeros left
    // out); no sign, prefix or blanks.
    std::uint64_t v = 0;
    // from_chars reports success once it has read a digit, even if it stops early, so "12G4" would
    // pass as 0x12 without the comparison of res.ptr with the end. Nine digits would still fit the
    // 64-bit v; the size test keeps the cast from cutting them.
    auto res = std::from_chars(text.data(), text.data() + text.size(), v, 16);
    if (text.empty() || text.size() > 8 || res.ec != std::errc() || res.ptr != text.data() + text.size())
        throw AppError("Invalid colour: \"" + std::string(text) + "\"");
    return static_cast<Argb>(v);
}

std::map<Aspect, Argb> UIColors::defaultAspects() {
    return {
        {Aspect::CONJUNCTION, 0xFF800080}, {Aspect::SEMISEXTILE, 0xFF7B68EE},
        {Aspect::SEMISQUARE, 0xFFF44336},  {Aspect::SEXTILE, 0xFF2196F3},
        {Aspect::SQUARE, 0xFFF44336},      {Aspect::TRINE, 0xFF2196F3},
        {Aspect::SESQUISQUARE, 0xFFF44336}, {Aspect::QUINCUNX, 0xFFCD5C5C},
        {Aspect::OPPOSITION, 0xFFF44336},
    };
}

std::map<AstroElement, Argb> UIColors::defaultElements() {
    return {
        {AstroElement::FIRE, 0xFFEF9A9A},
        {AstroElement::EARTH, 0xFFA5D6A7},
        {AstroElement::AIR, 0xFFFFF59D},
        {AstroElement::WATER, 0xFF81D4FA},
    };
}

std::map<Planet, Argb> UIColors::defaultPlanets() {
    std::map<Planet, Argb> out;
    for (Planet p : allValues<Planet>()) out[p] = 0xFF2E7D32;
    return out;
}

std::map<Zodiac, Argb> UIColors::defaultZodiacs() {
    std::map<Zodiac, Argb> out;
    for (Zodiac z : allValues<Zodiac>()) out[z] = 0xFF000000;
    return out;
}

namespace {
template <class E>
Argb lookup(const std::map<E, Argb>& map, E e) {
    auto it = map.find(e);
    // Raised for a member that a stored document left out, since fromMap does not fill gaps from
    // the defaults.
    if (it == map.end()) throw AppError("No colour for " + qualifiedName(e));
    return it->second;
}

template <class E>
Json writeMap(const std::map<E, Argb>& map) {
    Json out = Json::object();
    for (const auto& [e, c] : map) out[value(e)] = colorToText(c);
    return out;
}

Argb readColor(const Json& v, const char* what) {
    if (!v.is_string()) throw AppError(std::string("The colour of ") + what + " is not a text");
    return colorFromText(v.get_ref<const std::string&>());
}

template <class E>
std::map<E, Argb> readMap(const Json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null())
        throw AppError(std::string("The colours lack the map \"") + key + "\"");
    if (!it->is_object()) throw AppError(std::string("The colours \"") + key + "\" are not a map");
    std::map<E, Argb> out;
    for (const auto& [k, v] : it->items()) out[fromValue<E>(k)] = readColor(v, k.c_str());
    return out;
}

Argb readSingle(const Json& doc, const char* key, Argb fallback) {
    auto it = doc.find(key);
    // A missing key and an explicit null both give the fallback, but a value that is present and
    // malformed still raises AppError.
    if (it == doc.end() || it->is_null()) return fallback;
    return readColor(*it, key);
}
}  // namespace

Argb UIColors::aspect(Aspect a) const { return lookup(aspects, a); }
Argb UIColors::element(AstroElement e) const { return lookup(elements, e); }
Argb UIColors::planet(Planet p) const { return lookup(planets, p); }
Argb UIColors::zodiac(Zodiac z) const { return lookup(zodiacs, z); }

Json UIColors::toMap() const {
    Json out = Json::object();
    out["aspects"] = writeMap(aspects);
    out["planets"] = writeMap(planets);
    out["zodiacs"] = writeMap(zodiacs);
    out["elements"] = writeMap(elements);
    out["fixedStars"] = colorToText(fixedStars);
    out["astrogramBackground"] = colorToText(astrogramBackground);
    return out;
}

UIColors UIColors::fromMap(const Json& map) {
    if (!map.is_object()) throw AppError("The colours are not a map");
    // Filled as a local object, so an error in a later map leaves the caller's present colours
    // untouched.
    UIColors c;
    c.aspects = readMap<Aspect>(map, "aspects");
    c.planets = readMap<Planet>(map, "planets");
    c.zodiacs = readMap<Zodiac>(map, "zodiacs");
    c.elements = readMap<AstroElement>(map, "elements");
    // These two fallbacks repeat the member initialisers of the class and have to be changed
    // together with them.
    c.fixedStars = readSingle(map, "fixedStars", 0xFF2E7D32);
    c.astrogramBackground = readSingle(map, "astrogramBackground", 0x02000000);
    return c;
}

}  // namespace nb
