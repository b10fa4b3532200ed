// Fixed stars of a chart and their aspects.
#include <iostream>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "base/constants.h"
#include "base/error.h"

namespace nb {

namespace {

std::string trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// One star at a moment. The library gives the apparent place on the equator
// with its speeds; the ecliptic place is the same place rotated by the true
// obliquity of the moment, exactly as the library itself turns it when asked
// for ecliptic coordinates (one catalogue search per star instead of two).
FixedStarObjectPtr starAt(const std::string& key, const std::vector<std::string>& names,
                          double julianDay, double trueObliquity) {
    const auto star = Ephemeris::fixStarUt(key, julianDay, Ephemeris::EQUATORIAL);
    const auto ecl = Ephemeris::cotransSp(star.values, trueObliquity);
    std::string designation;
    if (const auto comma = star.name.find(','); comma != std::string::npos)
        designation = trim(std::string_view(star.name).substr(comma + 1));
    std::vector<std::string> others;
    if (names.size() > 1) others.assign(names.begin() + 1, names.end());
    double longitude = ecl[0];
    if (longitude >= 360.0) longitude -= 360.0;
    return std::make_shared<FixedStarObject>(names.empty() ? key : names.front(), std::move(others),
                                             std::move(designation), longitude, ecl[3],
                                             star.values[0], star.values[1]);
}

double trueObliquity(double julianDay) {
    return Ephemeris::calcUt(julianDay, Ephemeris::ECL_NUT, Ephemeris::FLG_SWIEPH)[0];
}

}  // namespace

std::vector<FixedStarObjectPtr> Calc::fixedStars(double julianDay) { return fixedStars(julianDay, FIXED_STARS); }

std::vector<FixedStarObjectPtr> Calc::fixedStars(double julianDay, const FixedStarTable& table) {
    std::vector<FixedStarObjectPtr> list;
    const double eps = trueObliquity(julianDay);
    list.reserve(table.size());
    for (const auto& entry : table) {
        try {
            list.push_back(starAt(entry.lookupName, entry.names, julianDay, eps));
        } catch (const std::exception& e) {
            std::cout << e.what() << std::endl;
        }
    }
    return list;
}

std::shared_ptr<const FixedStarTable> Calc::fixedStarTable() {
    thread_local std::shared_ptr<const FixedStarTable> copy;
    if (!copy || *copy != FIXED_STARS) copy = std::make_shared<const FixedStarTable>(FIXED_STARS);
    return copy;
}

std::vector<std::pair<FixedStarObjectPtr, FixedStarAspects>> Calc::fixedStarsAspects(
    const std::vector<PlanetInfoPtr>& planets, double julianDay, double ascendant, double midheaven,
    const CalculationResult* chart) {
    std::vector<std::pair<FixedStarObjectPtr, FixedStarAspects>> result;
    const auto asc = std::make_shared<AstroObject>("n", ascendant, 0.0, 0.0, 0.0);
    const auto mc = std::make_shared<AstroObject>("o", midheaven, 0.0, 0.0, 0.0);
    auto aspectsOf = [&](const FixedStarObjectPtr& star) {
        auto& entry = result.emplace_back(star, FixedStarAspects{});
        try {
            if (auto a = aspect(star, asc)) entry.second.emplace_back("n", std::move(*a));
            if (auto a = aspect(star, mc)) entry.second.emplace_back("o", std::move(*a));
            for (const auto& p : planets)
                if (auto a = aspect(star, p)) entry.second.emplace_back(p->glyph, std::move(*a));
        } catch (const std::exception& e) {
            std::cout << e.what() << std::endl;
        }
    };
    // The chart's stars are the very stars computed below: the same table,
    // the same moment, the same stars left out.
    if (chart && chart->fixedStars.isOf(julianDay, FIXED_STARS)) {
        for (const auto& star : chart->fixedStars.get()) aspectsOf(star);
        return result;
    }
    const double eps = trueObliquity(julianDay);
    for (const auto& e : FIXED_STARS) {
        FixedStarObjectPtr star;
        try {
            star = starAt(e.lookupName, e.names, julianDay, eps);
        } catch (const std::exception& e) {
            std::cout << e.what() << std::endl;
            continue;
        }
        aspectsOf(star);
    }
    return result;
}

}  // namespace nb
