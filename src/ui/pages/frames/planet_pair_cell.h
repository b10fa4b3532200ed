#pragma once
// The "Planets" cell of the solar-ingress and tertiary lists: the two
// planets of a pair as planet labels (sign and planet glyphs, then the small
// marks "s" and "r") 10 pixels apart on one line, the second on a line of
// its own 5 pixels lower where the cell is too narrow for both; the column
// keeps the width of one label (PLANETS_MIN_WIDTH).
#include <gtkmm.h>

#include <string>

#include "controllers/royal_transit_page_model.h"

namespace nb {

class PlanetPairCell {
public:
    PlanetPairCell() = delete;

    static constexpr int PLANETS_MIN_WIDTH = 70;
    static constexpr int SPACING = 10, LINE_SPACING = 5;

    // A planet label in the text colour, as Pango markup.
    static std::string labelMarkup(const RoyalTransitPageModel::PlanetLabel& label);
    // The cell's widget (managed), named `name`.
    static Gtk::Widget* make(const RoyalTransitPageModel::PlanetLabel& first,
                             const RoyalTransitPageModel::PlanetLabel& second, const std::string& name);
};

}  // namespace nb
