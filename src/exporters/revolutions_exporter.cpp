/*
 * Writes one row per revolution in the order of the list, below a header row. The calendar comes
 * from one horoscope for the whole sheet, the zone from each row's own location.
 */
#include "exporters/revolutions_exporter.h"

#include "base/error.h"
#include "base/texts.h"
#include "exporters/export_cells.h"
#include "exporters/xlsx_workbook.h"
#include "models/geo_location.h"
#include "models/radix_horoscope.h"

namespace nb {

void RevolutionsExporter::exportToXLSX(const std::vector<RevolutionResult>& results,
                                       const std::filesystem::path& path, std::string_view title,
                                       const RadixHoroscope* horoscope) {
    const AppLocalizations& texts = Texts::get();
    // The horoscope is resolved before the loop, so even an empty list fails when there is none.
    const int calendarType = ExportCells::horoscopeOr(horoscope).calendarType;

    XlsxWorkbook workbook;
    workbook.setText(0, 0, texts.xlsHeaderDate(), XlsxStyle::header);
    workbook.setText(0, 1, texts.xlsHeaderHousePosition(), XlsxStyle::header);
    workbook.setText(0, 2, texts.xlsHeaderLocation(), XlsxStyle::header);

    int row = 1;
    for (const RevolutionResult& revolution : results) {
        if (!revolution.location) throw AppError(texts.xlsErrNoLocation());
        const GeoLocation& place = *revolution.location;
        // Two results with the same Julian day but places in different zones therefore show
        // different clock times.
        workbook.setDateTime(row, 0,
                             ExportCells::moment(revolution.julianDay, calendarType, place.timezone));
        workbook.setText(row, 1, ExportCells::houseText(revolution.house), XlsxStyle::text);
        workbook.setText(row, 2, place.toString(), XlsxStyle::text);
        ++row;
    }
    ExportCells::finish(workbook, 3, title, path);
}

}  // namespace nb
