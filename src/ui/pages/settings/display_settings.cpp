/*
 * Builds a page of tick boxes, switches and two-way choices that write each change directly into
 * the model's Settings. The constructor creates the controls with their current values and
 * collects the groups of switches in groupBoxes_, which placeGroups() spreads over a grid of one
 * or two columns. When the width changes, on_size_allocate() queues one idle callback, and
 * layOut() then picks the column count, sizes the groups and turns the choice rows. The callbacks
 * hold references to the settings, which therefore have to outlive the page.
 */
#include "ui/pages/settings/display_settings.h"

#include <glibmm/main.h>
#include <gtkmm/checkbutton.h>

#include "controllers/widths.h"
#include "base/texts.h"
#include "ui/guard.h"
#include "ui/pages/settings/settings_widgets.h"
#include "ui/widgets/astro_sign.h"

namespace nb {

using namespace SettingsWidgets;

namespace {
// A tick box of a glyph's visibility: missing from the table counts as shown.
Gtk::CheckButton* glyphBox(std::map<std::string, bool>& table, const std::string& glyph, const std::string& name) {
    auto* box = Gtk::manage(new Gtk::CheckButton());
    box->set_name(name);
    auto* sign = Gtk::manage(new AstroSign(glyph));
    sign->get_style_context()->add_class("nb-glyph-label");
    box->add(*sign);
    box->set_size_request(80, -1);
    auto it = table.find(glyph);
    // Set before the handler is connected, so showing the page does not write to the table: a
    // glyph missing there stays missing until its box is toggled.
    box->set_active(it == table.end() || it->second);
    // The table is captured by reference and belongs to the settings; the glyph is copied, as the
    // argument may be a temporary.
    box->signal_toggled().connect(
        guarded("visibility", [box, &table, glyph] { table[glyph] = box->get_active(); }));
    return box;
}
}  // namespace

DisplaySettings::DisplaySettings(SettingsEditorModel& model) : model_(model) {
    set_name("settings-display");
    set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    const auto& t = Texts::get();
    Settings& s = model_.settings();

    auto* chart = Gtk::manage(new Headline(t.setChart(), HeadlineLevel::h1, HeadlinePadding::only(0, 0, 4, 0)));
    content_.pack_start(*chart, Gtk::PACK_SHRINK);

    content_.pack_start(*groupHeading(t.setPlanets()), Gtk::PACK_SHRINK);
    auto* planets = flowRow(8);
    for (Planet p : allValues<Planet>()) addToFlow(*planets, *glyphBox(s.showPlanets, value(p), "show-planet-" + value(p)));
    content_.pack_start(*planets, Gtk::PACK_SHRINK);

    content_.pack_start(*groupHeading(t.setAspects()), Gtk::PACK_SHRINK);
    auto* aspects = flowRow(8);
    for (Aspect a : allValues<Aspect>()) {
        // NONE is no aspect that could be drawn, so it gets no tick box.
        if (a == Aspect::NONE) continue;
        addToFlow(*aspects, *glyphBox(s.showAspects, value(a), "show-aspect-" + value(a)));
    }
    content_.pack_start(*aspects, Gtk::PACK_SHRINK);

    // The pointer to member lets one lambda serve each plain bool of Settings: it reads the first
    // state and is copied into the callback that writes the new one.
    auto sw = [&s](bool Settings::*field, const std::string& text, const std::string& name) -> Gtk::Widget* {
        return switchRow(text, s.*field, name, [&s, field](bool on) { s.*field = on; });
    };
    groups_.set_name("display-groups");
    groups_.set_margin_top(8);
    groups_.set_column_spacing(5);
    groups_.set_row_spacing(5);
    // Equal columns keep the second column's edge in place whichever group has the longest text.
    groups_.set_column_homogeneous(true);
    // The boxes are created without a parent and enter the grid through placeGroups() below. In
    // the two choices the entry's position stands for the value: entry 1 stores DASHED or
    // TRUE_NODE, entry 0 the other one, so the order of the texts must match these lambdas.
    groupBoxes_ = {
        group(t.setAxes(), {sw(&Settings::showAscDesc, t.setAscDesc(), "show-asc-desc"),
                            sw(&Settings::showMcIc, t.setMcIc(), "show-mc-ic")}),
        group(t.setHouses(), {sw(&Settings::showHouses, t.setHouseCusps(), "show-houses"),
                              sw(&Settings::showHouseScopes, t.setHouseScopes(), "show-house-scopes")}),
        group(t.setZodiacs(), {sw(&Settings::showZodiacLords, t.setZodiacLords(), "show-zodiac-lords"),
                               sw(&Settings::showPolarities, t.setPolarity(), "show-polarities"),
                               sw(&Settings::showElementColors, t.setElementColoring(), "show-element-colors")}),
        group(t.setPositions(), {sw(&Settings::showPlanetPositions, t.setPlanetPositions(), "show-planet-positions"),
                                 sw(&Settings::showHousePositions, t.setHousePositions(), "show-house-positions")}),
        group(t.setOthers(),
              {sw(&Settings::showFixedStars, t.setFixedStars(), "show-fixed-stars"),
               sw(&Settings::showPlanetScope, t.setPlanetScope(), "show-planet-scope"),
               choice(t.setAspectStrength(), "aspect-line-design", {t.setLineOpacity(), t.setDashedLine()},
                      s.aspectLineDesign == AspectLineDesign::DASHED ? 1 : 0,
                      [&s](int i) { s.aspectLineDesign = i == 1 ? AspectLineDesign::DASHED : AspectLineDesign::OPACITY; }),
               choice(t.setMoonNode(), "moon-node-type", {t.setNodeMean(), t.setNodeTrue()},
                      s.moonNodeType == MoonNodeType::TRUE_NODE ? 1 : 0,
                      [&s](int i) { s.moonNodeType = i == 1 ? MoonNodeType::TRUE_NODE : MoonNodeType::MEAN; })}),
    };
    // Starts with one column until the first width is known. columns_ is 0 at this point, so the
    // call is not taken for a repeat.
    placeGroups(1);
    content_.pack_start(groups_, Gtk::PACK_SHRINK);
    content_.set_margin_end(8);  // clear of the scroll bar
    add(content_);
}

// Aligned to the top, so a short group beside a longer one in the same grid line keeps its rows
// together.
Gtk::Box* DisplaySettings::group(const std::string& title, const std::vector<Gtk::Widget*>& rows) {
    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0));
    box->pack_start(*groupHeading(title), Gtk::PACK_SHRINK);
    for (auto* r : rows) box->pack_start(*r, Gtk::PACK_SHRINK);
    box->set_valign(Gtk::ALIGN_START);
    return box;
}

// The callback receives the position of the chosen entry, counted from 0. The row is also
// remembered in choiceRows_, because layOut() has to turn it later.
Gtk::Box* DisplaySettings::choice(const std::string& text, const std::string& name,
                                  const std::vector<std::string>& entries, int active, std::function<void(int)> chosen) {
    auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8));
    row->set_homogeneous(true);
    row->set_margin_top(4);
    row->set_margin_bottom(4);
    auto* label = Gtk::manage(new Gtk::Label(text));
    label->set_xalign(0);
    label->set_line_wrap(true);
    auto* combo = Gtk::manage(new Gtk::ComboBoxText());
    combo->set_name(name);
    for (const auto& e : entries) combo->append(e);
    // Entry texts are cut with an ellipsis where they do not fit.
    if (auto* cell = dynamic_cast<Gtk::CellRendererText*>(combo->get_first_cell())) {
        cell->property_ellipsize() = Pango::ELLIPSIZE_END;
    }
    // Selected before the handler is connected, so the initial entry is not reported as a change.
    combo->set_active(active);
    combo->signal_changed().connect(guarded("settings choice", [combo, chosen = std::move(chosen)] {
        // A combo box without a selection reports -1, which is not passed on.
        if (combo->get_active_row_number() >= 0) chosen(combo->get_active_row_number());
    }));
    row->pack_start(*label, Gtk::PACK_EXPAND_WIDGET);
    row->pack_start(*combo, Gtk::PACK_EXPAND_WIDGET);
    choiceRows_.push_back(row);
    choiceLabels_.push_back(label);
    choiceBoxes_.push_back(combo);
    return row;
}

void DisplaySettings::placeGroups(int columns) {
    // Moving the groups is needed only when the column count changes; most changes of width end
    // here.
    if (columns == columns_) return;
    columns_ = columns;
    // The groups flow in reading order, `columns` to a line.
    // (held while they move: a managed widget leaving its grid would go)
    for (auto* g : groupBoxes_) {
        g->reference();
        // On the first call the groups have no parent yet, so there is nothing to remove.
        if (g->get_parent()) groups_.remove(*g);
    }
    for (std::size_t i = 0; i < groupBoxes_.size(); ++i) {
        groups_.attach(*groupBoxes_[i], static_cast<int>(i) % columns, static_cast<int>(i) / columns);
        groupBoxes_[i]->unreference();
    }
}

void DisplaySettings::on_size_allocate(Gtk::Allocation& allocation) {
    Gtk::ScrolledWindow::on_size_allocate(allocation);
    const int width = allocation.get_width();
    // One waiting callback is enough, since it reads the width at the time it runs.
    if (width == laidOut_ || pending_.connected()) return;
    // Never change sizes inside an allocation: in the next idle turn.
    pending_ = Glib::signal_idle().connect(sigc::track_obj(
        [this] {
            guard("display layout", [this] { layOut(get_allocated_width()); });
            return false;
        },
        *this));
}

void DisplaySettings::layOut(int width) {
    // Keeps the full width, not the inner one, because on_size_allocate() compares it with the
    // allocation's. The new size requests below cause another allocation, and this equality ends
    // the cycle.
    laidOut_ = width;
    // The groups only have the space left of the end margin: a tab 700 wide with a margin of 8
    // leaves 692.
    const int inner = width - content_.get_margin_end();
    sideBySide_ = Widths::settingsGroupsSideBySide(inner);
    // The lower limit of 100 keeps the request positive when the tab is very narrow or not yet
    // laid out.
    const int groupWidth = std::max(100, Widths::settingsGroupWidth(inner));
    placeGroups(sideBySide_ ? 2 : 1);
    for (auto* g : groupBoxes_) g->set_size_request(groupWidth, -1);
    // With groups in one column the label stands above its combo box. Homogeneous is then switched
    // off, as it would force both to the same height.
    for (std::size_t i = 0; i < choiceRows_.size(); ++i) {
        choiceRows_[i]->set_orientation(sideBySide_ ? Gtk::ORIENTATION_HORIZONTAL : Gtk::ORIENTATION_VERTICAL);
        choiceRows_[i]->set_homogeneous(sideBySide_);
    }
}

}  // namespace nb
