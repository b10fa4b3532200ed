#pragma once
// The welcome page, the home screen's body while no horoscope is current:
// the logo, the quick search over the whole library, the buttons for a new
// horoscope, the open dialog and a transit chart of the present moment, the
// five most recently opened horoscopes (the block can be hidden; the choice
// is kept in the settings), and a footer with the version and the time of
// the last synchronisation. The page scrolls when the window is too low.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/flowbox.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>

#include "base/events.h"
#include "ui/refresh_on.h"
#include "ui/widgets/autocomplete_field.h"
#include "ui/widgets/capped_width_box.h"

namespace nb {

class HomeHost;

// The quick search: an AutocompleteField over the library's names (at most
// five suggestions, session/library_search.h); a chosen suggestion is read from
// the library and opened.
class QuickSearchTextField : public AutocompleteField {
public:
    static constexpr int MAX_WIDTH = 600;
    QuickSearchTextField();
    // The suggestion's row: the name, the birth time and the city, an open icon.
    static Gtk::Widget* row(const Json& suggestion);
    void refresh();
};

class HomePage : public Gtk::ScrolledWindow {
public:
    explicit HomePage(HomeHost& host);

    // Fills the home screen's welcome-page entry and the open dialog's.
    static void install();

    void refresh();
    QuickSearchTextField& quickSearch() { return search_; }
    Gtk::Box& recentBlock() { return recent_; }
    Gtk::Button& recentToggle() { return toggle_; }
    // The footer's texts.
    Gtk::Label& versionLabel() { return version_; }
    Gtk::Label& syncLabel() { return sync_; }

    // The time of the last synchronisation as the footer prints it; empty
    // before the first one.
    static std::string lastSyncText();

    // Opens a stored horoscope (a recent entry, a quick-search pick); a
    // library that cannot give it is an error toast naming the reason.
    static void openStored(int id);

private:
    void showRecent();
    void showLogo();
    void fitButtons(int width);
    void toggleRecent();

    // The welcome buttons, whose least width is one button's, so that a
    // line of them never holds the window wider.
    class ButtonFlow : public Gtk::FlowBox {
    protected:
        void get_preferred_width_vfunc(int& minimum, int& natural) const override;
    };

    HomeHost& host_;
    Gtk::Box page_{Gtk::ORIENTATION_VERTICAL, 0};
    Gtk::Box content_{Gtk::ORIENTATION_VERTICAL, 24};
    Gtk::Image logo_;
    QuickSearchTextField search_;
    ButtonFlow buttons_;
    Gtk::Button newHoroscope_, open_, transit_;
    CappedWidthBox recent_{500};
    Gtk::Box recentHeader_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Image recentIcon_;
    Gtk::Label recentTitle_;
    Gtk::Button toggle_;
    Gtk::Box recentList_{Gtk::ORIENTATION_VERTICAL, 0};
    Gtk::Label hidden_;
    Gtk::Box footer_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Label version_, sync_;
    int logoWidth_ = 0;
    Subscription recentChanges_, events_;
    RefreshOn locale_, theme_;
};

}  // namespace nb
