/*
 * Builds a settings page whose colour buttons and one switch write straight into the Settings
 * object held by the model. The constructor reads the current values, and entry() wraps a label
 * and a button around a callback that stores the picked colour. These callbacks keep references
 * into the settings, so that object has to stay in place as long as the page exists. A change of
 * width goes from on_size_allocate() through one idle callback to layOut(), which puts the element
 * column and the additional column side by side or stacked.
 */
#include "ui/pages/settings/colors_settings.h"

#include <glibmm/main.h>
#include <gtkmm/label.h>

#include "controllers/widths.h"
#include "base/texts.h"
#include "ui/guard.h"
#include "ui/pages/settings/settings_widgets.h"
#include "ui/widgets/astro_sign.h"
#include "ui/widgets/colorpicker_button.h"

namespace nb {

using namespace SettingsWidgets;

ColorsSettings::ColorsSettings(SettingsEditorModel& model) : model_(model) {
    set_name("settings-colors");
    set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    const auto& t = Texts::get();
    // Bound by reference on purpose: the lambdas below capture it and run long after the
    // constructor has returned, writing into the model's own tables.
    UIColors& colors = model_.settings().colors;

    // Planets get an AstroSign widget, aspects a plain label filled with the markup that AstroSign
    // makes for the same letter. Both are managed, so the box that takes them owns them.
    auto glyph = [](const std::string& letter, bool astroSign) -> Gtk::Widget& {
        Gtk::Label* l = astroSign ? Gtk::manage(new AstroSign(letter)) : Gtk::manage(new Gtk::Label());
        if (!astroSign) l->set_markup(AstroSign::markup(letter));
        l->get_style_context()->add_class("nb-glyph-label");
        l->set_xalign(0);
        return *l;
    };
    auto text = [](const std::string& s) -> Gtk::Widget& {
        auto* l = Gtk::manage(new Gtk::Label(s));
        l->set_xalign(0);
        l->set_ellipsize(Pango::ELLIPSIZE_END);
        return *l;
    };
    // A colour of a table: a member missing from a stored table shows black
    // until a colour is picked for it.
    auto of = [](const auto& table, auto key) {
        // Looks the key up with find(), because operator[] would add an entry to the table merely
        // by showing the page.
        auto it = table.find(key);
        return it == table.end() ? Argb{0xFF000000} : it->second;
    };

    content_.pack_start(*groupHeading(t.setPlanets()), Gtk::PACK_SHRINK);
    auto* planets = flowRow(8);
    // The planet is captured by value, since a pick comes after the loop has ended.
    for (Planet p : allValues<Planet>())
        addToFlow(*planets, *entry(glyph(value(p), true), of(colors.planets, p), "color-planet-" + value(p), 80,
                                   [&colors, p](Argb c) { colors.planets[p] = c; }));
    content_.pack_start(*planets, Gtk::PACK_SHRINK);

    content_.pack_start(*groupHeading(t.setAspects()), Gtk::PACK_SHRINK);
    auto* aspects = flowRow(8);
    for (Aspect a : allValues<Aspect>()) {
        // NONE is a member of the enumeration but gets no button.
        if (a == Aspect::NONE) continue;
        addToFlow(*aspects, *entry(glyph(value(a), false), of(colors.aspects, a), "color-aspect-" + value(a), 80,
                                   [&colors, a](Argb c) { colors.aspects[a] = c; }));
    }
    content_.pack_start(*aspects, Gtk::PACK_SHRINK);

    auto* elements = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 8));
    elements->pack_start(*groupHeading(t.setElements()), Gtk::PACK_SHRINK);
    const std::pair<AstroElement, std::string> names[] = {{AstroElement::FIRE, t.setFire()},
                                                          {AstroElement::EARTH, t.setEarth()},
                                                          {AstroElement::AIR, t.setAir()},
                                                          {AstroElement::WATER, t.setWater()}};
    // The init capture `e = e` copies the element: a structured binding cannot be captured by name
    // in C++17.
    for (const auto& [e, name] : names)
        elements->pack_start(*entry(text(name), of(colors.elements, e), "color-element-" + value(e), 200,
                                    [&colors, e = e](Argb c) { colors.elements[e] = c; }),
                             Gtk::PACK_SHRINK);
    auto* additional = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 8));
    additional->pack_start(*groupHeading(t.setAdditionalColors()), Gtk::PACK_SHRINK);
    additional->pack_start(*entry(text(t.setFixedStars()), colors.fixedStars, "color-fixed-stars", 200,
                                  [&colors](Argb c) { colors.fixedStars = c; }),
                           Gtk::PACK_SHRINK);
    // Aligned to the top, so the shorter column is not stretched to the height of the longer one
    // when they stand side by side.
    for (auto* column : {elements, additional}) {
        column->set_size_request(200, -1);
        column->set_valign(Gtk::ALIGN_START);
        columns_.pack_start(*column, Gtk::PACK_SHRINK);
    }
    columns_.set_margin_top(8);
    content_.pack_start(columns_, Gtk::PACK_SHRINK);

    content_.pack_start(*groupHeading(t.setOtherColorSettings()), Gtk::PACK_SHRINK);
    Settings& s = model_.settings();
    auto* tables = switchRow(t.setUseColorsOnTables(), s.useColorsOnTables, "use-colors-on-tables",
                             [&s](bool on) { s.useColorsOnTables = on; });
    tables->set_halign(Gtk::ALIGN_START);
    content_.pack_start(*tables, Gtk::PACK_SHRINK);
    content_.set_margin_end(8);
    add(content_);
}

// The label must be a managed widget without a parent, because the returned box takes it over.
Gtk::Box* ColorsSettings::entry(Gtk::Widget& label, Argb color, const std::string& name, int width,
                                std::function<void(Argb)> store) {
    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0));
    box->set_size_request(width, -1);
    auto* button = Gtk::manage(new ColorpickerButton(color, nullptr));
    button->set_name(name);
    // The tab stores the pick and the button shows it.
    button->setOnPicked([button, store = std::move(store)](Argb c) {
        store(c);
        button->setColor(c);
    });
    // A fixed slot of 50 holds the button, so labels stacked in a column start at the same x.
    auto* leading = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0));
    leading->set_size_request(50, -1);
    leading->pack_start(*button, Gtk::PACK_SHRINK);
    box->pack_start(*leading, Gtk::PACK_SHRINK);
    label.set_valign(Gtk::ALIGN_CENTER);
    box->pack_start(label, Gtk::PACK_EXPAND_WIDGET);
    return box;
}

void ColorsSettings::on_size_allocate(Gtk::Allocation& allocation) {
    Gtk::ScrolledWindow::on_size_allocate(allocation);
    // Skips a width already handled, and queues nothing while a callback is waiting, so several
    // allocations in a row lead to one layout.
    if (allocation.get_width() == laidOut_ || pending_.connected()) return;
    // Changing the orientation asks for a new size, which must not happen inside an allocation.
    // track_obj drops the callback if the page is destroyed first.
    pending_ = Glib::signal_idle().connect(sigc::track_obj(
        [this] {
            // Reads the width when the callback runs, not when it was queued, so the latest size
            // counts.
            guard("colors layout", [this] { layOut(get_allocated_width()); });
            return false;
        },
        *this));
}

void ColorsSettings::layOut(int width) {
    // Stored before the orientation changes: the allocation which that causes finds the same width
    // and ends there instead of queuing another turn.
    laidOut_ = width;
    columns_.set_orientation(Widths::settingsColumnsSideBySide(width) ? Gtk::ORIENTATION_HORIZONTAL
                                                                      : Gtk::ORIENTATION_VERTICAL);
}

}  // namespace nb
