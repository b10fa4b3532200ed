#pragma once
// The radix stepper in the home screen's banner: a row of buttons that move
// the birth time of the current radix chart by days, hours, minutes and
// seconds, each press recalculating the chart at once. Above 800 pixels
// of window width all sixteen steps, below only the ±1 steps; the row
// scrolls sideways when it does not fit. The pressed button keeps the
// focus, so Enter or Space repeats the step.
#include <gtkmm.h>

#include <memory>
#include <optional>
#include <vector>

#include "controllers/radix_stepper_model.h"
#include "base/events.h"
#include "ui/refresh_on.h"

namespace nb {

class RadixStepper : public Gtk::ScrolledWindow {
public:
    RadixStepper();
    ~RadixStepper() override;

    // Lays the buttons out for the window's width and writes their texts.
    void refresh();
    // What a step button does.
    void press(const RadixStep& step, Gtk::Button& button);

    // The step buttons left to right, and the step of each.
    const std::vector<Gtk::Button*>& buttons() const { return buttons_; }
    const std::vector<RadixStep>& steps() const { return steps_; }
    Gtk::Button* buttonOf(const RadixStep& step) const;

protected:
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    int windowWidth() const;
    void build(bool allButtons);

    Gtk::Box row_{Gtk::ORIENTATION_HORIZONTAL, 0};
    std::vector<std::unique_ptr<Gtk::Widget>> places_;
    std::vector<Gtk::Button*> buttons_;
    std::vector<RadixStep> steps_;
    std::optional<bool> builtAll_;
    int laidOutWidth_ = -1;
    sigc::connection pendingLayout_;
    RefreshOn refreshOn_;
};

}  // namespace nb
