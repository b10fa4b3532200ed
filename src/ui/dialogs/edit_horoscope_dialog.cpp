/*
 * Wraps EditHoroscopePage in a dialog and turns what was typed into a horoscope. ok() first
 * finishes the life events, if their page exists, and then lets HoroscopeEditing::apply combine
 * the form, the events and the original horoscope into edited_. Either step can refuse with a
 * toast and leave the dialog open. The callback in open() hands edited_ to the caller, and
 * install() registers the editor with HomeActions.
 */
#include "ui/dialogs/edit_horoscope_dialog.h"

#include <glibmm/main.h>

#include <algorithm>

#include "controllers/life_events_editor_model.h"
#include "base/error.h"
#include "base/texts.h"
#include "models/radix_horoscope.h"
#include "ui/guard.h"
#include "ui/layers/toast_layer.h"
#include "ui/screens/home_actions.h"

namespace nb {

// page_ is given the member horoscope_, since the parameter has already been moved from; this
// relies on horoscope_ being declared before page_. The idle check set up below is tied to the
// dialog by track_obj, so it is dropped if the dialog is destroyed first.
EditHoroscopeDialog::EditHoroscopeDialog(RadixHoroscopePtr horoscope, HoroscopeEditing::OnSave onSave)
    : horoscope_(std::move(horoscope)), onSave_(std::move(onSave)), page_(horoscope_, [this] { ok(); }) {
    set_name("edit-horoscope-dialog");
    set_margin_start(EDGE);
    set_margin_end(EDGE);
    set_margin_top(EDGE);
    set_margin_bottom(EDGE);
    content_.pack_start(page_, Gtk::PACK_EXPAND_WIDGET);
    pack_start(content_, Gtk::PACK_EXPAND_WIDGET);
    cancel_.set_name("editor.cancel");
    ok_.set_name("editor.ok");
    packActions(actions_, {&cancel_, &ok_}, 4);
    cancel_.signal_clicked().connect(guarded("editor cancel", [this] { close(); }));
    ok_.signal_clicked().connect(guarded("editor ok", [this] { ok(); }));
    // The zone, flag and shift of a stored horoscope once the form is drawn.
    Glib::signal_idle().connect_once(
        sigc::track_obj([this] { guard("editor opening", [&] { page_.openingCheck(); }); }, *this));
    refresh();
}

void EditHoroscopeDialog::open(RadixHoroscopePtr horoscope, HoroscopeEditing::OnSave onSave, bool dismissible,
                               std::function<void(RadixHoroscopePtr)> done) {
    auto dialog = std::make_shared<EditHoroscopeDialog>(std::move(horoscope), std::move(onSave));
    // The callback refers to the dialog weakly, so it does not keep it alive. If the dialog is
    // already gone, done gets null, just as after Cancel.
    std::weak_ptr<EditHoroscopeDialog> weak = dialog;
    AbstractDialog::show(
        dialog,
        [weak, done = std::move(done)](const std::any&) {
            if (!done) return;
            auto d = weak.lock();
            done(d ? d->edited() : nullptr);
        },
        DialogOptions{.dismissible = dismissible, .blurSigma = 8});
}

void EditHoroscopeDialog::install() {
    HomeActions::get().newHoroscope = [](bool dismissible) { open(nullptr, {}, dismissible); };
    HomeActions::get().editHoroscope = [](std::shared_ptr<RadixHoroscope> horoscope, bool dismissible) {
        // A null horoscope is ignored here, because open() would take it as a request for a new
        // one.
        if (horoscope) open(std::move(horoscope), {}, dismissible);
    };
}

// Does nothing unless the dialog is shown, so a late Enter or click does not apply the form again.
void EditHoroscopeDialog::ok() {
    if (!isShown()) return;
    const LifeEventsEditorModel* events = page_.lifeEventsPage() ? &page_.lifeEventsPage()->model() : nullptr;
    if (events) {
        const auto finished = events->finish();
        if (finished.refusal) {
            page_.showLifeEvent(finished.refusedIndex);
            Toast::error(*finished.refusal);
            return;
        }
    }
    try {
        // edited_ is assigned only when apply() returns; if it throws, edited_ keeps its former
        // value and the dialog stays open.
        edited_ = HoroscopeEditing::apply(page_.model(), events, horoscope_, onSave_);
    } catch (const AppError& e) {
        // Nothing changed: the form stays as typed.
        Toast::error(e.what());
        return;
    }
    close(true);
}

void EditHoroscopeDialog::refresh() {
    cancel_.set_label(Texts::get().btnCancel());
    ok_.set_label(Texts::get().btnOk());
    page_.refresh();
}

void EditHoroscopeDialog::availableSizeChanged(int width, int height) {
    // The space left after the edges and 56 more in height: 1000 by 700 gives 970 by 614, passed
    // on with the upper limits.
    content_.setSpace(width - 2 * EDGE, height - 2 * EDGE - 56, MAX_WIDTH, MAX_HEIGHT);
}

}  // namespace nb
