/*
 * Builds the default orb table and the built-in fixed-star table, looks up orbs by glyph and
 * writes an orb table as JSON. Both tables are static locals, built on the first call and then
 * handed out by const reference, so a caller that wants to change one has to copy it first. Orbs
 * pass from compact rows of nine numbers into aspect-keyed maps, and toMap turns those keys into
 * the aspects' stored letters.
 */
#include "base/constants.h"

#include <array>

namespace nb {

// Scans linearly, because the table is a vector that keeps its order; the first entry with an
// equal glyph wins. The pointer aims into `planets`, so adding or removing entries can leave it
// dangling.
const AspectOrbs* Orbises::planetOrbs(std::string_view glyph) const {
    for (const auto& [g, orbs] : planets)
        if (g == glyph) return &orbs;
    return nullptr;
}

// Writing through the result changes this table in place; an unknown glyph gives null and adds no
// entry.
AspectOrbs* Orbises::planetOrbs(std::string_view glyph) {
    for (auto& [g, orbs] : planets)
        if (g == glyph) return &orbs;
    return nullptr;
}

namespace {
// Whole orbs are written as integers, as the settings document holds them.
Json number(double v) {
    // 5.0 survives the round trip through long long and becomes the integer 5; 0.3 truncates to 0,
    // differs and stays a double. The cast is only defined for values that fit a long long.
    if (v == static_cast<double>(static_cast<long long>(v))) return static_cast<long long>(v);
    return v;
}
}  // namespace

Json Orbises::toMap() const {
    Json out = Json::object();
    Json planetMap = Json::object();
    for (const auto& [glyph, orbs] : planets) {
        Json aspects = Json::object();
        // Zero orbs are written as well, so the default "n" yields "N": 0 next to "M": 5.
        for (const auto& [aspect, orb] : orbs) aspects[value(aspect)] = number(orb);
        planetMap[glyph] = std::move(aspects);
    }
    out["planets"] = std::move(planetMap);
    Json cuspMap = Json::object();
    for (const auto& [cusp, orb] : cusps) cuspMap[toString(cusp)] = number(orb);
    out["cusps"] = std::move(cuspMap);
    out["fixedStars"] = number(fixedStars);
    out["primaryDirection"] = number(primaryDirection);
    return out;
}

const Orbises& OrbisDefaults() {
    static const Orbises defaults = [] {
        // Conjunction, semisextile, semisquare, sextile, square, trine,
        // sesquisquare, quincunx, opposition.
        using Row = std::array<double, 9>;
        const std::vector<std::pair<std::string, Row>> rows{
            {"n", {5, 0, 0, 5, 5, 5, 0, 0, 5}},
            {"o", {5, 0, 0, 5, 5, 5, 0, 0, 5}},
            {"A", {15, 4, 4, 5, 8, 10, 4, 4, 15}},
            {"B", {12, 4, 4, 5, 8, 8, 4, 4, 12}},
            {"C", {8, 2, 2, 3, 5, 5, 2, 2, 8}},
            {"D", {8, 2, 2, 3, 5, 5, 2, 2, 8}},
            {"E", {8, 2, 2, 3, 5, 5, 2, 2, 8}},
            {"F", {10, 3, 3, 4, 8, 8, 3, 3, 10}},
            {"G", {10, 3, 3, 4, 8, 8, 3, 3, 10}},
            {"H", {8, 2, 2, 3, 5, 5, 2, 2, 8}},
            {"I", {8, 2, 2, 3, 5, 5, 2, 2, 8}},
            {"J", {8, 2, 2, 3, 5, 5, 2, 2, 8}},
            {"K", {1, 1, 1, 1, 1, 1, 1, 1, 1}},
            {"L", {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        };
        Orbises o;
        for (const auto& [glyph, row] : rows) {
            AspectOrbs orbs;
            // Column i belongs to the aspect at index i + 1, since index 0 is Aspect::NONE: for
            // "A", row[0] = 15 goes to CONJUNCTION and row[3] = 5 to SEXTILE. Reordering the
            // Aspect members would shift the orbs silently.
            for (std::size_t i = 0; i < row.size(); ++i)
                orbs[static_cast<Aspect>(i + 1)] = row[i];
            o.planets.emplace_back(glyph, std::move(orbs));
        }
        o.cusps = {{Cusp::ANGULAR, 5}, {Cusp::INTERMEDIATE, 3}};
        o.fixedStars = 1;
        o.primaryDirection = 0.3;
        return o;
    }();
    return defaults;
}

const FixedStarTable& builtInFixedStars() {
    static const FixedStarTable table = [] {
        const std::vector<const char*> lookupNames{
            "Achernar", "Acrux", "Agena", "Al Hecka", "Alcyone", "Aldebaran", "Alderamin",
            "Algenib", "Algieba", "Algol", "Alhena", "Alioth", "Almach", "Alnasl", "Alphard",
            "Altair", "Antares", "Arcturus", "Ascella", "Bellatrix", "Benetnash", "Betelgeuse",
            "Bungula", "Canopus", "Capella", ", xi-2Sgr", "Castor", "Deneb Adige",
            "Deneb Algedi", "Denebola", "Diphda", "Dschubba", "Dubhe", "El Nath", "Fomalhaut",
            "Gemma", "Graffias", "Hamal", "Kaus Media", "Lesath", "Markab", "Markeb",
            "Menkalinan", "Menkar", "Merak", "Mintaka", "Mirach", "Mizar", "Nunki", "Phact",
            "Polaris", "Pollux", "Praesepe", "Porrima", "Prima Hyadum", "Procyon",
            "Ras Algethi", "Ras Alhague", "Ras Elased Australis", "Rastaban", "Regulus", "Rigel",
            "Sadalmelik", "Sadalsuud", "Scheat", "Schedir", "Sheratan", "Sirius", "Sirrah",
            "Spica", "Spiculum", "Tejat", "Unukalhai", "Vega", "Vindemiatrix", "Wasat",
            "Zavijava", "Zosma", "Zuben Elgenubi", "Zuben Eschamali", "Acubens", "Algorab",
            "Baten Kaitos", "Bos", "Foramen", "Labrum", "Manubrium", "Mira", "Nashira", "Oculus",
            "Princeps", "Seginus", "Shaula", "Sinistra", "Skat", "Yed Prior"};
        // Keys have to match a lookup name exactly; an entry that matches none is never read.
        const std::map<std::string, std::vector<std::string>> furtherNames{
            {"Acrux", {"Macula Magelanica"}},
            {"Almach", {"Alamak"}},
            {"Alnasl", {"Nushaba"}},
            {"Dschubba", {"Isidis"}},
            {"El Nath", {"Nath"}},
            {"Nunki", {"Pelagus"}},
            {"Porrima", {"Caphir"}},
            {"Prima Hyadum", {"Hyads"}},
            {"Ras Elased Australis", {"Al Gemibi", "Algenubi"}},
            {"Tejat", {"Dirah"}},
            {"Zuben Elgenubi", {"Kiffa Australis"}},
            {"Zuben Eschamali", {"Kiffa Borealis"}},
        };
        FixedStarTable out;
        out.reserve(lookupNames.size());
        for (const char* lookup : lookupNames) {
            FixedStarEntry entry{lookup, {}};
            // This lookup name is a designation, so the shown name is set by hand and the lookup
            // text stays out of `names`.
            if (entry.lookupName == ", xi-2Sgr") {
                entry.names = {"Caput Sagittarii"};
            } else {
                // The lookup name goes first, because the first name is the one displayed: "Ras
                // Elased Australis" ends up with itself, "Al Gemibi" and "Algenubi".
                entry.names = {entry.lookupName};
                auto more = furtherNames.find(entry.lookupName);
                if (more != furtherNames.end())
                    entry.names.insert(entry.names.end(), more->second.begin(), more->second.end());
            }
            out.push_back(std::move(entry));
        }
        return out;
    }();
    return table;
}

}  // namespace nb
