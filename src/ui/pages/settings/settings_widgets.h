#pragma once
// Small pieces the settings tabs share: their headings, the flowing rows of
// entries, a switch with its text, and the scrolling frame of a tab.
#include <gtkmm/box.h>
#include <gtkmm/flowbox.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/switch.h>

#include <functional>
#include <string>

#include "ui/widgets/headline.h"

namespace nb::SettingsWidgets {

// A third-level heading in the theme's primary colour (managed).
Headline* groupHeading(const std::string& text);

// A flowing row of entries, `spacing` apart each way, that takes no focus
// itself (the entries do) and selects nothing (managed).
Gtk::FlowBox* flowRow(int spacing);
// Adds an entry to a flowing row, its place kept out of the focus chain.
void addToFlow(Gtk::FlowBox& flow, Gtk::Widget& entry);

// A switch with its text at the left, showing `on` and telling each change
// (managed; the switch is named `name`).
Gtk::Box* switchRow(const std::string& text, bool on, const std::string& name, std::function<void(bool)> changed);

// A tab's content in a frame that scrolls it vertically (managed).
Gtk::ScrolledWindow* verticalScroller(Gtk::Widget& content);

}  // namespace nb::SettingsWidgets
