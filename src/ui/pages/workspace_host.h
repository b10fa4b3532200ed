#pragma once
// What the workspace needs of the screen that hosts it (the home screen),
// and the slots it shows that other screens fill: the strip of open
// horoscopes down its left edge and the synastry switcher over the chart.
#include <array>
#include <functional>
#include <memory>

namespace Gtk {
class Widget;
}

namespace nb {

class MainController;

class WorkspaceHost {
public:
    virtual ~WorkspaceHost() = default;
    virtual MainController& mainController() = 0;
    // The radix stepper's banner belongs to the host.
    virtual void showRadixStepper() = 0;
    virtual void toggleRadixStepper() = 0;
    virtual bool isStepperShown() const = 0;
    // A page has been shown in the side pane.
    virtual void frameShown() = 0;
};

// A view a slot holds that the workspace redraws with itself.
class Refreshable {
public:
    virtual ~Refreshable() = default;
    virtual void refresh() = 0;
};

struct WorkspaceSlots {
    // The strip of open horoscopes in its vertical form (80 wide,
    // scrollable, without details): a managed widget, made when it appears
    // (an extra-wide window with two horoscopes open or more). A strip that
    // is Refreshable is refreshed on "astrogram.changed" and
    // "settings.changed".
    std::function<Gtk::Widget*()> verticalStrip;
    // The synastry switcher over the chart, given the workspace's three
    // flags (inner-outer, outer-inner, separated), which it changes in
    // place: a managed widget, made when it appears.
    std::function<Gtk::Widget*(std::shared_ptr<std::array<bool, 3>> flags)> synastrySwitcher;

    static WorkspaceSlots& get();
    static void resetForTests();
};

}  // namespace nb
