#pragma once
// The royal-transit list as a spreadsheet.
#include <filesystem>
#include <string_view>

#include "models/royal_transit_result.h"

namespace nb {

class RoyalTransitExporter {
public:
    RoyalTransitExporter() = delete;

    // One sheet named after the title: "Radix", "Transit", "Aspect" and
    // "Fixed Star" over D1:E1; then per item the natal and the transit
    // planet (sign glyph and body text in one cell), the aspect glyph, and
    // the natal and the transit fixed stars one per line in wrapped cells
    // ("-" for none). The file is created or replaced whole; AppError with a
    // message for the user when the export fails.
    static void exportToXLSX(const RoyalTransitResult& result, const std::filesystem::path& path,
                             std::string_view title);
};

}  // namespace nb
