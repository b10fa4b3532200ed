#pragma once
// The Display tab: which planets and aspects the chart draws (tick boxes
// labelled with their glyphs), then the groups of display switches and the
// two choices (aspect strength, lunar node), two groups side by side from
// 650 of the tab's width. Every change goes into the working copy at once.
#include <gtkmm/box.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/grid.h>
#include <gtkmm/scrolledwindow.h>

#include <vector>

#include "ui/pages/settings/settings_page.h"

namespace nb {

class DisplaySettings : public Gtk::ScrolledWindow, public SettingsView {
public:
    explicit DisplaySettings(SettingsEditorModel& model);
    Gtk::Widget& widget() override { return *this; }

    // The layout for a tab `width` wide (also applied by itself after each
    // change of width).
    void layOut(int width);
    bool groupsSideBySide() const { return sideBySide_; }

protected:
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    void placeGroups(int columns);
    Gtk::Box* group(const std::string& title, const std::vector<Gtk::Widget*>& rows);
    Gtk::Box* choice(const std::string& text, const std::string& name, const std::vector<std::string>& entries,
                     int active, std::function<void(int)> chosen);

    SettingsEditorModel& model_;
    Gtk::Box content_{Gtk::ORIENTATION_VERTICAL, 0};
    Gtk::Grid groups_;
    int columns_ = 0;
    std::vector<Gtk::Box*> groupBoxes_;
    std::vector<Gtk::Box*> choiceRows_;
    std::vector<Gtk::Label*> choiceLabels_;
    std::vector<Gtk::ComboBoxText*> choiceBoxes_;
    int laidOut_ = -1;
    bool sideBySide_ = false;
    sigc::connection pending_;
};

}  // namespace nb
