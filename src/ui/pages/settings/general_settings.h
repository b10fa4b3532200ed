#pragma once
// The General tab, scrolling: three rows, each its title at the left and its
// value at the right, then the Services group. Theme opens a small dialog of
// the three modes; Language is a choice of "magyar" and "english"; Default
// location opens the location control in a dialog. Each writes the working
// copy only.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/label.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/scrolledwindow.h>

#include <array>
#include <memory>

#include "ui/dialogs/abstract_dialog.h"
#include "ui/pages/settings/settings_page.h"

namespace nb {

class LocationSelect;

class ServicesSettings;

class GeneralSettings : public Gtk::ScrolledWindow, public SettingsView {
public:
    explicit GeneralSettings(SettingsEditorModel& model);
    Gtk::Widget& widget() override { return *this; }

    // Writes the copy's values into the rows.
    void refresh();
    void chooseTheme();
    void selectLocation();

    static std::string themeText(ThemeMode mode);

private:
    static Gtk::Box& row(Gtk::Box& box, Gtk::Label& title, Gtk::Widget& value);

    SettingsEditorModel& model_;
    Gtk::Box content_{Gtk::ORIENTATION_VERTICAL, 0};
    Gtk::Button themeRow_, locationRow_;
    Gtk::Box languageRow_{Gtk::ORIENTATION_HORIZONTAL, 12};
    Gtk::Box themeBox_{Gtk::ORIENTATION_HORIZONTAL, 12}, locationBox_{Gtk::ORIENTATION_HORIZONTAL, 12};
    Gtk::Label themeTitle_, themeValue_, languageTitle_, locationTitle_, locationPlace_, locationPosition_;
    Gtk::Box locationValue_{Gtk::ORIENTATION_VERTICAL, 2};
    Gtk::ComboBoxText language_;
    std::array<Gtk::Box, 3> dividers_;
    ServicesSettings* services_ = nullptr;
    bool quiet_ = false;
    // Answers of the small dialogs reach the tab only while it lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// "Téma kiválasztása": the three modes with a radio mark on the one given;
// choosing one closes the dialog with it.
class ThemeChoiceDialog : public AbstractDialog {
public:
    explicit ThemeChoiceDialog(ThemeMode current);
    Gtk::RadioButton& option(ThemeMode mode) { return *options_[static_cast<std::size_t>(mode)]; }

private:
    Gtk::Label title_;
    Gtk::RadioButton::Group group_;
    std::array<std::unique_ptr<Gtk::RadioButton>, 3> options_;
    bool quiet_ = true;
};

// The default location's dialog: the location control in a scrolling area,
// Cancel and OK (which closes it with the control's GeoLocation).
class LocationChoiceDialog : public AbstractDialog {
public:
    explicit LocationChoiceDialog(const GeoLocation& location);
    LocationSelect& select() { return *select_; }
    void refresh() override;
    void availableSizeChanged(int width, int height) override;

private:
    Gtk::ScrolledWindow scroller_;
    LocationSelect* select_ = nullptr;
    Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button cancel_, ok_;
};

}  // namespace nb
