/*
 * Keeps an atomic pointer to the catalogue picked by App::language. The language is read in init
 * alone, so a later change needs another init; get throws before the first one.
 */
#include "core/texts.h"

#include <atomic>
#include <cstdio>

#include "core/app.h"
#include "core/error.h"

namespace nb {

namespace {
std::atomic<const AppLocalizations*> active{nullptr};
}

void Texts::init() {
    std::puts("Texts init");
    std::fflush(stdout);
    active.store(&lookupAppLocalizations(App::language));
}

const AppLocalizations& Texts::get() {
    const AppLocalizations* texts = active.load();
    if (!texts) throw AppError("The message catalogue is not loaded yet");
    return *texts;
}

bool Texts::isLoaded() { return active.load() != nullptr; }

void Texts::unload() { active.store(nullptr); }

}  // namespace nb
