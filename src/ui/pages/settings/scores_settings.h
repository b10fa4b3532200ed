#pragma once
// The Scores tab: the two whole-number scores of the Ascendant, the
// Midheaven and each planet, in a centred grid of the body's glyph and its
// two fields. Every keystroke goes into the working copy.
#include <gtkmm/grid.h>
#include <gtkmm/scrolledwindow.h>

#include "ui/pages/settings/settings_page.h"

namespace nb {

class ScoresSettings : public Gtk::ScrolledWindow, public SettingsView {
public:
    explicit ScoresSettings(SettingsEditorModel& model);
    Gtk::Widget& widget() override { return *this; }

private:
    SettingsEditorModel& model_;
    Gtk::Grid grid_;
};

}  // namespace nb
