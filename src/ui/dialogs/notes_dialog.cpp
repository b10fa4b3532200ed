/*
 * Puts the note page in a card and serves its two callbacks: back closes the card, and a request
 * for a link opens a second card that asks for the address. That card's result has three forms: no
 * Answer leaves the link alone, an Answer without an address removes it, and an Answer with one
 * sets it. The first becomes keepLink() on the page, the other two setLink().
 */
#include "ui/dialogs/notes_dialog.h"

#include <algorithm>

#include "controllers/horoscope_editing.h"
#include "controllers/widths.h"
#include "base/texts.h"
#include "extensions/string.h"
#include "models/radix_horoscope.h"
#include "ui/guard.h"
#include "ui/layers/toast_layer.h"
#include "ui/screens/home_actions.h"

namespace nb {

NotesDialog::NotesDialog(std::shared_ptr<RadixHoroscope> horoscope) : page_(std::move(horoscope)) {
    set_name("notes-dialog");
    content_.pack_start(page_, Gtk::PACK_EXPAND_WIDGET);
    pack_start(content_, Gtk::PACK_EXPAND_WIDGET);
    page_.onBack = [this] { close(); };
    page_.onAskLink = [this](const std::string& current) {
        AbstractDialog::showFor<NoteLinkDialog::Answer>(
            std::make_shared<NoteLinkDialog>(current),
            sigc::track_obj(
                [this](std::optional<NoteLinkDialog::Answer> answer) {
                    // The address may be answered after the note card has closed; the page is then
                    // left as it is.
                    if (!isShown()) return;
                    if (answer) page_.setLink(answer->address);
                    else page_.keepLink();
                },
                *this),
            DialogOptions{.dismissible = true, .blurSigma = 0});
    };
    refresh();
}

void NotesDialog::open() {
    auto target = HoroscopeEditing::editableCurrent();
    if (!target) {
        Toast::info(Texts::get().msgEditorNoRadix());
        return;
    }
    AbstractDialog::show(std::make_shared<NotesDialog>(target), {}, DialogOptions{.dismissible = true, .blurSigma = 8});
}

// The stored action holds no horoscope, so each call looks up the one that can be edited at that
// moment.
void NotesDialog::install() { HomeActions::get().notes = [] { open(); }; }

void NotesDialog::refresh() { page_.refresh(); }

void NotesDialog::availableSizeChanged(int width, int height) {
    // The modal layer offers the whole window.
    framed_ = Widths::notesDialogFramed(width);
    const int margin = framed_ ? MARGIN : 0;
    set_margin_start(margin);
    set_margin_end(margin);
    set_margin_top(margin);
    set_margin_bottom(margin);
    if (framed_) {
        get_style_context()->remove_class("nb-dialog-full");
        const int w = std::min(width - 2 * MARGIN, MAX_WIDTH);
        // In a window of 1200 by 800 the card gets min(1180, 1024) = 1024 by min(780, 720) = 720.
        // Below a height of 200 the margins are the tighter limit: 150 gives min(130, 135) = 130.
        const int h = std::min(height - 2 * MARGIN, static_cast<int>(height * 0.9));
        content_.setSpace(w, h, MAX_WIDTH, h);
    } else {
        get_style_context()->add_class("nb-dialog-full");
        content_.setSpace(width, height, width, height);
    }
}

// ---- the link's address

NoteLinkDialog::NoteLinkDialog(const std::string& current)
    : hadLink_(!current.empty()),
      address_(TextFieldOptions{.name = "notes.linkAddress", .initialValue = current.empty() ? "https://" : current}) {
    set_name("note-link-dialog");
    set_size_request(420, -1);
    address_.set_margin_start(16);
    address_.set_margin_end(16);
    address_.set_margin_top(16);
    pack_start(address_, Gtk::PACK_SHRINK);
    actions_.get_style_context()->add_class("nb-dialog-actions");
    actions_.set_halign(Gtk::ALIGN_END);
    actions_.set_margin_start(8);
    actions_.set_margin_end(8);
    actions_.set_margin_top(12);
    actions_.set_margin_bottom(8);
    remove_.set_name("notes.linkRemove");
    cancel_.set_name("notes.linkCancel");
    ok_.set_name("notes.linkOk");
    // Remove is offered only where there was a link, though its handler and label are set up
    // either way.
    if (hadLink_) actions_.pack_start(remove_, Gtk::PACK_SHRINK);
    actions_.pack_start(cancel_, Gtk::PACK_SHRINK);
    actions_.pack_start(ok_, Gtk::PACK_SHRINK);
    pack_start(actions_, Gtk::PACK_SHRINK);
    remove_.signal_clicked().connect(guarded("link remove", [this] { close(Answer{std::nullopt}); }));
    cancel_.signal_clicked().connect(guarded("link cancel", [this] { close(); }));
    ok_.signal_clicked().connect(guarded("link ok", [this] { ok(); }));
    address_.onFieldSubmitted = [this](const std::string&) { ok(); };
    // The focus is taken when the card is shown, since during construction the entry is not yet in
    // a window that could give it the focus.
    onShow = [this](AbstractDialog&) { address_.entry().grab_focus(); };
    refresh();
}

void NoteLinkDialog::ok() {
    const std::string address = StringExtension::trim(address_.text());
    // The untouched prefill counts as empty. Emptying the address of an existing link answers the
    // same as Remove, while without an earlier link the card closes with no answer. Both results
    // are wrapped in std::any because the two sides of the conditional need one type.
    if (address.empty() || address == "https://") {
        close(hadLink_ ? std::any(Answer{std::nullopt}) : std::any());
        return;
    }
    close(Answer{address});
}

void NoteLinkDialog::refresh() {
    const auto& t = Texts::get();
    address_.setLabel(t.lblNotesLinkAddress());
    remove_.set_label(t.btnNotesRemoveLink());
    cancel_.set_label(t.btnCancel());
    ok_.set_label(t.btnOk());
}

}  // namespace nb
