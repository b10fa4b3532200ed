/*
 * Lets the user pair two charts in two lists and closes with true when the pair is confirmed. A
 * choice travels from the row in the list, through firstOptions_ or secondOptions_, to a candidate
 * index for the model, and both lists are then refilled in an idle call. filling_ keeps a refill
 * from being taken for a choice, and pending_ keeps a second refill from being queued while one
 * waits. The model's own confirm() runs in the callback of open(), after the card has closed.
 */
#include "ui/dialogs/open_synastry_dialog.h"

#include <glibmm/main.h>

#include "base/texts.h"
#include "ui/guard.h"

namespace nb {

OpenSynastryDialog::OpenSynastryDialog(std::shared_ptr<SynastryHoroscope> synastry,
                                       std::shared_ptr<RadixHoroscope> first)
    : model_(std::move(synastry), std::move(first)) {
    set_name("synastry-dialog");
    set_spacing(12);
    get_style_context()->add_class("nb-alert");

    title_.set_name("synastry-title");
    title_.set_xalign(0);
    title_.get_style_context()->add_class("nb-dialog-title");
    title_.set_margin_start(24);
    title_.set_margin_end(24);
    title_.set_margin_top(24);
    pack_start(title_, Gtk::PACK_SHRINK);

    first_.set_name("synastry-first");
    second_.set_name("synastry-second");
    fields_.set_margin_start(24);
    fields_.set_margin_end(24);
    fields_.set_size_request(320, -1);
    for (auto [label, list] : {std::pair{&firstLabel_, &first_}, std::pair{&secondLabel_, &second_}}) {
        label->set_xalign(0);
        label->get_style_context()->add_class("nb-input-label");
        list->set_hexpand(true);
        list->get_style_context()->add_class("nb-synastry-list");
        fields_.pack_start(*label, Gtk::PACK_SHRINK);
        fields_.pack_start(*list, Gtk::PACK_SHRINK);
    }
    secondLabel_.set_margin_top(10);
    pack_start(fields_, Gtk::PACK_SHRINK);
    first_.signal_changed().connect(guarded("synastry first", [this] {
        // Emptying a list and setting its active row emit this signal too; without the flag a
        // refill would be read as the user's choice.
        if (!filling_) chooseFirst(first_.get_active_row_number());
    }));
    second_.signal_changed().connect(guarded("synastry second", [this] {
        if (!filling_) chooseSecond(second_.get_active_row_number());
    }));

    actions_.get_style_context()->add_class("nb-dialog-actions");
    actions_.set_halign(Gtk::ALIGN_END);
    actions_.set_margin_start(8);
    actions_.set_margin_end(8);
    actions_.set_margin_bottom(8);
    cancel_.set_name("synastry-cancel");
    confirm_.set_name("synastry-confirm");
    for (auto* b : {&cancel_, &confirm_}) {
        b->get_style_context()->add_class("nb-text-button");
        actions_.pack_start(*b, Gtk::PACK_SHRINK);
    }
    cancel_.signal_clicked().connect(guarded("synastry cancel", [this] { close(); }));
    confirm_.signal_clicked().connect(guarded("synastry confirm", [this] { confirm(); }));
    pack_start(actions_, Gtk::PACK_SHRINK);
    show_all_children();
    refresh();
}

void OpenSynastryDialog::open(std::shared_ptr<SynastryHoroscope> synastry, std::shared_ptr<RadixHoroscope> first) {
    // The callback below holds a reference of its own, so the model is still there when the card
    // has closed.
    auto dialog = std::make_shared<OpenSynastryDialog>(std::move(synastry), std::move(first));
    AbstractDialog::showFor<bool>(
        dialog,
        [dialog](std::optional<bool> confirmed) {
            // After the card is gone: the new synastry opens, or the shown one changes.
            if (confirmed && *confirmed) guard("synastry", [&] { dialog->model().confirm(); });
        },
        DialogOptions{.dismissible = true, .blurSigma = 8});
}

// Both options and shown speak of indexes into candidates(), not of rows. With options {0, 2, 3}
// and shown 2, the list gets three rows and row 1 becomes active. Without a match the active row
// is -1, which leaves the list with nothing chosen.
void OpenSynastryDialog::fill(Gtk::ComboBoxText& list, const std::vector<int>& options, std::optional<int> shown) {
    list.remove_all();
    int active = -1;
    for (std::size_t row = 0; row < options.size(); ++row) {
        list.append(SynastryDialogModel::nameOf(model_.candidates()[options[row]]));
        if (shown && options[row] == *shown) active = static_cast<int>(row);
    }
    list.set_active(active);
}

void OpenSynastryDialog::refresh() {
    const AppLocalizations& t = Texts::get();
    title_.set_text(model_.title());
    firstLabel_.set_text(t.lblFirstHoroscope());
    secondLabel_.set_text(t.lblSecondHoroscope());
    cancel_.set_label(t.btnCancel());
    confirm_.set_label(model_.confirmLabel());
    // The lists are made again from the choices.
    filling_ = true;
    // The options are kept as members because chooseFirst() and chooseSecond() translate rows
    // through them later; they must be replaced together with the rows on show.
    firstOptions_ = model_.firstOptions();
    secondOptions_ = model_.secondOptions();
    fill(first_, firstOptions_, model_.shownFirst());
    fill(second_, secondOptions_, model_.shownSecond());
    filling_ = false;
    confirm_.set_sensitive(model_.canConfirm());
}

void OpenSynastryDialog::chooseFirst(int row) {
    // A list with nothing chosen reports row -1, which is dropped here along with rows past the
    // end.
    if (row < 0 || row >= static_cast<int>(firstOptions_.size())) return;
    model_.chooseFirst(firstOptions_[row]);
    refreshLater();
}

void OpenSynastryDialog::chooseSecond(int row) {
    if (row < 0 || row >= static_cast<int>(secondOptions_.size())) return;
    model_.chooseSecond(secondOptions_[row]);
    refreshLater();
}

void OpenSynastryDialog::refreshLater() {
    // The lists are not refilled inside their own change signal.
    confirm_.set_sensitive(model_.canConfirm());
    // Several choices made before the main loop is idle share one refresh, which reads the model
    // when it runs and so sees them all.
    if (pending_.connected()) return;
    pending_ = Glib::signal_idle().connect([this] {
        guard("synastry lists", [this] { refresh(); });
        // Returning false ends the idle source after one run; pending_ is then no longer
        // connected, and the next choice can queue a new refresh.
        return false;
    });
}

// A waiting idle call holds a bare pointer to this dialog, so it has to be cut off before the
// members go.
OpenSynastryDialog::~OpenSynastryDialog() { pending_.disconnect(); }

void OpenSynastryDialog::confirm() {
    // The button is insensitive in this state, but the method is public and can be called without
    // it.
    if (!model_.canConfirm()) return;
    close(true);
}

}  // namespace nb
