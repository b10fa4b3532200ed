#pragma once
// The settings editor: a card as large as the window allows (at most 1024 by
// 800, 15 from the window's edges) holding the settings page, with Cancel and
// OK. The page edits a working copy; Cancel, Escape and a press outside drop
// it. OK (enabled once the fixed-star catalogue has been read, and while no
// service field shows an error) switches the theme, makes the copy the live
// settings and stores them, installs a changed fixed-star selection, stores
// the service addresses and the places API key, switches the language, sets
// the caption's brightness and announces "settings.changed", so every open
// chart and table shows the new settings.
//
//   SettingsDialog::open();   // F10, the toolbar, the drawer
#include <gtkmm/button.h>

#include <memory>

#include "ui/dialogs/abstract_dialog.h"
#include "ui/pages/settings/settings_page.h"

namespace nb {

class SettingsDialog : public AbstractDialog {
public:
    // A dialog with a fresh page on a copy of App::settings and FIXED_STARS.
    SettingsDialog();

    // Shows a new settings dialog (dismissible, over a blur of sigma 8).
    static void open();
    // The OK steps for an editor's working copy and selection, in order.
    static void apply(SettingsEditorModel& model);

    SettingsPage& page() { return page_; }
    Gtk::Button& okButton() { return ok_; }
    Gtk::Button& cancelButton() { return cancel_; }

    void refresh() override;
    void availableSizeChanged(int width, int height) override;

private:
    void confirm();

    SettingsPage page_;
    Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button cancel_, ok_;
};

}  // namespace nb
