#pragma once
// The chart colours of the settings record.
#include <map>
#include <string>
#include <string_view>

#include "base/enums.h"
#include "base/json.h"
#include "extensions/color.h"

namespace nb {

// Colour text: eight hexadecimal digits AARRGGBB, written in upper case
// ("80FF0000"), read in either case. Anything else raises AppError.
std::string colorToText(Argb color);
Argb colorFromText(std::string_view text);

class UIColors {
public:
    std::map<Aspect, Argb> aspects = defaultAspects();
    std::map<AstroElement, Argb> elements = defaultElements();
    std::map<Planet, Argb> planets = defaultPlanets();
    std::map<Zodiac, Argb> zodiacs = defaultZodiacs();
    Argb fixedStars = 0xFF2E7D32;
    // Kept in the settings document; the chart disc takes its colour from
    // the theme.
    Argb astrogramBackground = 0x02000000;

    static std::map<Aspect, Argb> defaultAspects();
    static std::map<AstroElement, Argb> defaultElements();
    static std::map<Planet, Argb> defaultPlanets();
    static std::map<Zodiac, Argb> defaultZodiacs();

    // The colour of a member; AppError when the map has none (a stored
    // document may leave members out).
    Argb aspect(Aspect a) const;
    Argb element(AstroElement e) const;
    Argb planet(Planet p) const;
    Argb zodiac(Zodiac z) const;

    // {"aspects": {"M": "FF800080", ...}, "planets": {...}, "zodiacs": {...},
    //  "elements": {"fire": ..., ...}, "fixedStars": "...",
    //  "astrogramBackground": "..."}.
    Json toMap() const;
    // The four maps must be present and replace the defaults as a whole; an
    // unknown key, a colour text that is not hexadecimal or a missing map
    // raises AppError. The two single colours default when absent.
    static UIColors fromMap(const Json& map);
    // A copy with maps of its own.
    UIColors copyWith() const { return *this; }

    bool operator==(const UIColors&) const = default;
};

}  // namespace nb
