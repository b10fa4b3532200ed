#pragma once
// The life-event editor without its widgets: the list of edit maps (one per
// event, each owning its own lists), the selected one, adding, deleting and
// selecting, the edits of the selected event, the scheme suggestions and the
// finished list.
//
// An edit map has the keys of LifeEvent::toMap; "year" .. "second" are
// missing while not entered. Nothing reaches a horoscope before its owner
// takes finish().
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controllers/date_time_fields.h"
#include "base/json.h"
#include "models/geo_location.h"
#include "models/life_event.h"

namespace nb {

class LifeEventsEditorModel {
public:
    struct Args {
        std::optional<std::vector<LifeEvent>> lifeEvents = {};  // the events to edit, in their order
        std::optional<LifeEvent> initialEvent = {};        // the event to select first
        GeoLocation location = {};                         // the place of a first new event
        bool addNew = false;                               // start with a further new event selected
    };
    explicit LifeEventsEditorModel(Args args);

    // ---- the list
    const std::vector<Json>& lifeEvents() const { return lifeEvents_; }
    int selectedIndex() const { return selectedIndex_; }
    int count() const { return static_cast<int>(lifeEvents_.size()); }
    const Json& current() const { return lifeEvents_[static_cast<std::size_t>(selectedIndex_)]; }
    // The event's name, or empty for an unnamed one.
    std::string nameAt(int index) const;

    // A new event: active, no name, priority 1, no date, 12:00:00, no ticks,
    // any aspect direction, the place of the last event (of `location` when
    // there is none).
    Json createEmptyEvent() const;
    // Selects a position (kept in range).
    void open(int index);
    void previous() { open(selectedIndex_ - 1); }
    void next() { open(selectedIndex_ + 1); }
    // Appends a new event and selects it.
    void addNew();
    // Removes the selected event and selects the one that follows it (the
    // new last one when the last went); an emptied list gets a new event.
    void deleteSelected();

    // ---- edits of the selected event
    void setActive(bool active);
    void setPriority(int priority);
    // Refused with the message for the user when the text is not UTF-8.
    std::optional<std::string> setName(std::string name);
    // The six texts of the date and time field, each stored as a number or
    // left out when empty or not a number.
    void setDateTexts(const DateTimeFields::Texts& texts);
    DateTimeFields::Values dateValues() const;
    void setLocation(const GeoLocation& location);
    GeoLocation location() const;
    // Ticking appends to the list, unticking removes; the order of ticking
    // is kept.
    void setAnalogy(int house, bool ticked);
    void setDetermine(const std::string& planetLetter, bool ticked);
    bool hasAnalogy(int house) const;
    bool hasDetermine(const std::string& planetLetter) const;
    void setAspectDirection(int direction);
    // A picked scheme: its name, analogies, determining planets, aspect
    // direction and priority; the active flag, date, time and place stay.
    void applyScheme(const Json& scheme);

    // ---- suggestions
    // The schemes whose name begins with the text, then those that only
    // contain it; case, accents and "%" are ignored. Each a map of "name",
    // "analogies" (integers), "determines" (letters), "aspectDirection" and
    // "priority".
    static std::vector<Json> fetchSuggestions(std::string_view text);

    // ---- the finished list
    struct Finished {
        std::vector<LifeEvent> events;
        // Why the list cannot be taken (an event with something entered but
        // no full date, or a year out of range), and that event's position.
        std::optional<std::string> refusal;
        int refusedIndex = -1;
    };
    // The events with a full date, in list order (inactive ones included);
    // an event left as it was made is dropped; any other without a full date
    // refuses the list.
    Finished finish() const;
    // The events that have a full date, the others left out.
    std::vector<LifeEvent> getLifeEvents() const;

private:
    Json& selected() { return lifeEvents_[static_cast<std::size_t>(selectedIndex_)]; }
    static bool hasFullDate(const Json& map);
    static bool isUntouched(const Json& map);

    GeoLocation defaultLocation_;
    std::vector<Json> lifeEvents_;
    int selectedIndex_ = 0;
};

}  // namespace nb
