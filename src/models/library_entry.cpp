// The open dialog's entries of the library.
#include "models/library_entry.h"

#include <cmath>

#include "models/radix_horoscope.h"

namespace nb {

DateTime LibraryEntry::dateTime() const { return DateTime::fromMicrosecondsSinceEpoch(seconds * 1'000'000LL); }

LibraryEntry LibraryEntry::of(const RadixHoroscope& h) {
    LibraryEntry e;
    e.id = h.id;
    e.name = h.name;
    // Rounded to the nearest second, halves away from zero: 1,500,000 microseconds become 2
    // seconds, and dateTime() then gives 2,000,000, so an entry need not match its record's
    // reading exactly.
    e.seconds = std::llround(static_cast<double>(h.dateTime.asUtcReading().microsecondsSinceEpoch()) / 1e6);
    e.city = h.location.city;
    e.country = h.location.country;
    e.position = h.location.position;
    e.tags = h.tags;
    return e;
}

}  // namespace nb
