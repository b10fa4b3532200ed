/*
 * Ties the thread's language to the loaded texts, supplies texts for messages needed before that,
 * and creates the data folder. A folder failure is worded through startTexts, so it can be
 * reported even before Texts::init has run.
 */
#include "models/app.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/error.h"
#include "base/paths.h"
#include "base/texts.h"
#include "l10n/locale.h"

namespace nb {

thread_local std::string App::language;

// The catalogue follows App::language, which lives here, above the texts.
void Texts::init() {
    std::puts("Texts init");
    std::fflush(stdout);
    use(App::language);
}

const AppLocalizations& App::startTexts() {
    return Texts::isLoaded() ? Texts::get() : lookupAppLocalizations(languageOfLocaleName(systemLocaleName()));
}

std::string App::getEpheFilesPath() {
    auto dir = Paths::appSupportDir() / "ephe_files";
    std::error_code ec;
    // A folder that already exists leaves ec clear, so repeated calls succeed.
    std::filesystem::create_directories(dir, ec);
    if (ec) throw AppError(startTexts().errDataFolder(dir.string(), ec.message()));
    return dir.string();
}

}  // namespace nb
