#pragma once
// A new entry of the notebook: its date-time ("Dátum", the proposed moment
// as 2024-06-11 14:05:00.000, which may be edited) and its text ("Leírás",
// three lines high, growing to 250 pixels). OK answers the entry, or nothing
// when neither field was changed; a date that cannot be read keeps the
// dialog open with the message. 320 by 320 pixels, or the whole of a window
// not wider than that.
#include <gtkmm.h>

#include <optional>

#include "controllers/notebook_page_model.h"
#include "ui/dialogs/abstract_dialog.h"
#include "ui/widgets/text_form_field_select_all.h"

namespace nb {

class NotebookEntryDialog : public AbstractDialog {
public:
    static constexpr int SIZE = 320;

    explicit NotebookEntryDialog(const DateTime& date);

    TextFormFieldSelectAll& dateField() { return date_; }
    Gtk::TextView& details() { return details_; }
    // The entry as the fields have it; none while neither was changed.
    const std::optional<NotebookEntry>& entry() const { return entry_; }
    void ok();

    void refresh() override;
    void availableSizeChanged(int width, int height) override;

private:
    void report();

    DateTime proposed_;
    std::optional<NotebookEntry> entry_;
    bool dateEdited_ = false;
    TextFormFieldSelectAll date_;
    Gtk::Label detailsLabel_;
    Gtk::ScrolledWindow detailsScroller_;
    Gtk::TextView details_;
    Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button cancel_, ok_;
};

}  // namespace nb
