#pragma once
// The file name the export's chooser proposes: "<chart name> - <page title>
// - <date>.xlsx", with the characters a file name cannot hold (on this system
// or on the ones the file may be copied to) replaced, blanks collapsed, and
// the name kept short enough for every file system.
//
//   ExportFileName::propose("Anna", "Transits", "2024-06-11")  // "Anna - Transits - 2024-06-11.xlsx"
#include <string>
#include <string_view>

#include "extensions/date_time.h"

namespace nb {

class ExportFileName {
public:
    ExportFileName() = delete;
    static constexpr const char* EXTENSION = ".xlsx";
    // Bytes of the name without the extension, at most (file systems hold
    // 255 bytes in a name; the rest is room for a copy's " (2)").
    static constexpr std::size_t MAX_STEM_BYTES = 200;
    static constexpr const char* FALLBACK = "export";

    // The parts that are empty after cleaning are left out; with none left
    // the name is "export.xlsx".
    static std::string propose(std::string_view chartName, std::string_view pageTitle, std::string_view date);
    // A part of a name: "/ \ : * ? \" < > |" and control characters become
    // blanks, runs of blanks one blank, no blank or dot at either end; the
    // text stays valid UTF-8 (bad bytes become U+FFFD).
    static std::string clean(std::string_view part);
    // "2024-06-11" of a date-time's calendar fields.
    static std::string dateText(const DateTime& date);
};

}  // namespace nb
