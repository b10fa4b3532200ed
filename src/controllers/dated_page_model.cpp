/*
 * Holds the page's date as a whole-second reading in universal-time form. Each edit ends in
 * setDate, which stores the date before calling dateChanged, so the override already reads the new
 * one.
 */
#include "controllers/dated_page_model.h"

namespace nb {

// Does not call dateChanged: the derived part does not exist yet, so the first calculation is left
// to the derived class.
DatedPageModel::DatedPageModel(const std::optional<DateTime>& start) {
    const DateTime d = start ? *start : DateBoxes::now();
    date_ = DateTime::utc(d.year, d.month, d.day, d.hour, d.minute, d.second);
}

void DatedPageModel::setBox(DateBox box, double value) { setDate(DateBoxes::withBox(date_, box, value)); }

void DatedPageModel::setDate(const DateTime& reading) {
    date_ = DateTime::utc(reading.year, reading.month, reading.day, reading.hour, reading.minute, reading.second);
    dateChanged();
}

}  // namespace nb
