#pragma once
// Opens spreadsheet files in LibreOffice for tests: each file is converted to
// CSV by a headless LibreOffice (Debian's libreoffice-calc-nogui, installed by
// the test command) and read back as rows of cells, as the program shows
// them. Every conversion has a profile folder of its own, so tests may run
// in parallel; the locale is fixed (C.UTF-8, shown as en-US: dates read
// "1/1/2000 13:00").
//
//     TEST(MyPage, ExportOpensInLibreOffice) {
//         NB_SKIP_WITHOUT_LIBREOFFICE();
//         ... export to `file` ...
//         const auto rows = test_support::LibreOffice::toCsv(file);
//         EXPECT_EQ(rows.at(1).at(0), "IV");
//     }
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

using CsvRows = std::vector<std::vector<std::string>>;

// Rows of comma-separated cells; double quotes enclose cells with commas,
// quotes or line feeds ("" is a quote inside them).
CsvRows parseCsv(std::string_view text);

class LibreOffice {
public:
    LibreOffice() = delete;

    // The soffice program on PATH, or none.
    static std::optional<std::filesystem::path> program();
    // Why a test that needs LibreOffice is skipped here.
    static std::string missingReason();

    // The first sheet of each file as CSV (UTF-8, as shown), in the order
    // of the files, from one run of LibreOffice. Throws std::runtime_error
    // with LibreOffice's output when a file is not converted.
    static std::vector<CsvRows> toCsv(const std::vector<std::filesystem::path>& files);
    static CsvRows toCsv(const std::filesystem::path& file) { return toCsv(std::vector{file}).front(); }
};

}  // namespace test_support

// Skips the calling test, saying why, where LibreOffice is not installed.
#define NB_SKIP_WITHOUT_LIBREOFFICE()                                               \
    do {                                                                           \
        if (!::test_support::LibreOffice::program())                               \
            GTEST_SKIP() << ::test_support::LibreOffice::missingReason();          \
    } while (0)
