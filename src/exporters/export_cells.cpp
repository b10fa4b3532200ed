/*
 * Turns houses, longitudes, bodies and Julian days into cell contents, resolves the natal chart
 * and completes a filled workbook. An exporter sets its cells first and calls finish last, because
 * the column widths are measured from the cells present at that moment.
 */
#include "exporters/export_cells.h"

#include <exception>
#include <optional>

#include "base/enums.h"
#include "base/error.h"
#include "base/files.h"
#include "base/texts.h"
#include "extensions/number.h"
#include "extensions/string.h"
#include "models/fixed_star_object.h"
#include "models/planet_info.h"
#include "models/radix_horoscope.h"

namespace nb::ExportCells {

std::string houseText(int house) { return NumExtension::toHouseString(house); }

std::string signGlyph(double longitude) { return toString(NumExtension::toZodiac(longitude)); }

std::string bodyText(const AstroObject& body) {
    if (const auto* planet = dynamic_cast<const PlanetInfo*>(&body)) return planet->toString();
    if (const auto* star = dynamic_cast<const FixedStarObject*>(&body)) return star->name;
    return body.glyph;
}

DateTime moment(double julianDay, int calendarType, const std::string& zone) {
    return DoubleExtension::toDateTime(julianDay, calendarType, std::optional<std::string>(zone));
}

// The caller gets a bare reference that keeps nothing alive, so the horoscope must outlast its
// use.
const RadixHoroscope& horoscopeOr(const RadixHoroscope* horoscope) {
    if (horoscope) return *horoscope;
    // The current horoscope stays open for the whole export: the export runs
    // on the thread that opens and closes horoscopes.
    const RadixHoroscopePtr current = RadixHoroscope::current();
    if (!current) throw AppError(Texts::get().xlsErrNoHoroscope());
    return *current;
}

// If the first cleaning yields "'Plan '", the loops take off the leading apostrophe, then the
// trailing one, then the blank before it, leaving "Plan".
std::string sheetName(std::string_view title) {
    std::string name = StringExtension::sanitizeXls(title);
    std::string_view trimmed = name;
    while (!trimmed.empty() && (trimmed.front() == '\'' || trimmed.front() == ' '))
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && (trimmed.back() == '\'' || trimmed.back() == ' ' || trimmed.back() == '\t'))
        trimmed.remove_suffix(1);
    // The view can only shrink, so equal sizes mean that nothing was trimmed.
    if (trimmed.size() == name.size()) return name;
    // What is left is cleaned again: it may now be empty or reserved.
    return StringExtension::sanitizeXls(trimmed);
}

void finish(XlsxWorkbook& workbook, int columns, std::string_view title,
            const std::filesystem::path& path) {
    for (int column = 0; column < columns; ++column) workbook.autoFitColumn(column);
    workbook.renameSheet(sheetName(title));
    // toBytes runs inside the try as well, so a failure to build the workbook also reaches the
    // user with the path in its message.
    try {
        Files::writeAtomically(path, workbook.toBytes());
    } catch (const std::exception& e) {
        throw AppError(Texts::get().xlsErrWrite(path.string(), e.what()));
    }
}

}  // namespace nb::ExportCells
