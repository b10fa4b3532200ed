#pragma once
// The common base of what the manager of open horoscopes holds: a stored
// radix chart or a synastry of two.
#include <memory>
#include <optional>
#include <string>

#include "models/geo_location.h"

namespace nb {

class Horoscope {
public:
    virtual ~Horoscope() = default;

    std::string name;
    std::string type;  // "radix" for a radix chart, empty for a synastry
    bool isModified = false;
    // The place of stay, set by the result pages; memory only, never stored
    // or copied.
    std::optional<GeoLocation> stayLocation;

    // The display name (a synastry computes its own).
    virtual std::string getName() const { return name; }

protected:
    Horoscope() = default;
    Horoscope(std::string name_, std::string type_, bool isModified_)
        : name(std::move(name_)), type(std::move(type_)), isModified(isModified_) {}
    Horoscope(const Horoscope&) = default;
    Horoscope& operator=(const Horoscope&) = default;
};

using HoroscopePtr = std::shared_ptr<Horoscope>;

}  // namespace nb
