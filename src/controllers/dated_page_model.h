#pragma once
// The model of a date page (transits, royal transit, solar ingress,
// tertiary directions): a result page whose input is a wall-clock date,
// edited in the date and time boxes (controllers/date_boxes.h). Every edit
// recalculates at once.
#include <optional>

#include "controllers/date_boxes.h"
#include "controllers/result_page_model.h"

namespace nb {

class DatedPageModel : public ResultPageModel {
public:
    // The reading shown in the boxes, to the second.
    const DateTime& date() const { return date_; }
    DateTime exportDate() const override { return date_; }
    // A box edited: its component replaced with the calendar's carry, then
    // dateChanged().
    void setBox(DateBox box, double value);
    // Another reading (the "now" button and tests), then dateChanged().
    void setDate(const DateTime& reading);
    // The present wall-clock reading, time of day included.
    void setToNow() { setDate(DateBoxes::now()); }

protected:
    // Starts at `start`, or now when none.
    explicit DatedPageModel(const std::optional<DateTime>& start);
    virtual void dateChanged() = 0;

    DateTime date_;
};

}  // namespace nb
