#pragma once
// What the benchmark programs share: a scratch folder or home removed at
// exit, a guard that keeps the databases' log lines off the figures, and the
// summary of best times with the target lines each program prints at its
// end (also with --benchmark_report_aggregates_only, where only the
// aggregates of repeated benchmarks reach a reporter).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "session/db.h"
#include "base/paths.h"

namespace nb::bench {

// Standard output (and with `errorsToo` standard error) kept off the
// terminal while it lives.
struct Quiet {
    explicit Quiet(bool errorsToo = false)
        : out(std::cout.rdbuf(sink.rdbuf())), err(errorsToo ? std::cerr.rdbuf(sink.rdbuf()) : nullptr) {}
    ~Quiet() {
        std::cout.rdbuf(out);
        if (err) std::cerr.rdbuf(err);
    }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
    std::ostringstream sink;
    std::streambuf* out;
    std::streambuf* err;
};

// A new folder under the system's temporary folder, removed with everything
// in it when the program ends.
inline std::filesystem::path scratchFolder(const std::string& prefix = "nembrasky-bench") {
    struct Folders {
        std::vector<std::filesystem::path> made;
        ~Folders() {
            for (const auto& d : made) {
                std::error_code ec;
                std::filesystem::remove_all(d, ec);
            }
        }
    };
    static Folders folders;
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a scratch folder");
    folders.made.emplace_back(tmpl);
    return tmpl;
}

// A database folder with an empty place database, initialised (DB::init).
inline std::filesystem::path scratchDatabases(const std::string& prefix = "nembrasky-bench") {
    const std::filesystem::path d = scratchFolder(prefix);
    std::ofstream(d / DB::GEONAMES_DB).close();
    Quiet quiet;
    DB::init(d, d);
    return d;
}

// Once per program: the user's folders (XDG_DATA_HOME, XDG_CONFIG_HOME,
// XDG_CACHE_HOME) in a scratch folder, the application's data folder with
// an empty place database, and the databases initialised (DB::init).
inline const std::filesystem::path& scratchHome() {
    static const std::filesystem::path home = [] {
        const std::filesystem::path root = scratchFolder();
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
        std::filesystem::create_directories(Paths::appSupportDir());
        std::ofstream(Paths::appSupportDir() / DB::GEONAMES_DB).close();
        Quiet quiet;
        DB::init();
        return root;
    }();
    return home;
}

// The smallest of the repetitions' times, as the aggregate "min".
inline double smallest(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// Keeps the best time of every benchmark (by name, arguments included) in
// milliseconds: of its repetitions, or their "min" aggregate (give repeated
// benchmarks ->ComputeStatistics("min", smallest)) when only aggregates are
// reported; on a shared machine the fastest run is the one least disturbed
// by others.
class Summary : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const bool best = run.run_type == Run::RT_Iteration ||
                              (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min");
            if (!best || run.error_occurred) continue;
            const double t = run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto& name = run.run_name;
            auto [it, fresh] = ms.emplace(name.function_name + (name.args.empty() ? "" : "/" + name.args), t);
            if (!fresh) it->second = std::min(it->second, t);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The best time in milliseconds, or a negative number when it did not run.
    double at(const std::string& key) const {
        auto it = ms.find(key);
        return it == ms.end() ? -1.0 : it->second;
    }
};

// Runs the benchmarks of the command line with a Summary and returns it.
inline Summary& run(int& argc, char** argv) {
    static Summary summary;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&summary);
    benchmark::Shutdown();
    return summary;
}

// The heading of the target lines, with the machine's load.
inline void heading(const char* what) {
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) < 0) load[0] = 0;
    std::printf("\n%s (load average %.1f on %u processors)\n", what, load[0], std::thread::hardware_concurrency());
}

// One figure against its target ("met" or "MISSED"; "not run" when the
// benchmark was left out).
inline void line(const std::string& what, double value, const char* unit, double target) {
    if (!(value > 0)) {
        std::printf("  %-52s not run\n", what.c_str());
        return;
    }
    std::printf("  %-52s %9.3f %-3s (target <= %g %s) %s\n", what.c_str(), value, unit, target, unit,
                value <= target ? "met" : "MISSED");
    std::fflush(stdout);
}

}  // namespace nb::bench
