// Saving a horoscope edited in the library and deleting one, kept in step
// with the open horoscopes.
#include "controllers/library_edit.h"

#include "calc/calc.h"
#include "models/app.h"
#include "session/db.h"
#include "base/error.h"
#include "session/horoscope_manager.h"
#include "base/sqlite.h"
#include "base/texts.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"

namespace nb::LibraryEdit {

namespace {

// Each open chart of the stored horoscope, with the open horoscope it
// belongs to (itself, or its synastry).
struct OpenCopy {
    RadixHoroscopePtr chart;
    HoroscopePtr owner;
};

// A synastry with this id in both charts gives two entries with the same owner. An open chart that
// has no id yet matches nothing.
std::vector<OpenCopy> copiesOf(int id) {
    std::vector<OpenCopy> out;
    for (const auto& h : HoroscopeManager::horoscopes()) {
        if (auto radix = std::dynamic_pointer_cast<RadixHoroscope>(h)) {
            if (radix->id == id) out.push_back({radix, h});
        } else if (auto synastry = std::dynamic_pointer_cast<SynastryHoroscope>(h)) {
            for (const auto& chart : {synastry->first, synastry->second})
                if (chart && chart->id == id) out.push_back({chart, h});
        }
    }
    return out;
}

std::string displayName(const RadixHoroscope& h) { return h.name.empty() ? Texts::get().lblUnnamed() : h.name; }

}  // namespace

std::vector<RadixHoroscopePtr> openCopies(int id) {
    std::vector<RadixHoroscopePtr> out;
    for (const auto& c : copiesOf(id)) out.push_back(c.chart);
    return out;
}

void ensureEditable(int id) {
    for (const auto& c : copiesOf(id)) {
        // The owner is asked as well, since a synastry can have unsaved changes of its own while
        // the chart in it has none.
        if (c.chart->isModified || c.owner->isModified)
            throw AppError(Texts::get().errEditOpenModified(displayName(*c.chart)));
    }
}

void saveEdited(const RadixHoroscopePtr& edited) {
    if (!edited->id) throw AppError(Texts::get().errHoroscopeNotStored());
    const int id = *edited->id;
    // Must come before save(): once the record is written, a refusal would come too late.
    ensureEditable(id);
    edited->save();
    const auto copies = copiesOf(id);
    if (copies.empty()) return;
    // Read back from the library, so the open copies take what was stored and not the object of
    // the dialog.
    const RadixHoroscopePtr stored = RadixHoroscope::open(id);
    for (const auto& c : copies) {
        // Each copy is prepared apart and keeps its own lastOpened and stayLocation, which must be
        // set before the recalculation reads the record. The assignment then goes through the
        // pointer, so whoever shares the chart sees the new content without being given a new
        // object.
        RadixHoroscope fresh = *stored;
        fresh.lastOpened = c.chart->lastOpened;
        fresh.stayLocation = c.chart->stayLocation;
        fresh.result = Calc::radixFromHoroscope(fresh);
        fresh.isModified = false;
        *c.chart = fresh;
        if (c.owner == HoroscopeManager::current()) App::title(c.owner->getName());
        HoroscopeManager::triggerChanged(c.owner);
    }
}

void remove(int id) {
    if (const auto copies = copiesOf(id); !copies.empty())
        throw AppError(Texts::get().errDeleteOpen(displayName(*copies.front().chart)));
    DB::ensureWritable();
    sql::Connection db = DB::open(DB::HOROSCOPES_DB);
    sql::Transaction tx(db);
    // The schema's cascades are not enforced: every child table is cleared
    // by hand.
    for (const char* table : {"tags", "life_events", "house_positions", "planet_positions", "house_lord_positions",
                              "aspects", "aspect_patterns"}) {
        // A table name cannot be bound as a parameter, so it is joined in from the fixed list
        // above; the id is bound.
        db.run(std::string("DELETE FROM ") + table + " WHERE horoscope_id = ?", id);
    }
    db.run("DELETE FROM horoscopes WHERE id = ?", id);
    // changes() tells of the latest statement only, so this has to follow the delete from
    // horoscopes directly. Throwing before commit() keeps the deletes in the child tables from
    // being committed for an id without a row.
    if (db.changes() == 0) throw AppError(Texts::get().errHoroscopeNotStored());
    tx.commit();
    HoroscopeManager::refreshRecentList();
}

}  // namespace nb::LibraryEdit
