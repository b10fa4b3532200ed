#pragma once
// The moment the transiting Sun reaches a natal point, with the house of that
// point in the chart of the moment.
#include "base/json.h"

namespace nb {

class PersonarResult {
public:
    // The moment the Sun reaches the natal point, universal time.
    double julianDay = 0.0;
    // House 1..12 of the natal point among the Placidus cusps of the moment,
    // with the cusp orb.
    int house = 0;
    // The point lies within the cusp orb before the next cusp.
    bool onCusp = false;

    PersonarResult() = default;
    PersonarResult(double julianDay, int house, bool onCusp)
        : julianDay(julianDay), house(house), onCusp(onCusp) {}

    Json toMap() const {
        Json map = Json::object();
        map["julianDay"] = julianDay;
        map["house"] = house;
        map["onCusp"] = onCusp;
        return map;
    }
    static PersonarResult fromMap(const Json& map) {
        return PersonarResult(map.at("julianDay").get<double>(), map.value("house", 0),
                              map.value("onCusp", false));
    }
    PersonarResult copyWith() const { return *this; }
};

}  // namespace nb
