#pragma once
// A one-sheet Office Open XML workbook, built in memory and serialised by
// libxlsxwriter: text and date-time cells in a handful of centred styles,
// merged ranges, column widths fitted to their contents and a sheet name.
// Rows and columns count from 0 (A1 is row 0, column 0).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "extensions/date_time.h"

namespace nb {

// Every style is centred horizontally and vertically.
enum class XlsxStyle {
    header,       // Calibri, bold
    text,         // Calibri
    glyph,        // the glyph font
    wrappedText,  // Calibri, text wrapping on
    dateTime,     // Calibri, the built-in number format 22 ("m/d/yy h:mm")
};

class XlsxWorkbook {
public:
    static constexpr std::string_view TEXT_FONT = "Calibri";
    // The built-in date-time number format of Office Open XML.
    static constexpr int DATE_TIME_FORMAT = 22;
    // The longest sheet name a spreadsheet accepts, in characters.
    static constexpr int MAX_SHEET_NAME = 31;

    // A text cell; line feeds start new lines.
    void setText(int row, int column, std::string_view text, XlsxStyle style);
    // A date-time cell (year to second; smaller parts are dropped). Serial
    // dates of the spreadsheet programs start at 1900 and are read apart by
    // them before 1 March 1900, so a reading outside 1 March 1900 to the year
    // 9999, or one that is no Gregorian date, becomes a text cell in the
    // shape a date-time cell shows (dateTimeText).
    void setDateTime(int row, int column, const DateTime& reading,
                     XlsxStyle style = XlsxStyle::dateTime);
    // One value over a range; every cell of the range takes the style.
    void mergeRange(int firstRow, int firstColumn, int lastRow, int lastColumn,
                    std::string_view text, XlsxStyle style);
    // Fits the column's width to the longest line of its cells (merged
    // ranges over several columns left out). Cells set later do not count.
    void autoFitColumn(int column);
    // The sheet's name ("Sheet1" until renamed); the serialisation refuses a
    // name the spreadsheet would not accept.
    void renameSheet(std::string_view name);
    const std::string& sheetName() const { return sheetName_; }

    // The workbook as the bytes of an .xlsx file. AppError when the writer
    // fails (a refused sheet name, an overlong text, no room for its
    // temporary files).
    std::string toBytes() const;

    // "m/d/yyyy h:mm": how the spreadsheet programs show the date-time
    // style's cells ("6/15/1850 14:05").
    static std::string dateTimeText(const DateTime& reading);
    // Whether the reading can be written as a serial date (see setDateTime).
    static bool hasSerialDate(const DateTime& reading);
    // The estimated width, in the spreadsheet's character units, of a
    // column whose longest line has `characters` characters in the style.
    static double widthFor(std::size_t characters, XlsxStyle style);

private:
    struct Cell {
        std::string text;
        std::optional<DateTime> dateTime;  // a serial date-time cell
        XlsxStyle style = XlsxStyle::text;
    };
    struct Merge {
        int firstRow, firstColumn, lastRow, lastColumn;
        std::string text;
        XlsxStyle style;
    };

    std::map<std::pair<int, int>, Cell> cells_;
    std::vector<Merge> merges_;
    std::map<int, double> columnWidths_;
    std::string sheetName_ = "Sheet1";
};

}  // namespace nb
