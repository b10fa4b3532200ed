#pragma once
// The launcher's own few texts (a failed start before the application has
// its catalogue), taken from the application core's message list so each
// text exists once. The language is the one the application would use: the
// saved settings' language, else the system's; Hungarian or English.
#include <string>
#include <string_view>

namespace nb::launcher_texts {

bool hungarian();
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args);

#define NB_MESSAGE(name, hu, en) \
    inline std::string name() { return hungarian() ? hu : en; }
#define NB_MESSAGE1(name, hu, en) \
    inline std::string name(std::string_view a0) { return fill(hungarian() ? hu : en, {a0}); }
#define NB_MESSAGE2(name, hu, en) \
    inline std::string name(std::string_view a0, std::string_view a1) { return fill(hungarian() ? hu : en, {a0, a1}); }
#include "../../src/l10n/messages/core.inc"
#undef NB_MESSAGE
#undef NB_MESSAGE1
#undef NB_MESSAGE2

}  // namespace nb::launcher_texts
