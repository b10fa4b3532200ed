#pragma once
// One astrological glyph: a letter of the glyph font "Nembra" in the size and
// colour of the text around it. While the live settings choose the true lunar
// node, the nodes' letters "K" and "L" are shown as "y" and "z"; the settings
// editor's working copy does not count, so a changed node choice shows only
// after OK.
#include <gtkmm/label.h>

#include <string>
#include <string_view>

#include "base/enums.h"

namespace nb {

class AstroSign : public Gtk::Label {
public:
    explicit AstroSign(std::string letter);

    const std::string& letter() const { return letter_; }
    // The letter shown for `letter` with a node kind.
    static std::string shown(std::string_view letter, MoonNodeType nodeType);
    // Pango markup of a glyph in the glyph font (the letter escaped).
    static std::string markup(std::string_view letters);

private:
    std::string letter_;
};

}  // namespace nb
