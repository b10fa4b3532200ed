#pragma once
// The Orbises tab: the orb in whole degrees of each body (Ascendant,
// Midheaven, the twelve planets) for each of the nine aspects, and below the
// grid the orbs of the fixed stars and of the angular and intermediate
// houses. Each field writes its own entry of the working copy at every
// keystroke; the primary-direction orb has no field and is kept.
#include <gtkmm/box.h>
#include <gtkmm/grid.h>
#include <gtkmm/scrolledwindow.h>

#include "ui/pages/settings/settings_page.h"

namespace nb {

class DigitsField;

class OrbisSettings : public Gtk::ScrolledWindow, public SettingsView {
public:
    explicit OrbisSettings(SettingsEditorModel& model);
    Gtk::Widget& widget() override { return *this; }

    // The row glyphs in order: "n", "o", then "A" to "L".
    static std::vector<std::string> bodyGlyphs();
    // The nine aspects of the columns, conjunction to opposition.
    static std::vector<Aspect> columnAspects();

private:
    Gtk::Box* labelled(const std::string& text, DigitsField& field);

    SettingsEditorModel& model_;
    Gtk::Box content_{Gtk::ORIENTATION_VERTICAL, 8};
    Gtk::Grid grid_;
    Gtk::Box others_{Gtk::ORIENTATION_HORIZONTAL, 8};
};

}  // namespace nb
