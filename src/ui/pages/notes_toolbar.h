#pragma once
// The note editor's bars: the formatting toolbar in its eight groups
// (paragraph style; size, bold, italic, underline, strike-through,
// alignment, clear formatting; the two lists; link and block quote; line
// height; indent; undo; redo) and the glyph bar (twelve signs, eleven
// planets, nine aspects). Both wrap onto more lines when narrow. They act on
// the NoteEditorModel and never take the focus from the text.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/popover.h>
#include <gtkmm/togglebutton.h>

#include <functional>
#include <string>
#include <vector>

#include "controllers/note_editor_model.h"
#include "ui/widgets/wrap_box.h"

namespace nb {

class NotesToolbar : public WrapBox {
public:
    explicit NotesToolbar(NoteEditorModel& model);

    // Shows the format at the selection (toggles, selectors, undo state).
    void showState();
    // Texts of the language in use.
    void refresh();

    // After each command (the page gives the text its focus back).
    std::function<void()> onCommand;
    // The link button: the page asks for the address.
    std::function<void()> onLink;

    Gtk::ToggleButton& toggle(const std::string& attribute);
    Gtk::ComboBoxText& paragraphStyle() { return paragraph_; }
    Gtk::ComboBoxText& fontSize() { return size_; }
    Gtk::ComboBoxText& lineHeight() { return lineHeight_; }
    Gtk::Button& button(const std::string& name);

    // The line heights offered ("" for the default).
    static const std::vector<std::string>& lineHeights();

private:
    Gtk::Box& group();
    Gtk::Button& iconButton(const std::string& name, const std::string& icon);
    Gtk::ToggleButton& iconToggle(const std::string& attribute, const std::string& name, const std::string& icon);
    void command(const std::function<void()>& action);
    void setAlign(const std::optional<std::string>& value);

    NoteEditorModel& model_;
    bool showing_ = false;  // showState writes the controls
    Gtk::ComboBoxText paragraph_, size_, lineHeight_;
    Gtk::MenuButton align_;
    Gtk::Popover alignMenu_;
    Gtk::Box alignItems_{Gtk::ORIENTATION_VERTICAL, 0};
    std::vector<std::pair<std::string, Gtk::ToggleButton*>> toggles_;
    std::vector<std::pair<std::string, Gtk::Button*>> buttons_;
    std::vector<Gtk::Button*> alignButtons_;
    std::vector<Gtk::Box*> groups_;
};

// The 32 glyph buttons, each showing its letter in the glyph font.
class GlyphBar : public WrapBox {
public:
    GlyphBar();

    // The letters in their order: the signs, the planets, the aspects.
    static const std::vector<std::string>& signs();
    static const std::vector<std::string>& planets();
    static const std::vector<std::string>& aspects();

    // A glyph button was pressed.
    std::function<void(const std::string& letter)> onGlyph;
    Gtk::Button& button(const std::string& letter);
    void refresh();

private:
    std::vector<std::pair<std::string, Gtk::Button*>> buttons_;
};

}  // namespace nb
