/*
 * Checks that EphemerisFiles::install brings a data folder in line with a package folder: it
 * copies missing files, replaces those that differ, clears old temporaries and otherwise leaves
 * the folder alone. The tests build both folders fresh, run install through quietInstall and
 * compare its result with the bytes and modification times on disk. When the data folder can't be
 * written, install has to name the package folder as the data path.
 */
#include "calc/ephemeris_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/files.h"
#include "support/test_home.h"

using namespace nb;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> NAMES = {"semo_00.se1", "sepl_00.se1", "sefstars.txt"};

// A stand-in for the package's folder: three files of different sizes.
fs::path packageFolder() {
    auto dir = test_support::freshDirectory("package");
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        std::string bytes;
        // The files get 5000, 10000 and 15000 bytes. The letter pattern is shifted by i, so they
        // begin with a, b and c, and the bytes are the same on every run.
        for (std::size_t k = 0; k < 5000 * (i + 1); ++k) bytes += static_cast<char>('a' + (k * 7 + i) % 26);
        Files::writeAtomically(dir / NAMES[i], bytes);
    }
    return dir;
}

long long mtime(const fs::path& file) {
    struct stat st {};
    ::stat(file.c_str(), &st);
    // Nanoseconds, because two installs in one test may fall within the same second and a rewrite
    // would then look untouched.
    return static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec;
}

std::map<std::string, long long> stamps(const fs::path& dir) {
    std::map<std::string, long long> out;
    for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename().string()] = mtime(e.path());
    return out;
}

// The capture has to be ended on both paths, as a second one can't start while the first is open.
// The exception is passed on, so tests can still expect an AppError.
EphemerisFiles::Result quietInstall(const fs::path& dir, const fs::path& source) {
    testing::internal::CaptureStderr();
    try {
        auto result = EphemerisFiles::install(dir, source, NAMES);
        testing::internal::GetCapturedStderr();
        return result;
    } catch (...) {
        testing::internal::GetCapturedStderr();
        throw;
    }
}

}  // namespace

TEST(EphemerisFiles, MissingFilesAreCopiedAndUnchangedOnesLeftAlone) {
    const auto source = packageFolder();
    const auto dir = test_support::freshDirectory("ephe") / "ephe_files";
    auto first = quietInstall(dir, source);
    EXPECT_EQ(first.dataPath, dir);
    EXPECT_EQ(first.copied, NAMES);
    EXPECT_TRUE(first.replaced.empty());
    for (const auto& name : NAMES) EXPECT_EQ(Files::readAll(dir / name), Files::readAll(source / name)) << name;
    EXPECT_TRUE(fs::exists(dir / EphemerisFiles::RECORD));

    // Checked once: a later start writes nothing, the record included.
    const auto before = stamps(dir);
    // The stamps include the record file, and a file added or removed would change the map too.
    auto second = quietInstall(dir, source);
    EXPECT_TRUE(second.copied.empty());
    EXPECT_TRUE(second.replaced.empty());
    EXPECT_EQ(stamps(dir), before);
}

TEST(EphemerisFiles, AFileThatDiffersFromThePackageIsReplaced) {
    const auto source = packageFolder();
    const auto dir = test_support::freshDirectory("ephe");
    quietInstall(dir, source);
    struct Damage {
        const char* what;
        std::string name;
        std::function<void(const fs::path&)> apply;
    };
    const std::vector<Damage> cases = {
        {"cut short", "semo_00.se1", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"emptied", "sepl_00.se1", [](const fs::path& f) { fs::resize_file(f, 0); }},
        // Same size, other bytes: found by the hash, since the file changed.
        {"overwritten in place", "sefstars.txt",
         [](const fs::path& f) {
             // Opening with in and out keeps the old content, while out alone would empty the
             // file. The package bytes are lowercase, so the eight X differ from them.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(100);
             io.write("XXXXXXXX", 8);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Picks a file this case doesn't damage. Its unchanged time shows that install left it
        // alone.
        const auto untouched = mtime(dir / (c.name == NAMES[0] ? NAMES[1] : NAMES[0]));
        c.apply(dir / c.name);
        auto result = quietInstall(dir, source);
        EXPECT_EQ(result.replaced, std::vector<std::string>{c.name});
        EXPECT_EQ(Files::readAll(dir / c.name), Files::readAll(source / c.name));
        EXPECT_EQ(mtime(dir / (c.name == NAMES[0] ? NAMES[1] : NAMES[0])), untouched);
    }
}

TEST(EphemerisFiles, AChangedPackageFileIsCopiedAgain) {
    const auto source = packageFolder();
    const auto dir = test_support::freshDirectory("ephe");
    quietInstall(dir, source);
    // A package update of the same size.
    std::string bytes = Files::readAll(source / "sepl_00.se1");
    // The first byte becomes z, or y if it was z already, so it changes in either case while the
    // size stays the same.
    bytes[0] = bytes[0] == 'z' ? 'y' : 'z';
    Files::writeAtomically(source / "sepl_00.se1", bytes);
    auto result = quietInstall(dir, source);
    EXPECT_EQ(result.replaced, std::vector<std::string>{"sepl_00.se1"});
    EXPECT_EQ(Files::readAll(dir / "sepl_00.se1"), bytes);
}

TEST(EphemerisFiles, StaleTemporariesAreRemovedAndFreshOnesKept) {
    const auto source = packageFolder();
    const auto dir = test_support::freshDirectory("ephe");
    const auto stale = dir / ".semo_00.se1.Ab12Cd";
    const auto fresh = dir / ".sepl_00.se1.Ef34Gh";
    const auto other = dir / ".notes.txt.Ij56Kl";
    for (const auto& f : {stale, fresh, other}) Files::writeAtomically(f, "partial");
    // A temporary is removed only if it carries the name of an installed file and is old enough.
    // The first has both, the second is new, and the third is old but matches no entry in NAMES.
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(2));
    fs::last_write_time(other, fs::file_time_type::clock::now() - std::chrono::hours(2));
    auto result = quietInstall(dir, source);
    EXPECT_EQ(result.removedTemporaries, 1);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh));  // may belong to a copy still running
    EXPECT_TRUE(fs::exists(other));  // not one of ours
}

TEST(EphemerisFiles, AFileMissingEverywhereStopsTheStartNamingIt) {
    const auto source = packageFolder();
    fs::remove(source / "sepl_00.se1");
    const auto dir = test_support::freshDirectory("ephe");
    try {
        quietInstall(dir, source);
        FAIL();
    } catch (const AppError& e) {
        EXPECT_NE(std::string(e.what()).find((source / "sepl_00.se1").string()), std::string::npos) << e.what();
    }
    // One already installed is used without its package file.
    Files::writeAtomically(dir / "sepl_00.se1", "installed earlier");
    // These bytes match no package file, but with nothing to compare them against they are kept.
    EXPECT_NO_THROW(quietInstall(dir, source));
    EXPECT_EQ(Files::readAll(dir / "sepl_00.se1"), "installed earlier");
}

TEST(EphemerisFiles, AFolderThatCannotBeWrittenMakesTheLibraryReadThePackage) {
    const auto source = packageFolder();
    const auto dir = test_support::freshDirectory("ephe");
    quietInstall(dir, source);
    // At 10 bytes the file needs replacing, which the closed folder rules out. The damaged copy
    // has to stay as it is, and the data path moves to the package.
    fs::resize_file(dir / "semo_00.se1", 10);
    test_support::openFolder(dir, false);
    test_support::openFolder(source, false);
    const auto before = stamps(dir);
    int status = test_support::runInChild(
        [&] {
            auto result = quietInstall(dir, source);
            EXPECT_EQ(result.dataPath, source);
            EXPECT_TRUE(result.replaced.empty());
        },
        true);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(stamps(dir), before);
    EXPECT_EQ(fs::file_size(dir / "semo_00.se1"), 10u);
}
