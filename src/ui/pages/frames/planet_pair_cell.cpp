/*
 * Builds the cell for a pair of planets: each label becomes Pango markup, and both go into a
 * wrapping box that decides by the available width whether they share a line.
 */
#include "ui/pages/frames/planet_pair_cell.h"

#include "ui/widgets/wrap_box.h"

namespace nb {

// Sizes and letter spacing are in 1024ths of a point, so the glyphs are 14336 (14 points) with one
// extra point between them. The glyph texts are escaped before they enter the markup.
std::string PlanetPairCell::labelMarkup(const RoyalTransitPageModel::PlanetLabel& label) {
    std::string m = "<span font_family=\"Nembra\" size=\"" + std::to_string(14 * PANGO_SCALE) +
                    "\" letter_spacing=\"" + std::to_string(PANGO_SCALE) + "\">" +
                    Glib::Markup::escape_text(label.sign + label.planet).raw() + "</span>";
    if (!label.marks.empty())
        m += "<span font_family=\"Nembra\" size=\"" + std::to_string(10 * PANGO_SCALE) + "\">" +
             Glib::Markup::escape_text(label.marks).raw() + "</span>";
    return m;
}

Gtk::Widget* PlanetPairCell::make(const RoyalTransitPageModel::PlanetLabel& first,
                                  const RoyalTransitPageModel::PlanetLabel& second, const std::string& name) {
    // Side by side; the second goes onto a line of its own where the cell is too narrow.
    auto* box = Gtk::manage(new WrapBox(SPACING, LINE_SPACING));
    box->set_name(name);
    box->setCentred(true);
    box->set_valign(Gtk::ALIGN_CENTER);
    // The loop goes over pointers, so neither label is copied, and the order of appending puts the
    // first planet first.
    for (const auto* label : {&first, &second}) {
        auto* l = Gtk::manage(new Gtk::Label());
        l->set_markup(labelMarkup(*label));
        box->append(*l);
    }
    box->show_all();
    return box;
}

}  // namespace nb
