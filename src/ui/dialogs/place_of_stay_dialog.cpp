/*
 * Shows the place editor in a scrolling card and passes the chosen place to a callback. The editor
 * writes what it reports into picked_, while the buttons close the card with true or false. ask()
 * joins the two: its callback keeps the dialog alive, so picked_ can still be read after closing.
 */
#include "ui/dialogs/place_of_stay_dialog.h"

#include <algorithm>

#include "base/texts.h"
#include "ui/guard.h"

namespace nb {

// picked_ is declared before select_, so it already exists when the editor receives the callback
// that writes to it.
PlaceOfStayDialog::PlaceOfStayDialog(const GeoLocation& place,
                                     std::optional<PlacesAutocompleteController::Sources> sources)
    : select_({.location = place,
               .autofocus = true,
               .enabled = true,
               .title = std::nullopt,
               .onChanged = [this](const GeoLocation& l) { picked_ = l; },
               .sources = std::move(sources)}) {
    set_name("place-of-stay-dialog");
    set_spacing(12);
    scroller_.set_name("place-of-stay-content");
    scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroller_.set_propagate_natural_height(true);
    scroller_.set_propagate_natural_width(true);
    scroller_.set_max_content_width(MAX_WIDTH);
    scroller_.set_max_content_height(MAX_HEIGHT);
    scroller_.set_margin_start(24);
    scroller_.set_margin_end(24);
    scroller_.set_margin_top(24);
    // With MAX_WIDTH at 600 this is min(580, 460) = 460; the first term matters only for a
    // MAX_WIDTH below 480.
    select_.set_size_request(std::min(MAX_WIDTH - 20, 460), -1);
    scroller_.add(select_);
    pack_start(scroller_, Gtk::PACK_EXPAND_WIDGET);

    cancel_.set_name("dialog-cancel");
    ok_.set_name("dialog-ok");
    packActions(actions_, {&cancel_, &ok_});
    cancel_.signal_clicked().connect(guarded("place of stay cancel", [this] { close(false); }));
    ok_.signal_clicked().connect(guarded("place of stay ok", [this] { close(true); }));
    show_all();
    refresh();
}

void PlaceOfStayDialog::refresh() {
    ok_.set_label(Texts::get().btnOk());
    cancel_.set_label(Texts::get().btnCancel());
    select_.refresh();
}

void PlaceOfStayDialog::availableSizeChanged(int width, int height) {
    // A window 400 high leaves 400 - 48 - 120 = 232 for the content, and from 568 on the limit is
    // MAX_HEIGHT. The floor of 80 keeps the limit positive in very low windows.
    scroller_.set_max_content_height(std::max(80, std::min(MAX_HEIGHT, height - 48 - 120)));
    scroller_.set_max_content_width(std::max(200, std::min(MAX_WIDTH, width - 80 - 48)));
}

void PlaceOfStayDialog::ask(const GeoLocation& place, std::function<void(const GeoLocation&)> onPicked,
                            std::optional<PlacesAutocompleteController::Sources> sources) {
    auto dialog = std::make_shared<PlaceOfStayDialog>(place, std::move(sources));
    AbstractDialog::show(dialog, [dialog, onPicked = std::move(onPicked)](const std::any& value) {
        // The pointer form of any_cast gives null for an empty value instead of throwing, so
        // closing without an answer is treated like Cancel.
        const bool* ok = std::any_cast<bool>(&value);
        if (!ok || !*ok || !dialog->picked()) return;
        if (onPicked) onPicked(*dialog->picked());
    });
}

}  // namespace nb
