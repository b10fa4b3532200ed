#pragma once
// The library's name index: for every horoscope its name folded as the
// quick search compares it (LLOWER(REMOVE_ACCENTS(name))), the LOCALIZED
// collation's key of its trimmed name (LOCALIZED_KEY) and its birth time, in
// the table "horoscope_names". With it a search reads one narrow table and
// orders by bytes instead of folding and collating every name.
//
// The table's triggers drop the row of a horoscope that is inserted,
// renamed, moved in time or deleted (by this program or another one); this
// program's writers (the save, the sync merge) and the start add the missing
// rows. A reader uses the index only while it is complete; otherwise it
// takes the folding query (a read-only library that was never indexed).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/sqlite.h"

namespace nb::LibraryIndex {

// The table and its triggers, created after the library's own schema
// (DB::horoscopesSchema) when missing.
const std::vector<std::string>& schema();

// Writes the rows of the horoscopes that have none (one statement).
void fillMissing(sql::Connection& db);
// Writes (or rewrites) one horoscope's row.
void write(sql::Connection& db, std::int64_t id);
// Whether every horoscope has its row (counted; the table may be missing
// in a library this program never wrote). A writable connection fills the
// missing rows first.
bool complete(sql::Connection& db, bool fill);

// The quick search over the index held in memory (read again from the table
// whenever its count or last sequence number, or the file, changed): the ids of the first
// `limit` horoscopes whose folded name begins with `folded`, then of those
// that contain it elsewhere, each group in the listing's order, as
// `LIKE 'folded%'` and `LIKE '%folded%'` (taken literally) would select
// them. None when the index is not complete or holds, or `folded` is, a
// text that is not plain UTF-8 (the caller takes the folding query then).
std::optional<std::vector<std::int64_t>> search(sql::Connection& db, const std::string& folded, std::size_t limit,
                                                bool fill);

}  // namespace nb::LibraryIndex
