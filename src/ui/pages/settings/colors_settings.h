#pragma once
// The Colors tab: a colour button for each planet, each aspect and each
// element, and one for the fixed stars, then the switch that colours the
// tables. A colour picked with OK goes into the working copy's colours; the
// sign colours and the chart background have no control.
#include <gtkmm/box.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>

#include "ui/pages/settings/settings_page.h"

namespace nb {

class ColorpickerButton;

class ColorsSettings : public Gtk::ScrolledWindow, public SettingsView {
public:
    explicit ColorsSettings(SettingsEditorModel& model);
    Gtk::Widget& widget() override { return *this; }

    void layOut(int width);

protected:
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    // A colour button at the front of `label`, `width` wide; picking stores
    // through `store`.
    Gtk::Box* entry(Gtk::Widget& label, Argb color, const std::string& name, int width,
                    std::function<void(Argb)> store);

    SettingsEditorModel& model_;
    Gtk::Box content_{Gtk::ORIENTATION_VERTICAL, 0};
    Gtk::Box columns_{Gtk::ORIENTATION_HORIZONTAL, 20};
    int laidOut_ = -1;
    sigc::connection pending_;
};

}  // namespace nb
