#pragma once
// The note of the current radix horoscope in a dialog (dismissible: Escape
// and a press outside close it, as does the page's back button). As wide
// and high as the window up to 1024 pixels wide; from a window of 1024 on,
// at most 90 % of its height with a margin of 10, below that the whole
// window with square corners.
//
//   NotesDialog::open();   // the drawer's and the toolbar's "Add notes"
//
// The link of the toolbar asks for its address in NoteLinkDialog, a card
// over this one.
#include <gtkmm/button.h>

#include <memory>
#include <optional>
#include <string>

#include "ui/dialogs/abstract_dialog.h"
#include "ui/pages/notes_page.h"
#include "ui/widgets/bounded_box.h"
#include "ui/widgets/text_form_field_select_all.h"

namespace nb {

class NotesDialog : public AbstractDialog {
public:
    static constexpr int MAX_WIDTH = 1024, MARGIN = 10;

    explicit NotesDialog(std::shared_ptr<RadixHoroscope> horoscope);

    // Shows the note of the horoscope whose note can be edited now
    // (HoroscopeEditing::editableCurrent); without one, a toast says so.
    static void open();
    // Fills the home screen's entry.
    static void install();

    NotesPage& page() { return page_; }
    bool framed() const { return framed_; }

    void refresh() override;
    void availableSizeChanged(int width, int height) override;

private:
    NotesPage page_;
    BoundedBox content_;
    bool framed_ = true;
};

// The address of a link: OK gives it, Remove takes the link away.
class NoteLinkDialog : public AbstractDialog {
public:
    struct Answer {
        std::optional<std::string> address;  // none: remove the link
    };

    explicit NoteLinkDialog(const std::string& current);
    TextFormFieldSelectAll& address() { return address_; }
    void ok();
    void refresh() override;

private:
    bool hadLink_;
    TextFormFieldSelectAll address_;
    Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button remove_, cancel_, ok_;
};

}  // namespace nb
