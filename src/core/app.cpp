#include "core/app.h"

#include <cstdio>

#include "core/texts.h"

namespace nb {

thread_local std::string App::language;

// The catalogue follows App::language, which lives here, above the texts.
void Texts::init() {
    std::puts("Texts init");
    std::fflush(stdout);
    use(App::language);
}

}  // namespace nb
