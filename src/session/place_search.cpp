/*
 * Answers three questions from the place database: which places a typed text may mean, which place
 * an id stands for, and which settlement lies nearest to a point. A typed text is split and folded
 * into a name and perhaps a country, then looked up in the stored best places of that exact
 * prefix; the wider key scan runs when that list cannot serve or gives no row. A suggestion
 * carries its row id as decimal text, which is what the place lookup parses back. The queries
 * share one helper for the country's name, so the language is settled when a query is built. Each
 * lookup opens its own connection.
 */
#include "session/place_search.h"

#include <glib.h>

#include <algorithm>
#include <charconv>

#include "session/db.h"
#include "base/error.h"
#include "base/texts.h"
#include "extensions/string.h"
#include "models/geo_location.h"

namespace nb {

namespace {

// Letters without a decomposition, in the form people type them.
const char* plainLetter(gunichar c) {
    switch (c) {
        case U'ł': return "l";
        case U'ø': return "o";
        case U'đ': return "d";
        case U'ð': return "d";
        case U'ß': return "ss";
        case U'æ': return "ae";
        case U'œ': return "oe";
        case U'ı': return "i";
        case U'þ': return "th";
        case U'ħ': return "h";
        case U'ŧ': return "t";
        case U'ŀ': return "l";
        default: return nullptr;
    }
}

// The GLib call writes no terminating NUL, so the byte count it returns must go to append.
void appendUtf8(std::string& out, gunichar c) {
    char buf[6];
    const int n = g_unichar_to_utf8(c, buf);
    out.append(buf, static_cast<std::size_t>(n));
}

// The largest code point: every key that begins with a prefix sorts below
// prefix + this one (in the byte order of UTF-8 texts).
const std::string kAfterPrefix = "\xF4\x8F\xBF\xBF";

// Both suggestion queries must select id, name and country in this order, since the columns are
// read by position.
Suggestion suggestionOf(sql::Statement& st) {
    Suggestion s;
    s.placeId = std::to_string(st.getInt64(0));
    s.mainText = st.getOptionalText(1).value_or("");
    s.secondaryText = st.getOptionalText(2).value_or("");
    s.description = s.mainText + ", " + s.secondaryText;
    return s;
}

std::string topSql() {
    return "SELECT g.id, g.name, " + PlaceSearch::countryColumn("co") +
           " FROM geonames_search_top t "
           "JOIN geonames g ON g.id = t.id JOIN geonames_countries co ON co.country_code = g.country_code "
           "WHERE t.prefix = ? ORDER BY t.rank";
}

}  // namespace

// The alias goes into the SQL as it stands, so it must be a fixed name and not typed text. With
// "co" in Hungarian the result is "COALESCE(co.name_hu, co.name)", which falls back to the main
// name where name_hu is NULL.
std::string PlaceSearch::countryColumn(const std::string& alias) {
    const bool hungarian = Texts::isLoaded() && Texts::isHungarian();
    return hungarian ? "COALESCE(" + alias + ".name_hu, " + alias + ".name)" : alias + ".name";
}

std::string PlaceSearch::fold(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const char* p = text.data();
    const char* end = p + text.size();
    gunichar parts[G_UNICHAR_MAX_DECOMPOSITION_LENGTH];
    while (p < end) {
        const gunichar c = g_utf8_get_char_validated(p, end - p);
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
            ++p;  // a byte that is no UTF-8 is dropped
            continue;
        }
        p = g_utf8_next_char(p);
        // Decomposing comes first, so that an accent becomes a mark of its own that can be
        // dropped: "Ő" gives "O" and a mark, then "o". Lower case comes before the letter table,
        // which holds small letters only: "Ł" becomes "ł", then "l".
        const gsize n = g_unichar_fully_decompose(c, TRUE, parts, G_UNICHAR_MAX_DECOMPOSITION_LENGTH);
        for (gsize i = 0; i < n; ++i) {
            if (g_unichar_type(parts[i]) == G_UNICODE_NON_SPACING_MARK) continue;
            const gunichar lower = g_unichar_tolower(parts[i]);
            if (const char* plain = plainLetter(lower)) out += plain;
            else appendUtf8(out, lower);
        }
    }
    return out;
}

PlaceSearch::Query PlaceSearch::parse(std::string_view text) {
    std::string plain(text);
    // The name and country later become LIKE patterns, where "%" would match any run of
    // characters; "_" is left in as the one wildcard.
    plain.erase(std::remove(plain.begin(), plain.end(), '%'), plain.end());
    Query q;
    const auto comma = plain.find(',');
    q.name = fold(StringExtension::trim(plain.substr(0, comma)));
    if (comma != std::string::npos) {
        std::string rest = plain.substr(comma + 1);
        rest = rest.substr(0, rest.find(','));
        std::string country = fold(StringExtension::trim(rest));
        // An empty second part leaves the country unset, so "Győr," searches just as "Győr" does.
        if (!country.empty()) q.country = std::move(country);
    }
    return q;
}

std::vector<Suggestion> PlaceSearch::suggestions(std::string_view text) {
    const Query q = parse(text);
    const auto wildcard = q.name.find('_');
    std::vector<Suggestion> out;
    sql::Connection db = DB::open(DB::GEONAMES_DB);
    // The stored list is found by equality on the prefix and knows neither countries nor
    // wildcards, so a text with either goes straight to the scan below.
    if (!q.country && wildcard == std::string::npos) {
        sql::Statement st = db.prepare(topSql());
        st.bindAll(q.name);
        while (st.step()) out.push_back(suggestionOf(st));
    }
    if (out.empty()) {
        // The names that begin with the part before any "_", in the stored
        // order, one row a place.
        const std::string prefix = q.name.substr(0, wildcard);
        // A place can have several matching keys; grouping by id with the smallest rank keeps its
        // best one.
        std::string sqlText =
            "SELECT g.id, g.name, " + countryColumn("co") + " FROM ("
            " SELECT id, MIN(rank) AS r FROM geonames_search WHERE key >= ?1 AND key < ?2";
        // For "gy_r" the range narrows the keys to those beginning with "gy", and this pattern,
        // "gy_r%", then tests the rest.
        if (wildcard != std::string::npos) sqlText += " AND key LIKE ?3";
        if (q.country)
            sqlText += " AND country_code IN (SELECT country_code FROM geonames_country_keys WHERE key LIKE ?4)";
        // The limit applies inside, before names are joined, so few rows are joined. The outer
        // order is needed because a join does not promise to keep the inner one.
        sqlText +=
            " GROUP BY id ORDER BY r LIMIT " + std::to_string(LIMIT) +
            ") s JOIN geonames g ON g.id = s.id JOIN geonames_countries co ON co.country_code = g.country_code"
            " ORDER BY s.r";
        sql::Statement st = db.prepare(sqlText);
        st.bind(1, prefix).bind(2, prefix + kAfterPrefix);
        if (wildcard != std::string::npos) st.bind(3, q.name + "%");
        if (q.country) st.bind(4, *q.country + "%");
        while (st.step()) out.push_back(suggestionOf(st));
    }
    if (out.empty()) out.push_back(Suggestion::empty());
    return out;
}

Place PlaceSearch::place(std::string_view id) {
    long long value = 0;
    // The whole text must be a number: "12a" stops at the "a" and is refused, as is an empty text.
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (ec != std::errc() || end != id.data() + id.size())
        throw AppError(Texts::get().placesErrNoPlace(std::string(id)));
    sql::Connection db = DB::open(DB::GEONAMES_DB);
    sql::Statement st = db.prepare(
        "SELECT c.id, c.name AS city, " + countryColumn("co") + " AS country, c.latitude, c.longitude "
        "FROM geonames c, geonames_countries co WHERE c.id = ? AND co.country_code = c.country_code");
    st.bindAll(value);
    if (!st.step()) throw AppError(Texts::get().placesErrNoPlace(std::to_string(value)));
    Place p;
    p.city = st.getText(1);
    p.country = st.getText(2);
    p.lat = st.getDouble(3);
    p.lng = st.getDouble(4);
    return p;
}

}  // namespace nb

// The nearest settlement of a point, for GeoLocation::nearest (the record
// declares it; the query is the place search's).
namespace nb {

namespace {

// The nearest-place query. The latitude window (?3, ?4) only narrows the
// rows read, through the latitude index: no place outside it can lie within
// 25 miles, since 69.1 times the latitude difference is at most the
// distance.
std::string nearestSql() {
    // The cosine shrinks a degree of longitude away from the equator: at latitude 60 it is about
    // 0.5, so one degree counts as some 35 miles instead of 69.1.
    return "SELECT g.name AS city, " + PlaceSearch::countryColumn("c") + " AS country, g.latitude, g.longitude, "
    "SQRT( POW(69.1 * (g.latitude - ?1), 2) + POW(69.1 * (?2 - g.longitude) * COS(g.latitude / 57.3), 2) ) "
    "AS distance FROM geonames g, geonames_countries c "
    "WHERE g.latitude BETWEEN ?3 AND ?4 AND distance < 25 AND g.feature_class = 'P' "
    "AND c.country_code = g.country_code ORDER BY distance LIMIT 1";
}

}  // namespace

std::optional<GeoLocation> GeoLocation::nearest(double latitude, double longitude) {
    // About 0.372 degrees: 25 / 69.1 is 0.362, and the rest is a margin against rounding at the
    // edge. Around latitude 47.5 the window runs from about 47.13 to 47.87.
    constexpr double kBand = 25.0 / 69.1 + 0.01;
    std::optional<GeoLocation> found;
    {
        sql::Connection db = DB::open(DB::GEONAMES_DB);
        sql::Statement st = db.prepare(nearestSql());
        st.bind(1, latitude).bind(2, longitude).bind(3, latitude - kBand).bind(4, latitude + kBand);
        if (!st.step()) return std::nullopt;
        // The position takes longitude first, while the query returns latitude in column 2 and
        // longitude in column 3, hence the swapped order.
        found = GeoLocation(st.getOptionalText(0).value_or(""), st.getOptionalText(1).value_or(""),
                            GeoPosition(st.getDouble(3), st.getDouble(2), 0));
    }
    return found;
}

}  // namespace nb
