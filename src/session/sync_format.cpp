/*
 * Translates between the library's column values and the archives exchanged in a synchronisation.
 * For an upload, letterOfHouseSystem, lifeEventProblem and compact prepare the content and
 * writeArchive packs it. For an answer, forEachEntry unpacks the archive within the given limits,
 * and readAnswerEntry checks each horoscope entry through a Reader and lays its values out as rows
 * of columns. Reading is all or nothing: the first fault throws, naming the entry and usually the
 * key, and no partial result is returned. No state is kept between calls apart from the constant
 * table of house letters.
 */
#include "session/sync_format.h"

#include <glib.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <utility>

#include "base/enums.h"
#include "session/horoscope_queries.h"
#include "base/num.h"
#include "base/texts.h"

namespace nb::SyncFormat {
namespace {

// The texts of messages; English until a catalogue is active (tools, tests).
const AppLocalizations& texts() { return Texts::isLoaded() ? Texts::get() : lookupAppLocalizations("en"); }


// Times are Unix seconds the library can read back (years −100,000 …
// 100,000).
constexpr std::int64_t MIN_SECONDS = HoroscopeRows::MIN_SECONDS;
constexpr std::int64_t MAX_SECONDS = HoroscopeRows::MAX_SECONDS;

// Lists and objects inside one another: a horoscope entry needs 5 levels
// (lifeEvents[i].location.longitude); deeper ones are refused before parsing,
// which would cost time and memory for each level.
constexpr int MAX_NESTING = 64;

// Whether the JSON text opens more than `limit` lists and objects inside one
// another (counted outside strings; the text need not be valid).
bool nestedDeeperThan(std::string_view text, int limit) {
    // With a limit of 1, "[[" reaches depth 2 and is refused, while {"a":"[["} stays at 1 because
    // its brackets are inside a string.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Stops at the first bracket beyond the limit, without scanning the rest.
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket at depth 0 is ignored; counted as -1, it would let as many
            // extra levels through later.
            --depth;
        }
    }
    return false;
}

// A JSON number that is a whole number within 64 bits (2.0 counts).
std::optional<std::int64_t> wholeNumber(const Json& v) {
    if (v.is_number_integer()) {
        // An unsigned number above the signed maximum, such as 9223372036854775808, would turn
        // negative when read as 64-bit signed.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(
                                                                   std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return v.get<std::int64_t>();
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Below 9.0e15 a double still holds every whole number exactly (the limit is 2^53, about
        // 9.007e15), so the conversion loses nothing. 2.0 gives 2; 2.5 and 1e16 give nothing.
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e15) return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

// Reads the values of one entry and names the entry and the key in every
// failure.
class Reader {
public:
    explicit Reader(std::string entry) : entry_(std::move(entry)) {}

    // Declared [[noreturn]], so callers may use a value right after `if (!v) fail(...)` without a
    // further branch.
    [[noreturn]] void fail(const std::string& detail) const { throw AppError(texts().syncErrEntry(entry_, detail)); }

    // The value under `key`; null when missing or null.
    static const Json* find(const Json& object, std::string_view key) {
        // The pointer leads into `object`; it holds as long as the parsed document lives and is
        // not changed.
        auto it = object.find(std::string(key));
        if (it == object.end() || it->is_null()) return nullptr;
        return &*it;
    }
    // `key` is looked up in `object`, while `path` is the full place given in the message, such as
    // "lifeEvents[2].event".
    const Json& required(const Json& object, std::string_view key, const std::string& path) const {
        const Json* v = find(object, key);
        if (!v) fail(texts().syncErrMissing(path));
        return *v;
    }

    std::int64_t integer(const Json& object, std::string_view key, const std::string& path,
                         std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                         std::int64_t max = std::numeric_limits<std::int64_t>::max()) const {
        return checkInteger(required(object, key, path), path, min, max);
    }
    std::optional<std::int64_t> optionalInteger(const Json& object, std::string_view key, const std::string& path,
                                                std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                                                std::int64_t max = std::numeric_limits<std::int64_t>::max()) const {
        const Json* v = find(object, key);
        if (!v) return std::nullopt;
        return checkInteger(*v, path, min, max);
    }
    // Both bounds are inclusive. Separate from integer() because list elements, such as the
    // analogies of a life event, have no key to look up.
    std::int64_t checkInteger(const Json& v, const std::string& path, std::int64_t min, std::int64_t max) const {
        auto n = wholeNumber(v);
        if (!n) fail(texts().syncErrType(path, texts().syncKindInteger()));
        if (*n < min || *n > max) fail(texts().syncErrRange(path, num::toText(static_cast<long long>(min)) + " … " +
                                                                      num::toText(static_cast<long long>(max))));
        return *n;
    }
    sql::Value integerValue(const Json& object, std::string_view key, const std::string& path,
                            std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                            std::int64_t max = std::numeric_limits<std::int64_t>::max()) const {
        return integer(object, key, path, min, max);
    }
    sql::Value optionalIntegerValue(const Json& object, std::string_view key, const std::string& path,
                                    std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                                    std::int64_t max = std::numeric_limits<std::int64_t>::max()) const {
        // An absent value becomes a NULL column; one that is present but of the wrong type or out
        // of range still fails.
        auto n = optionalInteger(object, key, path, min, max);
        if (!n) return nullptr;
        return *n;
    }

    // A number as it arrives: an integer stays an integer, a fraction a real.
    sql::Value number(const Json& object, std::string_view key, const std::string& path, double min = -HUGE_VAL,
                      double max = HUGE_VAL, bool maxExclusive = false) const {
        // The bounds are checked on the value as a double; `min` is inclusive, and `max` is too
        // unless `maxExclusive` is set.
        const Json& v = required(object, key, path);
        if (!v.is_number()) fail(texts().syncErrType(path, texts().syncKindNumber()));
        double d = v.get<double>();
        if (!std::isfinite(d) || d < min || d > max || (maxExclusive && d >= max)) {
            fail(texts().syncErrRange(path, num::toText(min) + " … " + num::toText(max)));
        }
        // The second condition keeps 12.0 a real, although wholeNumber accepts it; 12 is stored as
        // an integer. An integer too large for 64 bits signed falls through and is returned as a
        // double.
        if (auto n = wholeNumber(v); n && v.is_number_integer()) return *n;
        return d;
    }

    std::string text(const Json& object, std::string_view key, const std::string& path) const {
        // The text must be present, but it may be empty.
        const Json& v = required(object, key, path);
        if (!v.is_string()) fail(texts().syncErrType(path, texts().syncKindText()));
        return v.get<std::string>();
    }
    sql::Value optionalText(const Json& object, std::string_view key, const std::string& path) const {
        const Json* v = find(object, key);
        if (!v) return nullptr;
        if (!v->is_string()) fail(texts().syncErrType(path, texts().syncKindText()));
        return v->get<std::string>();
    }
    // One character (a glyph letter), or absent where `optional`.
    sql::Value letter(const Json& object, std::string_view key, const std::string& path, bool optional) const {
        const Json* v = find(object, key);
        if (!v) {
            if (optional) return nullptr;
            fail(texts().syncErrMissing(path));
        }
        if (!v->is_string()) fail(texts().syncErrType(path, texts().syncKindLetter()));
        std::string s = v->get<std::string>();
        // An empty text is kept as it is, distinct from the NULL of an absent key.
        if (optional && s.empty()) return s;
        // Counts characters, not bytes: a zodiac sign of three UTF-8 bytes passes, two ASCII
        // letters do not.
        if (g_utf8_strlen(s.c_str(), static_cast<gssize>(s.size())) != 1) {
            fail(texts().syncErrType(path, texts().syncKindLetter()));
        }
        return s;
    }

    const Json& object(const Json& parent, std::string_view key, const std::string& path) const {
        const Json& v = required(parent, key, path);
        if (!v.is_object()) fail(texts().syncErrType(path, texts().syncKindObject()));
        return v;
    }
    const Json& list(const Json& parent, std::string_view key, const std::string& path) const {
        // The list must be there but may be empty; optionalList also accepts a missing one.
        const Json& v = required(parent, key, path);
        if (!v.is_array()) fail(texts().syncErrType(path, texts().syncKindList()));
        return v;
    }
    // A list that may be missing or null (nothing to write then).
    const Json* optionalList(const Json& parent, std::string_view key, const std::string& path) const {
        const Json* v = find(parent, key);
        if (v && !v->is_array()) fail(texts().syncErrType(path, texts().syncKindList()));
        return v;
    }
    const Json& element(const Json& list, std::size_t i, const std::string& path) const {
        // The index is not checked by the operator, so callers must keep `i` below the size of the
        // list.
        const Json& v = list[i];
        if (!v.is_object()) fail(texts().syncErrType(path, texts().syncKindObject()));
        return v;
    }

    // "longitude"/"latitude" {"degree", "minute", "second"} as the three
    // stored columns. The sign sits on the first part that is not 0.
    void coordinate(const Json& location, std::string_view key, const std::string& path, int maxDegrees,
                    std::vector<sql::Value>& out) const {
        // Appends three values to `out`, in the order degree, minute, second, and only after every
        // check has passed. Half a degree on the negative side arrives as 0, -30, 0; twelve and a
        // half as -12, 30, 0.
        const Json& c = object(location, key, path);
        std::int64_t degree = integer(c, "degree", path + ".degree", -maxDegrees, maxDegrees);
        std::int64_t minute = integer(c, "minute", path + ".minute", -59, 59);
        sql::Value second = number(c, "second", path + ".second", -60.0, 60.0, true);
        // The second may be stored as an integer or a real; the checks need it as a double, while
        // the column keeps its original type.
        double s = std::holds_alternative<double>(second) ? std::get<double>(second)
                                                          : static_cast<double>(std::get<std::int64_t>(second));
        // number() excludes 60 but lets -60 through, so the lower end is closed off here.
        if (s <= -60.0) fail(texts().syncErrRange(path + ".second", "-60 … 60"));
        // A sign after a part that is not 0 is refused: 5, -10, 0 fails, and so does 0, -30, -5,
        // while 0, 0, -5 is accepted.
        if ((degree != 0 && minute < 0) || ((degree != 0 || minute != 0) && s < 0)) {
            fail(texts().syncErrRange(path, texts().syncKindNumber()));
        }
        // Adds the magnitudes, as the sign sits on one part only. The parts can each be in range
        // and still exceed the limit together: 180, 0, 1 comes to about 180.0003 and is refused
        // for a longitude.
        double whole = std::fabs(static_cast<double>(degree)) + std::fabs(static_cast<double>(minute)) / 60.0 +
                       std::fabs(s) / 3600.0;
        if (whole > maxDegrees) fail(texts().syncErrRange(path, "0 … " + std::to_string(maxDegrees)));
        out.push_back(degree);
        out.push_back(minute);
        out.push_back(second);
    }

    const std::string& entry() const { return entry_; }

private:
    std::string entry_;
};

// Builds the path of a list element for messages: "tags" and 2 give "tags[2]".
std::string indexed(const std::string& key, std::size_t i) { return key + "[" + std::to_string(i) + "]"; }

// Looks up each byte on its own, so planets must be single-byte letters. An empty text passes.
bool isPlanetLetters(const std::string& s) {
    for (char c : s) {
        if (!tryFromValue<Planet>(std::string_view(&c, 1))) return false;
    }
    return true;
}

// Turns a list of objects into rows, one for each element and in the same order. `readRow`
// receives an element already known to be an object, and its path. A failure in one row throws, so
// a shortened result is never returned.
std::vector<std::vector<sql::Value>> rows(const Reader& r, const Json& list, const std::string& key,
                                          auto&& readRow) {
    std::vector<std::vector<sql::Value>> out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string path = indexed(key, i);
        out.push_back(readRow(r.element(list, i, path), path));
    }
    return out;
}

// Discards instead of closing: when an exception abandons an archive being written, its changes
// are dropped, not saved half done.
struct ZipCloser {
    void operator()(zip_t* z) const {
        if (z) zip_discard(z);
    }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const {
        if (f) zip_fclose(f);
    }
};

}  // namespace

// Both "I" and "i" are in the table, so letter case carries meaning. Letters are converted to and
// from their character codes, not their positions here.
const std::string& houseSystemLetters() {
    static const std::string letters = "BYXHCFAEDNGIiKUMPTOLQRSVW";
    return letters;
}

std::optional<char> letterOfHouseSystem(std::optional<std::int64_t> code) {
    // A horoscope without a house system counts as 'P', the same default readAnswerEntry uses for
    // a missing "houseSystem".
    if (!code) return 'P';
    for (char c : houseSystemLetters()) {
        // 75 matches 'K'; a code such as 2 matches no letter and gives nothing.
        if (static_cast<unsigned char>(c) == *code) return c;
    }
    return std::nullopt;
}

std::optional<int> houseSystemOfLetter(std::string_view letter) {
    if (letter.size() != 1) return std::nullopt;
    const std::string& letters = houseSystemLetters();
    // The exact letter goes first: "i" must give 105 and not the 73 of "I". Lowercase is then
    // accepted for the other letters, so "k" gives 75, while "j" fails both ways.
    if (letters.find(letter[0]) != std::string::npos) return static_cast<unsigned char>(letter[0]);
    // The cast to unsigned char is required, as std::toupper is undefined for negative values
    // other than EOF.
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
    if (letters.find(upper) != std::string::npos) return static_cast<unsigned char>(upper);
    return std::nullopt;
}

std::optional<std::vector<std::int64_t>> analogiesOf(const std::optional<std::string>& text) {
    std::vector<std::int64_t> houses;
    // NULL and the empty text are a valid empty list, not a failure; nullopt is kept for text that
    // cannot be read.
    if (!text || text->empty()) return houses;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text->find(',', start);
        // Splits at the commas: "4,10" gives 4 and then 10, the last part running to the end of
        // the text. The numbers are not checked against a range here.
        auto n = num::parseInt(text->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!n) return std::nullopt;
        houses.push_back(*n);
        if (comma == std::string::npos) return houses;
        start = comma + 1;
    }
}

// Returns the message of the first problem found, or nothing when the life event can be sent. The
// export relies on the first check when it later takes the list of analogiesOf without testing it.
std::optional<std::string> lifeEventProblem(const std::optional<std::string>& analogies,
                                            const std::optional<std::string>& determining,
                                            const std::optional<std::int64_t>& approaching) {
    if (!analogiesOf(analogies)) return texts().syncLeftOutAnalogies(analogies.value_or(""));
    if (determining && !isPlanetLetters(*determining)) return texts().syncErrPlanetLetter("determining");
    // NULL counts as 0. The comparison on the full 64-bit value is needed besides the lookup,
    // because the cast can cut a large number down to a valid one: 4294967296 becomes 0.
    if (!tryFromValue<LifeEventAspectDirection>(static_cast<int>(approaching.value_or(0))) ||
        (approaching && (*approaching < -1 || *approaching > 1))) {
        return texts().syncErrRange("approaching", "-1 … 1");
    }
    return std::nullopt;
}

std::string compact(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::strict); }

// ------------------------------------------------------------------ archives

void writeArchive(const std::filesystem::path& file, const std::vector<ArchiveEntry>& entries, std::time_t mtime) {
    std::error_code ec;
    // The result is ignored on purpose: a missing file is no failure, and if the old one cannot be
    // replaced, opening it below reports that.
    std::filesystem::remove(file, ec);
    if (entries.empty()) {
        // libzip writes no file for an archive without entries: the empty
        // archive is its end record alone.
        static const char empty[22] = {'P', 'K', 5, 6};
        FILE* out = std::fopen(file.c_str(), "wb");
        if (!out) throw AppError("Cannot write " + file.string());
        // The array has 22 bytes, of which four are given; the language fills the others with
        // zeros.
        bool ok = std::fwrite(empty, 1, sizeof empty, out) == sizeof empty;
        // Closes the file even after a failed write, and counts a failed close as an error, since
        // buffered bytes may reach the disk only then.
        ok = (std::fclose(out) == 0) && ok;
        if (!ok) throw AppError("Cannot write " + file.string());
        return;
    }
    int error = 0;
    zip_t* raw = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!raw) {
        // zip_open returns just a code, and the text made from it belongs to `ze`; it is copied
        // into `message` before `ze` is released.
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        std::string message = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        throw AppError("Cannot write " + file.string() + ": " + message);
    }
    // From here on a throw discards the archive through the deleter.
    std::unique_ptr<zip_t, ZipCloser> archive(raw);
    for (const auto& entry : entries) {
        if (entry.isDirectory) {
            if (zip_dir_add(archive.get(), entry.name.c_str(), ZIP_FL_ENC_UTF_8) < 0) {
                throw AppError(std::string("zip: ") + zip_strerror(archive.get()));
            }
            continue;
        }
        // The archive keeps the bytes until it is closed.
        zip_source_t* source = zip_source_buffer(archive.get(), entry.bytes.data(), entry.bytes.size(), 0);
        if (!source) throw AppError(std::string("zip: ") + zip_strerror(archive.get()));
        // With ZIP_FL_OVERWRITE a second entry of the same name replaces the first instead of
        // failing.
        zip_int64_t index = zip_file_add(archive.get(), entry.name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // On success the archive takes over the source; after a failure it still belongs to
            // this function and must be freed here.
            zip_source_free(source);
            throw AppError(std::string("zip: ") + zip_strerror(archive.get()));
        }
        auto i = static_cast<zip_uint64_t>(index);
        // 0100644 is a regular file with rw-r--r--; for entries marked as Unix the mode sits in
        // the upper 16 bits of the attributes. All the entries share the one `mtime` of the call.
        if (zip_set_file_compression(archive.get(), i, ZIP_CM_DEFLATE, 0) != 0 ||
            zip_file_set_external_attributes(archive.get(), i, 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(0100644) << 16) != 0 ||
            zip_file_set_mtime(archive.get(), i, mtime, 0) != 0) {
            throw AppError(std::string("zip: ") + zip_strerror(archive.get()));
        }
    }
    // libzip writes the file at this point. If that fails the archive still exists and the deleter
    // discards it; after success it is already freed, so release() prevents a second free.
    if (zip_close(archive.get()) != 0) throw AppError(std::string("zip: ") + zip_strerror(archive.get()));
    archive.release();
}

namespace {

// Rounds down to whole mebibytes: 1572864 bytes read "1 MiB".
std::string mebibytes(std::uint64_t bytes) {
    return num::toText(static_cast<long long>(bytes / (1024u * 1024u))) + " MiB";
}

// Calls `each` with every entry of the archive in archive order, one at a
// time; the bytes of the entries `unpack` chooses are read (the others are
// passed without them). The count and the unpacked size are checked from
// the archive's directory before anything is unpacked, and again while
// unpacking, so an archive that claims less than it holds stops there too.
void forEachEntry(std::string_view bytes, const ArchiveLimits& limits,
                  const std::function<bool(const ArchiveEntry&)>& unpack,
                  const std::function<void(ArchiveEntry&&)>& each) {
    zip_error_t error;
    zip_error_init(&error);
    // The source refers to `bytes` without copying, so the caller's data must stay in place until
    // this function returns.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        throw ArchiveError(texts().syncErrBadArchive());
    }
    // ZIP_CHECKCONS adds libzip's consistency checks and refuses archives that fail them. Once
    // opened, the archive owns `source`; on failure it is freed here.
    zip_t* raw = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!raw) {
        zip_source_free(source);
        zip_error_fini(&error);
        throw ArchiveError(texts().syncErrBadArchive());
    }
    zip_error_fini(&error);
    std::unique_ptr<zip_t, ZipCloser> archive(raw);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0) throw ArchiveError(texts().syncErrBadArchive());
    // Checked before `listed` is allocated, so the count in the archive cannot ask for more memory
    // than the limit allows.
    if (static_cast<std::uint64_t>(count) > limits.entries) {
        throw ArchiveError(texts().syncErrTooManyEntries(num::toText(static_cast<long long>(count)),
                                                     num::toText(static_cast<long long>(limits.entries))));
    }
    // Faults of the archive as a whole are thrown as ArchiveError, those of one entry as AppError
    // with its name. Either ends the reading.
    auto tooLarge = [&] { return ArchiveError(texts().syncErrTooLarge(mebibytes(limits.totalBytes))); };
    auto entryTooLarge = [&](const std::string& name) {
        return AppError(texts().syncErrEntry(name, texts().syncErrUnreadable("> " + mebibytes(limits.entryBytes))));
    };

    // The directory first: names, and the sizes of what would be unpacked.
    std::vector<ArchiveEntry> listed(static_cast<std::size_t>(count));
    // Remembers the choice of the first pass, so that `unpack` is asked once for an entry and both
    // passes agree.
    std::vector<bool> unpacked(listed.size(), false);
    std::uint64_t declared = 0;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            throw ArchiveError(texts().syncErrBadArchive());
        }
        ArchiveEntry& entry = listed[i];
        entry.name = st.name;
        // ZIP has no separate directory type here; a trailing slash in the name marks one.
        entry.isDirectory = !entry.name.empty() && entry.name.back() == '/';
        // `unpack` sees the name and the directory flag, not the content. Entries it declines do
        // not count towards the size limits.
        if (entry.isDirectory || !unpack(entry)) continue;
        unpacked[i] = true;
        // An entry may come without a stated size; then the counting in the second pass is what
        // limits it.
        if (st.valid & ZIP_STAT_SIZE) {
            if (st.size > limits.entryBytes) throw entryTooLarge(entry.name);
            declared += st.size;
            if (declared > limits.totalBytes) throw tooLarge();
        }
    }

    // Counts the bytes really unpacked, across all entries.
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // Moved out of the list, so the content of an entry is gone after `each` unless the
        // callback keeps it.
        ArchiveEntry entry = std::move(listed[i]);
        if (unpacked[i]) {
            std::unique_ptr<zip_file_t, ZipFileCloser> f(zip_fopen_index(archive.get(), i, 0));
            if (!f) {
                throw AppError(texts().syncErrEntry(entry.name, texts().syncErrUnreadable(zip_strerror(archive.get()))));
            }
            char buffer[65536];
            for (;;) {
                zip_int64_t n = zip_fread(f.get(), buffer, sizeof buffer);
                if (n < 0) {
                    throw AppError(texts().syncErrEntry(entry.name,
                                                        texts().syncErrUnreadable(zip_file_strerror(f.get()))));
                }
                if (n == 0) break;
                entry.bytes.append(buffer, static_cast<std::size_t>(n));
                total += static_cast<std::uint64_t>(n);
                // Tested after each block, so an entry can pass its limit by at most one buffer of
                // 65536 bytes before reading stops.
                if (entry.bytes.size() > limits.entryBytes) throw entryTooLarge(entry.name);
                if (total > limits.totalBytes) throw tooLarge();
            }
        }
        each(std::move(entry));
    }
}

}  // namespace

// Returns every entry in archive order, with empty `bytes` for those that are not horoscopes. The
// unpacked contents are all held at once, unlike in readAnswer.
std::vector<ArchiveEntry> readArchive(std::string_view bytes, const ArchiveLimits& limits) {
    std::vector<ArchiveEntry> entries;
    // Only horoscope entries are unpacked; the others are listed unread.
    forEachEntry(
        bytes, limits, [](const ArchiveEntry& e) { return isHoroscopeEntry(e); },
        [&](ArchiveEntry&& e) { entries.push_back(std::move(e)); });
    return entries;
}

// Parses each entry as it is unpacked and drops its bytes before the next one, so memory holds one
// raw entry at a time. One faulty entry fails the whole answer.
std::vector<AnswerEntry> readAnswer(std::string_view bytes, const ArchiveLimits& limits) {
    std::vector<AnswerEntry> read;
    forEachEntry(
        bytes, limits, [](const ArchiveEntry& e) { return isHoroscopeEntry(e); },
        [&](ArchiveEntry&& e) {
            // The test is repeated because forEachEntry also passes on the entries it did not
            // unpack; their empty bytes would fail as JSON.
            if (isHoroscopeEntry(e)) read.push_back(readAnswerEntry(e.name, e.bytes));
        });
    return read;
}

bool isHoroscopeEntry(const ArchiveEntry& entry) {
    // The length test keeps the subtraction from wrapping on short names. The comparison is
    // case-sensitive, and folders in the name do not matter: "a/7.hor" counts, "7.HOR" does not.
    return !entry.isDirectory && entry.name.size() >= 4 && entry.name.compare(entry.name.size() - 4, 4, ".hor") == 0;
}

// ------------------------------------------------------------- answer entries

std::string AnswerEntry::displayName() const {
    // Index 1 is the name in the column list that readAnswerEntry builds. Entry "7.hor" named
    // "Test" shows as "7.hor (Test)"; with a NULL name, or before the columns are filled, the
    // entry name stands alone.
    if (horoscope.size() > 1 && std::holds_alternative<std::string>(horoscope[1])) {
        return entryName + " (" + std::get<std::string>(horoscope[1]) + ")";
    }
    return entryName;
}

AnswerEntry readAnswerEntry(std::string_view entryName, std::string_view bytes) {
    Reader r{std::string(entryName)};
    // The order matters: encoding first, then nesting by a plain scan, and only then the parser,
    // whose cost the nesting limit is meant to bound.
    if (!g_utf8_validate_len(bytes.data(), bytes.size(), nullptr)) r.fail(texts().syncErrNotUtf8());
    if (nestedDeeperThan(bytes, MAX_NESTING)) r.fail(texts().syncErrTooDeep(std::to_string(MAX_NESTING)));
    Json doc;
    try {
        doc = Json::parse(bytes);
    } catch (const Json::exception& e) {
        r.fail(texts().syncErrNotJson(e.what()));
    }
    if (!doc.is_object()) r.fail(texts().syncErrNotObject());

    AnswerEntry a;
    a.entryName = std::string(entryName);
    // Ids are held as 32-bit integers by the records.
    constexpr std::int64_t maxId = std::numeric_limits<std::int32_t>::max();
    // An id is required, while `localId` and `modifiedOn` may be missing. Negative ids are
    // refused, 0 is allowed.
    a.id = r.integer(doc, "id", "id", 0, maxId);
    a.localId = r.optionalInteger(doc, "localId", "localId", 0, maxId);
    a.modifiedOn = r.optionalInteger(doc, "modifiedOn", "modifiedOn", MIN_SECONDS, MAX_SECONDS);

    const Json& location = r.object(doc, "location", "location");
    std::vector<sql::Value> lon, lat;
    r.coordinate(location, "longitude", "location.longitude", 180, lon);
    r.coordinate(location, "latitude", "location.latitude", 90, lat);

    // Stored as the character code, 80 for 'P', when the key is missing or null. A letter that is
    // present but unknown fails instead of falling back.
    sql::Value house = static_cast<std::int64_t>('P');
    if (const Json* hs = Reader::find(doc, "houseSystem")) {
        if (!hs->is_string()) r.fail(texts().syncErrType("houseSystem", texts().syncKindText()));
        auto code = houseSystemOfLetter(hs->get<std::string>());
        if (!code) r.fail(texts().syncErrHouseSystem("houseSystem", hs->get<std::string>()));
        house = static_cast<std::int64_t>(*code);
    }
    const Json* calendar = Reader::find(doc, "calendar");
    // Exactly "j" gives 0. Anything else, including a missing key, another text or a value that is
    // not text, gives 1 without an error.
    const std::int64_t calendarType = (calendar && calendar->is_string() && calendar->get<std::string>() == "j") ? 0 : 1;
    sql::Value zoneName = r.optionalText(doc, "timezoneName", "timezoneName");
    // A missing zone name is stored as empty text, not NULL. The export turns it back with NULLIF,
    // so it leaves as null again.
    if (std::holds_alternative<std::nullptr_t>(zoneName)) zoneName = std::string();
    sql::Value modifiedOn = a.modifiedOn ? sql::Value(*a.modifiedOn) : sql::Value(nullptr);

    // The values have no names, so their order is the contract: displayName() already depends on
    // index 1. A value added in the middle shifts the ones after it for whoever reads the list.
    a.horoscope = {
        a.id,
        r.optionalText(doc, "name", "name"),
        r.integerValue(doc, "genderId", "genderId", 0, 2),
        r.optionalText(location, "city", "location.city"),
        r.optionalText(location, "country", "location.country"),
        calendarType,
        r.number(doc, "dateTime", "dateTime", MIN_SECONDS, MAX_SECONDS),
        r.integerValue(doc, "DST", "DST", 0, 1),
        r.optionalIntegerValue(doc, "timezoneType", "timezoneType", 0, 4),
        r.optionalIntegerValue(doc, "timezone", "timezone", -86400, 86400),
        zoneName,
        modifiedOn,  // created_on, for a horoscope new to this library
        modifiedOn,
        r.optionalIntegerValue(doc, "lastOpenedOn", "lastOpenedOn", MIN_SECONDS, MAX_SECONDS),
        house,
        lon[0], lon[1], lon[2], lat[0], lat[1], lat[2],
        r.optionalText(doc, "description", "description"),
        r.optionalText(doc, "note", "note"),
    };

    const Json& tags = r.list(doc, "tags", "tags");
    std::set<std::string> seen;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (!tags[i].is_string()) r.fail(texts().syncErrType(indexed("tags", i), texts().syncKindText()));
        std::string tag = tags[i].get<std::string>();
        // A repeated tag is dropped silently and the first place kept: a, b, a becomes a, b.
        // insert() takes a copy, so `tag` can still be moved afterwards.
        if (seen.insert(tag).second) a.tags.push_back(std::move(tag));
    }

    const Json& events = r.list(doc, "lifeEvents", "lifeEvents");
    // Unlike a repeated tag, a repeated pair of analogies and time is an error.
    std::set<std::pair<std::string, std::int64_t>> eventKeys;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string path = indexed("lifeEvents", i);
        const Json& e = r.element(events, i, path);
        AnswerLifeEvent event;
        std::string name = r.text(e, "event", path + ".event");
        const Json& analogies = r.list(e, "analogies", path + ".analogies");
        for (std::size_t k = 0; k < analogies.size(); ++k) {
            // House numbers are limited to 1 … 12 and joined with commas: [4, 10] becomes "4,10",
            // the form analogiesOf reads. An empty list leaves the empty text.
            std::int64_t houseNumber = r.checkInteger(analogies[k], indexed(path + ".analogies", k), 1, 12);
            if (k) event.analogies += ",";
            event.analogies += std::to_string(houseNumber);
        }
        sql::Value determining = r.optionalText(e, "determining", path + ".determining");
        if (auto* s = std::get_if<std::string>(&determining); s && !isPlanetLetters(*s)) {
            r.fail(texts().syncErrPlanetLetter(path + ".determining"));
        }
        // Must be a whole number, whereas the time of the horoscope itself may have a fraction.
        event.dateTime = r.integer(e, "dateTime", path + ".dateTime", MIN_SECONDS, MAX_SECONDS);
        const Json& place = r.object(e, "location", path + ".location");
        std::vector<sql::Value> elon, elat;
        r.coordinate(place, "longitude", path + ".location.longitude", 180, elon);
        r.coordinate(place, "latitude", path + ".location.latitude", 90, elat);
        // The key uses the joined text, so the order of the houses counts: "1,2" and "2,1" at the
        // same time are two different events. The name plays no part in it and serves only the
        // message.
        if (!eventKeys.emplace(event.analogies, event.dateTime).second) {
            r.fail(texts().syncErrDuplicateEvent("\"" + name + "\""));
        }
        // Positional as well, and not in the order of the export's query: here the time follows
        // `approaching` instead of the name.
        event.columns = {
            name,
            event.analogies,
            r.integerValue(e, "priority", path + ".priority", 1, 3),
            determining,
            r.integerValue(e, "approaching", path + ".approaching", -1, 1),
            event.dateTime,
            r.optionalText(place, "city", path + ".location.city"),
            r.optionalText(place, "country", path + ".location.country"),
            elon[0], elon[1], elon[2], elat[0], elat[1], elat[2],
        };
        a.lifeEvents.push_back(std::move(event));
    }

    // The calculated lists from here on may be missing or null, and the matching member is then
    // left as it was constructed. Positions run from 0 to 360 with both ends allowed, and a row
    // without a zodiac or decade letter gets NULL there.
    if (const Json* list = r.optionalList(doc, "housePositions", "housePositions")) {
        a.housePositions = rows(r, *list, "housePositions", [&](const Json& o, const std::string& p) {
            return std::vector<sql::Value>{r.integerValue(o, "house", p + ".house", 1, 12),
                                           r.number(o, "position", p + ".position", 0.0, 360.0),
                                           r.letter(o, "zodiac", p + ".zodiac", true),
                                           r.letter(o, "decade", p + ".decade", true)};
        });
    }
    // Here the planet letter must be present and cannot be empty, while the zodiac and decade
    // letters may be absent.
    if (const Json* list = r.optionalList(doc, "planetPositions", "planetPositions")) {
        a.planetPositions = rows(r, *list, "planetPositions", [&](const Json& o, const std::string& p) {
            return std::vector<sql::Value>{r.letter(o, "planet", p + ".planet", false),
                                           r.number(o, "position", p + ".position", 0.0, 360.0),
                                           r.letter(o, "zodiac", p + ".zodiac", true),
                                           r.letter(o, "decade", p + ".decade", true),
                                           r.integerValue(o, "house", p + ".house", 1, 12)};
        });
    }
    // `house` is required, but the lord type and `inHouse` may be absent and then become NULL.
    if (const Json* list = r.optionalList(doc, "houseLordPositions", "houseLordPositions")) {
        a.houseLordPositions = rows(r, *list, "houseLordPositions", [&](const Json& o, const std::string& p) {
            return std::vector<sql::Value>{r.letter(o, "lordType", p + ".lordType", true),
                                           r.integerValue(o, "house", p + ".house", 1, 12),
                                           r.optionalIntegerValue(o, "inHouse", p + ".inHouse", 1, 12)};
        });
    }
    // The angle is limited to 0 … 180. The ratio has no bounds and needs only to be a finite
    // number. Of the letters, `parallel` alone may be missing.
    if (const Json* list = r.optionalList(doc, "aspects", "aspects")) {
        a.aspects = rows(r, *list, "aspects", [&](const Json& o, const std::string& p) {
            return std::vector<sql::Value>{r.letter(o, "planet1", p + ".planet1", false),
                                           r.letter(o, "planet2", p + ".planet2", false),
                                           r.letter(o, "aspect", p + ".aspect", false),
                                           r.number(o, "angle", p + ".angle", 0.0, 180.0),
                                           r.number(o, "ratio", p + ".ratio"),
                                           r.letter(o, "lowerPlanet", p + ".lowerPlanet", false),
                                           r.integerValue(o, "approaching", p + ".approaching", -1, 1),
                                           r.letter(o, "parallel", p + ".parallel", true)};
        });
    }
    // Both texts are taken as they come: they may be NULL, and the planets are not checked against
    // the known letters as `determining` is.
    if (const Json* list = r.optionalList(doc, "aspectPatterns", "aspectPatterns")) {
        a.aspectPatterns = rows(r, *list, "aspectPatterns", [&](const Json& o, const std::string& p) {
            return std::vector<sql::Value>{r.optionalText(o, "pattern", p + ".pattern"),
                                           r.optionalText(o, "planets", p + ".planets")};
        });
    }
    return a;
}

}  // namespace nb::SyncFormat
