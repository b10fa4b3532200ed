/*
 * Holds life events as JSON maps while they are edited and turns them back into LifeEvent objects
 * at the end. The constructor puts at least one map in lifeEvents_; the setters then write into
 * the map at selectedIndex_, so the list must stay non-empty and the index in range. Dates may be
 * incomplete during editing, a missing key standing for a missing value. finish() checks the list
 * in order and stops at the first event it refuses, whereas getLifeEvents() skips the undated
 * ones. Suggestions come from the database as maps with the same keys, ready for applyScheme().
 */
#include "controllers/life_events_editor_model.h"

#include <algorithm>
#include <charconv>

#include "controllers/horoscope_editor_tables.h"
#include "session/db.h"
#include "base/sqlite.h"
#include "base/texts.h"
#include "extensions/string.h"

namespace nb {

namespace {

// The order matches the positions in DateTimeFields::Values: valuesOf() and setDateTexts() go by
// index, and finish() fills 3, 4 and 5 as hour, minute and second.
constexpr const char* kDateKeys[6] = {"year", "month", "day", "hour", "minute", "second"};

bool listHolds(const Json& list, const Json& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Unticking rebuilds the list without the value, so all equal copies go and the rest keep their
// order: with 8, 10, 5 held, unticking 10 leaves 8, 5. Ticking a value already held changes
// nothing.
void tick(Json& map, const char* key, const Json& value, bool ticked) {
    Json& list = map[key];
    // A missing or malformed entry becomes an empty list first, so both branches have a list to
    // work on.
    if (!list.is_array()) list = Json::array();
    if (ticked) {
        if (!listHolds(list, value)) list.push_back(value);
    } else {
        Json kept = Json::array();
        for (const auto& v : list) {
            if (v != value) kept.push_back(v);
        }
        list = std::move(kept);
    }
}

// "8,10,5" as 8, 10, 5; pieces that are not numbers are left out.
Json houseList(std::string_view text) {
    Json out = Json::array();
    std::size_t start = 0;
    // The <= admits an empty text and the empty piece after a last comma; the empty check below
    // drops both, and start then passes the size and ends the loop.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        const std::string piece = StringExtension::trim(text.substr(start, end - start));
        int v = 0;
        const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
        // The number must fill the whole piece: " 10" gives 10 after the trim, while "8a" is
        // dropped although from_chars reads the 8.
        if (!piece.empty() && ec == std::errc() && ptr == piece.data() + piece.size()) out.push_back(v);
        start = end + 1;
    }
    return out;
}

// Works byte by byte and skips spaces, so "AB C" gives "A", "B", "C".
Json letterList(std::string_view text) {
    Json out = Json::array();
    for (char c : text) {
        if (c != ' ') out.push_back(std::string(1, c));
    }
    return out;
}

// A missing or non-integer key leaves its slot empty, so callers can tell "not entered" from 0.
DateTimeFields::Values valuesOf(const Json& m) {
    DateTimeFields::Values out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto it = m.find(kDateKeys[i]);
        if (it != m.end() && it->is_number_integer()) out[i] = it->get<int>();
    }
    return out;
}

}  // namespace

LifeEventsEditorModel::LifeEventsEditorModel(Args args) : defaultLocation_(std::move(args.location)) {
    if (args.lifeEvents) {
        // toMap gives the map its own lists (a copy of the analogies, new
        // planet letters), so no edit reaches the horoscope's events.
        for (const LifeEvent& e : *args.lifeEvents) lifeEvents_.push_back(e.toMap());
    }
    // Needed because current() and selected() index the list without a check.
    if (lifeEvents_.empty()) lifeEvents_.push_back(createEmptyEvent());
    if (args.addNew) {
        lifeEvents_.push_back(createEmptyEvent());
        selectedIndex_ = count() - 1;
        return;
    }
    // The maps were added one for one, so a position among the given events is also the position
    // in lifeEvents_. Without an equal event the selection stays at 0; among equal ones the first
    // is taken.
    if (args.initialEvent && args.lifeEvents) {
        const auto& given = *args.lifeEvents;
        auto it = std::find(given.begin(), given.end(), *args.initialEvent);
        if (it != given.end()) selectedIndex_ = static_cast<int>(it - given.begin());
    }
}

std::string LifeEventsEditorModel::nameAt(int index) const {
    if (index < 0 || index >= count()) return "";
    const Json& m = lifeEvents_[static_cast<std::size_t>(index)];
    auto it = m.find("name");
    return it != m.end() && it->is_string() ? it->get<std::string>() : "";
}

// isUntouched() compares with the name, time and lists set here, so a default changed here must be
// changed there too. Year, month and day are absent, which hasFullDate() reads as no date.
Json LifeEventsEditorModel::createEmptyEvent() const {
    Json m = Json::object();
    m["isActive"] = true;
    m["name"] = "";
    m["priority"] = 1;
    m["hour"] = 12;
    m["minute"] = 0;
    m["second"] = 0;
    m["analogies"] = Json::array();
    m["determines"] = Json::array();
    if (!lifeEvents_.empty() && lifeEvents_.back().contains("location")) {
        m["location"] = lifeEvents_.back()["location"];
    } else {
        m["location"] = defaultLocation_.toMap();
    }
    m["aspectDirection"] = 0;
    return m;
}

// The clamp makes previous() on the first event and next() on the last one stay where they are. It
// needs a count of at least 1, or its upper bound would fall below 0.
void LifeEventsEditorModel::open(int index) { selectedIndex_ = std::clamp(index, 0, count() - 1); }

void LifeEventsEditorModel::addNew() {
    lifeEvents_.push_back(createEmptyEvent());
    selectedIndex_ = count() - 1;
}

// After the erase the old index already points at the following event. The min acts when the last
// one went: deleting index 2 of 3 leaves a count of 2 and selects 1.
void LifeEventsEditorModel::deleteSelected() {
    lifeEvents_.erase(lifeEvents_.begin() + selectedIndex_);
    if (lifeEvents_.empty()) {
        lifeEvents_.push_back(createEmptyEvent());
        selectedIndex_ = 0;
    } else {
        selectedIndex_ = std::min(selectedIndex_, count() - 1);
    }
}

// ------------------------------------------------------------ edits

void LifeEventsEditorModel::setActive(bool active) { selected()["isActive"] = active; }

void LifeEventsEditorModel::setPriority(int priority) { selected()["priority"] = std::clamp(priority, 1, 3); }

// On a refusal the old name stays in the map.
std::optional<std::string> LifeEventsEditorModel::setName(std::string name) {
    if (!StringExtension::isValidUtf8(name)) return Texts::get().msgEditorTextNotUtf8();
    selected()["name"] = std::move(name);
    return std::nullopt;
}

// Erasing the key instead of storing 0 keeps a cleared field distinct from an entered 0;
// hasFullDate() depends on that.
void LifeEventsEditorModel::setDateTexts(const DateTimeFields::Texts& texts) {
    const auto values = DateTimeFields::read(texts);
    Json& m = selected();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i]) {
            m[kDateKeys[i]] = *values[i];
        } else {
            m.erase(kDateKeys[i]);
        }
    }
}

DateTimeFields::Values LifeEventsEditorModel::dateValues() const { return valuesOf(current()); }

void LifeEventsEditorModel::setLocation(const GeoLocation& location) { selected()["location"] = location.toMap(); }

GeoLocation LifeEventsEditorModel::location() const {
    auto it = current().find("location");
    return it != current().end() && it->is_object() ? GeoLocation::fromMap(*it) : defaultLocation_;
}

void LifeEventsEditorModel::setAnalogy(int house, bool ticked) { tick(selected(), "analogies", house, ticked); }

void LifeEventsEditorModel::setDetermine(const std::string& letter, bool ticked) {
    tick(selected(), "determines", letter, ticked);
}

bool LifeEventsEditorModel::hasAnalogy(int house) const {
    auto it = current().find("analogies");
    return it != current().end() && it->is_array() && listHolds(*it, house);
}

bool LifeEventsEditorModel::hasDetermine(const std::string& letter) const {
    auto it = current().find("determines");
    return it != current().end() && it->is_array() && listHolds(*it, letter);
}

void LifeEventsEditorModel::setAspectDirection(int direction) {
    selected()["aspectDirection"] = std::clamp(direction, -1, 1);
}

// Replaces whole lists instead of adding to the ticks already set. A key the scheme lacks leaves
// the event's own value.
void LifeEventsEditorModel::applyScheme(const Json& scheme) {
    Json& m = selected();
    for (const char* key : {"name", "analogies", "determines", "aspectDirection", "priority"}) {
        if (auto it = scheme.find(key); it != scheme.end()) m[key] = *it;
    }
}

// ------------------------------------------------------------ suggestions

std::vector<Json> LifeEventsEditorModel::fetchSuggestions(std::string_view text) {
    // The text has to be escaped with the same backslash that the query names in ESCAPE, or a
    // typed wildcard would act as one.
    const std::string q = HoroscopeEditorTables::likeEscaped(HoroscopeEditorTables::searchText(text));
    auto db = DB::open(DB::HOROSCOPES_DB);
    auto rows = db.prepare(
        "SELECT TRIM(COALESCE(name, '')) AS trimmed, analogies, determines, aspect_direction, priority,"
        "       CASE WHEN LLOWER(REMOVE_ACCENTS(name)) LIKE ?1 ESCAPE '\\' THEN 1 ELSE 2 END AS grp "
        "FROM life_event_schemes WHERE LLOWER(REMOVE_ACCENTS(name)) LIKE ?2 ESCAPE '\\' "
        "ORDER BY grp, trimmed COLLATE LOCALIZED, priority");
    // ?1 is the prefix pattern that puts a row in group 1, ?2 the pattern that selects rows at
    // all: a q of "mar" gives "mar%" and "%mar%".
    rows.bindAll(q + "%", "%" + q + "%");
    std::vector<Json> out;
    while (rows.step()) {
        Json m = Json::object();
        m["name"] = rows.getText(0);
        m["analogies"] = houseList(rows.isNull(1) ? "" : rows.getText(1));
        m["determines"] = letterList(rows.isNull(2) ? "" : rows.getText(2));
        // A NULL direction is read as 1, not as the 0 of a new event.
        m["aspectDirection"] = rows.isNull(3) ? 1 : static_cast<int>(rows.getInt64(3));
        m["priority"] = rows.isNull(4) ? 1 : static_cast<int>(rows.getInt64(4));
        out.push_back(std::move(m));
    }
    return out;
}

// ------------------------------------------------------------ finishing

bool LifeEventsEditorModel::hasFullDate(const Json& m) {
    for (const char* key : {"year", "month", "day"}) {
        auto it = m.find(key);
        if (it == m.end() || !it->is_number_integer()) return false;
    }
    return true;
}

// Priority, place, active flag and aspect direction are not looked at, so an event where just
// those were changed still counts as untouched and finish() drops it. A cleared hour passes too,
// since value_or() reads it as 12.
bool LifeEventsEditorModel::isUntouched(const Json& m) {
    auto text = [&](const char* key) {
        auto it = m.find(key);
        return it != m.end() && it->is_string() ? StringExtension::trim(it->get<std::string>()) : std::string();
    };
    auto emptyList = [&](const char* key) {
        auto it = m.find(key);
        return it == m.end() || !it->is_array() || it->empty();
    };
    auto part = [&](const char* key) -> std::optional<int> {
        auto it = m.find(key);
        if (it == m.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<int>();
    };
    return text("name").empty() && !part("year") && !part("month") && !part("day") &&
           part("hour").value_or(12) == 12 && part("minute").value_or(0) == 0 &&
           part("second").value_or(0) == 0 && emptyList("analogies") && emptyList("determines");
}

// On a refusal, events holds just those gathered before the refused one, so a caller must look at
// refusal first.
LifeEventsEditorModel::Finished LifeEventsEditorModel::finish() const {
    Finished out;
    const auto& texts = Texts::get();
    for (int i = 0; i < count(); ++i) {
        const Json& m = lifeEvents_[static_cast<std::size_t>(i)];
        const std::string shown = nameAt(i).empty() ? texts.lblUnnamedLifeEvent() : nameAt(i);
        if (!hasFullDate(m)) {
            if (isUntouched(m)) continue;
            out.refusal = texts.msgLifeEventWithoutDate(shown);
            out.refusedIndex = i;
            return out;
        }
        // An empty hour is noon, empty minutes and seconds 0 (LifeEvent::fromMap).
        auto values = valuesOf(m);
        if (!values[3]) values[3] = 12;
        if (!values[4]) values[4] = 0;
        if (!values[5]) values[5] = 0;
        // The filled-in values serve this check alone: fromMap() gets the map itself, so the
        // defaults here have to agree with its own.
        if (!DateTimeFields::assemble(values)) {
            out.refusal = texts.msgLifeEventDateOutOfRange(shown);
            out.refusedIndex = i;
            return out;
        }
        out.events.push_back(LifeEvent::fromMap(m));
    }
    return out;
}

// Makes no range check and refuses nothing, unlike finish().
std::vector<LifeEvent> LifeEventsEditorModel::getLifeEvents() const {
    std::vector<LifeEvent> out;
    for (const Json& m : lifeEvents_) {
        if (hasFullDate(m)) out.push_back(LifeEvent::fromMap(m));
    }
    return out;
}

}  // namespace nb
