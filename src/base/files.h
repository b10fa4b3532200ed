#pragma once
// Files are never left half-written: they are written to a temporary name in
// the same folder, flushed to disk and renamed into place.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace nb::Files {

// Throws AppError naming the file when anything fails; the target is then
// either its old self or absent, never truncated.
void writeAtomically(const std::filesystem::path& target, std::string_view bytes);
void copyAtomically(const std::filesystem::path& source, const std::filesystem::path& target);
std::string readAll(const std::filesystem::path& file);

// Removes the temporaries that writeAtomically/copyAtomically left in `dir`
// for the file `targetName` when they were cut short (".<name>.XXXXXX"),
// once they are older than `olderThan`, so a write still running in another
// process keeps its own. Returns how many were removed; never throws.
int removeStaleTemporaries(const std::filesystem::path& dir, const std::string& targetName,
                           std::chrono::seconds olderThan = std::chrono::minutes(10));

// The SHA-256 of a file's content in lower-case hexadecimal; AppError naming
// the file when it cannot be read.
std::string sha256(const std::filesystem::path& file);

}  // namespace nb::Files
