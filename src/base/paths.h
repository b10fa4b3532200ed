#pragma once
// Where the program keeps its files (XDG base directories) and where it finds
// its assets.
#include <filesystem>

namespace nb::Paths {

// $XDG_DATA_HOME/nembrasky (default ~/.local/share/nembrasky): the
// application-support directory: databases, ephemeris files.
std::filesystem::path appSupportDir();
// $XDG_CONFIG_HOME/nembrasky (default ~/.config/nembrasky): preferences.
std::filesystem::path configDir();
// $XDG_CACHE_HOME/nembrasky: temporary and re-creatable files.
std::filesystem::path cacheDir();
// The read-only assets: $NEMBRASKY_ASSETS when set, else "assets" next to the
// running executable, else the build tree's assets folder.
std::filesystem::path assetsDir();

}  // namespace nb::Paths
