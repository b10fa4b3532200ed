/*
 * Writes one row per transit: three cells for the natal body, three for the transiting body and
 * one for the aspect. Both charts must have been calculated, since each body is placed in the
 * houses of its own chart. All checks throw before finish, so a failed export writes nothing.
 */
#include "exporters/transits_exporter.h"

#include "base/enums.h"
#include "base/error.h"
#include "base/texts.h"
#include "exporters/export_cells.h"
#include "exporters/xlsx_workbook.h"
#include "models/house_cusp_info.h"
#include "models/radix_horoscope.h"

namespace nb {

void TransitsExporter::exportToXLSX(const TransitsResult& result, const std::filesystem::path& path,
                                    std::string_view title, const RadixHoroscope* horoscope) {
    const AppLocalizations& texts = Texts::get();
    const RadixHoroscope& natal = ExportCells::horoscopeOr(horoscope);
    // These checks must stay ahead of the house references bound below, which read through both
    // results.
    if (!natal.result) throw AppError(texts.xlsErrNotCalculated());
    if (!result.result) throw AppError(texts.xlsErrNoTransitChart());
    const auto& natalHouses = natal.result->houses;
    const auto& transitHouses = result.result->houses;

    XlsxWorkbook workbook;
    // The two merged headings span columns 0 to 2 and 3 to 5 and do not affect the fitted widths;
    // the aspect heading in column 6 does.
    workbook.mergeRange(0, 0, 0, 2, texts.xlsHeaderRadix(), XlsxStyle::header);
    workbook.mergeRange(0, 3, 0, 5, texts.xlsHeaderTransit(), XlsxStyle::header);
    workbook.setText(0, 6, texts.xlsHeaderExactAspect(), XlsxStyle::header);

    int row = 1;
    for (const TransitsResultItem& item : result.items) {
        if (!item.natal || !item.transit) throw AppError("A transit without its bodies");
        const AstroObject& n = *item.natal;
        const AstroObject& t = *item.transit;
        workbook.setText(row, 0, ExportCells::houseText(NumExtension::toHouse(n.longitude, natalHouses)),
                         XlsxStyle::text);
        workbook.setText(row, 1, ExportCells::signGlyph(n.longitude), XlsxStyle::glyph);
        workbook.setText(row, 2, ExportCells::bodyText(n), XlsxStyle::glyph);
        // The same longitude can give different houses in columns 0 and 3, because the cusps
        // differ.
        workbook.setText(row, 3, ExportCells::houseText(NumExtension::toHouse(t.longitude, transitHouses)),
                         XlsxStyle::text);
        workbook.setText(row, 4, ExportCells::signGlyph(t.longitude), XlsxStyle::glyph);
        workbook.setText(row, 5, ExportCells::bodyText(t), XlsxStyle::glyph);
        workbook.setText(row, 6, toString(item.aspect), XlsxStyle::glyph);
        ++row;
    }
    ExportCells::finish(workbook, 7, title, path);
}

}  // namespace nb
