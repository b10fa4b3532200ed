#pragma once
// The caption toolbar: New (with its menu of special charts), Open (with the
// recently-opened menu), Edit and Save, Print and Add notes, and the current
// horoscope's two-line title, which runs Edit too. It keeps no state of its
// own: refresh() writes ToolbarModel's shape for the width class and the
// current horoscope into widgets built once.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <functional>
#include <memory>

namespace nb {

class HomeController;
class HomeHost;
class RadixHoroscope;

class CaptionToolbar : public Gtk::Box {
public:
    CaptionToolbar(HomeController& controller, HomeHost& host);

    // wide: the window is at least 650 pixels wide.
    void refresh(bool wide);

    // The commands, for tests and for the menus' anchors.
    Gtk::Button& newButton() { return new_; }
    Gtk::Button& newMenuButton() { return newMenu_; }
    Gtk::Button& openButton() { return open_; }
    Gtk::Button& recentButton() { return recent_; }
    Gtk::Button& editButton() { return edit_; }
    Gtk::Button& saveButton() { return save_; }
    Gtk::Button& narrowSaveButton() { return narrowSave_; }
    Gtk::Button& printButton() { return print_; }
    Gtk::Button& notesButton() { return notes_; }
    Gtk::Button& settingsButton() { return settings_; }
    Gtk::EventBox& title() { return title_; }
    const Gtk::Label& titleFirstLine() const { return first_; }
    const Gtk::Label& titleSecondLine() const { return second_; }

    // The recently-opened menu's entries, as the menu shows them.
    void showRecentMenu();
    void showNewMenu();
    // Edit: the editor for a radix horoscope, the synastry dialog for a synastry.
    void edit();

private:
    HomeController& controller_;
    HomeHost& host_;
    Gtk::Box newBox_, openBox_, editBox_, printBox_;
    Gtk::Button new_, newMenu_, open_, recent_, edit_, save_, narrowSave_, print_, notes_, settings_;
    Gtk::EventBox title_;
    Gtk::Box titleLines_{Gtk::ORIENTATION_VERTICAL, 0};
    Gtk::Label first_, second_;
};

}  // namespace nb
