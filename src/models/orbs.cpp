/*
 * Answers orb questions straight from the application settings, keeping no copy here; a body or
 * cusp kind the settings lack raises an error.
 */
#include "models/orbs.h"

#include "models/app.h"
#include "base/constants.h"
#include "base/error.h"

namespace nb::Orbs {

namespace {
// Returns a reference, not a copy; the functions below hand out only plain values taken from it.
const Orbises& current() { return App::settings.orbises; }
}  // namespace

double planet(const std::string& glyph, Aspect aspect) {
    const AspectOrbs* orbs = current().planetOrbs(glyph);
    if (orbs == nullptr) throw AppError("No orbs for the body \"" + glyph + "\"");
    auto it = orbs->find(aspect);
    return it == orbs->end() ? 0.0 : it->second;
}

double fixedStar() { return current().fixedStars; }

double cusp(Cusp kind) {
    const auto& cusps = current().cusps;
    auto it = cusps.find(kind);
    if (it == cusps.end()) throw AppError("No cusp orb for " + qualifiedName(kind));
    return it->second;
}

MoonNodeType moonNodeType() { return App::settings.moonNodeType; }

}  // namespace nb::Orbs
