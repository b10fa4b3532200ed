/*
 * Adds the font files of a folder to fontconfig's current configuration. registerAll hands the
 * assets folder to registerDirectory, which remembers a folder only after fontconfig has accepted
 * every file, so a failed call can be repeated.
 */
#include "base/fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <system_error>

#include "base/error.h"
#include "base/paths.h"

namespace nb {

std::vector<std::filesystem::path> Fonts::registerAll() { return registerDirectory(Paths::assetsDir() / "fonts"); }

std::vector<std::filesystem::path> Fonts::registerDirectory(const std::filesystem::path& dir) {
    static std::mutex mutex;
    static std::set<std::filesystem::path> done;
    std::lock_guard lock(mutex);

    std::error_code ec;
    // The resolved path is the key, so "fonts" and "./fonts" count as one folder.
    auto canonical = std::filesystem::weakly_canonical(dir, ec);
    if (ec) canonical = dir;
    if (done.count(canonical)) return {};

    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        auto ext = it->path().extension().string();
        // Lower-cased, so "A.TTF" is found too; the unsigned char keeps tolower defined for
        // non-ASCII bytes.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (it->is_regular_file() && (ext == ".ttf" || ext == ".otf")) files.push_back(it->path());
    }
    if (files.empty()) throw AppError("No fonts in " + dir.string());
    // Directory order is unspecified; sorting makes the registration order repeatable.
    std::sort(files.begin(), files.end());

    if (!FcInit()) throw AppError("Fontconfig cannot start");
    FcConfig* config = FcConfigGetCurrent();
    for (const auto& file : files) {
        if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str())))
            throw AppError("Fontconfig cannot read the font " + file.string());
    }
    done.insert(canonical);
    return files;
}

}  // namespace nb
