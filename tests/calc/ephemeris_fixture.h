#pragma once
// Points the ephemeris library at the build's data files (no copy into the
// temporary home) for tests that calculate.
#include <gtest/gtest.h>

#include "calc/ephemeris.h"
#include "base/paths.h"

namespace test_support {

inline void useBuildEphemeris() {
    static const bool done = [] {
        nb::Ephemeris::setPath(nb::Paths::assetsDir() / "sweph");
        return true;
    }();
    (void)done;
}

class EphemerisTest : public ::testing::Test {
protected:
    void SetUp() override { useBuildEphemeris(); }
};

}  // namespace test_support
