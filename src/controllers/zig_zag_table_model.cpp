/*
 * Three fixed planet pairs are looked up in a chart and turned into two blocks of text cells, with
 * sign and house swapped between the blocks.
 */
#include "controllers/zig_zag_table_model.h"

#include "extensions/number.h"
#include "models/calculation_result.h"

namespace nb {
namespace {

// The pointer still belongs to the chart and is valid only while the chart keeps that planet.
// Empty slots are skipped, and null means not found.
const PlanetInfo* find(const CalculationResult& chart, Planet planet) {
    for (const auto& p : chart.planets)
        if (p && p->glyph == value(planet)) return p.get();
    return nullptr;
}

}  // namespace

RichText ZigZagTableModel::signCell(const PlanetInfo& planet) {
    return RichText().glyph(value(NumExtension::toZodiac(planet.longitude)) + value(planet.planet), kCellSize);
}

RichText ZigZagTableModel::houseCell(const PlanetInfo& planet) {
    RichText r;
    r.add({.text = NumExtension::toHouseString(planet.house) + ".", .size = kCellSize});
    r.glyph(value(planet.planet), kCellSize);
    return r;
}

std::optional<std::array<ZigZagBlock, 2>> ZigZagTableModel::blocks(const CalculationResult& chart) {
    static constexpr std::array<std::pair<Planet, Planet>, 3> kPairs{{
        {Planet::SATURN, Planet::NEPTUNE},
        {Planet::URANUS, Planet::JUPITER},
        {Planet::SUN, Planet::PLUTO},
    }};
    std::array<ZigZagBlock, 2> blocks{ZigZagBlock{.positive = true}, ZigZagBlock{.positive = false}};
    for (std::size_t i = 0; i < kPairs.size(); ++i) {
        const PlanetInfo* left = find(chart, kPairs[i].first);
        const PlanetInfo* right = find(chart, kPairs[i].second);
        // One missing planet discards the whole result: without Pluto, the two rows already filled
        // are dropped as well.
        if (!left || !right) return std::nullopt;
        // In row 0 this puts Saturn's sign beside Neptune's house; the next line puts Saturn's
        // house beside Neptune's sign.
        blocks[0].pairs[i] = {kPairs[i].first, kPairs[i].second, signCell(*left), houseCell(*right)};
        blocks[1].pairs[i] = {kPairs[i].first, kPairs[i].second, houseCell(*left), signCell(*right)};
    }
    return blocks;
}

}  // namespace nb
