/*
 * Computes directory paths from environment variables and creates nothing on disk. The three XDG
 * functions share one helper with a fallback below HOME, while the assets lookup tries several
 * places in order.
 */
#include "base/paths.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace nb::Paths {

namespace {
std::filesystem::path xdg(const char* var, const char* fallbackBelowHome) {
    const char* v = std::getenv(var);
    // A relative value is ignored like an unset one, as it would make the location depend on the
    // working directory.
    if (v && *v && std::filesystem::path(v).is_absolute()) return v;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / fallbackBelowHome;
}

std::filesystem::path executableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}
}  // namespace

std::filesystem::path appSupportDir() { return xdg("XDG_DATA_HOME", ".local/share") / "nembrasky"; }
std::filesystem::path configDir() { return xdg("XDG_CONFIG_HOME", ".config") / "nembrasky"; }
std::filesystem::path cacheDir() { return xdg("XDG_CACHE_HOME", ".cache") / "nembrasky"; }

std::filesystem::path assetsDir() {
    if (const char* v = std::getenv("NEMBRASKY_ASSETS"); v && *v) return v;
    std::error_code ec;
    auto beside = executableDir() / "assets";
    // An empty executableDir() means the link could not be read; "assets" would then be sought in
    // the working directory.
    if (!executableDir().empty() && std::filesystem::is_directory(beside, ec)) return beside;
    return NEMBRASKY_BUILD_ASSETS_DIR;
}

}  // namespace nb::Paths
