// Version precedence of the update check: build metadata never counts.
#include "base/semver.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// One row of the precedence table: two version texts and the expected sign, -1 when a comes before
// b.
struct Order {
    const char* a;
    const char* b;
    int sign;  // of a compared with b
};

class SemVerOrder : public testing::TestWithParam<Order> {};

TEST_P(SemVerOrder, ComparesByPrecedence) {
    const auto& o = GetParam();
    auto a = SemVer::parse(o.a), b = SemVer::parse(o.b);
    ASSERT_TRUE(a && b) << o.a << " " << o.b;
    // Only the sign of the result is relied on. The expression below reduces any positive number
    // to 1 and any negative one to -1.
    const int c = a->compare(*b);
    EXPECT_EQ((c > 0) - (c < 0), o.sign) << o.a << " vs " << o.b;
}

// The rows pin down numeric comparison (10 after 9, alpha.2 before alpha.10, which text order
// would reverse), a pre-release before its release, a shorter identifier list before its
// extension, and numeric identifiers before alphabetic ones.
INSTANTIATE_TEST_SUITE_P(Table, SemVerOrder,
                         testing::Values(Order{"2.0.3", "2.0.3+pre4", 0}, Order{"2.0.3+a", "2.0.3+b", 0},
                                         Order{"2.0.4", "2.0.3+pre4", 1}, Order{"2.0.2", "2.0.3+pre4", -1},
                                         Order{"2.1.0", "2.0.9", 1}, Order{"10.0.0", "9.9.9", 1},
                                         Order{"2.0.3-beta", "2.0.3", -1}, Order{"2.0.3-alpha", "2.0.3-beta", -1},
                                         Order{"2.0.3-alpha.2", "2.0.3-alpha.10", -1},
                                         Order{"2.0.3-alpha", "2.0.3-alpha.1", -1},
                                         Order{"2.0.3-1", "2.0.3-alpha", -1}));

// Beyond wrong part counts, leading zeros, empty suffixes, spaces and path characters also make
// parsing return nothing.
TEST(SemVer, RejectsWhatIsNotAVersion) {
    for (const char* bad : {"", "2", "2.0", "2.0.3.1", "v2.0.3", "2.0.x", "02.0.3", "2.0.3-", "2.0.3+",
                            "2.0.3/../../x", "../2.0.3", "2.0.3-be ta", "2.0.3-01"})
        EXPECT_FALSE(SemVer::parse(bad)) << bad;
    auto v = SemVer::parse("2.0.3+pre4");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->major, 2);
    EXPECT_EQ(v->patch, 3);
    // The build text is kept without its plus sign, although comparison ignores it.
    EXPECT_EQ(v->build, "pre4");
}

}  // namespace
}  // namespace nb
