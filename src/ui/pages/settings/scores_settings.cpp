/*
 * Lays out a row of one glyph and two number fields for each score key, using numberField() from
 * the orbis page. The model's text is read once while building; afterwards each field's callback
 * writes back under its own key and column.
 */
#include "ui/pages/settings/scores_settings.h"

#include "ui/widgets/astro_sign.h"
#include "ui/pages/settings/orbis_settings.h"
#include "ui/widgets/text_form_field_select_all.h"

namespace nb {

ScoresSettings::ScoresSettings(SettingsEditorModel& model) : model_(model) {
    set_name("settings-scores");
    set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    grid_.set_name("scores-grid");
    grid_.set_halign(Gtk::ALIGN_CENTER);
    grid_.set_valign(Gtk::ALIGN_START);
    std::vector<ScoreKey> keys{Axes::ASC, Axes::MC};
    for (Planet p : allValues<Planet>()) keys.emplace_back(p);
    int row = 0;
    for (const ScoreKey& key : keys) {
        const std::string glyph = toString(key);
        auto* sign = Gtk::manage(new AstroSign(glyph));
        sign->get_style_context()->add_class("nb-glyph-label");
        // With 4 of margin at each side, 32 gives a column of at least 40; the fields reach 60
        // from 52 in the same way.
        sign->set_size_request(40 - 8, -1);
        std::vector<Gtk::Widget*> cells{sign};
        for (int column = 0; column < 2; ++column) {
            // key is a reference inside the loop, but the capture copies it, so the callback stays
            // valid after keys is gone.
            auto* field = numberField("score-" + glyph + "-" + std::to_string(column), {}, model_.scoreText(key, column),
                                      [this, key, column](const std::string& text) { model_.setScore(key, column, text); });
            field->set_size_request(60 - 8, -1);
            cells.push_back(field);
        }
        for (std::size_t c = 0; c < cells.size(); ++c) {
            Gtk::Widget* w = cells[c];
            w->set_margin_start(4);
            w->set_margin_end(4);
            w->set_margin_top(4);
            w->set_margin_bottom(4);
            w->set_valign(Gtk::ALIGN_CENTER);
            grid_.attach(*w, static_cast<int>(c), row);
        }
        ++row;
    }
    add(grid_);
}

}  // namespace nb
