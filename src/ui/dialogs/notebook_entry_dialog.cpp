/*
 * Collects a date and a text for one notebook entry and closes with that entry or with nothing. A
 * change in either field runs report(), which keeps entry_ in step with what is typed, so ok()
 * only has to check the date and hand entry_ over. Two pieces of state decide the result: entry_
 * is empty until the first change, and dateEdited_ is set by the date field alone.
 */
#include "ui/dialogs/notebook_entry_dialog.h"

#include "controllers/widths.h"
#include "base/texts.h"
#include "ui/guard.h"
#include "ui/layers/toast_layer.h"

namespace nb {

NotebookEntryDialog::NotebookEntryDialog(const DateTime& date)
    : proposed_(date),
      date_(TextFieldOptions{.name = "notebook.entryDate", .initialValue = NotebookPageModel::entryDateText(date)}) {
    set_name("notebook-entry-dialog");
    date_.set_margin_start(16);
    date_.set_margin_end(16);
    date_.set_margin_top(16);
    pack_start(date_, Gtk::PACK_SHRINK);
    detailsLabel_.set_xalign(0);
    detailsLabel_.get_style_context()->add_class("nb-hint");
    detailsLabel_.set_margin_start(16);
    detailsLabel_.set_margin_top(12);
    pack_start(detailsLabel_, Gtk::PACK_SHRINK);
    details_.set_name("notebook.entryDetails");
    details_.set_wrap_mode(Gtk::WRAP_WORD_CHAR);
    details_.get_style_context()->add_class("nb-input");
    details_.set_left_margin(6);
    details_.set_right_margin(6);
    details_.set_top_margin(4);
    detailsScroller_.add(details_);
    detailsScroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    detailsScroller_.set_min_content_height(66);  // three lines
    detailsScroller_.set_max_content_height(250);
    detailsScroller_.set_propagate_natural_height(true);
    detailsScroller_.set_margin_start(16);
    detailsScroller_.set_margin_end(16);
    pack_start(detailsScroller_, Gtk::PACK_SHRINK);
    actions_.get_style_context()->add_class("nb-dialog-actions");
    actions_.set_halign(Gtk::ALIGN_END);
    actions_.set_valign(Gtk::ALIGN_END);
    // The row takes the spare height of the card and sits at its end, so the buttons stay at the
    // bottom while the text field above them grows.
    actions_.set_vexpand(true);
    actions_.set_margin_start(8);
    actions_.set_margin_end(8);
    actions_.set_margin_top(12);
    actions_.set_margin_bottom(8);
    cancel_.set_name("notebook.entryCancel");
    ok_.set_name("notebook.entryOk");
    actions_.pack_start(cancel_, Gtk::PACK_SHRINK);
    actions_.pack_start(ok_, Gtk::PACK_SHRINK);
    pack_start(actions_, Gtk::PACK_EXPAND_WIDGET);
    cancel_.signal_clicked().connect(guarded("notebook entry cancel", [this] { close(); }));
    ok_.signal_clicked().connect(guarded("notebook entry ok", [this] { ok(); }));
    date_.onChanged = [this](const std::string&) {
        // The flag is not cleared again: typing the proposed date back still counts as an edit,
        // and ok() then checks it.
        dateEdited_ = true;
        report();
    };
    details_.get_buffer()->signal_changed().connect(guarded("notebook entry text", [this] { report(); }));
    refresh();
}

// The entry made on first use, then kept up with both fields.
void NotebookEntryDialog::report() {
    if (!entry_) entry_ = NotebookEntry{proposed_, ""};
    // While the date cannot be parsed, entry_ keeps the last one that could, or proposed_ if there
    // was none. It may thus lag behind the field, which is why ok() parses the field again.
    if (auto d = NotebookPageModel::parseEntryDate(date_.text())) entry_->date = *d;
    entry_->details = details_.get_buffer()->get_text();
}

void NotebookEntryDialog::ok() {
    if (!isShown()) return;
    if (dateEdited_ && !NotebookPageModel::parseEntryDate(date_.text())) {
        Toast::error(Texts::get().msgNotebookBadDate());
        return;
    }
    if (entry_) close(*entry_);
    else close();
}

void NotebookEntryDialog::refresh() {
    const auto& t = Texts::get();
    date_.setLabel(t.lblNotebookDate());
    detailsLabel_.set_text(t.lblNotebookDetails());
    cancel_.set_label(t.btnCancel());
    ok_.set_label(t.btnOk());
}

void NotebookEntryDialog::availableSizeChanged(int width, int height) {
    // Each branch sets everything the other one sets, because the same card passes between them as
    // the window is resized.
    if (Widths::notebookEntryFramed(width)) {
        get_style_context()->remove_class("nb-dialog-full");
        set_margin_start(40);
        set_margin_end(40);
        set_margin_top(24);
        set_margin_bottom(24);
        set_size_request(SIZE, SIZE);
    } else {
        get_style_context()->add_class("nb-dialog-full");
        set_margin_start(0);
        set_margin_end(0);
        set_margin_top(0);
        set_margin_bottom(0);
        set_size_request(width, height);
    }
}

}  // namespace nb
