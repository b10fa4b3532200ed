// The name index of the horoscope library.
#include "session/library_index.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <mutex>
#include <string_view>
#include <utility>

#include "extensions/string.h"

namespace nb::LibraryIndex {

namespace {
// The expressions are the ones the searches used on every row.
constexpr const char* kColumns =
    "SELECT id, LLOWER(REMOVE_ACCENTS(name)), LOCALIZED_KEY(TRIM(IFNULL(name, ''))), date_time FROM horoscopes";

std::int64_t missing(sql::Connection& db) {
    auto st = db.prepare("SELECT (SELECT COUNT(*) FROM horoscopes) - (SELECT COUNT(*) FROM horoscope_names)");
    return st.step() ? st.getInt64(0) : 0;
}
// The table's rows in the listing's order, folded names in one buffer with
// ASCII letters in small case (LIKE compares them so; the folded names hold
// small letters already).
struct Memory {
    std::string file;
    // The table's count and last sequence number, and the file's inode,
    // size and time of change (a file put in its place, such as a restored
    // copy, can hold a table of the same count and number).
    std::vector<std::int64_t> version;
    struct Entry {
        std::int64_t id;
        std::uint32_t offset, length;
    };
    std::vector<Entry> entries;
    std::string text;
    bool plain = true;  // every name valid UTF-8 without NUL
};
std::mutex memoryMutex;
Memory memory;

// Where LIKE with ASCII case folding and a byte comparison agree: valid
// UTF-8 (a sequence cannot match inside another) without NUL.
bool plainText(std::string_view s) {
    return s.find('\0') == std::string_view::npos && StringExtension::isValidUtf8(s);
}

void asciiLower(std::string& s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

std::vector<std::int64_t> versionOf(sql::Connection& db, const std::string& file) {
    auto st = db.prepare("SELECT COUNT(*), IFNULL(MAX(seq), 0) FROM horoscope_names");
    st.step();
    std::vector<std::int64_t> v{st.getInt64(0), st.getInt64(1)};
    struct stat info {};
    if (file.empty() || ::stat(file.c_str(), &info) != 0) return {};
    v.insert(v.end(), {static_cast<std::int64_t>(info.st_ino), static_cast<std::int64_t>(info.st_size),
                       static_cast<std::int64_t>(info.st_mtim.tv_sec), static_cast<std::int64_t>(info.st_mtim.tv_nsec)});
    return v;
}

void reload(sql::Connection& db, Memory& m) {
    m.entries.clear();
    m.text.clear();
    m.plain = true;
    auto st = db.prepare(
        "SELECT horoscope_id, folded FROM horoscope_names ORDER BY sort_key, date_time, horoscope_id");
    while (st.step()) {
        std::string folded = st.getText(1);
        m.plain = m.plain && plainText(folded);
        asciiLower(folded);
        m.entries.push_back({st.getInt64(0), static_cast<std::uint32_t>(m.text.size()),
                             static_cast<std::uint32_t>(folded.size())});
        m.text += folded;
    }
}
}  // namespace

const std::vector<std::string>& schema() {
    static const std::vector<std::string> statements{
        // Each horoscope's name as the searches compare and order it, so
        // that they need not fold every name (LibraryIndex). The triggers
        // use plain SQL only, so a program that knows nothing of the table
        // still writes the library: a row whose horoscope changed its name
        // or birth time, or went, is dropped, and the next write of this
        // program adds the missing ones. Every row written takes a new
        // sequence number, so the count and the last number tell a reader
        // whether the table changed since it last read it.
        "CREATE TABLE IF NOT EXISTS horoscope_names ("
        " seq INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,"
        " horoscope_id INTEGER NOT NULL UNIQUE,"
        " folded TEXT NOT NULL,"
        " sort_key BLOB NOT NULL,"
        " date_time REAL)",
        "CREATE INDEX IF NOT EXISTS horoscope_names_order ON horoscope_names (sort_key, date_time, horoscope_id)",
        "CREATE TRIGGER IF NOT EXISTS horoscope_names_inserted AFTER INSERT ON horoscopes"
        " BEGIN DELETE FROM horoscope_names WHERE horoscope_id = NEW.id; END",
        "CREATE TRIGGER IF NOT EXISTS horoscope_names_updated AFTER UPDATE OF id, name, date_time ON horoscopes"
        " BEGIN DELETE FROM horoscope_names WHERE horoscope_id IN (OLD.id, NEW.id); END",
        "CREATE TRIGGER IF NOT EXISTS horoscope_names_deleted AFTER DELETE ON horoscopes"
        " BEGIN DELETE FROM horoscope_names WHERE horoscope_id = OLD.id; END",
    };
    return statements;
}

void fillMissing(sql::Connection& db) {
    db.exec(std::string("INSERT INTO horoscope_names (horoscope_id, folded, sort_key, date_time) ") + kColumns +
            " WHERE id NOT IN (SELECT horoscope_id FROM horoscope_names)");
}

void write(sql::Connection& db, std::int64_t id) {
    db.run(std::string("INSERT OR REPLACE INTO horoscope_names (horoscope_id, folded, sort_key, date_time) ") +
               kColumns + " WHERE id = ?",
           id);
}

bool complete(sql::Connection& db, bool fill) {
    try {
        if (missing(db) == 0) return true;
        if (!fill) return false;
        sql::Transaction transaction(db);
        fillMissing(db);
        transaction.commit();
        return missing(db) == 0;
    } catch (const sql::Error&) {
        // No table (a library this program never wrote) or no write access.
        return false;
    }
}

}  // namespace nb::LibraryIndex

namespace nb::LibraryIndex {

std::optional<std::vector<std::int64_t>> search(sql::Connection& db, const std::string& folded, std::size_t limit,
                                                bool fill) {
    if (!plainText(folded) || !complete(db, fill)) return std::nullopt;
    std::string needle = folded;
    asciiLower(needle);
    std::lock_guard lock(memoryMutex);
    const char* name = sqlite3_db_filename(db.handle(), "main");
    const std::string file = name ? name : "";
    const auto version = versionOf(db, file);
    // Without a version (a database in memory, a file it cannot see) the
    // table is read every time.
    if (memory.file != file || memory.version != version || version.empty()) {
        memory.file = file;
        reload(db, memory);
        memory.version = version;
    }
    if (!memory.plain) return std::nullopt;
    std::vector<std::int64_t> first, rest;
    const std::string_view all(memory.text);
    for (const auto& e : memory.entries) {
        if (first.size() >= limit) break;
        const std::string_view name = all.substr(e.offset, e.length);
        const std::size_t at = name.find(needle);
        if (at == 0)
            first.push_back(e.id);
        else if (at != std::string_view::npos && rest.size() < limit)
            rest.push_back(e.id);
    }
    for (std::size_t i = 0; first.size() < limit && i < rest.size(); ++i) first.push_back(rest[i]);
    return first;
}

}  // namespace nb::LibraryIndex
