#pragma once
// The text area of the note editor: a Gtk::TextView that shows a
// NoteEditorModel and never edits its own text. What the user types,
// deletes, pastes or drags is handed to the model instead of the buffer; the
// buffer then follows the regions the model reports. Attributes become tags
// (one tag per distinct set of inline attributes and one per set of line
// attributes), list markers and quotation bars are drawn in the margin, and
// markup kept as an embed shows as a small label.
//
// The buffer holds the model's text without its final line end, so buffer
// offsets and model positions are the same.
#include <gtkmm/textview.h>

#include <map>
#include <string>

#include "controllers/note_editor_model.h"
#include "base/events.h"
#include "ui/refresh_on.h"

namespace nb {

class NoteTextView : public Gtk::TextView {
public:
    explicit NoteTextView(NoteEditorModel& model);
    ~NoteTextView() override;

    // The whole text and its tags anew from the model.
    void reload();
    // Formats toggled with the keyboard (Ctrl+B, Ctrl+I, Ctrl+U) and undo,
    // redo (Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y) go through here.
    bool handleShortcut(guint keyval, GdkModifierType state);

    // Shows the model's selection (after the program moved it).
    void showSelection();
    // The tag names applied at a buffer offset (tests).
    std::vector<std::string> tagNamesAt(int offset) const;

protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
    bool on_key_press_event(GdkEventKey* event) override;
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    void follow(const NoteEditorModel::Region& region);
    void insertCells(int from, int to);
    void retag(int from, int to);
    Glib::RefPtr<Gtk::TextTag> inlineTag(const NoteAttributes& attributes);
    Glib::RefPtr<Gtk::TextTag> lineTag(const NoteAttributes& attributes);
    void restyleTags();
    void styleInline(const Glib::RefPtr<Gtk::TextTag>& tag, const NoteAttributes& attributes);
    void styleLine(const Glib::RefPtr<Gtk::TextTag>& tag, const NoteAttributes& attributes);

    void userInsert(const Gtk::TextIter& pos, const Glib::ustring& text, int bytes);
    void userErase(const Gtk::TextIter& start, const Gtk::TextIter& end);
    void markSet(const Gtk::TextIter& where, const Glib::RefPtr<Gtk::TextMark>& mark);

    NoteEditorModel& model_;
    Glib::RefPtr<Gtk::TextBuffer> buffer_;
    bool applying_ = false;  // the view itself changes the buffer
    int listener_ = 0;
    std::map<std::string, Glib::RefPtr<Gtk::TextTag>> inlineTags_, lineTags_;
    std::map<std::string, NoteAttributes> tagAttributes_;
    sigc::connection insertConnection_, eraseConnection_, markConnection_;
    RefreshOn themeChanges_;
};

}  // namespace nb
