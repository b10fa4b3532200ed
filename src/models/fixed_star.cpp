#include "models/fixed_star.h"

#include <cmath>
#include <vector>

#include "core/num.h"

namespace nb {

namespace {

std::string_view trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

std::optional<FixedStar> FixedStar::parseLine(std::string_view line) {
    const auto t = trim(line);
    if (t.empty() || t.front() == '#') return std::nullopt;
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const auto comma = t.find(',', start);
        fields.push_back(trim(t.substr(start, comma == std::string_view::npos ? t.npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (fields.size() < 14) return std::nullopt;
    FixedStar s;
    s.name = std::string(fields[0]);
    s.designation = std::string(fields[1]);
    auto number = [&](size_t i) { return num::parseDouble(fields[i]); };
    const auto rh = number(3), rm = number(4), rs = number(5);
    const auto dd = number(6), dm = number(7), ds = number(8), mag = number(13);
    if (!rh || !rm || !rs || !dd || !dm || !ds || !mag) return std::nullopt;
    s.rightAscension = *rh + *rm / 60.0 + *rs / 3600.0;
    const bool south = !fields[6].empty() && fields[6].front() == '-';
    s.declination = std::fabs(*dd) + *dm / 60.0 + *ds / 3600.0;
    if (south) s.declination = -s.declination;
    s.magnitude = *mag;
    return s;
}

}  // namespace nb
