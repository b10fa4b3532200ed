#pragma once
// The active message catalogue, for code without a view: the text forms of
// enumerations, coordinates and durations, and calculations that build
// display text.
#include <string>

#include "l10n/app_localizations.h"

namespace nb {

class Texts {
public:
    Texts() = delete;

    // Loads the catalogue of App::language and makes it the active one;
    // called at start-up after the settings are read and after each change of
    // language. Defined with App (models/app.cpp), whose language it reads.
    static void init();
    // Makes the catalogue of `language` ("hu", else English) the active one.
    static void use(const std::string& language);
    // The active catalogue; AppError before the first init.
    static const AppLocalizations& get();
    // Whether a catalogue is active.
    static bool isLoaded();
    // No catalogue active any more, as before the first init (tests and
    // tools that give back the state they found).
    static void unload();
    // Whether the active catalogue is the Hungarian one; AppError before the
    // first init.
    static bool isHungarian() { return get().isHungarian(); }
    // The Hungarian or the English text by the active catalogue.
    static const char* pick(const char* hungarian, const char* english) {
        return isHungarian() ? hungarian : english;
    }
};

}  // namespace nb
