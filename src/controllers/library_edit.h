#pragma once
// Changes to the stored library made from the open dialog: saving a
// horoscope edited there, and deleting one. A stored horoscope may also be
// open in the workspace (as a radix horoscope, or as a chart of a synastry);
// the library never lets the two drift apart silently:
// - an open copy without unsaved changes takes the stored record after the
//   edit (recalculated and announced), so its next save keeps the edit;
// - while an open copy has unsaved changes, the edit is refused with a
//   message that names it (its next save would undo the edit, or the edit
//   would throw away the user's changes);
// - an open horoscope is not deleted (its next save would find no row).
// Every refusal and failure is an AppError with the message for the user;
// nothing has changed then.
#include <memory>
#include <vector>

namespace nb {

class RadixHoroscope;
using RadixHoroscopePtr = std::shared_ptr<RadixHoroscope>;

namespace LibraryEdit {

// The open charts that are this stored horoscope: open radix horoscopes and
// the charts of open synastries with this database id.
std::vector<RadixHoroscopePtr> openCopies(int id);

// AppError naming the open copy when one has unsaved changes.
void ensureEditable(int id);

// Saves a record of the library edited in the open dialog (it carries its
// database id) and brings the open copies up to date. Refused before
// anything is written while an open copy has unsaved changes, in a
// read-only library and for texts that are not UTF-8.
void saveEdited(const RadixHoroscopePtr& edited);

// Deletes the stored horoscope with its tags, life events, positions,
// aspects and patterns, in one transaction. Refused while it is open and in
// a read-only library; a horoscope that is not stored is an error too.
void remove(int id);

}  // namespace LibraryEdit
}  // namespace nb
