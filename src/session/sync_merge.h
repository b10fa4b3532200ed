#pragma once
// The merge of a synchronisation answer into the horoscope library: every
// entry in one transaction, all or nothing.
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "session/sync_format.h"

namespace nb {

class SyncMerge {
public:
    SyncMerge() = delete;

    struct Result {
        int written = 0;  // entries upserted
        // Local horoscopes changed after the upload was written, or newer
        // than the answer's version: the answer did not overwrite them.
        std::vector<std::int64_t> keptLocal;
        // The earliest change (Unix seconds) of a local horoscope that the
        // next run must upload: changed or opened after the upload was
        // written and not rewritten by this merge. None when there is none.
        std::optional<std::int64_t> pendingSince;
    };

    // Writes the entries in order in one transaction. For each entry: the
    // back-link ("localId" takes "id" as its service id unless it has one;
    // the open and recent horoscopes of that id take the id the row then
    // holds), then the horoscope upsert on its service id (its creation time
    // stays), its tags and life events, and the position, aspect and pattern
    // lists the answer carries. An entry whose local row was changed after
    // `exported` was written (`savedDuringRun`: a save came in while the run
    // waited, so a change in the export's own second counts too), or whose
    // local modification time is later than the answer's, keeps the local row.
    //
    // Any failure rolls everything back, gives the open and recent
    // horoscopes their remote ids back and raises AppError naming the entry.
    static Result merge(const std::vector<SyncFormat::AnswerEntry>& entries, const SyncExport& exported,
                        bool savedDuringRun);
};

}  // namespace nb
