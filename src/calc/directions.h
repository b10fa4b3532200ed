#pragma once
// Primary directions by the Naibod key: the birth moment's sidereal angle
// turned forward (direct) or back (converse) by the Sun's mean daily motion
// for every tropical year of life, and the aspects the turned Midheaven and
// Ascendant form with the natal planets.
#include <optional>
#include <utility>
#include <vector>

#include "models/primary_direction_result.h"
#include "models/revolution_result.h"
#include "models/tertiary_direction_result.h"
#include "extensions/date_time.h"
#include "models/geo_position.h"
#include "models/planet_info.h"

namespace nb {

// One day of a year's directions: the runs whose middle day it is, with the
// solar returns around them.
struct PrimaryDirectionYearEntry {
    RevolutionResult solar;       // of the solar year holding the middle day
    RevolutionResult startSolar;  // of the run's first day
    RevolutionResult endSolar;    // of the run's last day
    PrimaryDirectionResult direction;  // the middle day, with the runs' items
};

// Midnight (universal time) of the middle day → its entry, in the order the
// entries were made.
using PrimaryDirectionYearMap = std::vector<std::pair<DateTime, PrimaryDirectionYearEntry>>;

class Directions {
public:
    Directions() = delete;

    // Degrees of arc per tropical year (the Sun's mean daily motion).
    static constexpr double NAIBOD_KEY = 0.985647335364406;
    static constexpr double TROPICAL_YEAR_DAYS = 365.24219879;

    // The directions holding at `targetJulianDay` for a birth at the place
    // (degrees, east and north positive) and moment given. Reads the
    // primary-direction orb and the Midheaven's aspect orbs of the live
    // settings.
    static PrimaryDirectionResult primary(double latitude, double longitude,
                                          const std::vector<PlanetInfoPtr>& planets,
                                          double natalJulianDay, double targetJulianDay,
                                          char houseSystem = 'P');

    // The same with the two values that do not depend on the planets
    // already known: the sidereal time of the birth moment (hours,
    // Ephemeris::sidTime) and the true obliquity of the target moment
    // (trueObliquity). A search that evaluates many birth moments against
    // one event takes the obliquity once.
    static PrimaryDirectionResult primaryAt(double latitude, double longitude,
                                            const std::vector<PlanetInfoPtr>& planets,
                                            double natalJulianDay, double targetJulianDay,
                                            char houseSystem, double siderealTime, double trueObliquity);
    // The true obliquity of the ecliptic at a moment, degrees.
    static double trueObliquity(double julianDay);

    // Every day of the year (to `endYear` inclusive when given), days on
    // which the same direction holds joined into runs, each reported under
    // its middle day. Runs that hold on 1 January of the first year or of the
    // year after the last are followed beyond the years until they end. A
    // day without any direction ends a run. The solar returns are searched
    // at the residence. The days are evaluated on `threads` threads (the
    // calling one among them, the others with a copy of its settings); 0
    // spreads a scan of more than a year over up to eight. The map is the
    // same on any number.
    static PrimaryDirectionYearMap allPrimaryForYear(int year, const GeoPosition& birthPosition,
                                                     const GeoPosition& residencePosition,
                                                     const std::vector<PlanetInfoPtr>& planets,
                                                     char houseSystem, double natalJulianDay,
                                                     std::optional<int> endYear = std::nullopt,
                                                     unsigned threads = 0);

    // ---- tertiary directions (tertiary_directions.cpp)

    // Every natal planet but the nodes moved back by TERTIARY_ARC_PER_YEAR
    // per tropical year from birth to the target (forwards before birth), and
    // the natal planets, or the points opposite them, that it reaches within
    // TERTIARY_TOLERANCE; in the order of the directed planet, then of the
    // planet reached.
    static std::vector<TertiaryDirectionResult> tertiary(
        const std::vector<PlanetInfoPtr>& planets, double natalJulianDay, double targetJulianDay);
};

}  // namespace nb
