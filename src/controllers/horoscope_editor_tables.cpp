/*
 * Supplies the editor's choices: a fixed table of house systems, and suggestions for countries and
 * tags. Country requests go on to CountrySuggestions, while tags are searched in the horoscope
 * database. For that search the typed text is lowered, stripped of accents and escaped before it
 * becomes a LIKE pattern, and the query treats the stored tags alike.
 */
#include "controllers/horoscope_editor_tables.h"

#include <algorithm>

#include "controllers/country_suggestions.h"
#include "session/db.h"
#include "base/sqlite.h"
#include "extensions/string.h"

namespace nb {

const std::vector<HouseSystemEntry>& HoroscopeEditorTables::houseSystems() {
    // The code is the character code of the ephemeris' house-system letter;
    // 1 to 3 are the Sun-house systems the calculation computes itself.
    static const std::vector<HouseSystemEntry> entries{
        {"Alcabitius", 66},
        {"APC", 89},
        {"Axiális", 88},
        {"Campanus", 67},
        {"Carter", 70},
        {"Egész jegyes", 87},
        {"Egyenlő (Asc)", 65},
        {"Egyenlő (MC)", 68},
        {"Egyenlő (Kos)", 78},
        {"Horizontális", 72},
        {"Krusinski-Pisa-Goelzer", 85},
        {"Koch", 75},
        {"Makransky", 105},
        {"Morinus", 77},
        {"Napház (Asc)", 1},
        {"Napház (Egész jegyes)", 2},
        {"Napház (I. ház közepe)", 3},
        {"Page-Polich", 84},
        {"Placidus", 80},
        {"Porphyrius", 79},
        {"Pullen SD", 76},
        {"Pullen SR", 81},
        {"Regiomontanus", 82},
        {"Sripati", 83},
        {"Treindl", 73},
        {"Vehlow", 86},
    };
    return entries;
}

// Gives the position in the table above, so reordering the entries changes it: 80 is at 18. None
// for a code not listed.
std::optional<std::size_t> HoroscopeEditorTables::houseSystemIndex(int code) {
    const auto& all = houseSystems();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].code == code) return i;
    }
    return std::nullopt;
}

const std::vector<std::string>& HoroscopeEditorTables::countries(bool hungarian) {
    return CountrySuggestions::names(hungarian);
}

std::vector<std::string> HoroscopeEditorTables::fetchCountrySuggestions(std::string_view text) {
    if (text.empty()) return {};
    return CountrySuggestions::fetch(text);
}

std::string HoroscopeEditorTables::searchText(std::string_view typed) {
    std::string text = StringExtension::removeAccents(StringExtension::toLowerCase(typed));
    // likeEscaped leaves % alone, so it has to go here, and before the trim: "50 %" ends as "50".
    std::erase(text, '%');
    return StringExtension::trim(text);
}

std::string HoroscopeEditorTables::likeEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Unescaped, an underscore would match any character; "a_b" becomes "a\_b".
        if (c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::vector<std::string> HoroscopeEditorTables::fetchTagSuggestions(std::string_view typed) {
    const std::string q = likeEscaped(searchText(typed));
    // LLOWER, REMOVE_ACCENTS and LOCALIZED are not built into SQLite, so the query needs a
    // connection that has them registered.
    auto db = DB::open(DB::HOROSCOPES_DB);
    // Group 1: the tags that begin with the text; group 2: those that only
    // contain it. A tag is listed once, in its first group.
    auto rows = db.prepare(
        "SELECT tag, MIN(grp) AS g FROM ("
        "  SELECT TRIM(COALESCE(tag, '')) AS tag,"
        "         CASE WHEN LLOWER(REMOVE_ACCENTS(tag)) LIKE ?1 ESCAPE '\\' THEN 1 ELSE 2 END AS grp"
        "  FROM tags WHERE LLOWER(REMOVE_ACCENTS(tag)) LIKE ?2 ESCAPE '\\'"
        ") GROUP BY tag COLLATE LOCALIZED ORDER BY g, tag COLLATE LOCALIZED");
    // For "an" the patterns are "an%" and "%an%": "anna" comes in group 1, "hanna" in group 2.
    // Empty text filters nothing out.
    rows.bindAll(q + "%", "%" + q + "%");
    std::vector<std::string> out;
    while (rows.step()) out.push_back(rows.getText(0));
    return out;
}

}  // namespace nb
