#pragma once
// The interface language's stream: the new language code ("hu", "en") after
// each switch at run time, once the catalogue holds the new texts. It lives
// below the user interface so that any view, table or layer can follow it
// without knowing the root view that switches the language.
#include <string>

#include "base/events.h"

namespace nb {

class LanguageChanges {
public:
    LanguageChanges() = delete;
    // Published by the root view's language switch, delivered in a later
    // loop turn.
    static Broadcast<std::string>& stream();
};

}  // namespace nb
