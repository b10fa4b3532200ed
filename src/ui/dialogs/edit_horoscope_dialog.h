#pragma once
// The horoscope editor as a dialog: the form with Cancel and OK. OK (or
// Enter in a field that confirms) checks the form, calculates the chart and
// then opens a new horoscope, redraws the edited one, or hands it to the
// caller's onSave (the library stores it); when anything is refused the
// dialog stays open with the message, and nothing has changed.
//
//   EditHoroscopeDialog::open(nullptr);                       // a new horoscope
//   EditHoroscopeDialog::open(RadixHoroscope::current());     // the open one
//   EditHoroscopeDialog::open(RadixHoroscope::open(id),       // from the library
//       [](const RadixHoroscopePtr& h, bool) { h->save(); reload(); });
#include <gtkmm/button.h>

#include <functional>
#include <memory>

#include "controllers/horoscope_editing.h"
#include "ui/dialogs/abstract_dialog.h"
#include "ui/widgets/bounded_box.h"
#include "ui/pages/edit_horoscope_page.h"

namespace nb {

class EditHoroscopeDialog : public AbstractDialog {
public:
    // The largest size of the form, and the space kept to the window's edges.
    static constexpr int MAX_WIDTH = 800, MAX_HEIGHT = 800, EDGE = 15;

    EditHoroscopeDialog(RadixHoroscopePtr horoscope, HoroscopeEditing::OnSave onSave = {});

    // Shows the editor; `dismissible`: whether a tap outside (and Escape)
    // closes it like Cancel. `done` gets the edited horoscope after OK, null
    // after Cancel.
    static void open(RadixHoroscopePtr horoscope, HoroscopeEditing::OnSave onSave = {}, bool dismissible = false,
                     std::function<void(RadixHoroscopePtr)> done = {});

    // Fills the home screen's editor entries: a new horoscope (toolbar,
    // Ctrl+N, welcome page, menus) and the editor of an open horoscope (F4,
    // "Edit data", the title).
    static void install();

    EditHoroscopePage& page() { return page_; }
    // The OK action.
    void ok();
    RadixHoroscopePtr edited() const { return edited_; }

    void refresh() override;
    void availableSizeChanged(int width, int height) override;

private:
    RadixHoroscopePtr horoscope_;
    HoroscopeEditing::OnSave onSave_;
    RadixHoroscopePtr edited_;
    EditHoroscopePage page_;
    BoundedBox content_;
    Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button cancel_, ok_;
};

}  // namespace nb
