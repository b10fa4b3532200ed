/*
 * Builds a grid of number fields, a row for each body and a column for each aspect, with three
 * single fields below it. Each field takes its starting text from the model once, and its callback
 * carries later edits back under the body and aspect it was built for. The page therefore keeps no
 * pointers to its fields and has no refresh of its own: to show other values it must be built
 * anew. numberField() makes all these fields and serves the scores page too.
 */
#include "ui/pages/settings/orbis_settings.h"

#include <gtkmm/label.h>

#include "base/texts.h"
#include "ui/widgets/astro_sign.h"
#include "ui/widgets/text_form_field_select_all.h"

namespace nb {

namespace {
// Every cell has 4 of space around it.
void cellMargins(Gtk::Widget& w) {
    w.set_margin_start(4);
    w.set_margin_end(4);
    w.set_margin_top(4);
    w.set_margin_bottom(4);
    w.set_valign(Gtk::ALIGN_CENTER);
}
}  // namespace

// Each string does three jobs: it is the sign drawn in the row, the key passed to orbText() and
// setOrb(), and part of the field's name. The order is that of the rows.
std::vector<std::string> OrbisSettings::bodyGlyphs() {
    std::vector<std::string> glyphs{"n", "o"};
    for (Planet p : allValues<Planet>()) glyphs.push_back(value(p));
    return glyphs;
}

std::vector<Aspect> OrbisSettings::columnAspects() {
    std::vector<Aspect> list;
    for (Aspect a : allValues<Aspect>())
        if (a != Aspect::NONE) list.push_back(a);
    return list;
}

OrbisSettings::OrbisSettings(SettingsEditorModel& model) : model_(model) {
    set_name("settings-orbises");
    set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    grid_.set_name("orbis-grid");
    const auto aspects = columnAspects();

    auto* corner = Gtk::manage(new Gtk::Label());
    // The margins of 4 at each side make up the 8 taken off, so the 27 of the label give a column
    // of at least 35.
    corner->set_size_request(35 - 8, -1);
    cellMargins(*corner);
    grid_.attach(*corner, 0, 0);
    for (std::size_t c = 0; c < aspects.size(); ++c) {
        auto* glyph = Gtk::manage(new Gtk::Label());
        glyph->set_markup(AstroSign::markup(value(aspects[c])));
        glyph->get_style_context()->add_class("nb-glyph-label");
        glyph->set_hexpand(true);
        cellMargins(*glyph);
        grid_.attach(*glyph, static_cast<int>(c) + 1, 0);
    }
    int row = 1;
    for (const auto& body : bodyGlyphs()) {
        auto* sign = Gtk::manage(new AstroSign(body));
        sign->get_style_context()->add_class("nb-glyph-label");
        cellMargins(*sign);
        grid_.attach(*sign, 0, row);
        for (std::size_t c = 0; c < aspects.size(); ++c) {
            const Aspect aspect = aspects[c];
            // body and aspect are captured by copy, since the callback outlives both loops.
            auto* field = numberField("orb-" + body + "-" + value(aspect), {}, model_.orbText(body, aspect),
                                      [this, body, aspect](const std::string& text) { model_.setOrb(body, aspect, text); });
            field->set_hexpand(true);
            cellMargins(*field);
            // Column 0 holds the signs and row 0 the headings, so the first aspect (c = 0) of "o"
            // lands in column 1, row 2.
            grid_.attach(*field, static_cast<int>(c) + 1, row);
        }
        ++row;
    }
    content_.pack_start(grid_, Gtk::PACK_SHRINK);

    const auto& t = Texts::get();
    auto* stars = numberField("orb-fixed-stars", t.setFixedStars(), model_.fixedStarOrbText(),
                              [this](const std::string& text) { model_.setFixedStarOrb(text); });
    auto* angular = numberField("orb-angular", t.setAngularHouses(), model_.cuspOrbText(Cusp::ANGULAR),
                                [this](const std::string& text) { model_.setCuspOrb(Cusp::ANGULAR, text); });
    auto* intermediate =
        numberField("orb-intermediate", t.setIntermediateHouses(), model_.cuspOrbText(Cusp::INTERMEDIATE),
                    [this](const std::string& text) { model_.setCuspOrb(Cusp::INTERMEDIATE, text); });
    others_.set_homogeneous(true);
    others_.set_margin_start(4);
    others_.set_margin_end(4);
    for (auto* f : {stars, angular, intermediate}) {
        // Overrides the centring that numberField() gives, which is kept in the grid.
        f->entry().set_alignment(0);
        // The three fields share the width equally, so a share can be narrower than its label; the
        // label is then cut instead of widening the row.
        f->label().set_ellipsize(Pango::ELLIPSIZE_END);
        others_.pack_start(*f, Gtk::PACK_EXPAND_WIDGET);
    }
    content_.pack_start(others_, Gtk::PACK_SHRINK);
    content_.set_margin_end(8);
    add(content_);
}

// The field is managed: the caller must put it into a container, which then owns it. The grids
// pass an empty label.
TextFormFieldSelectAll* numberField(const std::string& name, const std::string& label, const std::string& text,
                                    std::function<void(const std::string&)> changed) {
    return Gtk::manage(new TextFormFieldSelectAll({.name = name,
                                                   .label = label,
                                                   .initialValue = text,
                                                   .inputFormatters = {TextInputFormatters::digitsOnly()},
                                                   .numeric = true,
                                                   .textAlign = 0.5f,
                                                   .widthChars = 2,
                                                   .onChanged = std::move(changed)}));
}

}  // namespace nb
