/*
 * Writes a header and one row per key, reading each result from the map and the calendar and zone
 * from the natal chart. The loop follows KEYS, not the map, so the row order is fixed. A missing
 * key throws before finish, so no file is touched.
 */
#include "exporters/personars_exporter.h"

#include "base/enums.h"
#include "base/error.h"
#include "base/texts.h"
#include "exporters/export_cells.h"
#include "exporters/xlsx_workbook.h"
#include "models/radix_horoscope.h"

namespace nb {

namespace {

// "ASC", "MC" or the planet's name, for the message of a missing key.
std::string pointName(std::string_view key) {
    if (key == "n") return "ASC";
    if (key == "o") return "MC";
    // A key that is no planet value comes back unchanged, so the message can still show it.
    if (auto planet = tryFromValue<Planet>(std::string(key))) return std::string(memberName(*planet));
    return std::string(key);
}

}  // namespace

void PersonarsExporter::exportToXLSX(const PersonarMap& personars, const std::filesystem::path& path,
                                     std::string_view title, const RadixHoroscope* horoscope) {
    const AppLocalizations& texts = Texts::get();
    const RadixHoroscope& natal = ExportCells::horoscopeOr(horoscope);

    XlsxWorkbook workbook;
    workbook.setText(0, 0, texts.xlsHeaderPersonar(), XlsxStyle::header);
    workbook.setText(0, 1, texts.xlsHeaderHousePosition(), XlsxStyle::header);
    workbook.setText(0, 2, texts.xlsHeaderDate(), XlsxStyle::header);

    int row = 1;
    for (const char* key : KEYS) {
        const PersonarResult* personar = personars.find(key);
        if (!personar) throw AppError(texts.xlsErrMissingPersonar(pointName(key)));
        workbook.setText(row, 0, key, XlsxStyle::glyph);
        workbook.setText(row, 1, ExportCells::houseText(personar->house), XlsxStyle::text);
        // One zone serves every row: the moments are read on the clock of the natal location.
        workbook.setDateTime(row, 2,
                             ExportCells::moment(personar->julianDay, natal.calendarType,
                                                 natal.location.timezone));
        ++row;
    }
    // The 3 is a column count, fitting columns 0 to 2; it must grow with the headers.
    ExportCells::finish(workbook, 3, title, path);
}

}  // namespace nb
