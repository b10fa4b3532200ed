#pragma once
// The ephemeris data files in the data folder: installed from the program's
// own copies (the assets, which come from the installed ephemeris package)
// and kept equal to them, so a file cut short by a full disk or an
// interrupted copy is replaced instead of failing every chart in its range.
#include <filesystem>
#include <string>
#include <vector>

namespace nb {

class EphemerisFiles {
public:
    EphemerisFiles() = delete;

    // The record of the files found equal to their assets, kept in the data
    // folder: per file the size and modification time of both and the hash.
    static constexpr const char* RECORD = "checked-files.json";

    struct Result {
        // The folder the library is to read: `dir`, or `source` itself when
        // a file is missing or damaged in `dir` and cannot be put right
        // there (a folder that cannot be written, a full disk).
        std::filesystem::path dataPath;
        std::vector<std::string> copied;    // missing, now installed
        std::vector<std::string> replaced;  // differed from the asset, now replaced
        int removedTemporaries = 0;
    };

    // For each name: removes temporaries of copies cut short, copies the
    // asset `source`/name when `dir`/name is missing, and replaces the file
    // when its size differs from the asset's, or, at its first check and
    // after either file changed (size or modification time differ from the
    // record), when its SHA-256 differs. Unchanged files are not read. Writes
    // go through a temporary name and a rename. Throws AppError naming the
    // asset when a file is missing both in `dir` and in `source`; a file
    // present in `dir` whose asset is missing is used unchecked.
    static Result install(const std::filesystem::path& dir, const std::filesystem::path& source,
                          const std::vector<std::string>& names);
};

}  // namespace nb
