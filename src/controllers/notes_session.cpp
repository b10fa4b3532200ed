/*
 * Writes each edit into the horoscope at once but delays the announcement until the edits pause or
 * the session ends.
 */
#include "controllers/notes_session.h"

#include "session/horoscope_manager.h"
#include "base/main_queue.h"
#include "models/note_html.h"
#include "models/radix_horoscope.h"

namespace nb {

NotesSession::NotesSession(std::shared_ptr<RadixHoroscope> horoscope)
    : horoscope_(std::move(horoscope)), self_(std::make_shared<NotesSession*>(this)) {
    if (horoscope_ && !horoscope_->note.empty()) model_.load(NoteHtml::load(horoscope_->note));
    model_.listen([this](const NoteEditorModel::Region&) { store(); });
}

// Clearing the shared pointer first disarms the queued calls and makes flush() skip onAnnounced,
// while a waiting change is still announced to the other views.
NotesSession::~NotesSession() {
    *self_ = nullptr;
    flush();
}

void NotesSession::store() {
    if (!horoscope_) return;
    horoscope_->note = NoteHtml::save(model_.document());
    horoscope_->isModified = true;
    pending_ = true;
    const unsigned generation = ++generation_;
    std::weak_ptr<NotesSession*> weak = self_;
    MainQueue::postDelayed(SETTLE_MS, [weak, generation] {
        auto self = weak.lock();
        if (!self || !*self) return;
        NotesSession& s = **self;
        // Three quick edits queue three calls, but only the last still matches generation_.
        if (s.generation_ == generation) s.flush();
    });
}

void NotesSession::flush() {
    if (!pending_) return;
    pending_ = false;
    HoroscopeManager::triggerChanged(horoscope_);
    if (onAnnounced && *self_) onAnnounced();
}

}  // namespace nb
