/*
 * Sets up four step buttons from one table of steps and icons, using button() to find the member
 * for each step, and packs them around the caller's centre widget so that a click passes its own
 * step to the caller's function.
 */
#include "ui/widgets/year_stepper.h"

#include <initializer_list>
#include <utility>

#include "ui/guard.h"

namespace nb {

YearStepper::YearStepper(const std::string& prefix, Gtk::Widget& centre, std::function<void(int)> step)
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 5), where_(prefix + " step") {
    const std::pair<int, const char*> icons[] = {{-5, "media-seek-backward-symbolic"},
                                                 {-1, "go-previous-symbolic"},
                                                 {1, "go-next-symbolic"},
                                                 {5, "media-seek-forward-symbolic"}};
    for (const auto& [by, icon] : icons) {
        Gtk::Button& b = button(by);
        b.set_name(prefix + (by < 0 ? "-back-" : "-forward-") + std::to_string(by < 0 ? -by : by));
        b.set_relief(Gtk::RELIEF_NONE);
        b.set_focus_on_click(false);
        b.set_image_from_icon_name(icon, Gtk::ICON_SIZE_BUTTON);
        // by = by copies the value, since C++17 lambdas cannot capture a structured binding by
        // name. where_ is declared before the buttons, so its text outlives their handlers.
        b.signal_clicked().connect(guarded(where_.c_str(), [step, by = by] { step(by); }));
    }
    set_halign(Gtk::ALIGN_CENTER);
    set_margin_top(10);
    for (Gtk::Widget* w : std::initializer_list<Gtk::Widget*>{&back5_, &back1_, &centre, &forward1_, &forward5_})
        pack_start(*w, Gtk::PACK_SHRINK);
}

Gtk::Button& YearStepper::button(int by) {
    switch (by) {
        case -5: return back5_;
        case -1: return back1_;
        case 1: return forward1_;
        default: return forward5_;
    }
}

}  // namespace nb
