/*
 * Holds several scroll adjustments at one shared offset. A value change in one member goes through
 * setOffset to the others, and a range change makes a member try the offset again. applying_ is up
 * around every set_value made here, so the signals it sets off are not taken for a user's scroll.
 */
#include "ui/widgets/scroll_group.h"

#include <algorithm>

#include "ui/guard.h"

namespace nb {

// The handlers capture this, and an adjustment can outlive the group.
ScrollGroup::~ScrollGroup() {
    for (auto& m : members_) {
        m.changed.disconnect();
        m.range.disconnect();
    }
}

void ScrollGroup::join(const Glib::RefPtr<Gtk::Adjustment>& adjustment) {
    Member m;
    m.adjustment = adjustment;
    Gtk::Adjustment* raw = adjustment.get();
    m.changed = adjustment->signal_value_changed().connect(guarded("scroll group", [this, raw] {
        if (applying_) return;
        setOffset(raw->get_value());
    }));
    // A member's range grows when its rows are laid out: it then takes the
    // offset it could not hold before.
    m.range = adjustment->signal_changed().connect(guarded("scroll group range", [this, raw] {
        if (applying_ || raw->get_value() == offset_) return;
        applying_ = true;
        raw->set_value(offset_);
        applying_ = false;
    }));
    members_.push_back(std::move(m));
    apply(adjustment);
}

void ScrollGroup::apply(const Glib::RefPtr<Gtk::Adjustment>& adjustment) {
    applying_ = true;
    adjustment->set_value(offset_);
    applying_ = false;
}

void ScrollGroup::sync() {
    for (auto& m : members_) apply(m.adjustment);
}

void ScrollGroup::setOffset(double offset) {
    offset_ = std::max(0.0, offset);
    // GTK clamps a member too short for the offset, so it still differs and is tried again at the
    // next call.
    for (auto& m : members_)
        if (m.adjustment->get_value() != offset_) apply(m.adjustment);
}

}  // namespace nb
