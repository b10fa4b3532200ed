#pragma once
// The local databases: "horoscopes.db" (the horoscope library and the
// life-event schemes), "cities.db", and the read-only place database
// "geonames.db", which is copied from the assets at the first start. All lie
// in the application-support directory.
//
// Every database operation opens its own connection with DB::open, runs its
// statements and lets the connection close; there is no pool. Each
// connection carries the collation "LOCALIZED" and the SQL functions "COS",
// "SIN", "SQRT", "POW", "LLOWER", "LUPPER" and "REMOVE_ACCENTS".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/sqlite.h"

namespace nb {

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
    // DB::directory (creating it when missing), copies the place database
    // from the assets when it is not there yet, creates the schemas where
    // they are missing and rewrites the built-in life-event schemes. Raises
    // the first failure (database errors carry SQLite's message).
    static void init();
    // The same with the folders given (tests, tools).
    static void init(const std::filesystem::path& directory, const std::filesystem::path& assetsDir);

    // The directory of the databases; none before init.
    static std::optional<std::filesystem::path> directory();

    // Prints "Open: <directory> -> <file name>", opens (creating when
    // missing) that file of DB::directory for reading and writing and
    // registers the collation and the functions. AppError before init; the
    // database's error when the file cannot be opened.
    static sql::Connection open(const std::string& fileName);

    static void initCitiesDB();
    static void initHoroscopesDB();
    // REPLACE of each built-in scheme, in order, each a statement of its own.
    static void prefillLifeEventSchemes(sql::Connection& db);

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
