#pragma once
// The page of the open dialog: a top row with the back button, the search
// field (its hint counts the horoscopes searched; a clear button while it
// holds text; the filter button) and the view-mode menu, and under it the
// library in the list view or the tag view (OpenHoroscopeModel holds what is
// shown; controllers/open_horoscope_model.h).
//
// Rows: a tap or the open button opens the horoscope and closes the dialog;
// the edit button opens the editor on the stored record (the dialog stays);
// a right click gives the menu Open / Edit / Delete, and Delete asks before
// it deletes. Ctrl+L puts the focus into the search field; Arrow Down there
// moves it to the list.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/spinner.h>
#include <gtkmm/stack.h>

#include <functional>
#include <memory>

#include "controllers/open_horoscope_model.h"
#include "ui/widgets/library_list_view.h"
#include "ui/widgets/library_tag_view.h"
#include "ui/widgets/popover_menu.h"

namespace nb {

class OpenHoroscopePage : public Gtk::Box {
public:
    explicit OpenHoroscopePage(LibraryListing::Reader reader = &HoroscopeManager::entries);

    // Closes the dialog (the back button with no tag open, and an opened
    // horoscope).
    std::function<void()> onClose;

    void refresh();
    OpenHoroscopeModel& model() { return model_; }

    // The row actions (also the tests' way in).
    void onSelected(const LibraryEntryPtr& h);
    void onEdit(const LibraryEntryPtr& h);
    void onDelete(const LibraryEntryPtr& h);
    void back();
    void showFilters();
    void showViewMenu();

    Gtk::Entry& searchField() { return search_; }
    // The hint drawn over the empty search field: GTK hides an entry's own
    // placeholder while it has the focus, and the field takes the focus.
    Gtk::Label& searchHint() { return hint_; }
    Gtk::Button& backButton() { return back_; }
    Gtk::Button& filterButton() { return filter_; }
    Gtk::Button& viewButton() { return view_; }
    LibraryListView& listView() { return list_; }
    LibraryTagView& tagView() { return tags_; }
    Gtk::Stack& body() { return body_; }
    // The error state shown for a failed read: title, reason, library.
    Gtk::Box& errorState() { return error_; }
    PopoverMenu& viewMenu() { return viewMenu_; }
    // The menu of the row last right-clicked (null before).
    PopoverMenu* rowMenu() { return rowMenu_.get(); }

private:
    void showModel();
    void showRowMenu(const LibraryEntryPtr& h, Gtk::Widget& canvas, double x, double y);
    LibraryListView::Actions actions();
    bool onKey(GdkEventKey* e);

    OpenHoroscopeModel model_;
    Gtk::Box top_{Gtk::ORIENTATION_HORIZONTAL, 6};
    Gtk::Button back_, filter_, view_;
    Gtk::Image viewIcon_;
    Gtk::Overlay searchBox_;
    Gtk::Entry search_;
    Gtk::Label hint_;
    Gtk::Stack body_;
    Gtk::Spinner spinner_;
    Gtk::Box error_{Gtk::ORIENTATION_VERTICAL, 10};
    Gtk::Image errorIcon_;
    Gtk::Label errorTitle_, errorReason_, errorLibrary_;
    LibraryListView list_;
    LibraryTagView tags_;
    PopoverMenu viewMenu_;
    std::unique_ptr<PopoverMenu> rowMenu_;
    Gtk::Widget* rowMenuCanvas_ = nullptr;
};

}  // namespace nb
