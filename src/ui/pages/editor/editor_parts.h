#pragma once
// Small parts the editing forms share: a section heading with its
// More/Less button, a drop-down under a small label and a row of fields
// that goes onto further lines in a narrow window.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/flowbox.h>
#include <gtkmm/label.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/widgets/headline.h"

namespace nb {

// Shows or hides a part that is kept out of its window's show_all
// (set_no_show_all): shown, its children are shown too.
void reveal(Gtk::Widget& part, bool shown);

// A level-h1 heading with a text button at its right that opens and closes
// the section's extra fields. The button never takes the keyboard focus.
class SectionHeader : public Gtk::Box {
public:
    SectionHeader(const std::string& name, const std::string& title);
    void setTitle(const std::string& title) { headline_.setText(title); }
    // Shows "Kevesebb" / "Less" while expanded, else "Bővebb" / "More".
    void setExpanded(bool expanded);
    Gtk::Button& button() { return button_; }
    std::function<void()> onToggle;

private:
    Headline headline_;
    Gtk::Button button_;
};

// A drop-down of (id, text) entries under a small label. Choices made by the
// user reach onChanged; setActive does not.
class LabeledCombo : public Gtk::Box {
public:
    LabeledCombo(const std::string& name, const std::string& label);
    void setLabel(const std::string& text) { label_.set_text(text); }
    void setEntries(const std::vector<std::pair<std::string, std::string>>& entries);
    void setActive(const std::string& id);
    std::string active() const { return combo_.get_active_id(); }
    Gtk::ComboBoxText& combo() { return combo_; }
    std::function<void(const std::string&)> onChanged;

private:
    Gtk::Label label_;
    Gtk::ComboBoxText combo_;
    std::vector<std::pair<std::string, std::string>> entries_;
    bool setting_ = false;
};

// Fields side by side in equal widths while their least widths fit the
// row, else as many a line as fit (one under the other at the narrowest):
// the form keeps to the window's width. A hidden field leaves no gap.
class FieldRow : public Gtk::FlowBox {
public:
    explicit FieldRow(int perLine, int spacing = 10);
    void append(Gtk::Widget& field);
};

}  // namespace nb
