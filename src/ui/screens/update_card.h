#pragma once
// The update card over the bottom right corner of the window.
#include <gtkmm/box.h>

namespace nb {

class UpdateCard : public Gtk::Box {
public:
    UpdateCard();
    // Asks the release service for a newer version (nothing while no
    // service address is set).
    void startCheck() {}
    void refresh() {}
};

}  // namespace nb
