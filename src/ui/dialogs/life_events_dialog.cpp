/*
 * Edits the life events of one horoscope and applies them on OK. open() picks the target, the
 * constructor hands its events and location to LifeEventsPage, and ok() takes the finished list
 * from the page's model and applies it to target_. The target is fixed when the dialog is created,
 * so a later change of the current horoscope does not redirect the events.
 */
#include "ui/dialogs/life_events_dialog.h"

#include <algorithm>

#include "controllers/horoscope_editing.h"
#include "base/texts.h"
#include "models/radix_horoscope.h"
#include "ui/guard.h"
#include "ui/layers/toast_layer.h"

namespace nb {

// target_ is declared before page_, so it is set by the time the page's arguments read it. A null
// target gives the page no events and a default location.
LifeEventsDialog::LifeEventsDialog(std::shared_ptr<RadixHoroscope> target, std::optional<LifeEvent> lifeEvent,
                                   bool addNew)
    : target_(std::move(target)),
      page_(LifeEventsPage::Args{.lifeEvents = target_ ? std::optional(target_->lifeEvents) : std::nullopt,
                                 .initialEvent = std::move(lifeEvent),
                                 .location = target_ ? target_->location : GeoLocation(),
                                 .addNew = addNew}) {
    set_name("life-events-dialog");
    content_.pack_start(page_, Gtk::PACK_EXPAND_WIDGET);
    pack_start(content_, Gtk::PACK_EXPAND_WIDGET);
    cancel_.set_name("lifeEvents.cancel");
    ok_.set_name("lifeEvents.ok");
    packActions(actions_, {&cancel_, &ok_});
    cancel_.signal_clicked().connect(guarded("life events cancel", [this] { close(); }));
    ok_.signal_clicked().connect(guarded("life events ok", [this] { ok(); }));
    refresh();
}

void LifeEventsDialog::open(std::optional<LifeEvent> lifeEvent, bool addNew, std::function<void(bool)> done) {
    auto target = HoroscopeEditing::editableCurrent();
    if (!target) {
        Toast::info(Texts::get().msgEditorNoRadix());
        // The caller hears back even when there is nothing to edit.
        if (done) done(false);
        return;
    }
    AbstractDialog::show(std::make_shared<LifeEventsDialog>(target, std::move(lifeEvent), addNew),
                         [done = std::move(done)](const std::any& v) {
                             // Only the type of the answer counts: OK closes with a bool, so the
                             // cast finds one, while an empty answer gives a null pointer and done
                             // gets false.
                             if (done) done(std::any_cast<bool>(&v) != nullptr);
                         },
                         DialogOptions{.dismissible = true, .blurSigma = 8});
}

void LifeEventsDialog::ok() {
    if (!isShown()) return;
    const auto finished = page_.model().finish();
    if (finished.refusal) {
        // A refused event is opened before the message appears, and the return keeps the target's
        // events as they were.
        page_.open(finished.refusedIndex);
        Toast::error(*finished.refusal);
        return;
    }
    HoroscopeEditing::applyLifeEvents(target_, finished.events);
    close(true);
}

void LifeEventsDialog::refresh() {
    cancel_.set_label(Texts::get().btnCancel());
    ok_.set_label(Texts::get().btnOk());
    page_.refresh();
}

void LifeEventsDialog::availableSizeChanged(int width, int height) {
    // An available space of 1000 by 700 leaves 920 by 596 for the page.
    content_.setSpace(width - 80, height - 48 - 56, MAX_WIDTH, MAX_HEIGHT);
}

}  // namespace nb
