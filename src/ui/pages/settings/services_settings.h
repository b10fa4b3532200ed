#pragma once
// The Services group of the General tab: the addresses of the release, places
// and account services and the places API key, each its title at the left
// and its field at the right, a field's error below it. The key's field hides
// what is typed and starts empty; below it stand whether a key is kept and,
// when one is, the tick that removes it. Every change goes into the editor
// model's Services part; nothing is stored before the dialog's OK.
#include <gtkmm/box.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/grid.h>
#include <gtkmm/label.h>

#include <array>
#include <functional>

#include "controllers/service_settings_model.h"

namespace nb {

class ServicesSettings : public Gtk::Box {
public:
    explicit ServicesSettings(ServiceSettingsModel& model);

    // Writes the errors and the key's state (entry texts stay as typed).
    void refresh();
    // After a change that may make OK possible or not.
    std::function<void()> onValidityChanged;

private:
    void addField(int row, Gtk::Label& title, Gtk::Entry& entry, Gtk::Label& error);

    ServiceSettingsModel& model_;
    Gtk::Grid grid_;
    std::array<Gtk::Label, 4> titles_, errors_;
    std::array<Gtk::Entry, 4> entries_;  // releases, places, account, key
    Gtk::Label keyStatus_;
    Gtk::CheckButton removeKey_;
};

}  // namespace nb
