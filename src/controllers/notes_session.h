#pragma once
// A note being edited: the editor model loaded from a horoscope's note and
// the rule that writes it back. Every change of the document stores its HTML
// as the horoscope's note at once and marks the horoscope modified; the open
// views learn of it (HoroscopeManager::triggerChanged) once the typing has
// paused for SETTLE_MS, so the tables are not recomputed at each keystroke,
// and at the latest when the session ends. Opening and closing without a
// change touches neither the note nor the modified flag.
#include <functional>
#include <memory>

#include "controllers/note_editor_model.h"

namespace nb {

class RadixHoroscope;

class NotesSession {
public:
    static constexpr unsigned SETTLE_MS = 400;

    explicit NotesSession(std::shared_ptr<RadixHoroscope> horoscope);
    // Announces a change still waiting.
    ~NotesSession();
    NotesSession(const NotesSession&) = delete;
    NotesSession& operator=(const NotesSession&) = delete;

    NoteEditorModel& model() { return model_; }
    const std::shared_ptr<RadixHoroscope>& horoscope() const { return horoscope_; }

    // Whether a change has not been announced yet.
    bool announcementPending() const { return pending_; }
    // Announces a waiting change now.
    void flush();

    // After the change was announced (the view takes the focus back from
    // the views that rebuilt).
    std::function<void()> onAnnounced;

private:
    void store();

    std::shared_ptr<RadixHoroscope> horoscope_;
    NoteEditorModel model_;
    bool pending_ = false;
    unsigned generation_ = 0;
    // Shared with the delayed announcements, which do nothing once the
    // session is gone.
    std::shared_ptr<NotesSession*> self_;
};

}  // namespace nb
