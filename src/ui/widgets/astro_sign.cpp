/*
 * Builds a label whose markup is fixed at construction: shown() picks the letter, markup() wraps
 * it in the font.
 */
#include "ui/widgets/astro_sign.h"

#include <glibmm/markup.h>

#include "models/app.h"

namespace nb {

// letter_ keeps the letter as given, even when another one is displayed.
AstroSign::AstroSign(std::string letter) : letter_(std::move(letter)) {
    set_name("astro-sign");
    set_markup(markup(shown(letter_, App::settings.moonNodeType)));
}

std::string AstroSign::shown(std::string_view letter, MoonNodeType nodeType) {
    if (nodeType == MoonNodeType::TRUE_NODE) {
        if (letter == "K") return "y";
        if (letter == "L") return "z";
    }
    return std::string(letter);
}

std::string AstroSign::markup(std::string_view letters) {
    return "<span font_family=\"Nembra\">" + Glib::Markup::escape_text(std::string(letters)).raw() + "</span>";
}

}  // namespace nb
