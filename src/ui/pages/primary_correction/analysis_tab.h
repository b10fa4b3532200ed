#pragma once
// The analysis tab of the rectification workbench: one life event in full.
// An event chooser (previous and next active event, a list of all events,
// the inactive ones not choosable), the event's settings and its solar
// return in a box with an edit button, and the direction table: one column
// per direction found at the event's date, its aspect records below, each
// coloured by how well it fits the event.
//
// The tab starts on the workbench's event each time it is shown and keeps
// its own choice while the workbench's does not change.
#include <gtkmm.h>

#include <optional>

#include "base/events.h"

namespace nb {

class RectificationModel;
class LifeEvent;

class AnalysisTab : public Gtk::Box {
public:
    explicit AnalysisTab(RectificationModel& model);

    // Shows the event of the tab's index (taking the workbench's when that
    // changed since the last refresh).
    void refresh();
    // The tab has come into view: it starts on the workbench's event again.
    void shown();
    // The index shown; none for an empty list.
    std::optional<int> index() const;
    // The arrows: the nearest active event before or after the shown one
    // (nothing changes when there is none).
    void previous();
    void next();
    void choose(int index);

private:
    void build(const LifeEvent& event);
    void openChooser();

    RectificationModel& model_;
    int index_ = 0;
    unsigned generation_ = 0;
    Gtk::Box chooser_{Gtk::ORIENTATION_HORIZONTAL, 4};
    Gtk::Button previous_, next_, pick_;
    Gtk::Label pickLabel_;
    Gtk::ScrolledWindow scroll_;
    Gtk::Box content_{Gtk::ORIENTATION_VERTICAL, 10};
};

}  // namespace nb
