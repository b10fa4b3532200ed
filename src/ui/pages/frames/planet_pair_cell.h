#pragma once
// The "Planets" cell of the solar-ingress and tertiary lists: the two
// planets of a pair as planet labels (sign and planet glyphs, then the small
// marks "s" and "r") about 10 pixels apart on one line; the lists keep the
// column wide enough for both (PLANETS_MIN_WIDTH) and scroll sideways below.
#include <gtkmm.h>

#include <string>

#include "controllers/royal_transit_page_model.h"

namespace nb {

class PlanetPairCell {
public:
    PlanetPairCell() = delete;

    static constexpr int PLANETS_MIN_WIDTH = 130;

    // A planet label in the text colour, as Pango markup.
    static std::string labelMarkup(const RoyalTransitPageModel::PlanetLabel& label);
    // The cell's widget (managed).
    static Gtk::Widget* make(const RoyalTransitPageModel::PlanetLabel& first,
                             const RoyalTransitPageModel::PlanetLabel& second, const std::string& name);
};

}  // namespace nb
