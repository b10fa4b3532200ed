#pragma once
// The slots the workspace shows that other screens fill: the strip of open
// horoscopes down its left edge and the synastry switcher over the chart.
#include <array>
#include <functional>
#include <memory>

namespace Gtk {
class Widget;
}

namespace nb {

// A view that its host redraws with itself (the workspace in the home
// screen's body, the strip and the switcher in the workspace).
class Refreshable {
public:
    virtual ~Refreshable() = default;
    virtual void refresh() = 0;
};

struct WorkspaceSlots {
    // The strip of open horoscopes in its vertical form (80 wide,
    // scrollable, without details): a managed widget, made when it appears
    // (an extra-wide window with two horoscopes open or more). A strip that
    // is Refreshable is refreshed on the chart's change and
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
