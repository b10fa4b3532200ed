#pragma once
// Personars: the moments in the year after a start moment at which the
// transiting Sun reaches the natal points (Ascendant, Midheaven, the planets
// and nodes), each with the house of the point in the chart of that moment.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/personar_result.h"
#include "models/planet_info.h"

namespace nb {

// Glyph ("n", "o", "A".."L") to its personar, in the order of the Sun's first
// passage over the point; a later passage replaces the value in place.
class PersonarMap {
public:
    using Entry = std::pair<std::string, PersonarResult>;

    void set(const std::string& glyph, const PersonarResult& result);
    const PersonarResult* find(const std::string& glyph) const;
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

// The personars of the year from `startJulianDay` (universal time) to
// start + 365 days, with houses taken in the Placidus system at the place
// (degrees, north and east positive).
PersonarMap calcPersonars(const std::vector<PlanetInfoPtr>& planets, double ascendant,
                          double midheaven, double startJulianDay, double latitude,
                          double longitude);

}  // namespace nb
