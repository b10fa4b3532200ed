#pragma once
// The revolutions list as a spreadsheet.
#include <filesystem>
#include <string_view>
#include <vector>

#include "models/revolution_result.h"

namespace nb {

class RadixHoroscope;

class RevolutionsExporter {
public:
    RevolutionsExporter() = delete;

    // One sheet named after the title: "Date", "House position", "Location";
    // then per result its moment as a date-time cell, read in the calendar of
    // the horoscope and the zone of the result's location, its house and the
    // location's city (", " and the country when there is one). Every result
    // needs its location. `horoscope` gives the calendar; without one the
    // current radix horoscope. The file is created or replaced whole;
    // AppError with a message for the user when the export fails.
    static void exportToXLSX(const std::vector<RevolutionResult>& results,
                             const std::filesystem::path& path, std::string_view title,
                             const RadixHoroscope* horoscope = nullptr);
};

}  // namespace nb
