/*
 * Holds the active catalogue as one atomic pointer shared by all threads; use() swaps it, and
 * get() throws until that has happened or after unload().
 */
#include "base/texts.h"

#include <atomic>

#include "base/error.h"

namespace nb {

namespace {
std::atomic<const AppLocalizations*> active{nullptr};
}

void Texts::use(const std::string& language) { active.store(&lookupAppLocalizations(language)); }

const AppLocalizations& Texts::get() {
    const AppLocalizations* texts = active.load();
    if (!texts) throw AppError("The message catalogue is not loaded yet");
    return *texts;
}

bool Texts::isLoaded() { return active.load() != nullptr; }

void Texts::unload() { active.store(nullptr); }

}  // namespace nb
