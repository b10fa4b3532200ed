#pragma once
// The app drawer: the main menu that slides in at the start of the home
// screen. Its entries come from DrawerModel (controllers/drawer_model.h);
// the commands of other screens come in as Actions. An entry that closes
// the drawer closes it first and acts right after, in a later turn (the
// home screen destroys the drawer when it closes).
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <sigc++/connection.h>

#include <functional>
#include <string>
#include <vector>

#include "controllers/drawer_model.h"
#include "base/events.h"
#include "ui/refresh_on.h"

namespace nb {

class AppDrawer : public Gtk::Box {
public:
    struct Actions {
        std::function<void()> closeDrawer;
        std::function<void()> newHoroscope;
        std::function<void()> newTransit;
        std::function<void()> newQuarter;
        std::function<void()> open;
        std::function<void()> editData;
        std::function<void()> save;
        std::function<void()> closeHoroscope;
        std::function<void()> notes;
        std::function<void()> radixStepper;
        std::function<void()> toggleFullScreen;
        std::function<bool()> isFullScreen;
        std::function<void()> settings;
        // Default: the synchronisation dialog and the sign-in card.
        std::function<void()> synchronize;
        std::function<void()> recentErrors;  // the last error messages again
        std::function<void()> account;
    };

    // Fills HomeActions::drawer: the home screen's commands and the other
    // screens' dialogs (an entry whose screen is missing says so).
    static void install();

    explicit AppDrawer(Actions actions);
    ~AppDrawer() override;

    // Rebuilds the entries from the current state (horoscope, full-screen
    // flag, account, language).
    void refresh();
    DrawerModel::State state() const;

private:
    void build();
    void activate(const DrawerModel::Item& item);
    std::function<void()> actionOf(DrawerEntry entry) const;

    Actions actions_;
    bool unfolded_ = false;
    bool fullScreen_ = false;
    Gtk::Box entries_{Gtk::ORIENTATION_VERTICAL, 0};
    std::vector<Subscription> subscriptions_;
    RefreshOn refreshOn_;
    sigc::connection watch_;
};

}  // namespace nb
