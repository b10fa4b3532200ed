// The library's name index: the quick search and the listing answer as the
// queries that fold and collate every name, whoever wrote the library.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "session/db.h"
#include "session/horoscope_manager.h"
#include "session/library_fixture.h"
#include "session/library_index.h"
#include "session/library_search.h"
#include "base/paths.h"
#include "extensions/string.h"
#include "models/radix_horoscope.h"

namespace {

using nb::QuickSearch;

// Checks that the quick search and the library listing, which use a stored index of names, give
// the same answers as slower queries over every name. Tests change the library through the
// program's own save, through plain SQL or by swapping the file, and then call
// expectSameAsFolding, which sets both ways side by side. The fixture's helpers return ids in
// order, so a wrong ranking fails as surely as a missing entry. Sort keys are tested apart from
// the database, since the listing is only right if they order names as the collation does.
class LibraryIndexTest : public test_support::LibraryFixture {
protected:
    static std::vector<std::int64_t> answers(const std::string& text) {
        std::vector<std::int64_t> ids;
        for (const auto& s : QuickSearch::suggestions(text)) ids.push_back(s["id"].get<std::int64_t>());
        return ids;
    }
    // The library's order as the query that collates every name gives it.
    static std::vector<std::int64_t> collatedOrder(const std::string& where = "") {
        // The optional condition is pasted in after the table's alias, so it must begin with a
        // blank and "WHERE". A NULL name counts as empty: the NULL and the empty name written at
        // time 10 tie on name and time, and the id decides.
        auto db = nb::DB::open("horoscopes.db");
        auto st = db.prepare("SELECT id FROM horoscopes h" + where +
                             " ORDER BY TRIM(COALESCE(name, '')) COLLATE LOCALIZED ASC, date_time ASC, id ASC");
        std::vector<std::int64_t> ids;
        while (st.step()) ids.push_back(st.getInt64(0));
        return ids;
    }
    // The ids of the full records' listing, after checking that the open
    // dialog's entries list the same.
    static std::vector<std::int64_t> listed(const nb::HoroscopeFilters& filters = {}) {
        std::vector<std::int64_t> ids, entries;
        for (const auto& h : nb::HoroscopeManager::all(filters)) ids.push_back(*h->id);
        for (const auto& e : nb::HoroscopeManager::entries(filters)) entries.push_back(*e->id);
        EXPECT_EQ(entries, ids);
        return ids;
    }
    static std::int64_t indexRows() {
        auto db = nb::DB::open("horoscopes.db");
        auto st = db.prepare("SELECT COUNT(*) FROM horoscope_names");
        // COUNT gives one row even for an empty table, so the step needs no check.
        st.step();
        return st.getInt64(0);
    }
    // Rows as another program writes them: plain SQL, no index of its own;
    // twins in name and time, a NULL name, blanks, "%" and "_".
    static void writeAsAnotherProgram() {
        auto db = nb::DB::open("horoscopes.db");
        db.exec(
            "INSERT INTO horoscopes (name, date_time) VALUES ('  anna', 100), ('ANNA', 100), ('Anna', 50),"
            " (NULL, 10), ('', 10), ('50%_off', 20), ('Ödön\tÁdám', 30), ('ádám', 40), ('Z', 60)");
    }
    // Holds for any state of the index, present, stale or dropped, because the expected answers
    // are worked out anew from the names on each call.
    void expectSameAsFolding() {
        // Besides accents and case, the list has LIKE's wildcards and the backslash, which a name
        // may contain, and texts that are empty or only blanks.
        const std::vector<std::string> texts{"a",  "A",   "ann",  " anna ", "ÖDÖN", "odon", "ádám", "%",
                                             "_",  "50%", "%_",   "\\",     "",     "  ",   "null", "z",
                                             "ő",  "kis_", "1",   "100% k", "mária", "Ü"};
        for (const auto& text : texts)
            EXPECT_EQ(QuickSearch::suggestions(text), QuickSearch::foldingSuggestions(text)) << "\"" << text << "\"";
        EXPECT_EQ(listed(), collatedOrder());
    }
};

TEST(LocalizedSortKeyTest, KeysCompareAsTheCollation) {
    // Includes broken UTF-8, letters that case folding may turn into several, and a text with a
    // zero byte, which needs the explicit length 3 to keep its last letter.
    const std::vector<std::string> texts{"",       "a",      "A",      "á",      "Á",     "aa",      "ab",
                                         "Anna",   "anna",   "Annamária", "ádám", "Ádám",  "adam",    "Ödön",
                                         "odon",   "Őrs",    "orsz",   "ő",      "ö",     "ó",       "o",
                                         "Zsófia", "zs",     "Z",      "1848",   "100%",  "Kis_Pál", " x",
                                         "\t",     "\xff",   "a\xc3",  "\xf0\x9f\x98\x80", "\xf7\xbf\xbf\xbf",
                                         "ﬁ",      "ß",      "İ",      std::string("a\0b", 3)};
    for (const auto& a : texts) {
        for (const auto& b : texts) {
            // Only the signs are compared, as the size of either result means nothing. Equality
            // matters too: names the collation holds equal must have equal keys, or the date would
            // not get to decide their order.
            const int want = nb::StringExtension::compareLocalizedIgnoringCase(a, b);
            const int got = nb::StringExtension::localizedSortKey(a).compare(nb::StringExtension::localizedSortKey(b));
            EXPECT_EQ(want < 0, got < 0) << "\"" << a << "\" / \"" << b << "\"";
            EXPECT_EQ(want == 0, got == 0) << "\"" << a << "\" / \"" << b << "\"";
        }
    }
}

TEST_F(LibraryIndexTest, SearchAndListingAnswerAsTheFoldingQueries) {
    fillLibrary();
    writeAsAnotherProgram();
    expectSameAsFolding();
    // The filtered listing too.
    EXPECT_EQ(listed({{"tags", {"család", "Work"}}}),
              collatedOrder(" WHERE id IN (SELECT horoscope_id FROM tags WHERE tag IN ('család', 'Work'))"));
    // Four charts of the fixture have this pattern: Anna, Susanna, Őrs and Dénes. Two of them have
    // a second one, which must not list them twice.
    EXPECT_EQ(listed({{"aspectPattern", {"nagytrigon"}}}),
              collatedOrder(" WHERE id IN (SELECT horoscope_id FROM aspect_patterns WHERE pattern = 'nagytrigon')"));
}

TEST_F(LibraryIndexTest, FollowsRenamesMovesAndDeletionsOfAnyWriter) {
    const auto ids = fillLibrary();
    // One index row for each saved chart, before any other writer comes in.
    EXPECT_EQ(indexRows(), static_cast<std::int64_t>(ids.size()));
    expectSameAsFolding();  // the index is held in memory now
    {
        auto db = nb::DB::open("horoscopes.db");
        db.run("UPDATE horoscopes SET name = 'Zzz átnevezett' WHERE id = ?", ids.at("Anna"));
        db.run("UPDATE horoscopes SET date_time = 1 WHERE id = ?", ids.at("anna"));
        db.run("DELETE FROM horoscopes WHERE id = ?", ids.at("Ádám"));
        // SQLite removes the replaced row without firing delete triggers unless recursive triggers
        // are on, so inserting an id the index already holds must take over its entry.
        db.run("INSERT OR REPLACE INTO horoscopes (id, name, date_time) VALUES (?, 'Új Hanna', 5)", ids.at("Hanna"));
    }
    expectSameAsFolding();
    // Typed without the accent, and matching the second word of the new name.
    EXPECT_EQ(answers("atnevezett"), std::vector<std::int64_t>{ids.at("Anna")});
    EXPECT_EQ(answers("új hanna"), std::vector<std::int64_t>{ids.at("Hanna")});

    // A save of this program keeps its row current.
    auto h = nb::RadixHoroscope::open(ids.at("Zoltán"));
    h->name = "Aaron";
    h->save();
    expectSameAsFolding();
    EXPECT_EQ(answers("aaron"), std::vector<std::int64_t>{ids.at("Zoltán")});
}

TEST_F(LibraryIndexTest, ALibraryWithoutTheIndexIsIndexedOnceAtStart) {
    fillLibrary();
    writeAsAnotherProgram();
    {
        auto db = nb::DB::open("horoscopes.db");
        // The triggers are dropped along with the table; one left behind would fail at the next
        // change of a horoscope, having no table to write to.
        db.exec(
            "DROP TRIGGER horoscope_names_inserted; DROP TRIGGER horoscope_names_updated;"
            " DROP TRIGGER horoscope_names_deleted; DROP TABLE horoscope_names");
        // Without the table the readers fold every name.
        EXPECT_FALSE(nb::LibraryIndex::complete(db, false));
    }
    expectSameAsFolding();
    // A second start on the same library, which must build the index from the rows already there.
    nb::DB::init();
    auto db = nb::DB::open("horoscopes.db");
    EXPECT_TRUE(nb::LibraryIndex::complete(db, false));
    expectSameAsFolding();
}

TEST_F(LibraryIndexTest, ALibraryFilePutInPlaceOfAnotherIsReadAgain) {
    const auto ids = fillLibrary();
    // A name that begins with the text comes before one that only contains it, although Annamária
    // is first in the alphabet.
    EXPECT_EQ(answers("mária"), (std::vector<std::int64_t>{ids.at("Mária"), ids.at("Annamária")}));
    // Another file whose index has the same count and the same last
    // sequence number (a restored copy, say), but another name in it.
    namespace fs = std::filesystem;
    const fs::path file = nb::Paths::appSupportDir() / nb::DB::HOROSCOPES_DB;
    // Placed in the same folder, so that the rename below stays within one file system and
    // replaces the library in one step.
    const fs::path other = fs::path(file).concat(".other");
    fs::copy_file(file, other, fs::copy_options::overwrite_existing);
    {
        auto db = nb::sql::Connection::open(other);
        // Only the index entry changes and the horoscope is still called Mária, so the answers
        // below show which file's index was read.
        db.run("UPDATE horoscope_names SET folded = 'lilla' WHERE horoscope_id = ?", ids.at("Mária"));
    }
    fs::rename(other, file);
    EXPECT_EQ(answers("mária"), std::vector<std::int64_t>{ids.at("Annamária")});
    EXPECT_EQ(answers("lilla"), std::vector<std::int64_t>{ids.at("Mária")});
}

TEST_F(LibraryIndexTest, ANameThatIsNotUtf8IsSearchedAsTheFoldingQuerySearchesIt) {
    fillLibrary();
    writeAsAnotherProgram();
    {
        auto db = nb::DB::open("horoscopes.db");
        // The casts store the bytes unchecked: FF never occurs in UTF-8, and C3 opens a two-byte
        // character that is cut off here.
        db.exec("INSERT INTO horoscopes (name, date_time) VALUES (CAST(X'416EFF6E61' AS TEXT), 70),"
                " (CAST(X'C3' AS TEXT), 80)");
    }
    expectSameAsFolding();
    // The typed text itself may be broken as well.
    EXPECT_EQ(QuickSearch::suggestions("\xff"), QuickSearch::foldingSuggestions("\xff"));
}

}  // namespace
