#include "ui/pages/frames/planet_pair_cell.h"

namespace nb {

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
    // One line: the column is kept wide enough for both labels (the table
    // scrolls sideways before it gets narrower).
    auto* l = Gtk::manage(new Gtk::Label());
    l->set_name(name);
    l->set_markup(labelMarkup(first) + "<span size=\"" + std::to_string(14 * PANGO_SCALE) + "\">\u2002</span>" +
                  labelMarkup(second));
    l->set_halign(Gtk::ALIGN_CENTER);
    l->set_valign(Gtk::ALIGN_CENTER);
    l->show();
    return l;
}

}  // namespace nb
