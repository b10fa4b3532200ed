#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "base/constants.h"

using namespace nb;

namespace {
double meanOrb(const char* a, const char* b, Aspect aspect) {
    const Orbises& o = OrbisDefaults();
    return (o.planetOrbs(a)->at(aspect) + o.planetOrbs(b)->at(aspect)) / 2;
}
}  // namespace

TEST(OrbisDefaults, Table) {
    const Orbises& o = OrbisDefaults();
    std::string glyphs;
    for (const auto& [glyph, orbs] : o.planets) {
        glyphs += glyph;
        EXPECT_EQ(orbs.size(), 9u) << glyph;
        EXPECT_EQ(orbs.count(Aspect::NONE), 0u) << glyph;
    }
    EXPECT_EQ(glyphs, "noABCDEFGHIJKL");
    struct Row {
        const char* glyph;
        std::vector<double> orbs;
    };
    const std::vector<Row> rows{
        {"n", {5, 0, 0, 5, 5, 5, 0, 0, 5}},    {"A", {15, 4, 4, 5, 8, 10, 4, 4, 15}},
        {"B", {12, 4, 4, 5, 8, 8, 4, 4, 12}},  {"C", {8, 2, 2, 3, 5, 5, 2, 2, 8}},
        {"G", {10, 3, 3, 4, 8, 8, 3, 3, 10}},  {"L", {1, 1, 1, 1, 1, 1, 1, 1, 1}}};
    for (const auto& row : rows) {
        const AspectOrbs* orbs = o.planetOrbs(row.glyph);
        ASSERT_NE(orbs, nullptr) << row.glyph;
        for (std::size_t i = 0; i < row.orbs.size(); ++i)
            EXPECT_EQ(orbs->at(static_cast<Aspect>(i + 1)), row.orbs[i]) << row.glyph << " " << i;
    }
    EXPECT_EQ(o.planetOrbs("X"), nullptr);
    EXPECT_EQ(o.cusps.at(Cusp::ANGULAR), 5);
    EXPECT_EQ(o.cusps.at(Cusp::INTERMEDIATE), 3);
    EXPECT_EQ(o.fixedStars, 1);
    EXPECT_DOUBLE_EQ(o.primaryDirection, 0.3);
}

TEST(OrbisDefaults, MeanOrbsOfPairs) {
    EXPECT_DOUBLE_EQ(meanOrb("A", "B", Aspect::CONJUNCTION), 13.5);
    EXPECT_DOUBLE_EQ(meanOrb("n", "A", Aspect::SEMISEXTILE), 2);
    EXPECT_DOUBLE_EQ(meanOrb("K", "A", Aspect::CONJUNCTION), 8);
    for (Aspect a : allValues<Aspect>()) {
        if (a == Aspect::NONE) continue;
        EXPECT_DOUBLE_EQ(meanOrb("K", "L", a), 1);
    }
}

TEST(OrbisDefaults, MapForm) {
    Json m = OrbisDefaults().toMap();
    EXPECT_EQ(m["planets"]["n"].dump(), R"({"M":5,"N":0,"O":0,"P":5,"R":5,"S":5,"T":0,"V":0,"W":5})");
    EXPECT_EQ(m["planets"].size(), 14u);
    EXPECT_EQ(m["planets"].begin().key(), "n");
    EXPECT_EQ(m["cusps"].dump(), R"({"0":5,"1":3})");
    EXPECT_EQ(m["fixedStars"], 1.0);
    EXPECT_EQ(m["primaryDirection"], 0.3);
    std::vector<std::string> keys;
    for (auto& [k, v] : m.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"planets", "cusps", "fixedStars", "primaryDirection"}));
}

TEST(FixedStars, NinetySixStarsInOrder) {
    const FixedStarTable& stars = builtInFixedStars();
    ASSERT_EQ(stars.size(), 96u);
    EXPECT_EQ(stars.front().lookupName, "Achernar");
    EXPECT_EQ(stars.back().lookupName, "Yed Prior");
    std::set<std::string> distinct;
    std::size_t praesepe = 0, porrima = 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        distinct.insert(stars[i].lookupName);
        ASSERT_FALSE(stars[i].names.empty());
        if (stars[i].lookupName != ", xi-2Sgr") {
            EXPECT_EQ(stars[i].names.front(), stars[i].lookupName);
        }
        if (stars[i].lookupName == "Praesepe") praesepe = i;
        if (stars[i].lookupName == "Porrima") porrima = i;
    }
    EXPECT_EQ(distinct.size(), 96u);
    EXPECT_LT(praesepe, porrima);
    EXPECT_EQ(stars[25], (FixedStarEntry{", xi-2Sgr", {"Caput Sagittarii"}}));
}

TEST(FixedStars, FurtherNames) {
    const std::vector<FixedStarEntry> expected{
        {"Acrux", {"Acrux", "Macula Magelanica"}},
        {"Almach", {"Almach", "Alamak"}},
        {"Alnasl", {"Alnasl", "Nushaba"}},
        {"Dschubba", {"Dschubba", "Isidis"}},
        {"El Nath", {"El Nath", "Nath"}},
        {"Nunki", {"Nunki", "Pelagus"}},
        {"Porrima", {"Porrima", "Caphir"}},
        {"Prima Hyadum", {"Prima Hyadum", "Hyads"}},
        {"Ras Elased Australis", {"Ras Elased Australis", "Al Gemibi", "Algenubi"}},
        {"Tejat", {"Tejat", "Dirah"}},
        {"Zuben Elgenubi", {"Zuben Elgenubi", "Kiffa Australis"}},
        {"Zuben Eschamali", {"Zuben Eschamali", "Kiffa Borealis"}},
        {", xi-2Sgr", {"Caput Sagittarii"}},
    };
    int withMoreNames = 0;
    for (const auto& star : builtInFixedStars()) {
        if (star.names.size() > 1) ++withMoreNames;
        for (const auto& e : expected)
            if (e.lookupName == star.lookupName) {
                EXPECT_EQ(star, e);
            }
    }
    EXPECT_EQ(withMoreNames, 12);
}

TEST(FixedStars, EachThreadHasItsOwnTable) {
    FIXED_STARS = {{"Sirius", {"Sirius"}}};
    std::size_t seenByWorker = 0;
    std::thread worker([&] { seenByWorker = FIXED_STARS.size(); });
    worker.join();
    EXPECT_EQ(seenByWorker, 96u);
    EXPECT_EQ(FIXED_STARS.size(), 1u);
    FIXED_STARS = builtInFixedStars();
}
