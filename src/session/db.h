#pragma once
// The local databases: "horoscopes.db" (the horoscope library and the
// life-event schemes), "cities.db", and the read-only place database
// "geonames.db", which is copied from the assets at the first start. All lie
// in the application-support directory.
//
// Every database operation opens its own connection with DB::open, runs its
// statements and lets the connection close; there is no pool. Each
// connection carries the collation "LOCALIZED" and the SQL functions "COS",
// "SIN", "SQRT", "POW", "LLOWER", "LUPPER", "REMOVE_ACCENTS" and
// "LOCALIZED_KEY" (the collation's key of a text, a blob).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/sqlite.h"

namespace nb {

// What the program may do with the horoscope library, decided at start.
enum class LibraryAccess {
    WRITABLE,
    // The file cannot be written: it is viewed only.
    READ_ONLY_FILE,
    // Its folder cannot be written (SQLite keeps its journal there, and a
    // missing library cannot be created): it is viewed only.
    READ_ONLY_FOLDER,
    // PRAGMA quick_check found damage: a copy was made beside it and the
    // file is only read, never written.
    DAMAGED,
};

struct LibraryStatus {
    LibraryAccess access = LibraryAccess::WRITABLE;
    std::filesystem::path file;  // the library file
    // DAMAGED: where the copy of the damaged file is; none when no copy
    // could be made (copyProblem says why).
    std::optional<std::filesystem::path> damagedCopy;
    std::string copyProblem;
    // The first finding of the check, or the reason the file cannot be
    // written (the system's own words).
    std::string detail;

    bool readOnly() const { return access != LibraryAccess::WRITABLE; }
    // What the user is told, in the active language; empty when writable.
    std::string message() const;
};

class DB {
public:
    DB() = delete;

    // A built-in life-event scheme.
    struct Scheme {
        std::string name;
        std::string analogies;   // house numbers joined by ","
        std::string determines;  // glyph letters of the determining planets
        int aspectDirection;     // -1 approaching, 0 any, 1 receding
        int priority;            // 1 to 3
    };

    static constexpr const char* HOROSCOPES_DB = "horoscopes.db";
    static constexpr const char* CITIES_DB = "cities.db";
    static constexpr const char* GEONAMES_DB = "geonames.db";

    // Start-up: prints "DB init", takes the application-support directory as
    // DB::directory (creating it when missing) and copies the place database
    // from the assets when it is not there yet (when it cannot be copied,
    // the asset itself is read). Then it checks the library (PRAGMA
    // quick_check) and decides libraryStatus(): a damaged file is copied
    // aside to "horoscopes.db.damaged-<YYYYMMDD-HHMMSS>" and, like a file or
    // folder that cannot be written, opened read-only from then on; nothing
    // else is attempted on it (no "cities.db", no schema, no schemes).
    // A writable library gets the schema objects that are missing and the
    // built-in schemes that are missing or differ, in one transaction; an
    // unchanged library is not written at all. Raises the first failure with
    // a message that names the file or folder.
    static void init();
    // The same with the folders given (tests, tools).
    static void init(const std::filesystem::path& directory, const std::filesystem::path& assetsDir);

    // The directory of the databases; none before init.
    static std::optional<std::filesystem::path> directory();

    // Prints "Open: <directory> -> <file name>", opens (creating when
    // missing) that file of DB::directory for reading and writing and
    // registers the collation and the functions. AppError before init; the
    // database's error when the file cannot be opened. A read-only library
    // is opened read-only (a write fails with SQLite's "attempt to write a
    // readonly database"); one that does not exist and cannot be created is
    // an empty library in memory. The place database is the asset itself
    // when it could not be copied.
    static sql::Connection open(const std::string& fileName);

    // The state of the horoscope library decided by init.
    static LibraryStatus libraryStatus();
    static bool isReadOnly() { return libraryStatus().readOnly(); }
    // Every writer of the library calls this first: AppError with the
    // message for the user (the save is refused) when it is read-only.
    static void ensureWritable();

    // The result of PRAGMA quick_check on a file opened read-only: empty
    // when it is sound, else its first finding (or the error that stopped
    // it, such as "file is not a database").
    static std::string quickCheck(const std::filesystem::path& file);

    static void initCitiesDB();
    static void initHoroscopesDB();
    // Writes the built-in schemes that are missing or differ from the stored
    // ones (REPLACE, in table order, in one transaction); schemes of other
    // names stay. Returns how many were written.
    static int prefillLifeEventSchemes(sql::Connection& db);

    // The 60 built-in schemes, in order.
    static const std::vector<Scheme>& builtInSchemes();
    // The schema statements of "horoscopes.db" and "cities.db", in order.
    static const std::vector<std::string>& horoscopesSchema();
    static const std::vector<std::string>& citiesSchema();

    // Registers the collation and the seven functions on a connection.
    static void registerFunctions(sql::Connection& db);

    // Copies an asset to `target` unless `target` exists (whatever it
    // holds). The copy goes to a temporary name and is renamed into place,
    // so an interrupted copy never leaves a file under the final name;
    // temporaries left by an earlier interrupted copy are removed. Returns
    // whether it copied.
    static bool copyAssetIfMissing(const std::filesystem::path& asset, const std::filesystem::path& target);
    // Replaces an installed place database whose "meta" rows differ from
    // the asset's (a copy that an older program installed, without the
    // tables this one reads); being read-only, it holds nothing of the
    // user's. A file without a readable "meta" table, on either side, is left
    // as it is. Returns whether it replaced the file.
    static bool replaceOutdatedCopy(const std::filesystem::path& asset, const std::filesystem::path& target);
};

}  // namespace nb
