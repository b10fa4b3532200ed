// The interface language's stream.
#include "l10n/language_changes.h"

namespace nb {

Broadcast<std::string>& LanguageChanges::stream() {
    static Broadcast<std::string> b;
    return b;
}

}  // namespace nb
