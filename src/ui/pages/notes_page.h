#pragma once
// The note of one horoscope: a title bar with the horoscope's name and the
// back button, the formatting toolbar, the glyph bar and the text. Every
// change is the horoscope's note at once (NotesSession); there is nothing to
// confirm, the page is simply closed.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <memory>

#include "controllers/notes_session.h"
#include "ui/pages/notes_toolbar.h"
#include "ui/widgets/frame_tasks.h"
#include "ui/widgets/note_text_view.h"

namespace nb {

class RadixHoroscope;

class NotesPage : public Gtk::Box {
public:
    explicit NotesPage(std::shared_ptr<RadixHoroscope> horoscope);

    // The back button.
    std::function<void()> onBack;
    // The link button: the page's owner asks for the address and calls
    // setLink (none removes the link), or keepLink when the user cancelled.
    std::function<void(const std::string& current)> onAskLink;
    void setLink(const std::optional<std::string>& address);
    void keepLink();

    NotesSession& session() { return *session_; }
    NoteEditorModel& model() { return session_->model(); }
    NoteTextView& editor() { return editor_; }
    NotesToolbar& toolbar() { return toolbar_; }
    GlyphBar& glyphs() { return glyphs_; }
    Gtk::Button& backButton() { return back_; }
    Gtk::Label& title() { return title_; }

    // Gives the text the focus (when the page is still on screen).
    void focusEditor();
    void refresh();

private:
    void askLink();
    // The text the link is for: the selection when the address was asked
    // (another field's selection takes the text view's away meanwhile).
    void restoreLinkRange();

    std::unique_ptr<NotesSession> session_;
    Gtk::Box titleBar_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button back_;
    Gtk::Label title_;
    NotesToolbar toolbar_;
    GlyphBar glyphs_;
    Gtk::ScrolledWindow scroller_;
    NoteTextView editor_;
    FrameTasks frameTasks_{*this};
    std::pair<int, int> linkRange_{0, 0};
};

}  // namespace nb
