#pragma once
// What the four spreadsheet exports share: the text forms of their cells and
// the last steps of every export (fitted columns, the sheet's name, the file).
#include <filesystem>
#include <string>
#include <string_view>

#include "exporters/xlsx_workbook.h"
#include "extensions/date_time.h"
#include "models/astro_object.h"

namespace nb {

class RadixHoroscope;

namespace ExportCells {

// "I", "2", "3", "IV", ... of a house number.
std::string houseText(int house);
// The glyph letter of the sign that holds the longitude, "a" to "l".
std::string signGlyph(double longitude);
// The Ascendant's and the Midheaven's glyph; a planet's glyph with "s" when
// stationary and "r" when retrograde; a fixed star's name.
std::string bodyText(const AstroObject& body);
// The local reading, in the named zone, of a Julian day (universal time)
// taken in the calendar of the flag (1 Gregorian, 0 Julian), to the second.
DateTime moment(double julianDay, int calendarType, const std::string& zone);

// The horoscope given, else the current radix horoscope; AppError when
// there is none.
const RadixHoroscope& horoscopeOr(const RadixHoroscope* horoscope);

// The sheet name of a title: StringExtension::sanitizeXls, then without the
// blanks a cut may leave at its end and without apostrophes at either end,
// which the spreadsheet refuses there.
std::string sheetName(std::string_view title);

// Fits columns A to the last of `columns`, names the sheet after the title
// (sheetName) and writes the workbook to the path: to a
// temporary file in its folder (made when missing) that then replaces any
// earlier file. On failure an AppError with a message for the user, and the
// earlier file untouched.
void finish(XlsxWorkbook& workbook, int columns, std::string_view title,
            const std::filesystem::path& path);

}  // namespace ExportCells
}  // namespace nb
