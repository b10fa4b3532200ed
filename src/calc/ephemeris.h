#pragma once
// The one gateway to the Swiss Ephemeris library. Every call of the program
// into the library goes through here; a failure the library reports becomes
// an AppError carrying the library's own text.
//
// The library keeps its state (data path, open files, caches) per thread.
// The data folder is chosen once for the process (`setUp` at start, or
// `setPath` in tests and tools); each thread hands it to the library on its
// first call and again only when the process's folder changes. A worker
// thread sets up nothing but its own state (`setUpThread`), so it never
// resets or re-points another thread's.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/enums.h"

namespace nb {

class Ephemeris {
public:
    Ephemeris() = delete;

    // Body numbers of the library.
    static constexpr int SUN = 0;
    static constexpr int MOON = 1;
    static constexpr int PLUTO = 9;
    static constexpr int MEAN_NODE = 10;
    static constexpr int TRUE_NODE = 11;
    static constexpr int ECL_NUT = -1;  // obliquity and nutation

    // Flags.
    static constexpr int FLG_SWIEPH = 2;
    static constexpr int FLG_SPEED = 256;
    static constexpr int FLG_EQUATORIAL = 2048;
    // Ecliptic longitude, latitude, distance and their speeds.
    static constexpr int ECLIPTIC = FLG_SWIEPH | FLG_SPEED;  // 258
    // Right ascension, declination, distance and their speeds.
    static constexpr int EQUATORIAL = FLG_SWIEPH | FLG_SPEED | FLG_EQUATORIAL;  // 2306

    // The data files the program ships: planets, Moon and main asteroids for
    // the years 1 to 5400 CE, and the fixed-star catalogue.
    static const std::vector<std::string>& dataFileNames();
    static constexpr std::string_view FIXED_STAR_CATALOGUE = "sefstars.txt";

    // "ephe_files" under the application-support directory.
    static std::filesystem::path filesDir();

    // The process's set-up: prints "Sweph init", creates filesDir() with its
    // parents, copies every data file that is not there yet from the assets
    // ("sweph/<name>", through an atomic copy), replaces those that differ
    // from their asset (EphemerisFiles::install) and makes filesDir() the
    // process's data folder. When the folder cannot hold the files, the
    // process's folder is the assets folder itself. Throws AppError naming
    // the file when an asset is missing.
    static void setUp();
    // Makes `dir` the process's data folder without installing anything
    // (tests, tools). The folder already in use changes nothing.
    static void setPath(const std::filesystem::path& dir);
    // A worker thread's set-up: this thread's library state on the
    // process's data folder, its own caches empty. Changes nothing for the
    // process or for other threads; only a process that has no folder yet
    // runs setUp first (once).
    static void setUpThread();
    // How many times the calling thread has handed a data folder to the
    // library (each time resets the thread's library state).
    static unsigned threadPathSets();
    // The data folder of the process (empty before setUp/setPath).
    static std::filesystem::path path();
    // Closes the library for the calling thread (files, caches); the next
    // call on this thread sets the path again.
    static void close();

    // swe_calc_ut: six values (for the ecliptic: longitude, latitude,
    // distance, their speeds; with FLG_EQUATORIAL right ascension and
    // declination in place of longitude and latitude).
    static std::array<double, 6> calcUt(double julianDayUt, int body, int flags);

    struct Houses {
        std::array<double, 13> cusps{};       // [1..12] (more for "G" are not read)
        std::array<double, 10> points{};      // asc, mc, armc, vertex, equasc, coasc1, coasc2, polasc
        std::array<double, 13> cuspSpeeds{};
        std::array<double, 10> pointSpeeds{};
    };
    // swe_houses_ex2 with a house-system letter.
    static Houses housesEx2(double julianDayUt, int flags, double latitude, double longitude,
                            char letter);
    // swe_houses_armc: the points (asc, mc, ...) of an ARMC in degrees.
    static std::array<double, 10> housesArmc(double armc, double latitude, double obliquity,
                                             char letter);

    // swe_cotrans: (lon, lat, dist) rotated by `obliquity` (negative for
    // ecliptic -> equatorial).
    static std::array<double, 3> cotrans(const std::array<double, 3>& in, double obliquity);
    // swe_cotrans_sp: the same for a position with its speeds.
    static std::array<double, 6> cotransSp(const std::array<double, 6>& in, double obliquity);

    static double sidTime(double julianDayUt);   // hours
    static double ayanamsa(double julianDayUt);  // degrees, default sidereal mode
    static double deltaT(double julianDayUt);    // days

    struct StarPosition {
        std::string name;  // the catalogue's "traditional name,designation"
        std::array<double, 6> values{};
    };
    // The position of a catalogue star (swe_fixstar_ut semantics: the key is
    // a traditional name, or "," and a designation). A key is looked up by
    // name in the catalogue once per thread; later calls go straight to the
    // star's line by its designation, which gives the same star and the same
    // numbers many times faster.
    static StarPosition fixStarUt(const std::string& key, double julianDayUt, int flags);
    // The catalogue line ("traditional name,designation") that fixStarUt
    // computes for a key; none when the catalogue has no star of that key.
    // The one place that says which line a key means (the settings' star
    // list follows it too).
    static std::optional<std::string> catalogueLineOf(const std::string& key);

    static double julDay(int year, int month, int day, double hour, int gregorianFlag = 1);
    struct CalendarDate {
        int year = 0;
        int month = 0;
        int day = 0;
        double hour = 0;
    };
    static CalendarDate revJul(double julianDay, int gregorianFlag = 1);

    // House-system codes as horoscopes store them: the character code of the
    // letter. 89 "Y" (APC) and 88 "X" (axial rotation) are also read from the
    // legacy codes 59 and 58. None for a code that names no system (the
    // caller falls back to Porphyry).
    static std::optional<char> houseSystemLetter(int code);
    // The 25 house systems of the library by their stored code, in the
    // order the editor offers them.
    static const std::vector<int>& houseSystemCodes();

    // The Julian days the planet files of the data folder cover without a
    // gap (the run of files that holds the present, else the first run), as
    // the library reports their bounds; none without planet files.
    static std::optional<std::pair<double, double>> planetFileSpan();

    // Whether the analytic fallback warning has been printed in this process.
    static bool fallbackWarned();
    // Whether the last position computed on this thread came from the data
    // files (false when the library fell back to its analytic ephemeris).
    static bool lastFromDataFiles();
};

// The ephemeris body of a planet with the node setting of this thread's
// live settings (App::settings), read at every call.
int toSwephPlanet(Planet p);

}  // namespace nb
