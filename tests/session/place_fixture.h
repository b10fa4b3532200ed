#pragma once
// The real place database for the tests of the place search: the built asset
// linked in as the installed copy (no copy of the whole file per test), the
// databases initialised and the texts of a language loaded.
#include <gtest/gtest.h>

#include <filesystem>

#include "models/app.h"
#include "session/db.h"
#include "base/paths.h"
#include "base/texts.h"
#include "base/zone_lookup.h"

namespace test_support {

inline void usePlaceDatabase(const char* language = "en") {
    namespace fs = std::filesystem;
    const fs::path dir = nb::Paths::appSupportDir();
    fs::create_directories(dir);
    const fs::path target = dir / nb::DB::GEONAMES_DB;
    if (!fs::is_symlink(target)) {
        fs::remove(target);
        fs::create_symlink(nb::ZoneLookup::placesFile(), target);
    }
    testing::internal::CaptureStdout();
    nb::DB::init();
    testing::internal::GetCapturedStdout();
    nb::App::language = language;
    nb::Texts::init();
}

}  // namespace test_support
