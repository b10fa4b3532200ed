// The quick search by name and the stored tags of the filter chips.
#include "session/library_search.h"

#include "session/db.h"
#include "session/horoscope_queries.h"
#include "session/library_index.h"
#include "base/sqlite.h"
#include "extensions/string.h"

namespace nb {

std::string QuickSearch::fold(const std::string& text) {
    return StringExtension::trim(StringExtension::removeAccents(StringExtension::toLowerCase(text)));
}

std::string QuickSearch::escapeLike(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

namespace {
Json suggestion(sql::Statement& st) {
    return Json{
        {"id", st.getInt64(0)},
        {"name", HoroscopeRows::text(st.getText(1))},
        {"dateTime", HoroscopeRows::roundedSeconds(HoroscopeRows::listedReading(st.getDouble(2), st.getInt64(0)))},
        {"city", HoroscopeRows::text(st.getText(3))},
        {"country", HoroscopeRows::text(st.getText(4))},
    };
}

std::vector<Json> folding(sql::Connection& db, const std::string& text) {
    // One pass: the names that contain the text, those that begin with it
    // ranked first (each name once, with its better rank).
    const std::string folded = QuickSearch::escapeLike(QuickSearch::fold(text));
    sql::Statement st = db.prepare(
        "SELECT id, name, date_time, city, country FROM horoscopes"
        " WHERE LLOWER(REMOVE_ACCENTS(name)) LIKE ?2 ESCAPE '\\'"
        " ORDER BY CASE WHEN LLOWER(REMOVE_ACCENTS(name)) LIKE ?1 ESCAPE '\\' THEN 1 ELSE 2 END,"
        " TRIM(IFNULL(name, '')) COLLATE LOCALIZED ASC, date_time, id LIMIT 5");
    st.bindAll(folded + "%", "%" + folded + "%");
    std::vector<Json> result;
    while (st.step()) result.push_back(suggestion(st));
    return result;
}
}  // namespace

std::vector<Json> QuickSearch::suggestions(const std::string& text) {
    sql::Connection db = DB::open(DB::HOROSCOPES_DB);
    // The name index answers without folding every name; the rows of its
    // answer are read by id.
    if (auto ids = LibraryIndex::search(db, fold(text), LIMIT, !DB::libraryStatus().readOnly())) {
        std::vector<Json> result;
        sql::Statement st = db.prepare("SELECT id, name, date_time, city, country FROM horoscopes WHERE id = ?");
        for (std::int64_t id : *ids) {
            st.reset();
            st.bindAll(id);
            if (st.step()) result.push_back(suggestion(st));
        }
        return result;
    }
    return folding(db, text);
}

std::vector<Json> QuickSearch::foldingSuggestions(const std::string& text) {
    sql::Connection db = DB::open(DB::HOROSCOPES_DB);
    return folding(db, text);
}

std::vector<TagChoice> LibraryTags::choices() {
    sql::Connection db = DB::open(DB::HOROSCOPES_DB);
    // Every distinct stored spelling, in the collation's order; equal
    // neighbours form one choice.
    sql::Statement st = db.prepare(
        "SELECT DISTINCT tag, TRIM(IFNULL(tag, '')) AS trimmed FROM tags"
        " ORDER BY TRIM(IFNULL(tag, '')) COLLATE LOCALIZED ASC, tag");
    std::vector<TagChoice> result;
    while (st.step()) {
        std::string stored = HoroscopeRows::text(st.getText(0));
        std::string trimmed = HoroscopeRows::text(st.getText(1));
        if (!result.empty() && StringExtension::compareLocalizedIgnoringCase(result.back().label, trimmed) == 0) {
            result.back().spellings.push_back(std::move(stored));
        } else {
            result.push_back(TagChoice{std::move(trimmed), {std::move(stored)}});
        }
    }
    return result;
}

}  // namespace nb
