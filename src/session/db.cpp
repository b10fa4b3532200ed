/*
 * Prepares the program's SQLite files and opens connections to them. init records the data folder,
 * copies or refreshes the place database, decides whether the library can be written and, if it
 * can, creates the missing tables and built-in schemes. open depends on that recorded state: it
 * throws before init has run, and it picks a writable, read-only or in-memory connection by file
 * name and library status. The state is shared by all threads under one mutex and handed out as
 * copies. SQLite keeps functions and collations per connection, so open registers them on each one
 * it returns.
 */
#include "session/db.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "base/error.h"
#include "base/files.h"
#include "session/library_index.h"
#include "base/num.h"
#include "base/paths.h"
#include "base/texts.h"
#include "extensions/string.h"

namespace nb {

namespace {
// Guards the folder, the library status and the asset path below. It is not recursive, so
// directory() and libraryStatus(), which lock it themselves, must not be called while it is held;
// long work such as copying files is done outside it.
std::mutex directoryMutex;
// Empty until init has run, which is how open recognises that it was called too early.
std::optional<std::filesystem::path> databaseDirectory;
LibraryStatus library;
// The place database's asset, read in place when it could not be copied.
std::optional<std::filesystem::path> placeDatabaseAsset;

// The catalogue of the active language; before the texts are loaded the
// English one.
const AppLocalizations& texts() { return Texts::isLoaded() ? Texts::get() : lookupAppLocalizations("en"); }

// ------------------------------------------------------------ SQL functions

// The text form of an argument: an integer in decimal, a real in the shortest
// form that reads back as the same value, a text unchanged, NULL as "null".
std::string textForm(sqlite3_value* v) {
    // The type is read before the value is fetched, because SQLite leaves the reported type
    // undefined once a fetch has converted the value.
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: return num::toText(static_cast<long long>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT: {
            // A real keeps a fraction or an exponent in its text ("2.0"), so
            // it reads back as a real, not as an integer.
            std::string t = num::toText(sqlite3_value_double(v));
            // A point or an exponent already marks the text as a real, and the letters n and a
            // keep words such as "inf" or "nan" as they are. So 2 becomes "2.0", while "1e+30"
            // stays unchanged.
            if (t.find_first_of(".eEna") == std::string::npos) t += ".0";
            return t;
        }
        case SQLITE_NULL: return "null";
        default: {
            // Blobs come here too, and their bytes are taken as text. The pointer is fetched
            // before the byte count so that the count belongs to the UTF-8 form; a null pointer
            // gives an empty string.
            const auto* t = sqlite3_value_text(v);
            return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_value_bytes(v)))
                     : std::string();
        }
    }
}

// A numeric argument: its text form read as a decimal number, an integer
// when it reads as one.
struct Number {
    // Tells which of the two values below counts; numberArg leaves the other at 0.
    bool isInt;
    std::int64_t i;
    double d;
    // Integers beyond 2^53 may be rounded here, which is why POW keeps whole-number arguments out
    // of this conversion when it can.
    double real() const { return isInt ? static_cast<double>(i) : d; }
};

// Going through the text makes the kind of number depend on how it is written: the text '3' counts
// as an integer, while the real 3.0 becomes "3.0" and stays a real. Integer parsing is tried
// first, since a real parse would accept whole numbers as well.
Number numberArg(sqlite3_value* v) {
    std::string text = textForm(v);
    if (auto i = num::parseInt(text)) return {true, static_cast<std::int64_t>(*i), 0};
    if (auto d = num::parseDouble(text)) return {false, 0, *d};
    throw AppError("Invalid number: " + text);
}

// The functions are registered for any number of arguments, so SQLite does not check the count and
// this does. The message counts from 1: POW(2) fails with "POW: missing argument 2". Surplus
// arguments are ignored.
sqlite3_value* arg(int argc, sqlite3_value** argv, int i, const char* fn) {
    if (i >= argc) throw AppError(std::string(fn) + ": missing argument " + std::to_string(i + 1));
    return argv[i];
}

void resultText(sqlite3_context* ctx, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because callers pass
    // strings that die when they return. The explicit size keeps zero bytes inside the text.
    sqlite3_result_text64(ctx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Runs a function body; any error fails the calling statement with its text.
template <class Body>
void guarded(sqlite3_context* ctx, Body&& body) {
    // An exception must not unwind through SQLite's C code, so it has to be caught here, at the
    // edge of the callback. The length -1 lets SQLite read the message up to its terminating zero.
    try {
        body();
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// x to the power y (y >= 0) by repeated squaring, wrapping like 64-bit
// two's-complement arithmetic.
std::int64_t integerPower(std::int64_t x, std::int64_t y) {
    // Unsigned arithmetic is used because signed overflow is undefined in C++. For 3 to the power
    // 5, the exponent 5 sets result to 3 and base to 9, the exponent 2 squares base to 81, and the
    // exponent 1 gives 3 * 81 = 243. An exponent of 0 skips the loop and gives 1, also for x = 0.
    std::uint64_t base = static_cast<std::uint64_t>(x);
    std::uint64_t result = 1;
    auto e = static_cast<std::uint64_t>(y);
    while (e > 0) {
        if (e & 1) result *= base;
        base *= base;
        e >>= 1;
    }
    return static_cast<std::int64_t>(result);
}

void fnCos(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // The argument is in radians, as std::cos takes it, so a query holding degrees has to convert
    // them first. The same goes for SIN.
    guarded(ctx, [&] { sqlite3_result_double(ctx, std::cos(numberArg(arg(argc, argv, 0, "COS")).real())); });
}
void fnSin(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] { sqlite3_result_double(ctx, std::sin(numberArg(arg(argc, argv, 0, "SIN")).real())); });
}
void fnSqrt(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // A negative argument gives NaN, which SQLite returns as NULL.
    guarded(ctx, [&] { sqlite3_result_double(ctx, std::sqrt(numberArg(arg(argc, argv, 0, "SQRT")).real())); });
}
void fnPow(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        Number x = numberArg(arg(argc, argv, 0, "POW"));
        Number y = numberArg(arg(argc, argv, 1, "POW"));
        // Two integers with an exponent of at least 0 give an exact integer, so POW(2, 3) is 8. A
        // negative exponent would need a fraction, so POW(2, -1) goes to std::pow and gives 0.5,
        // and one real argument is enough to make the result real.
        if (x.isInt && y.isInt && y.i >= 0)
            sqlite3_result_int64(ctx, integerPower(x.i, y.i));
        else
            sqlite3_result_double(ctx, std::pow(x.real(), y.real()));
    });
}
void fnLower(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // The extra L in the name leaves SQLite's own LOWER, which by default changes ASCII letters
    // only, in place beside it. NULL arrives as the text "null" and comes back as that text, so a
    // query that needs NULL to stay NULL has to test for it first.
    guarded(ctx, [&] { resultText(ctx, StringExtension::toLowerCase(textForm(arg(argc, argv, 0, "LLOWER")))); });
}
void fnUpper(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] { resultText(ctx, StringExtension::toUpperCase(textForm(arg(argc, argv, 0, "LUPPER")))); });
}
void fnRemoveAccents(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        resultText(ctx, StringExtension::removeAccents(textForm(arg(argc, argv, 0, "REMOVE_ACCENTS"))));
    });
}

int collateLocalized(void*, int lenA, const void* a, int lenB, const void* b) {
    // SQLite hands over a pointer and a length without promising a terminating zero, so the views
    // are built from both. A null pointer becomes an empty view.
    std::string_view sa(a ? static_cast<const char*>(a) : "", a ? static_cast<size_t>(lenA) : 0);
    std::string_view sb(b ? static_cast<const char*>(b) : "", b ? static_cast<size_t>(lenB) : 0);
    try {
        // Just the sign of the comparison is passed on, reduced to -1, 0 or 1, so the size of the
        // value the comparison returns does not matter.
        int c = StringExtension::compareLocalizedIgnoringCase(sa, sb);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    } catch (...) {
        // A collation cannot report an error; fall back to the byte order.
        int c = sa.compare(sb);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
}

// The collation's key of a text as a blob (StringExtension::localizedSortKey).
void fnLocalizedKey(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const std::string key = StringExtension::localizedSortKey(textForm(arg(argc, argv, 0, "LOCALIZED_KEY")));
        // SQLite compares blobs byte by byte without a collation, which lets a stored key be
        // sorted and indexed with no call back into this code. The key may hold zero bytes, so its
        // size is given explicitly.
        sqlite3_result_blob64(ctx, key.data(), key.size(), SQLITE_TRANSIENT);
    });
}

using ScalarFn = void (*)(sqlite3_context*, int, sqlite3_value**);
}  // namespace

void DB::registerFunctions(sql::Connection& db) {
    // These registrations belong to this one connection and end with it. A statement that names
    // LOCALIZED or one of the functions can be prepared on it once this has run.
    sqlite3* h = db.handle();
    if (int rc = sqlite3_create_collation_v2(h, "LOCALIZED", SQLITE_UTF8, nullptr, collateLocalized, nullptr);
        rc != SQLITE_OK)
        throw sql::Error("Cannot register the collation LOCALIZED: " + db.errorMessage(), rc);
    const std::pair<const char*, ScalarFn> functions[] = {
        {"COS", fnCos},       {"SIN", fnSin},       {"SQRT", fnSqrt},
        {"POW", fnPow},       {"LLOWER", fnLower},  {"LUPPER", fnUpper},
        {"REMOVE_ACCENTS", fnRemoveAccents}, {"LOCALIZED_KEY", fnLocalizedKey},
    };
    // Any number of arguments, UTF-8, not deterministic, and refused inside
    // triggers, views and schema definitions.
    for (const auto& [name, fn] : functions) {
        // The two null pointers after fn stand where an aggregate would have its step and final
        // callbacks; leaving them null makes this a scalar function. No user data is attached, so
        // no destructor is needed either.
        int rc = sqlite3_create_function_v2(h, name, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, fn, nullptr,
                                            nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw sql::Error(std::string("Cannot register the function ") + name + ": " + db.errorMessage(), rc);
    }
}

// ------------------------------------------------------------ schema

const std::vector<std::string>& DB::horoscopesSchema() {
    // Each statement has to contain "IF NOT EXISTS " directly before the object's name, because
    // schemaObjectNames finds the name that way. A table stands before its index, since the index
    // cannot be created without it. The detail tables refer to horoscopes and are emptied by the
    // cascade when a horoscope is deleted, which SQLite does only on a connection with foreign
    // keys switched on. Editing a column here does not alter a table that already exists.
    static const std::vector<std::string> statements{
        "CREATE TABLE IF NOT EXISTS horoscopes ("
        " id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,"
        " name text DEFAULT NULL,"
        " gender_id tinyint(1) NOT NULL DEFAULT 0,"
        " city text DEFAULT NULL,"
        " country text DEFAULT NULL,"
        " calendar_type tinyint(1) NOT NULL DEFAULT 1,"
        " date_time real NOT NULL,"
        " dst tinyint(1) NOT NULL DEFAULT 0,"
        " time_zone_type tinyint(1) DEFAULT 0,"
        " time_zone_offset int(10) DEFAULT 0,"
        " time_zone_name text,"
        " description text DEFAULT NULL,"
        " created_on int(11) DEFAULT NULL,"
        " modified_on int(11) DEFAULT NULL,"
        " last_opened_on int(11) DEFAULT NULL,"
        " note text DEFAULT NULL,"
        " house_system tinyint(2) NOT NULL DEFAULT 80,"
        " long_deg tinyint(3) NOT NULL DEFAULT 0,"
        " long_min tinyint(2) NOT NULL DEFAULT 0,"
        " long_sec tinyint(2) NOT NULL DEFAULT 0,"
        " lat_deg tinyint(3) NOT NULL DEFAULT 0,"
        " lat_min tinyint(2) NOT NULL DEFAULT 0,"
        " lat_sec tinyint(2) NOT NULL DEFAULT 0,"
        " remote_id int default NULL)",
        "CREATE UNIQUE INDEX IF NOT EXISTS horoscopes_remote_id_uindex ON horoscopes (remote_id)",
        "CREATE TABLE IF NOT EXISTS tags ("
        " horoscope_id INT(11) not null"
        " constraint tags_horoscopes_id_fk references horoscopes on delete cascade,"
        " tag varchar(128) not null,"
        " primary key (horoscope_id, tag))",
        "CREATE INDEX IF NOT EXISTS tags_idx ON tags (horoscope_id)",
        "CREATE TABLE IF NOT EXISTS life_events ("
        " horoscope_id INT (11) NOT NULL"
        " CONSTRAINT life_events_horoscopes_id_fk REFERENCES horoscopes ON DELETE CASCADE,"
        " event TEXT NOT NULL,"
        " analogies VARCHAR (128) NOT NULL,"
        " priority TINYINT (1) DEFAULT 1 NOT NULL,"
        " determining VARCHAR (45) DEFAULT NULL,"
        " approaching TINYINT (1) DEFAULT 0 NOT NULL,"
        " datetime BIGINT (20) NOT NULL,"
        " city TEXT DEFAULT NULL,"
        " country TEXT DEFAULT NULL,"
        " long_deg INT (11) DEFAULT 0 NOT NULL,"
        " long_min INT (10) DEFAULT 0 NOT NULL,"
        " long_sec INT (10) DEFAULT 0 NOT NULL,"
        " lat_deg INT (11) DEFAULT 0 NOT NULL,"
        " lat_min INT (10) DEFAULT 0 NOT NULL,"
        " lat_sec INT (10) DEFAULT 0 NOT NULL,"
        " PRIMARY KEY (horoscope_id, analogies, datetime))",
        "CREATE INDEX IF NOT EXISTS life_events_idx ON life_events (horoscope_id)",
        "CREATE TABLE IF NOT EXISTS house_positions ("
        " horoscope_id INT(11) not null"
        " constraint house_positions_horoscopes_id_fk references horoscopes on delete cascade,"
        " house TINYINT(2) not null,"
        " position DOUBLE not null DEFAULT 0,"
        " zodiac VARCHAR(1) DEFAULT NULL,"
        " decade VARCHAR(1) DEFAULT NULL,"
        " primary key (horoscope_id, house))",
        "CREATE INDEX IF NOT EXISTS house_positions_idx ON house_positions (horoscope_id)",
        "CREATE TABLE IF NOT EXISTS planet_positions ("
        " horoscope_id INT(11) not null"
        " constraint planet_positions_horoscopes_id_fk references horoscopes on delete cascade,"
        " planet VARCHAR(1) DEFAULT NULL,"
        " position DOUBLE not null DEFAULT 0,"
        " zodiac VARCHAR(1) DEFAULT NULL,"
        " decade VARCHAR(1) DEFAULT NULL,"
        " house TINYINT(2) not null,"
        " primary key (horoscope_id, planet))",
        "CREATE INDEX IF NOT EXISTS planet_positions_idx ON planet_positions (horoscope_id)",
        "CREATE TABLE IF NOT EXISTS house_lord_positions ("
        " horoscope_id INT(11) not null"
        " constraint house_lord_positions_horoscopes_id_fk references horoscopes on delete cascade,"
        " lord_type VARCHAR(1) DEFAULT NULL,"
        " house TINYINT(2) not null,"
        " in_house TINYINT(2),"
        " primary key (horoscope_id, lord_type, house))",
        "CREATE INDEX IF NOT EXISTS house_lord_positions_idx ON house_lord_positions (horoscope_id)",
        "CREATE TABLE IF NOT EXISTS aspects ("
        " horoscope_id INT(11) not null"
        " constraint aspects_horoscopes_id_fk references horoscopes on delete cascade,"
        " planet1 VARCHAR(1) NOT NULL,"
        " planet2 VARCHAR(1) NOT NULL,"
        " aspect VARCHAR(1) NOT NULL,"
        " angle DOUBLE NOT NULL,"
        " ratio DOUBLE NOT NULL,"
        " lower_planet VARCHAR(1) NOT NULL,"
        " approaching TINYINT(1) NOT NULL,"
        " parallel VARCHAR(1) DEFAULT NULL,"
        " primary key (horoscope_id, planet1, planet2))",
        "CREATE INDEX IF NOT EXISTS aspects_idx ON aspects (horoscope_id)",
        "CREATE TABLE IF NOT EXISTS aspect_patterns ("
        " horoscope_id INT(11) not null"
        " constraint aspect_patterns_horoscopes_id_fk references horoscopes on delete cascade,"
        " pattern VARCHAR(45) DEFAULT NULL,"
        " planets VARCHAR(12) DEFAULT NULL,"
        " primary key (horoscope_id, pattern, planets))",
        "CREATE INDEX IF NOT EXISTS aspect_patterns_idx ON aspect_patterns (horoscope_id)",
        "CREATE TABLE IF NOT EXISTS life_event_schemes ("
        " name TEXT DEFAULT NULL,"
        " analogies VARCHAR(45) NOT NULL,"
        " determines VARCHAR(45) NOT NULL,"
        " aspect_direction TINYINT(1) NOT NULL DEFAULT 1,"
        " priority TINYINT(1) NOT NULL DEFAULT 1,"
        " PRIMARY KEY (name))",
    };
    return statements;
}

const std::vector<std::string>& DB::citiesSchema() {
    // The unique index still admits many rows whose remote_id is NULL, since SQLite treats NULLs
    // as distinct there, so places without a remote id do not collide.
    static const std::vector<std::string> statements{
        "CREATE TABLE IF NOT EXISTS cities ("
        " id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,"
        " name text DEFAULT NULL,"
        " country text DEFAULT NULL,"
        " time_zone_name text,"
        " latitude double NOT NULL DEFAULT 0,"
        " longitude double NOT NULL DEFAULT 0,"
        " remote_id int default NULL)",
        "CREATE UNIQUE INDEX IF NOT EXISTS cities_remote_id_uindex ON cities (remote_id)",
    };
    return statements;
}

// ------------------------------------------------------------ built-in schemes

// The names are data in Hungarian, not interface texts.
const std::vector<DB::Scheme>& DB::builtInSchemes() {
    // The name is the primary key of the table and the key by which prefillLifeEventSchemes
    // compares. Renaming an entry therefore adds a row and leaves the old one stored, and two
    // entries with the same name but different values would overwrite each other in turn at
    // successive starts.
    static const std::vector<Scheme> schemes{
        {"Abortusz", "5,8,12", "", 1, 2},
        {"Anya halála", "8,10,5", "GJ", 1, 2},
        {"Anya halála 14 év alatt", "8,10,5", "GJ", 1, 1},
        {"Apa halála", "8,4,11", "GJ", 1, 2},
        {"Apa halála 14 év alatt", "8,4,11", "GJ", 1, 1},
        {"Baleset", "3,7", "", 0, 2},
        {"Barát halála", "11,8,6", "", 0, 2},
        {"Diploma", "9", "", 0, 2},
        {"Eljegyzés", "7,9,5", "", 0, 3},
        {"Első gyermek halála", "5,8,12", "GJ", 0, 1},
        {"Első gyermek születése", "5", "B", 1, 1},
        {"Első házasság", "7,9", "DF", 1, 2},
        {"Első testvér halála", "3,8,10", "GJ", 0, 1},
        {"Első testvér születése", "3,4", "C", 1, 1},
        {"Első unoka születése", "9", "F", 1, 2},
        {"Gyermek halála", "5,8,12", "GJ", 0, 1},
        {"Gyermek házassága", "5,11,1", "", 0, 3},
        {"Harmadik gyermek halála", "4,8,9", "GJ", 0, 1},
        {"Harmadik gyermek születése", "9,5", "B", -1, 1},
        {"Harmadik testvér születése", "7,3,4", "C", -1, 1},
        {"Harmadik unoka születése", "1,9", "F", -1, 2},
        {"Hatodik unoka születése", "7,9", "F", -1, 2},
        {"Házasság", "7,9", "DF", 0, 2},
        {"Házastárs halála", "7,2,8", "GJ", 0, 2},
        {"Ingatlan vásárlás", "2,4", "", 0, 2},
        {"Iskola váltás", "3,6", "C", 0, 3},
        {"Kinevezés", "9,10", "", 0, 3},
        {"Kitelepülés", "3,9,4", "", 0, 2},
        {"Költözés", "3,4", "BC", 0, 3},
        {"Külföldi utazás", "3,9", "CF", 0, 3},
        {"Második gyermek halála", "2,5,7,8,12", "GJ", 0, 1},
        {"Második gyermek születése", "7,5", "B", -1, 1},
        {"Második házasság", "7,9", "DF", -1, 2},
        {"Második testvér halála", "5,8,12,3,10", "GJ", 0, 2},
        {"Második testvér születése", "3,4,5", "C", -1, 1},
        {"Második unoka születése", "9,11", "F", -1, 2},
        {"Munkahely változás", "6,10", "", 0, 3},
        {"Műtét", "1,8", "EJ", 0, 2},
        {"Nagyszülő halála - Anyai nagymama", "7,8,2", "GJ", 0, 2},
        {"Nagyszülő halála - Anyai nagypapa", "1,8", "GJ", 0, 2},
        {"Nagyszülő halála - Apai nagymama", "1,8", "GJ", 0, 2},
        {"Nagyszülő halála - Apai nagypapa", "7,8,2", "GJ", 0, 2},
        {"Negyedik gyermek halála", "5,6,8,11,12", "GJ", 0, 1},
        {"Negyedik gyermek születése", "5,11", "B", -1, 1},
        {"Negyedik testvér halála", "9,8,4,3,10", "GJ", 0, 2},
        {"Negyedik testvér születése", "3,4,9", "C", -1, 1},
        {"Negyedik unoka születése", "3,9", "F", -1, 2},
        {"Nevelőotthonba kerülés", "3,4,12", "", 0, 2},
        {"Öngyilkossági kísérlet", "1,8", "E", 0, 2},
        {"Örökbefogadás", "3,5,9", "", 0, 2},
        {"Öröklés", "8", "", 0, 2},
        {"Ötödik gyermek halála", "1,5,8,12", "GJ", 0, 1},
        {"Ötödik gyermek születése", "1,5", "B", -1, 1},
        {"Ötödik unoka születése", "9,5", "F", -1, 2},
        {"Testvér halála", "8,3", "GJ", 0, 2},
        {"Testvér születése", "3,4", "C", 0, 1},
        {"Unoka születése", "9", "F", 0, 2},
        {"Válás", "7,9", "DF", 0, 3},
        {"Vállalkozás", "1,5", "A", 0, 2},
        {"Vizsga", "12", "", 0, 2},
    };
    return schemes;
}

// Brings the rows with built-in names back to the values listed above and returns how many it
// wrote. Rows with other names are left alone, but an edited value under a built-in name is
// overwritten by the next call.
int DB::prefillLifeEventSchemes(sql::Connection& db) {
    // What is stored now, by name; a scheme is rewritten only when it is
    // missing or any of its values differs (also in kind: a text "1" is not
    // the integer 1).
    std::map<std::string, std::vector<sql::Value>> stored;
    {
        // The block around this ends the SELECT before the transaction starts, so no read cursor
        // is open on the table while its rows are replaced. SQLite lets a text primary key be
        // NULL, and such rows cannot match a scheme, so they are left out.
        auto rows = db.prepare(
            "SELECT name, analogies, determines, aspect_direction, priority FROM life_event_schemes "
            "WHERE name IS NOT NULL");
        while (rows.step()) {
            stored[rows.getText(0)] = {rows.getValue(1), rows.getValue(2), rows.getValue(3), rows.getValue(4)};
        }
    }
    std::vector<const Scheme*> changed;
    for (const auto& s : builtInSchemes()) {
        auto it = stored.find(s.name);
        // Widened to 64 bits so that the values have the same kind as integers read from the
        // database; the comparison below looks at kind as well as value.
        const std::vector<sql::Value> wanted{s.analogies, s.determines, std::int64_t{s.aspectDirection},
                                             std::int64_t{s.priority}};
        if (it == stored.end() || it->second != wanted) changed.push_back(&s);
    }
    // Leaving before the transaction means that an ordinary start, with nothing to change, takes
    // no write lock.
    if (changed.empty()) return 0;
    sql::Transaction transaction(db);
    auto st = db.prepare(
        "REPLACE INTO life_event_schemes (name, analogies, determines, aspect_direction, priority) "
        "VALUES(?, ?, ?, ?, ?)");
    for (const Scheme* s : changed) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so from
        // the second round on this has to come before bindAll.
        st.reset();
        st.bindAll(s->name, s->analogies, s->determines, s->aspectDirection, s->priority);
        st.run();
    }
    // Assigning an empty statement finalises the prepared one, so nothing is pending on the
    // connection when the transaction commits.
    st = {};
    transaction.commit();
    return static_cast<int>(changed.size());
}

// ------------------------------------------------------------ files and connections

std::optional<std::filesystem::path> DB::directory() {
    // The path is returned as a copy, so the caller can use it after the lock is released.
    std::lock_guard lock(directoryMutex);
    return databaseDirectory;
}

sql::Connection DB::open(const std::string& fileName) {
    auto dir = directory();
    if (!dir) throw AppError("The databases are not initialised (DB::init has not run)");
    std::cout << "Open: " << dir->string() << " -> " << fileName << std::endl;
    sql::Connection db;
    // A snapshot, so the test of the status and the path used below come from the same state even
    // if init runs on another thread meanwhile.
    const LibraryStatus status = libraryStatus();
    // A damaged library counts as read-only as well, so it is opened for reading and its bytes are
    // not changed through this connection.
    if (fileName == HOROSCOPES_DB && status.readOnly()) {
        std::error_code ec;
        if (std::filesystem::exists(status.file, ec)) {
            db = sql::Connection::openReadOnly(status.file);
        } else {
            // No library, and none can be made here: an empty one in memory.
            db = sql::Connection::open(":memory:");
            // An in-memory database belongs to its connection alone, so each such open makes a new
            // one that disappears on closing. It gets the full schema and the schemes so that
            // queries written for a real library find their tables.
            for (const auto& statement : horoscopesSchema()) db.exec(statement);
            for (const auto& statement : LibraryIndex::schema()) db.exec(statement);
            prefillLifeEventSchemes(db);
        }
    } else if (std::optional<std::filesystem::path> asset;
               fileName == GEONAMES_DB && (asset = [] {
                   // The lock is held just while the path is copied. An empty result makes the
                   // whole condition false, and the installed copy in the data folder is opened by
                   // the last branch.
                   std::lock_guard lock(directoryMutex);
                   return placeDatabaseAsset;
               }())) {
        // The asset is shared program data that may lie in a folder this user cannot write, so it
        // is opened for reading.
        db = sql::Connection::openReadOnly(*asset);
    } else {
        // init relies on this call to create a library or cities file that does not exist yet;
        // ensureSchema then fills the empty file.
        db = sql::Connection::open(*dir / fileName);
    }
    // Placed after the branches so that the file, asset and in-memory connections all get the same
    // functions.
    registerFunctions(db);
    // Two windows of the program may start (and write) at the same moment:
    // wait for the other's lock instead of failing with "database is locked".
    sqlite3_busy_timeout(db.handle(), 5000);
    return db;
}

bool DB::copyAssetIfMissing(const std::filesystem::path& asset, const std::filesystem::path& target) {
    // Temporaries of a copy that was cut short (the program was stopped
    // during its first start) never became the file.
    Files::removeStaleTemporaries(target.parent_path(), target.filename().string());
    std::error_code ec;
    // symlink_status does not follow links, so a link counts as present even when its target is
    // gone and is not overwritten. Any answer other than "not found", including a failed query,
    // also means that nothing is copied.
    if (std::filesystem::symlink_status(target, ec).type() != std::filesystem::file_type::not_found) return false;
    Files::copyAtomically(asset, target);
    return true;
}

namespace {
// The "meta" rows of a place database, or none when it has no such table.
std::optional<std::vector<std::pair<std::string, std::string>>> metaRows(const std::filesystem::path& file) {
    try {
        sql::Connection db = sql::Connection::openReadOnly(file);
        // The fixed order lets the caller compare two lists directly, whatever order the rows were
        // stored in.
        sql::Statement st = db.prepare("SELECT key, value FROM meta ORDER BY key");
        std::vector<std::pair<std::string, std::string>> rows;
        while (st.step()) rows.emplace_back(st.getText(0), st.getText(1));
        return rows;
    } catch (const sql::Error&) {
        // Any SQL error ends here, so a file that cannot be opened as a database is treated like
        // one without the table.
        return std::nullopt;
    }
}
}  // namespace

bool DB::replaceOutdatedCopy(const std::filesystem::path& asset, const std::filesystem::path& target) {
    const auto installed = metaRows(target);
    // A copy with no readable meta rows cannot be told to be outdated, so it is kept.
    if (!installed) return false;
    const auto current = metaRows(asset);
    // Any difference in the rows triggers the copy; the code does not judge which side is newer.
    // An asset without meta rows never replaces anything.
    if (!current || *current == *installed) return false;
    Files::copyAtomically(asset, target);
    return true;
}

// ------------------------------------------------------------ library status

std::string LibraryStatus::message() const {
    const AppLocalizations& t = texts();
    switch (access) {
        case LibraryAccess::WRITABLE: return {};
        case LibraryAccess::READ_ONLY_FILE: return t.msgLibraryReadOnlyFile(file.string());
        case LibraryAccess::READ_ONLY_FOLDER: return t.msgLibraryReadOnlyFolder(file.parent_path().string());
        case LibraryAccess::DAMAGED:
            // For a damaged library decideLibraryStatus sets either the path of the copy or the
            // reason why there is none, and the text follows whichever was set.
            return damagedCopy ? t.msgLibraryDamaged(file.string(), damagedCopy->string())
                               : t.msgLibraryDamagedNoCopy(file.string(), copyProblem);
    }
    return {};
}

LibraryStatus DB::libraryStatus() {
    std::lock_guard lock(directoryMutex);
    return library;
}

void DB::ensureWritable() {
    // Goes by the status that init stored and does not test the file again, so permissions changed
    // since then have no effect until init runs once more. Code that writes to the library calls
    // this first to get a readable refusal instead of an SQLite error.
    const LibraryStatus status = libraryStatus();
    if (!status.readOnly()) return;
    const AppLocalizations& t = texts();
    throw AppError(status.access == LibraryAccess::DAMAGED ? t.errSaveRefusedDamaged(status.file.string())
                                                            : t.errSaveRefusedReadOnly(status.file.string()));
}

std::string DB::quickCheck(const std::filesystem::path& file) {
    // The result is empty for a sound file; otherwise it is the first finding or the text of the
    // error that stopped the check.
    try {
        // A journal left by an interrupted write is rolled back first, as
        // any writer would; that needs a writable connection.
        std::error_code ec;
        auto journal = file;
        journal += "-journal";
        // For a missing journal file_size returns the largest value and sets ec, so the size test
        // passes and !ec is what turns it down. The rollback changes the database and then removes
        // the journal, so both the file and its folder have to be writable; otherwise the file is
        // opened read-only as it stands.
        const bool hotJournal = std::filesystem::file_size(journal, ec) > 0 && !ec &&
                                ::access(file.c_str(), W_OK) == 0 &&
                                ::access(file.parent_path().c_str(), W_OK | X_OK) == 0;
        sql::Connection db = hotJournal ? sql::Connection::open(file) : sql::Connection::openReadOnly(file);
        // The argument 1 ends the check at the first problem, which is enough for a yes-or-no
        // answer. quick_check leaves out the comparison of index content with the tables, which
        // keeps the start quicker than integrity_check would.
        auto st = db.prepare("PRAGMA quick_check(1)");
        std::string result = st.step() ? st.getText(0) : std::string("no answer");
        return result == "ok" ? std::string() : result;
    } catch (const std::exception& e) {
        // A file that is no database or cannot be opened fails by exception, and that counts as a
        // finding too.
        return e.what();
    }
}

namespace {

bool sameContent(const std::filesystem::path& a, const std::filesystem::path& b) {
    // Two error codes are needed: the order of the two calls is not fixed, and a shared one would
    // let a later success clear an earlier failure. Comparing sizes alone is not enough either,
    // since two failed calls return the same value.
    std::error_code ec1, ec2;
    if (std::filesystem::file_size(a, ec1) != std::filesystem::file_size(b, ec2) || ec1 || ec2) return false;
    try {
        return Files::readAll(a) == Files::readAll(b);
    } catch (const AppError&) {
        // An unreadable file counts as different, so at worst copyDamaged makes one copy more than
        // needed.
        return false;
    }
}

// Copies a damaged library beside itself under a dated name; a copy made at
// an earlier start of the same bytes is used again.
std::filesystem::path copyDamaged(const std::filesystem::path& file) {
    const auto dir = file.parent_path();
    const std::string prefix = file.filename().string() + ".damaged-";
    std::error_code ec;
    // The error code keeps an unreadable folder from throwing; the loop then just ends and a new
    // copy is tried below.
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        // rfind with position 0 looks at the start of the name alone, so it is a prefix test. It
        // stands first because it is cheap, while sameContent may read two whole files. Reusing a
        // match keeps repeated starts from filling the folder with equal copies.
        if (it->path().filename().string().rfind(prefix, 0) == 0 && sameContent(it->path(), file)) return it->path();
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    auto target = dir / (prefix + stamp);
    // A second copy within the same second would get the same stamp, so a number is added: first
    // the plain name, then "-2", "-3" and so on until a name is free.
    for (int n = 2; std::filesystem::exists(target, ec); ++n) target = dir / (prefix + stamp + "-" + std::to_string(n));
    Files::copyAtomically(file, target);
    return target;
}

bool writable(const std::filesystem::path& path, bool folder) {
    // A folder needs the execute right as well, or the entries in it cannot be reached.
    // decideLibraryStatus reads errno right after a false result, so nothing that could change
    // errno may be put after this call.
    return ::access(path.c_str(), folder ? (W_OK | X_OK) : W_OK) == 0;
}

// The names of the tables and indexes that the schema statements create.
std::vector<std::string> schemaObjectNames(const std::vector<std::string>& statements) {
    std::vector<std::string> names;
    for (const auto& statement : statements) {
        static const std::string marker = "IF NOT EXISTS ";
        // In "CREATE INDEX IF NOT EXISTS tags_idx ON tags (horoscope_id)" the name starts after
        // the marker and ends at the next blank or bracket, giving "tags_idx". A statement without
        // the marker adds no name, so hasSchema would not notice that its object is missing.
        auto at = statement.find(marker);
        if (at == std::string::npos) continue;
        at += marker.size();
        auto end = statement.find_first_of(" (", at);
        names.push_back(statement.substr(at, end - at));
    }
    return names;
}

bool hasSchema(sql::Connection& db, const std::vector<std::string>& statements) {
    std::set<std::string> present;
    auto rows = db.prepare("SELECT name FROM sqlite_master");
    while (rows.step()) present.insert(rows.getText(0));
    // Names alone are compared. A table that has the right name but other columns counts as
    // present, so a change of columns needs a migration step of its own.
    for (const auto& name : schemaObjectNames(statements))
        if (!present.count(name)) return false;
    return true;
}

// Creates what is missing of a schema in one transaction; a complete schema
// is not written.
void ensureSchema(sql::Connection& db, const std::vector<std::string>& statements) {
    if (hasSchema(db, statements)) return;
    sql::Transaction transaction(db);
    // All statements run even if a single object is missing; IF NOT EXISTS passes over those
    // already there, including ones that another window created after the check above.
    for (const auto& statement : statements) db.exec(statement);
    transaction.commit();
}

LibraryStatus decideLibraryStatus(const std::filesystem::path& directoryPath) {
    LibraryStatus status;
    status.file = directoryPath / DB::HOROSCOPES_DB;
    std::error_code ec;
    const bool exists = std::filesystem::exists(status.file, ec);
    if (exists) {
        // The content is checked before the permissions, so a file that is both damaged and
        // write-protected is reported as damaged, which is the graver state and the one that calls
        // for a copy.
        std::string finding = DB::quickCheck(status.file);
        if (!finding.empty()) {
            status.access = LibraryAccess::DAMAGED;
            status.detail = finding;
            try {
                status.damagedCopy = copyDamaged(status.file);
            } catch (const std::exception& e) {
                // A failed copy, for example on a full disk, does not stop the start. The status
                // stays DAMAGED, and the reason is kept for the message.
                status.copyProblem = e.what();
            }
            return status;
        }
        if (!writable(status.file, false)) {
            status.access = LibraryAccess::READ_ONLY_FILE;
            // errno still belongs to the access call in writable and has to be read before any
            // other call can replace it.
            status.detail = std::strerror(errno);
            return status;
        }
    }
    // This is tested even when the library file itself is writable or does not exist yet: SQLite
    // puts its journal beside the database, and a new library has to be created in this folder.
    if (!writable(directoryPath, true)) {
        status.access = LibraryAccess::READ_ONLY_FOLDER;
        status.detail = std::strerror(errno);
    }
    return status;
}

}  // namespace

// ------------------------------------------------------------ start-up

void DB::init() { init(Paths::appSupportDir(), Paths::assetsDir()); }

void DB::init(const std::filesystem::path& directoryPath, const std::filesystem::path& assetsDir) {
    std::cout << "DB init" << std::endl;
    const AppLocalizations& t = texts();
    std::error_code ec;
    std::filesystem::create_directories(directoryPath, ec);
    if (ec) throw AppError(t.errDataFolder(directoryPath.string(), ec.message()));
    {
        std::lock_guard lock(directoryMutex);
        databaseDirectory = directoryPath;
        // Clears what an earlier init, perhaps with another folder, left behind, so that open
        // cannot use an old status or asset path.
        library = LibraryStatus{};
        library.file = directoryPath / HOROSCOPES_DB;
        placeDatabaseAsset.reset();
    }

    // The place database: copied once; when that cannot be done (a folder
    // that cannot be written, a full disk) the asset is read where it is.
    const auto asset = assetsDir / "db" / GEONAMES_DB;
    const auto places = directoryPath / GEONAMES_DB;
    try {
        // The second call runs when a copy was already there; a file copied just now equals the
        // asset and needs no comparison.
        if (!copyAssetIfMissing(asset, places)) replaceOutdatedCopy(asset, places);
    } catch (const AppError& e) {
        // Without a readable asset there is nothing to fall back on, so the start fails. If the
        // asset exists, a failed copy or refresh is just a warning, and open reads the asset from
        // then on, even when an outdated copy lies in the data folder.
        if (!std::filesystem::is_regular_file(asset, ec)) throw AppError(t.errPlaceDatabase(asset.string(), e.what()));
        std::cerr << "Warning: " << t.errPlaceDatabase(places.string(), e.what()) << std::endl;
        std::lock_guard lock(directoryMutex);
        placeDatabaseAsset = asset;
    }

    // Worked out without the lock, because it may read and copy the whole library; the finished
    // status is then stored in one short step.
    LibraryStatus status = decideLibraryStatus(directoryPath);
    {
        std::lock_guard lock(directoryMutex);
        library = status;
    }
    if (status.readOnly()) {
        std::cerr << "Warning: " << status.message()
                  << (status.detail.empty() ? std::string() : " (" + status.detail + ")") << std::endl;
        // Nothing more is created for a library that cannot be written, and the cities database is
        // skipped with it. The start still succeeds, so the stored horoscopes can be viewed.
        return;
    }
    try {
        initCitiesDB();
    } catch (const std::exception& e) {
        // The error is raised again with the file's path, since SQLite's own text does not say
        // which database failed.
        throw AppError(t.errDatabase((directoryPath / CITIES_DB).string(), e.what()));
    }
    try {
        initHoroscopesDB();
    } catch (const std::exception& e) {
        throw AppError(t.errDatabase(status.file.string(), e.what()));
    }
}

void DB::initCitiesDB() {
    sql::Connection db = open(CITIES_DB);
    ensureSchema(db, citiesSchema());
}

void DB::initHoroscopesDB() {
    sql::Connection db = open(HOROSCOPES_DB);
    // The tables have to exist before the steps below: LibraryIndex::complete works on the library
    // and its index tables, and the last call reads and fills life_event_schemes.
    ensureSchema(db, horoscopesSchema());
    ensureSchema(db, LibraryIndex::schema());
    // Once for a library written before the name index, or by a program
    // that does not keep it; nothing is written while it is complete.
    LibraryIndex::complete(db, true);
    prefillLifeEventSchemes(db);
}

}  // namespace nb
