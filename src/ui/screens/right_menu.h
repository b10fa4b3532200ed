#pragma once
// The right-hand end of the caption while a horoscope is current: on very
// wide windows the place and sidereal time of the chart on show, the badge
// with the number of open horoscopes (a tap opens the overview, a secondary
// click or a long press its menu of closing, creating and opening), and the
// "More operations" button that leads to every calculation family. The
// home screen makes it for a width class and refreshes it at its redraws;
// what it shows is RightMenuModel's.
#include <gtkmm.h>

#include "base/events.h"
#include "ui/pages/workspace_slots.h"
#include "ui/refresh_on.h"

namespace nb {

class HomeHost;
struct CalculationMenuItem;

class RightMenu : public Gtk::Box, public Refreshable {
public:
    RightMenu(HomeHost& host, bool extraWide, bool wide);

    void refresh() override;

    // What the controls do (their signals call these).
    void tapBadge();
    void openBadgeMenu();
    void openCalculations();
    void choose(const CalculationMenuItem& item);

    Gtk::Widget& placeGroup() { return group_; }
    Gtk::Label& badgeCount() { return count_; }
    Gtk::Widget& badge() { return badge_; }
    Gtk::Button& calculationsButton() { return calculations_; }
    Gtk::Label& placeLine() { return placeName_; }
    Gtk::Label& siderealLabel() { return siderealLabel_; }
    Gtk::Label& siderealTime() { return siderealTime_; }

private:
    HomeHost& host_;
    const bool extraWide_, wide_;

    Gtk::Box group_{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::Image placeIcon_, timeIcon_;
    Gtk::Box placeLines_{Gtk::ORIENTATION_VERTICAL, 0}, timeLines_{Gtk::ORIENTATION_VERTICAL, 0};
    Gtk::Label placeName_, placePosition_, siderealLabel_, siderealTime_;
    Gtk::EventBox badge_;
    Gtk::Label count_;
    Glib::RefPtr<Gtk::GestureLongPress> badgeLongPress_;
    bool longPressed_ = false;
    Gtk::Button calculations_;
    RefreshOn refreshOn_;
};

}  // namespace nb
