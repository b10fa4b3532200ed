#pragma once
// The Orbises tab: the orb in whole degrees of each body (Ascendant,
// Midheaven, the twelve planets) for each of the nine aspects, and below the
// grid the orbs of the fixed stars and of the angular and intermediate
// houses. Each field writes its own entry of the working copy at every
// keystroke; the primary-direction orb has no field and is kept.
#include <gtkmm/box.h>
#include <gtkmm/grid.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/pages/settings/settings_page.h"

namespace nb {

class TextFormFieldSelectAll;

// A whole-number field of the settings: digits only, centred, selecting its
// text on focus, with an optional small label over it (managed).
TextFormFieldSelectAll* numberField(const std::string& name, const std::string& label, const std::string& text,
                                    std::function<void(const std::string&)> changed);

class OrbisSettings : public Gtk::ScrolledWindow, public SettingsView {
public:
    explicit OrbisSettings(SettingsEditorModel& model);
    Gtk::Widget& widget() override { return *this; }

    // The row glyphs in order: "n", "o", then "A" to "L".
    static std::vector<std::string> bodyGlyphs();
    // The nine aspects of the columns, conjunction to opposition.
    static std::vector<Aspect> columnAspects();

private:
    SettingsEditorModel& model_;
    Gtk::Box content_{Gtk::ORIENTATION_VERTICAL, 8};
    Gtk::Grid grid_;
    Gtk::Box others_{Gtk::ORIENTATION_HORIZONTAL, 8};
};

}  // namespace nb
