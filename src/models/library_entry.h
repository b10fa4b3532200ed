#pragma once
// One stored horoscope as the library's open dialog lists it: what a row
// draws (name, tags, birth reading, place) and what the name filter, the
// letter groups and the tag cards read. The listing holds one per horoscope
// of the library, so it carries nothing more; a chosen entry is read in
// full by its id (RadixHoroscope::open) when it is opened or edited.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "extensions/date_time.h"
#include "models/geo_position.h"

namespace nb {

class RadixHoroscope;

struct LibraryEntry {
    std::optional<int> id;  // the row id; none for an entry that is not stored
    std::string name;
    // The birth reading as the library stores it: Unix seconds of the
    // wall-clock reading taken as universal time.
    std::int64_t seconds = 0;
    std::string city;
    std::string country;
    GeoPosition position;
    std::vector<std::string> tags;

    // The birth reading (as RadixHoroscope::dateTime holds it).
    DateTime dateTime() const;
    // The entry of a record: its id, name, reading (whole seconds), place
    // and tags.
    static LibraryEntry of(const RadixHoroscope& h);

    bool operator==(const LibraryEntry&) const = default;
};

using LibraryEntryPtr = std::shared_ptr<const LibraryEntry>;
// A listing of entries in the library's order, or a part of one.
using LibraryList = std::vector<LibraryEntryPtr>;

}  // namespace nb
