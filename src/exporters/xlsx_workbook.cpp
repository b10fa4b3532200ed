/*
 * Records cells, merged ranges, column widths and a sheet name in memory and renders them to xlsx
 * bytes with libxlsxwriter. The setters do not touch the library; toBytes replays the record into
 * a new workbook in a scratch folder, closes it and reads the file back. Widths are computed when
 * autoFitColumn is called, so it has to follow the last text of its column. Rows and columns count
 * from zero.
 */
#include "exporters/xlsx_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "base/error.h"
#include "base/files.h"
#include "base/fonts.h"

namespace nb {

namespace {

// Characters of a UTF-8 text: every byte that does not continue a sequence.
std::size_t characterCount(std::string_view text) {
    // The two bytes of "é" are C3 and A9; A9 masked with C0 gives 80 and is skipped, so the count
    // is 1.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The longest line of a text and the number of its lines.
std::pair<std::size_t, int> measureLines(std::string_view text) {
    // "ab\ncde" gives {3, 2}. An empty text counts as one line of length 0, and a final line break
    // adds an empty line.
    std::size_t longest = 0;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        longest = std::max(longest, characterCount(line));
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {longest, lines};
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table, so it must already be known to lie in 1 to 12.
int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

[[noreturn]] void fail(const std::string& what, lxw_error error) {
    throw AppError(what + ": " + lxw_strerror(error));
}

void check(lxw_error error, const char* what) {
    if (error != LXW_NO_ERROR) fail(what, error);
}

// A fresh private folder for the writer's files, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        // mkdtemp overwrites the six X's in place, so the template has to be a writable string;
        // the result is the real folder name.
        std::string name = (base / "nembrasky-xlsx-XXXXXX").string();
        if (!mkdtemp(name.data()))
            throw AppError("Cannot create a temporary folder for the spreadsheet in " + base.string());
        path_ = name;
    }
    ~ScratchFolder() {
        // The error_code form keeps a failed removal from throwing out of the destructor; the
        // folder then simply stays behind.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Frees the workbook when toBytes throws before closing it.
struct WorkbookDeleter {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};

}  // namespace

// Writing to the same coordinates again replaces the earlier cell, style included.
void XlsxWorkbook::setText(int row, int column, std::string_view text, XlsxStyle style) {
    cells_[{row, column}] = Cell{std::string(text), std::nullopt, style};
}

// The text form is kept in both cases, because autoFitColumn measures it even for a true date
// cell. A reading without a serial date, such as one in 1850, is written as that text and not as a
// number.
void XlsxWorkbook::setDateTime(int row, int column, const DateTime& reading, XlsxStyle style) {
    if (hasSerialDate(reading))
        cells_[{row, column}] = Cell{dateTimeText(reading), reading, style};
    else
        cells_[{row, column}] = Cell{dateTimeText(reading), std::nullopt, style};
}

void XlsxWorkbook::mergeRange(int firstRow, int firstColumn, int lastRow, int lastColumn,
                              std::string_view text, XlsxStyle style) {
    if (firstRow > lastRow || firstColumn > lastColumn || firstRow < 0 || firstColumn < 0)
        throw AppError("Not a cell range to merge");
    // The library refuses to merge a single cell, so such a range becomes an ordinary one.
    if (firstRow == lastRow && firstColumn == lastColumn) {
        setText(firstRow, firstColumn, text, style);
        return;
    }
    merges_.push_back(Merge{firstRow, firstColumn, lastRow, lastColumn, std::string(text), style});
}

void XlsxWorkbook::autoFitColumn(int column) {
    std::size_t longest = 0;
    std::optional<XlsxStyle> widest;
    auto consider = [&](std::string_view text, XlsxStyle style) {
        std::size_t n = measureLines(text).first;
        if (!widest || widthFor(n, style) > widthFor(longest, *widest)) {
            longest = n;
            widest = style;
        }
    };
    for (const auto& [at, cell] : cells_)
        if (at.second == column) consider(cell.text, cell.style);
    for (const auto& m : merges_)
        if (m.firstColumn == column && m.lastColumn == column) consider(m.text, m.style);
    columnWidths_[column] = widthFor(longest, widest.value_or(XlsxStyle::text));
}

void XlsxWorkbook::renameSheet(std::string_view name) { sheetName_ = std::string(name); }

double XlsxWorkbook::widthFor(std::size_t characters, XlsxStyle style) {
    // Units are the width of a digit of the default font; Calibri's letters
    // are on average a little wider, bold ones more so, and the astrological
    // glyphs are nearly square.
    double perCharacter = 1.1;
    if (style == XlsxStyle::header) perCharacter = 1.2;
    if (style == XlsxStyle::glyph) perCharacter = 1.8;
    const double width = 2.0 + perCharacter * static_cast<double>(characters);
    // An empty text would give 2.0 and is raised to 4.0; 255 is the widest column a spreadsheet
    // accepts.
    return std::clamp(width, 4.0, 255.0);
}

// The month test must come first, since daysInMonth indexes by it. The leap rule is the Gregorian
// one, so 29 February 2100, a day of the Julian calendar alone, is refused and stays text.
bool XlsxWorkbook::hasSerialDate(const DateTime& d) {
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month)) return false;
    if (d.hour < 0 || d.hour > 23 || d.minute < 0 || d.minute > 59 || d.second < 0 || d.second > 59)
        return false;
    if (d.year > 9999) return false;
    // The spreadsheet's 1900 date system counts a 29 February 1900 that never existed, so serials
    // before March 1900 are unreliable. 1 March 1900 is the first day accepted.
    return d.year > 1900 || (d.year == 1900 && d.month >= 3);
}

// Month, day and hour are not padded and seconds are dropped: 5 March 1850, 9:07:30 becomes
// "3/5/1850 9:07".
std::string XlsxWorkbook::dateTimeText(const DateTime& d) {
    std::string minute = std::to_string(d.minute);
    if (minute.size() < 2) minute.insert(0, 1, '0');
    return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year) + " " +
           std::to_string(d.hour) + ":" + minute;
}

std::string XlsxWorkbook::toBytes() const {
    // Declared before the workbook, so it is destroyed after it and the folder outlives the
    // library's use of it.
    ScratchFolder scratch;
    const std::filesystem::path file = scratch.path() / "workbook.xlsx";
    // The option holds a plain char pointer, so the path needs a named string. It sends the
    // library's own temporary files to the scratch folder too.
    std::string tmpdir = scratch.path().string();
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.data();
    std::unique_ptr<lxw_workbook, WorkbookDeleter> workbook(workbook_new_opt(file.c_str(), &options));
    if (!workbook) throw AppError("Cannot create the spreadsheet workbook");

    // Checked separately because adding a sheet reports failure merely as null, without the
    // reason.
    check(workbook_validate_sheet_name(workbook.get(), sheetName_.c_str()),
          ("Not a sheet name: \"" + sheetName_ + "\"").c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), sheetName_.c_str());
    if (!sheet) throw AppError("Cannot add the sheet \"" + sheetName_ + "\"");

    const std::string glyphFont(Fonts::GLYPH_FAMILY);
    const std::string textFont(TEXT_FONT);
    // The formats belong to the workbook and must not be freed here. A new XlsxStyle value has to
    // join the list below, or formats.at throws for its cells.
    std::map<XlsxStyle, lxw_format*> formats;
    for (XlsxStyle style : {XlsxStyle::header, XlsxStyle::text, XlsxStyle::glyph,
                            XlsxStyle::wrappedText, XlsxStyle::dateTime}) {
        lxw_format* f = workbook_add_format(workbook.get());
        if (!f) throw AppError("Cannot add a cell style to the spreadsheet");
        format_set_font_name(f, style == XlsxStyle::glyph ? glyphFont.c_str() : textFont.c_str());
        format_set_align(f, LXW_ALIGN_CENTER);
        // The second call does not undo the first: the library stores horizontal and vertical
        // alignment separately.
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (style == XlsxStyle::header) format_set_bold(f);
        if (style == XlsxStyle::wrappedText) format_set_text_wrap(f);
        if (style == XlsxStyle::dateTime) format_set_num_format_index(f, DATE_TIME_FORMAT);
        formats[style] = f;
    }

    // Rows with several lines in a cell get room for them.
    std::map<int, int> rowLines;
    // A row seen for the first time starts at 0, so the maximum ends as the line count of its
    // tallest text.
    auto noteLines = [&](int row, std::string_view text) {
        rowLines[row] = std::max(rowLines[row], measureLines(text).second);
    };

    for (const auto& [at, cell] : cells_) {
        const auto row = static_cast<lxw_row_t>(at.first);
        const auto column = static_cast<lxw_col_t>(at.second);
        lxw_format* format = formats.at(cell.style);
        if (cell.dateTime) {
            const DateTime& d = *cell.dateTime;
            lxw_datetime value{d.year, d.month, d.day, d.hour, d.minute, static_cast<double>(d.second)};
            check(worksheet_write_datetime(sheet, row, column, &value, format),
                  "Cannot write a date-time cell");
        } else {
            // An over-long text is refused by the library and surfaces here as an AppError.
            check(worksheet_write_string(sheet, row, column, cell.text.c_str(), format),
                  "Cannot write a text cell");
            noteLines(at.first, cell.text);
        }
    }
    // Merges come after the cells because merging writes the text into the first cell and blanks
    // the others; a cell recorded inside the range is overwritten.
    for (const auto& m : merges_) {
        check(worksheet_merge_range(sheet, static_cast<lxw_row_t>(m.firstRow),
                                    static_cast<lxw_col_t>(m.firstColumn),
                                    static_cast<lxw_row_t>(m.lastRow),
                                    static_cast<lxw_col_t>(m.lastColumn), m.text.c_str(),
                                    formats.at(m.style)),
              "Cannot merge cells");
        // Text merged over several rows has their joint height, so it does not raise a single row.
        if (m.firstRow == m.lastRow) noteLines(m.firstRow, m.text);
    }
    for (const auto& [column, width] : columnWidths_)
        check(worksheet_set_column(sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
                                   width, nullptr),
              "Cannot set a column width");
    // A cell with three star names gives its row three default heights; rows with one line keep
    // the default.
    for (const auto& [row, lines] : rowLines)
        if (lines > 1)
            check(worksheet_set_row(sheet, static_cast<lxw_row_t>(row), LXW_DEF_ROW_HEIGHT * lines, nullptr),
                  "Cannot set a row height");

    // workbook_close frees the workbook even when it fails, so ownership is released first to
    // avoid a second free. The file is complete only after this call, and it is read before the
    // scratch folder goes.
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR) fail("Cannot write the spreadsheet", closed);
    return Files::readAll(file);
}

}  // namespace nb
