#pragma once
// Reads back an .xlsx file for tests: its parts (opened with libzip), the
// first sheet's cells with their resolved texts and styles, merged ranges,
// column widths and row heights. Enough of the format for the files the
// program writes; throws std::runtime_error on anything it cannot read.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct XlsxCellStyle {
    int numFmtId = 0;
    std::string font;  // the font's name
    bool bold = false;
    bool wrap = false;
    std::string horizontal, vertical;  // alignment, "" when not set
};

struct XlsxCell {
    // The cell's "t" attribute: "s" for a shared string, "" for a number.
    std::string type;
    // The text of a string cell (shared strings resolved), else the raw value.
    std::string value;
    int styleIndex = 0;
};

class XlsxPackage {
public:
    explicit XlsxPackage(const std::filesystem::path& file);

    // The text of a part ("xl/workbook.xml"), held by the package; throws
    // when it is missing.
    const std::string& part(const std::string& name) const;
    bool hasPart(const std::string& name) const { return parts_.count(name) != 0; }

    std::vector<std::string> sheetNames() const { return sheetNames_; }
    // Cells of the first sheet by reference ("A1").
    const std::map<std::string, XlsxCell>& cells() const { return cells_; }
    const XlsxCell* cell(const std::string& ref) const;
    // The cell's value, "" for none.
    std::string text(const std::string& ref) const;
    // The style of the cell (the default style for none).
    XlsxCellStyle style(const std::string& ref) const;
    std::vector<XlsxCellStyle> styles() const { return styles_; }
    // "A1:C1", ... in file order.
    std::vector<std::string> mergedRanges() const { return merges_; }
    // Numbers (1-based) of the rows that hold cells, ascending.
    std::vector<int> rows() const;
    // The width set for a column ("A"), or none.
    std::optional<double> columnWidth(const std::string& column) const;
    // The height set for a row (1-based), or none.
    std::optional<double> rowHeight(int row) const;

private:
    std::map<std::string, std::string> parts_;
    std::vector<std::string> sheetNames_;
    std::map<std::string, XlsxCell> cells_;
    std::vector<XlsxCellStyle> styles_;
    std::vector<std::string> merges_;
    std::map<int, double> columnWidths_;  // 1-based
    std::map<int, double> rowHeights_;
};

// The 1-based number of a column's letters ("A" 1, "AA" 27).
int columnNumber(const std::string& letters);

}  // namespace test_support
