#pragma once
// The transits list as a spreadsheet.
#include <filesystem>
#include <string_view>

#include "models/transits_result.h"

namespace nb {

class RadixHoroscope;

class TransitsExporter {
public:
    TransitsExporter() = delete;

    // One sheet named after the title: "Radix" over A1:C1 and "Transit" over
    // D1:F1, "Exact aspect" in G1; then per item the natal body's house (in
    // the horoscope's houses), sign glyph and body text, the same of the
    // transit body (in the transit chart's houses) and the aspect glyph.
    // `horoscope` is the natal chart; without one the current radix
    // horoscope. The file is created or replaced whole; AppError with a
    // message for the user when the export fails, and the earlier file is
    // then untouched.
    static void exportToXLSX(const TransitsResult& result, const std::filesystem::path& path,
                             std::string_view title, const RadixHoroscope* horoscope = nullptr);
};

}  // namespace nb
