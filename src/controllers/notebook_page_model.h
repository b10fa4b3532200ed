#pragma once
// The notebook page without its widgets: dated entries kept in the page's
// memory (gone with the page), a chosen moment with the entries of its day,
// and the chart of that moment drawn as a transit ring around the current
// radix horoscope. Times are the wall clock of the horoscope's birth place
// (read under its time-zone rule), so 14:05 is 14:05 there.
#include <optional>
#include <string>
#include <vector>

#include "controllers/result_page_model.h"
#include "extensions/date_time.h"
#include "models/calculation_result.h"

namespace nb {

struct NotebookEntry {
    DateTime date;  // the wall-clock reading, in universal-time form
    std::string details;
};

// The in-memory store of calendar events: each with its day, start, end and
// title; the events of a day come sorted by their start (then by adding).
class NotebookStore {
public:
    struct Event {
        int id = 0;
        DateTime day;  // midnight of the day
        DateTime start, end;
        std::string title;
    };

    int add(const DateTime& day, const DateTime& start, const DateTime& end, const std::string& title);
    bool remove(int id);
    std::vector<Event> eventsOn(const DateTime& day) const;
    std::size_t size() const { return events_.size(); }

    // An entry as one event: the day of its date, start and end its date.
    int add(const NotebookEntry& entry);

private:
    std::vector<Event> events_;
    int next_ = 1;
};

class NotebookPageModel : public ResultPageModel {
public:
    // Opens on the present moment of the current radix horoscope's place.
    NotebookPageModel();

    // The chosen moment and the events of its day, as last listed.
    const DateTime& day() const { return day_; }
    const std::vector<NotebookStore::Event>& dayEntries() const { return dayEntries_; }
    // The chart of the chosen moment (the ring around the radix).
    const CalculationResultPtr& result() const { return result_; }
    const NotebookStore& store() const { return store_; }

    // The present reading at the horoscope's place.
    DateTime now() const;
    // Makes the moment the chosen one, lists its day and recalculates.
    void showDayDetails(const DateTime& moment);
    void showToday() { showDayDetails(now()); }
    // What a new entry proposes: the chosen day at the present time of day.
    DateTime proposedEntryDate() const;
    // Adds the entry and shows its day and moment.
    void addEntry(const NotebookEntry& entry);
    void removeEntry(int id);

    // The chart of the page after its first frame: the transit ring outside.
    void showChart() const;

    // "2024. 06. 11." of the chosen day.
    std::string heading() const;
    // "14:05".
    static std::string timeText(const DateTime& d);
    // The entry dialog's date field: "2024-06-11 14:05:00.000", and back
    // (seconds and milliseconds may be left out); none for other texts.
    static std::string entryDateText(const DateTime& d);
    static std::optional<DateTime> parseEntryDate(const std::string& text);

protected:
    void horoscopeChanged() override;

private:
    void calculate();

    NotebookStore store_;
    DateTime day_;
    std::vector<NotebookStore::Event> dayEntries_;
    CalculationResultPtr result_;
};

}  // namespace nb
