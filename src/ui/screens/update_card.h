#pragma once
// The update card over the bottom right corner of the window. It drives the
// updater: it starts the check, starts the download as soon as a newer
// version is known, and shows itself only once the installer is ready. Its
// buttons: "Later" hides it for the rest of the run; "Install now" opens the
// installer (and then asks the window to close). Nothing is run unless the
// user presses it.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <memory>

#include "controllers/updater.h"
#include "base/events.h"

namespace nb {

class UpdateCard : public Gtk::Box {
public:
    static constexpr int MAX_WIDTH = 350;
    static constexpr int MARGIN = 10;

    UpdateCard();
    ~UpdateCard() override;

    // Starts the check with the release service of the preferences (nothing
    // but a note on standard error while no address is set).
    void startCheck();
    // Starts the check with the given updater (tests, other services).
    void start(std::unique_ptr<Updater> updater);

    // The card builder: starts the download in an available status, shows
    // the card only in ready-to-install, writes the texts.
    void refresh();

    Updater* updater() { return updater_.get(); }

private:
    std::unique_ptr<Updater> updater_;
    Subscription changes_;
    Gtk::Label title_, text_, current_, latest_;
    Gtk::Box buttons_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button later_, install_;
    Gtk::Image installIcon_;
};

}  // namespace nb
