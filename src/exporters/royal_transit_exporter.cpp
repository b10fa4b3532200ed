/*
 * Writes one row per item: two planets, their aspect and the fixed stars of each side. The helpers
 * build the combined cell texts, and a missing planet throws before finish, leaving an existing
 * file alone.
 */
#include "exporters/royal_transit_exporter.h"

#include "base/enums.h"
#include "base/error.h"
#include "base/texts.h"
#include "exporters/export_cells.h"
#include "exporters/xlsx_workbook.h"

namespace nb {

namespace {

// Sign and body share one cell, so both parts must be readable in the glyph font of that cell's
// style.
std::string planetCell(const PlanetInfo& planet) {
    return ExportCells::signGlyph(planet.longitude) + ExportCells::bodyText(planet);
}

// The stars' names one per line, "-" for none.
std::string starsCell(const std::vector<FixedStarObjectPtr>& stars) {
    if (stars.empty()) return "-";
    std::string text;
    for (const auto& star : stars) {
        // Null entries are skipped, and the break goes in only before a later name, so no blank
        // lines arise. A list of nulls alone ends as "-", like an empty one.
        if (!star) continue;
        if (!text.empty()) text += '\n';
        text += star->name;
    }
    return text.empty() ? "-" : text;
}

}  // namespace

void RoyalTransitExporter::exportToXLSX(const RoyalTransitResult& result,
                                        const std::filesystem::path& path, std::string_view title) {
    const AppLocalizations& texts = Texts::get();
    XlsxWorkbook workbook;
    workbook.setText(0, 0, texts.xlsHeaderRadix(), XlsxStyle::header);
    workbook.setText(0, 1, texts.xlsHeaderTransit(), XlsxStyle::header);
    workbook.setText(0, 2, texts.xlsHeaderAspect(), XlsxStyle::header);
    // A heading over two columns does not count when finish fits them; the star names set those
    // widths.
    workbook.mergeRange(0, 3, 0, 4, texts.xlsHeaderFixedStar(), XlsxStyle::header);

    int row = 1;
    for (const RoyalTransitResultItem& item : result.items) {
        if (!item.natalPlanet || !item.transitPlanet) throw AppError("A royal transit without its planets");
        workbook.setText(row, 0, planetCell(*item.natalPlanet), XlsxStyle::glyph);
        workbook.setText(row, 1, planetCell(*item.transitPlanet), XlsxStyle::glyph);
        workbook.setText(row, 2, toString(item.aspect.aspect), XlsxStyle::glyph);
        workbook.setText(row, 3, starsCell(item.natalFixedStars), XlsxStyle::wrappedText);
        workbook.setText(row, 4, starsCell(item.transitFixedStars), XlsxStyle::wrappedText);
        ++row;
    }
    ExportCells::finish(workbook, 5, title, path);
}

}  // namespace nb
