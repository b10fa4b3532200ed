/*
 * Holds the single HomeActions table, created empty by the first get(), and the toast shown for
 * empty entries.
 */
#include "ui/screens/home_actions.h"

#include "base/texts.h"
#include "ui/layers/toast_layer.h"

namespace nb {

HomeActions& HomeActions::get() {
    static HomeActions instance;
    return instance;
}

void HomeActions::resetForTests() { get() = HomeActions{}; }

void HomeActions::notAvailable() { Toast::info(Texts::get().msgNotAvailableYet()); }

}  // namespace nb
