#pragma once
// The orbs and node kind of the live settings of the calling thread, read at
// the moment of use (a changed settings record takes effect at the next
// calculation).
#include <string>

#include "base/enums.h"

namespace nb::Orbs {

// The "planets" orb of a body glyph for an aspect; 0 when the glyph's map has
// no entry for the aspect. AppError when the settings have no map for the
// glyph.
double planet(const std::string& glyph, Aspect aspect);
// The one orb of every fixed star.
double fixedStar();
// The cusp orb of a kind of cusp; AppError when missing.
double cusp(Cusp kind);
// Mean or true lunar node.
MoonNodeType moonNodeType();

}  // namespace nb::Orbs
