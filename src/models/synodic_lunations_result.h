#pragma once
// One synodic lunation: a moment at which the Moon stands at the same
// elongation from the Sun as at birth, with the signs and houses of both.
#include <string>

#include "base/enums.h"
#include "base/json.h"

namespace nb {

class SynodicLunationsResult {
public:
    // The moment, universal time.
    double julianDay = 0.0;
    // "+" for a Moon in a fire or air sign, "-" otherwise.
    std::string polarity;
    Zodiac moonSign = Zodiac::ARIES;
    // The Moon's house among the Placidus cusps of the moment (cusp orb applied).
    int moonHouse = 0;
    // The Moon's house among the natal cusps (cusp orb applied).
    int moonNatalHouse = 0;
    Zodiac sunSign = Zodiac::ARIES;
    int sunHouse = 0;
    int sunNatalHouse = 0;

    Json toMap() const {
        Json map = Json::object();
        map["julianDay"] = julianDay;
        map["polarity"] = polarity;
        map["moonSign"] = value(moonSign);
        map["moonHouse"] = moonHouse;
        map["moonNatalHouse"] = moonNatalHouse;
        map["sunSign"] = value(sunSign);
        map["sunHouse"] = sunHouse;
        map["sunNatalHouse"] = sunNatalHouse;
        return map;
    }
    static SynodicLunationsResult fromMap(const Json& map) {
        SynodicLunationsResult r;
        r.julianDay = map.at("julianDay").get<double>();
        r.polarity = map.value("polarity", std::string());
        r.moonSign = fromValue<Zodiac>(map.at("moonSign").get<std::string>());
        r.moonHouse = map.value("moonHouse", 0);
        r.moonNatalHouse = map.value("moonNatalHouse", 0);
        r.sunSign = fromValue<Zodiac>(map.at("sunSign").get<std::string>());
        r.sunHouse = map.value("sunHouse", 0);
        r.sunNatalHouse = map.value("sunNatalHouse", 0);
        return r;
    }
    SynodicLunationsResult copyWith() const { return *this; }
};

}  // namespace nb
