/*
 * Holds the process's one slot set, which a reset empties in place.
 */
#include "ui/pages/workspace_slots.h"

namespace nb {

WorkspaceSlots& WorkspaceSlots::get() {
    static WorkspaceSlots slots;
    return slots;
}

void WorkspaceSlots::resetForTests() { get() = WorkspaceSlots{}; }

}  // namespace nb
