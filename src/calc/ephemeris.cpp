#include "calc/ephemeris.h"

#include <swephexp.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include "calc/ephemeris_files.h"
#include "models/app.h"
#include "base/error.h"
#include "base/files.h"
#include "base/paths.h"

namespace nb {

namespace {

// The data folder of the process. It is chosen by the process's set-up
// (setUp or setPath); every thread hands it to the library, whose state is
// per thread, before its first call, and again only when the folder changes.
std::mutex pathMutex;
std::string processPath;
std::atomic<unsigned> pathGeneration{0};      // 0: no folder chosen yet
thread_local unsigned threadGeneration = 0;  // 0: this thread has not set a path
thread_local unsigned threadPathSetCount = 0;

// Per thread: the catalogue line of each key, as "name,designation", found
// once by the name search.
struct StarKeyCache {
    std::unordered_map<std::string, std::string> resolved;
};
thread_local StarKeyCache starKeys;

void ensurePath() {
    unsigned g = pathGeneration.load(std::memory_order_acquire);
    if (g == 0 || threadGeneration == g) return;
    std::string p;
    {
        std::lock_guard lock(pathMutex);
        p = processPath;
        g = pathGeneration.load(std::memory_order_relaxed);
    }
    swe_set_ephe_path(p.data());
    ++threadPathSetCount;
    // Another folder may hold another catalogue.
    starKeys.resolved.clear();
    threadGeneration = g;
}

std::atomic<bool> fallbackWarning{false};
thread_local bool lastFromFiles = true;

// A negative answer carries the library's text in serr.
[[noreturn]] void fail(const char* serr, const char* fallback) {
    throw AppError(serr != nullptr && serr[0] != '\0' ? std::string(serr) : std::string(fallback));
}

// The library falls back to its analytic ephemeris (and says so in serr)
// when a data file is missing; the answer then lacks the data-file flag.
void checkSource(int requested, int answered, const char* serr) {
    if ((requested & SEFLG_SWIEPH) == 0) return;
    lastFromFiles = (answered & SEFLG_SWIEPH) != 0;
    if (lastFromFiles) return;
    if (!fallbackWarning.exchange(true))
        std::cerr << "Warning: ephemeris data file missing, positions come from the less exact "
                     "analytic ephemeris"
                  << (serr != nullptr && serr[0] != '\0' ? std::string(": ") + serr : std::string())
                  << std::endl;
}

}  // namespace

const std::vector<std::string>& Ephemeris::dataFileNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const char* century : {"00", "06", "12", "18", "24", "30", "36", "42", "48"})
            for (const char* kind : {"seas", "semo", "sepl"})
                n.push_back(std::string(kind) + "_" + century + ".se1");
        n.emplace_back(FIXED_STAR_CATALOGUE);
        return n;
    }();
    return names;
}

std::filesystem::path Ephemeris::filesDir() { return App::getEpheFilesPath(); }

void Ephemeris::setUp() {
    std::cout << "Sweph init" << std::endl;
    // Missing files are copied from the assets and damaged ones replaced;
    // when the data folder cannot hold them, the assets folder is read.
    const auto files = EphemerisFiles::install(Paths::appSupportDir() / "ephe_files", Paths::assetsDir() / "sweph",
                                               dataFileNames());
    setPath(files.dataPath);
}

void Ephemeris::setPath(const std::filesystem::path& dir) {
    {
        std::lock_guard lock(pathMutex);
        // The same folder again changes nothing: no thread's library state
        // is reset for it.
        if (pathGeneration.load(std::memory_order_relaxed) == 0 || processPath != dir.string()) {
            processPath = dir.string();
            pathGeneration.fetch_add(1, std::memory_order_release);
        }
    }
    ensurePath();
}

void Ephemeris::setUpThread() {
    {
        // A process that has not chosen its folder yet (a tool, a test) gets
        // the program's own, once.
        static std::mutex setUpMutex;
        std::lock_guard lock(setUpMutex);
        if (pathGeneration.load(std::memory_order_acquire) == 0) setUp();
    }
    ensurePath();
}

unsigned Ephemeris::threadPathSets() { return threadPathSetCount; }

std::filesystem::path Ephemeris::path() {
    std::lock_guard lock(pathMutex);
    return processPath;
}

void Ephemeris::close() {
    swe_close();
    threadGeneration = 0;
    starKeys.resolved.clear();
}

std::array<double, 6> Ephemeris::calcUt(double julianDayUt, int body, int flags) {
    ensurePath();
    std::array<double, 6> x{};
    char serr[AS_MAXCH] = "";
    const int ret = swe_calc_ut(julianDayUt, body, flags, x.data(), serr);
    if (ret < 0) fail(serr, "swe_calc_ut failed");
    if (body != SE_ECL_NUT) checkSource(flags, ret, serr);
    return x;
}

Ephemeris::Houses Ephemeris::housesEx2(double julianDayUt, int flags, double latitude,
                                       double longitude, char letter) {
    ensurePath();
    // Gauquelin sectors fill 36 cusps; give the library room for them.
    std::array<double, 37> cusps{};
    std::array<double, 37> cuspSpeeds{};
    Houses h;
    char serr[AS_MAXCH] = "";
    const int ret = swe_houses_ex2(julianDayUt, flags, latitude, longitude, letter, cusps.data(),
                                   h.points.data(), cuspSpeeds.data(), h.pointSpeeds.data(), serr);
    if (ret < 0) fail(serr, "swe_houses_ex2 failed");
    std::copy_n(cusps.begin(), 13, h.cusps.begin());
    std::copy_n(cuspSpeeds.begin(), 13, h.cuspSpeeds.begin());
    return h;
}

std::array<double, 10> Ephemeris::housesArmc(double armc, double latitude, double obliquity,
                                             char letter) {
    ensurePath();
    std::array<double, 37> cusps{};
    std::array<double, 10> points{};
    swe_houses_armc(armc, latitude, obliquity, letter, cusps.data(), points.data());
    return points;
}

std::array<double, 3> Ephemeris::cotrans(const std::array<double, 3>& in, double obliquity) {
    std::array<double, 3> out{};
    double src[3] = {in[0], in[1], in[2]};
    swe_cotrans(src, out.data(), obliquity);
    return out;
}

std::array<double, 6> Ephemeris::cotransSp(const std::array<double, 6>& in, double obliquity) {
    std::array<double, 6> out{};
    double src[6];
    std::copy(in.begin(), in.end(), src);
    swe_cotrans_sp(src, out.data(), obliquity);
    return out;
}

double Ephemeris::sidTime(double julianDayUt) {
    ensurePath();
    return swe_sidtime(julianDayUt);
}

double Ephemeris::ayanamsa(double julianDayUt) {
    ensurePath();
    return swe_get_ayanamsa_ut(julianDayUt);
}

double Ephemeris::deltaT(double julianDayUt) {
    ensurePath();
    return swe_deltat(julianDayUt);
}

Ephemeris::StarPosition Ephemeris::fixStarUt(const std::string& key, double julianDayUt,
                                             int flags) {
    ensurePath();
    StarPosition result;
    char serr[AS_MAXCH] = "";
    // The fast catalogue search keeps the whole catalogue in memory, but its
    // name search differs from the classic one for a few names (it misses
    // "Praesepe" and finds another "Menkar"). The classic search therefore
    // decides which line a key means, once; its designation then leads the
    // fast search to exactly that line.
    auto it = starKeys.resolved.find(key);
    if (it != starKeys.resolved.end()) {
        const std::string& name = it->second;
        const auto comma = name.find(',');
        const size_t designation = name.size() - comma - 1;
        if (comma != std::string::npos && comma + 1 < name.size() && designation + 2 < AS_MAXCH * 2) {
            char star[AS_MAXCH * 2];
            star[0] = ',';
            std::memcpy(star + 1, name.data() + comma + 1, designation);
            star[designation + 1] = '\0';
            const int ret = swe_fixstar2_ut(star, julianDayUt, flags, result.values.data(), serr);
            if (ret >= 0) {
                checkSource(flags, ret, serr);
                result.name = name;
                return result;
            }
        }
    }
    char star[AS_MAXCH * 2];
    std::snprintf(star, sizeof star, "%s", key.c_str());
    serr[0] = '\0';
    const int ret = swe_fixstar_ut(star, julianDayUt, flags, result.values.data(), serr);
    if (ret < 0) fail(serr, "swe_fixstar_ut failed");
    checkSource(flags, ret, serr);
    result.name = star;
    starKeys.resolved[key] = result.name;
    return result;
}

std::optional<std::string> Ephemeris::catalogueLineOf(const std::string& key) {
    try {
        return fixStarUt(key, 2451545.0, 0).name;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

double Ephemeris::julDay(int year, int month, int day, double hour, int gregorianFlag) {
    return swe_julday(year, month, day, hour, gregorianFlag);
}

Ephemeris::CalendarDate Ephemeris::revJul(double julianDay, int gregorianFlag) {
    CalendarDate d;
    swe_revjul(julianDay, gregorianFlag, &d.year, &d.month, &d.day, &d.hour);
    return d;
}

const std::vector<int>& Ephemeris::houseSystemCodes() {
    static const std::vector<int> codes{'B', 'Y', 'X', 'H', 'C', 'F', 'A', 'E', 'D',
                                        'N', 'G', 'I', 'i', 'K', 'U', 'M', 'P', 'T',
                                        'O', 'L', 'Q', 'R', 'S', 'V', 'W'};
    return codes;
}

std::optional<char> Ephemeris::houseSystemLetter(int code) {
    if (code == 59) return 'Y';
    if (code == 58) return 'X';
    for (int c : houseSystemCodes())
        if (c == code) return static_cast<char>(c);
    return std::nullopt;
}

bool Ephemeris::fallbackWarned() { return fallbackWarning.load(); }

bool Ephemeris::lastFromDataFiles() { return lastFromFiles; }

std::optional<std::pair<double, double>> Ephemeris::planetFileSpan() {
    // The planet files of the common era are "sepl_NN.se1", NN the first
    // century of the six they hold.
    std::vector<int> centuries;
    std::error_code ec;
    const std::filesystem::path dir = path();
    if (dir.empty()) return std::nullopt;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string n = entry.path().filename().string();
        if (n.size() == 11 && n.rfind("sepl_", 0) == 0 && n.compare(7, 4, ".se1") == 0 && std::isdigit(static_cast<unsigned char>(n[5])) &&
            std::isdigit(static_cast<unsigned char>(n[6]))) {
            centuries.push_back((n[5] - '0') * 10 + (n[6] - '0'));
        }
    }
    if (centuries.empty()) return std::nullopt;
    std::sort(centuries.begin(), centuries.end());
    // The runs of files that follow one another.
    std::vector<std::pair<int, int>> runs;
    for (int c : centuries) {
        if (!runs.empty() && runs.back().second + 6 == c) runs.back().second = c;
        else runs.emplace_back(c, c);
    }
    std::pair<int, int> run = runs.front();
    for (const auto& r : runs) {
        if (r.first <= 18 && 18 <= r.second) run = r;
    }
    // The library tells a file's bounds once it has read from it.
    auto bounds = [](int century) -> std::optional<std::pair<double, double>> {
        const bool before = lastFromFiles;
        double xx[6];
        char serr[AS_MAXCH] = "";
        ensurePath();
        const int ret = swe_calc_ut(swe_julday(century * 100 + 300, 1, 1, 0, SE_GREG_CAL), SE_SUN, SEFLG_SWIEPH, xx, serr);
        lastFromFiles = before;
        double start = 0, end = 0;
        int denum = 0;
        const char* file = swe_get_current_file_data(0, &start, &end, &denum);
        if (ret < 0 || (ret & SEFLG_SWIEPH) == 0 || file == nullptr) return std::nullopt;
        return std::make_pair(start, end);
    };
    const auto first = bounds(run.first);
    const auto last = bounds(run.second);
    if (!first || !last) return std::nullopt;
    return std::make_pair(first->first, last->second);
}

int toSwephPlanet(Planet p) { return toSwephPlanet(p, App::settings.moonNodeType); }

}  // namespace nb
