#pragma once
// The two-segment switcher the analysis tables show above their content
// while the chart holds two charts: it chooses which of the two the tables
// and the chart drawing take as their chart (the chart's paint mode
// inner-outer or outer-inner, then the chart's change). Its selection
// follows the paint mode after each the chart's change and
// "settings.changed"; it changes the paint mode only while it is on screen,
// so a switcher kept alive on a hidden page never rewrites it.
#include <gtkmm/box.h>

#include "base/events.h"
#include "ui/refresh_on.h"
#include "ui/widgets/segmented_control.h"

namespace nb {

class ResultSwitcher : public Gtk::Box {
public:
    ResultSwitcher();
    // Labels and selection from the present chart (following the chart
    // writes nothing back).
    void refresh();
    SegmentedControl& segments() { return segments_; }

private:
    void react(int value);

    SegmentedControl segments_;
    bool following_ = false;
    Subscription chartChanges_, events_;
    RefreshOn refreshOn_;
};

}  // namespace nb
