/*
 * Brings a data folder into line with the assets in one pass over the names and tells the caller
 * which folder to read. Size and modification time of a file and its asset form stamps; when both
 * stamps match the stored record, the earlier verdict stands, otherwise the contents are hashed,
 * and a file that is absent or different is copied anew. The pass builds a fresh record as it goes
 * and stores it at the end. Failed hashes, copies and record writes become warnings, and one file
 * that cannot be put right turns the result to the source folder.
 */
#include "calc/ephemeris_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <optional>
#include <system_error>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/texts.h"

namespace nb {
namespace {

// Falls back to English so that install can word its messages before a language is loaded.
const AppLocalizations& texts() { return Texts::isLoaded() ? Texts::get() : lookupAppLocalizations("en"); }

struct Stamp {
    std::int64_t size = -1;
    std::int64_t mtime = 0;  // nanoseconds since the epoch
    bool operator==(const Stamp&) const = default;
};

// None for a path that cannot be read by stat or is no regular file; install treats both as
// missing.
std::optional<Stamp> stampOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // Seconds and nanoseconds join into one number: 2 s and 5 ns give 2000000005.
    return Stamp{static_cast<std::int64_t>(st.st_size),
                 static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec};
}

Json toJson(const Stamp& s) { return Json{{"size", s.size}, {"mtime", s.mtime}}; }

// A malformed entry gives none, which never equals the stamp of an existing file, so the file is
// hashed again.
std::optional<Stamp> stampFrom(const Json& j) {
    if (!j.is_object() || !j.contains("size") || !j.contains("mtime") || !j["size"].is_number_integer() ||
        !j["mtime"].is_number_integer())
        return std::nullopt;
    return Stamp{j["size"].get<std::int64_t>(), j["mtime"].get<std::int64_t>()};
}

Json readRecord(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return Json::object();
    try {
        Json j = Json::parse(Files::readAll(file));
        if (j.is_object()) return j;
    } catch (const std::exception&) {
    }
    return Json::object();  // an unreadable record only costs one more check
}

}  // namespace

EphemerisFiles::Result EphemerisFiles::install(const std::filesystem::path& dir, const std::filesystem::path& source,
                                               const std::vector<std::string>& names) {
    Result result;
    result.dataPath = dir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Creating an entry in a folder needs both write and search permission. Without them the files
    // are still compared, so a read-only folder with equal files stays in use.
    const bool canWrite = !ec && ::access(dir.c_str(), W_OK | X_OK) == 0;

    for (const auto& name : names) result.removedTemporaries += Files::removeStaleTemporaries(dir, name);
    result.removedTemporaries += Files::removeStaleTemporaries(dir, RECORD);

    const auto recordFile = dir / RECORD;
    const Json before = readRecord(recordFile);
    // Starts empty instead of from the old record, so names that were dropped or could not be
    // installed leave it.
    Json record = Json::object();
    std::vector<std::string> unusable;  // missing or damaged, and not put right

    for (const auto& name : names) {
        const auto target = dir / name;
        const auto asset = source / name;
        const std::optional<Stamp> assetStamp = stampOf(asset);
        std::optional<Stamp> targetStamp = stampOf(target);
        if (!assetStamp) {
            if (!targetStamp) throw AppError(texts().errEphemerisAssetMissing(asset.string()));
            continue;  // nothing to compare with
        }

        // Whether the file in the folder is the asset's copy.
        bool equal = false;
        std::string hash;
        // A different size already proves a difference, so neither file is read.
        if (targetStamp && targetStamp->size == assetStamp->size) {
            const Json& seen = before.contains(name) ? before[name] : Json();
            if (seen.is_object() && stampFrom(seen.value("file", Json())) == targetStamp &&
                stampFrom(seen.value("asset", Json())) == assetStamp && seen.value("sha256", Json()).is_string()) {
                equal = true;  // checked before, neither changed since
                hash = seen["sha256"].get<std::string>();
            } else {
                try {
                    hash = Files::sha256(asset);
                    equal = Files::sha256(target) == hash;
                } catch (const AppError& e) {
                    std::cerr << "Warning: " << e.what() << std::endl;
                }
            }
        }

        if (!equal) {
            const bool missing = !targetStamp;
            if (!canWrite) {
                unusable.push_back(name);
                continue;
            }
            try {
                Files::copyAtomically(asset, target);
                (missing ? result.copied : result.replaced).push_back(name);
                if (!missing)
                    std::cerr << "Warning: the ephemeris file " << target.string()
                              << " differed from the program's copy and was replaced." << std::endl;
                // The copy has a new stamp; recording the old one would force another hash at the
                // next start.
                targetStamp = stampOf(target);
                hash = Files::sha256(asset);
            } catch (const std::exception& e) {
                std::cerr << "Warning: " << texts().errEphemerisCopy(target.string(), e.what()) << std::endl;
                unusable.push_back(name);
                continue;
            }
        }
        if (targetStamp)
            record[name] = Json{{"file", toJson(*targetStamp)}, {"asset", toJson(*assetStamp)}, {"sha256", hash}};
    }

    // The library gets one folder, so a single unusable file out of three moves all three to the
    // source.
    if (!unusable.empty()) {
        // The program's own folder holds the same files: the library reads those.
        result.dataPath = source;
        std::string list;
        for (const auto& name : unusable) list += (list.empty() ? "" : ", ") + name;
        std::cerr << "Warning: the ephemeris files " << list << " cannot be installed in " << dir.string()
                  << (canWrite ? "" : " (the folder cannot be written)") << "; the files of " << source.string()
                  << " are used." << std::endl;
    }
    // When nothing changed the two records are equal and the file is not rewritten.
    if (canWrite && record != before) {
        try {
            Files::writeAtomically(recordFile, record.dump(1) + "\n");
        } catch (const std::exception& e) {
            std::cerr << "Warning: " << e.what() << std::endl;  // the next start checks again
        }
    }
    return result;
}

}  // namespace nb
