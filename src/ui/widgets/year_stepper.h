#pragma once
// The ±1/±5 stepper of the result pages that page through years or returns:
// four flat buttons around the page's own centre widget (its year or its
// planet choice), named "<prefix>-back-5", "<prefix>-back-1",
// "<prefix>-forward-1" and "<prefix>-forward-5". A press calls the page's
// step with -5, -1, 1 or 5 inside the UI guard; the buttons take no focus on
// a click.
#include <gtkmm/box.h>
#include <gtkmm/button.h>

#include <functional>
#include <string>

namespace nb {

class YearStepper : public Gtk::Box {
public:
    YearStepper(const std::string& prefix, Gtk::Widget& centre, std::function<void(int)> step);

    // The button of a step: -5, -1, 1, else 5.
    Gtk::Button& button(int by);

private:
    std::string where_;  // the guard's name of the presses
    Gtk::Button back5_, back1_, forward1_, forward5_;
};

}  // namespace nb
