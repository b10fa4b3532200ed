#pragma once
// The personars as a spreadsheet.
#include <filesystem>
#include <string_view>

#include "calc/personars.h"

namespace nb {

class RadixHoroscope;

class PersonarsExporter {
public:
    PersonarsExporter() = delete;

    // The thirteen points of a personar sheet, in its row order: Ascendant,
    // Midheaven, the Sun to the ascending node.
    static constexpr const char* KEYS[] = {"n", "o", "A", "B", "C", "D", "E",
                                           "F", "G", "H", "I", "J", "K"};

    // One sheet named after the title: "Personar", "House position", "Date";
    // then a row for each of KEYS: the key's glyph, the house and the moment
    // as a date-time cell in the calendar and the birth place's zone of the
    // horoscope. Every key needs its personar. `horoscope` is the natal
    // chart; without one the current radix horoscope. The file is created or
    // replaced whole; AppError with a message for the user when the export
    // fails.
    static void exportToXLSX(const PersonarMap& personars, const std::filesystem::path& path,
                             std::string_view title, const RadixHoroscope* horoscope = nullptr);
};

}  // namespace nb
