#pragma once
// Files are never left half-written: they are written to a temporary name in
// the same folder, flushed to disk and renamed into place.
#include <filesystem>
#include <string>
#include <string_view>

namespace nb::Files {

// Throws AppError naming the file when anything fails; the target is then
// either its old self or absent, never truncated.
void writeAtomically(const std::filesystem::path& target, std::string_view bytes);
void copyAtomically(const std::filesystem::path& source, const std::filesystem::path& target);
std::string readAll(const std::filesystem::path& file);

}  // namespace nb::Files
