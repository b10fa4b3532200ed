#pragma once
// The date and time boxes of a date page: six numeric spin boxes (year to
// second) or three (the date only), labelled, in a block that follows the
// page width (controllers/date_boxes.h has the rules). A change of a box is
// handed to the owner, which carries the date and shows it again through
// setReading.
#include <gtkmm.h>

#include <array>
#include <functional>

#include "controllers/date_boxes.h"
#include "base/events.h"
#include "ui/refresh_on.h"

namespace nb {

class DateBoxesField : public Gtk::Box {
public:
    // `onEdited`: a box's new value, not yet carried.
    DateBoxesField(bool withTime, std::function<void(DateBox, double)> onEdited);

    // Shows the reading; tells the owner nothing.
    void setReading(const DateTime& reading);
    // Writes the labels anew (a change of language).
    void refresh();

    Gtk::SpinButton& box(DateBox box) { return spins_[static_cast<std::size_t>(box)]; }
    bool withTime() const { return withTime_; }
    DateBoxesLayout layout() const { return layout_; }

protected:
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    void applyLayout(int width);
    int count() const { return withTime_ ? 6 : 3; }

    bool withTime_;
    std::function<void(DateBox, double)> onEdited_;
    bool quiet_ = false;
    DateBoxesLayout layout_ = DateBoxesLayout::oneColumn;
    int laidOutWidth_ = -1;
    sigc::connection pendingLayout_;
    Gtk::Grid grid_;
    std::array<Gtk::Box, 6> cells_;
    std::array<Gtk::Label, 6> labels_;
    std::array<Gtk::SpinButton, 6> spins_;
    RefreshOn refreshOn_;
};

}  // namespace nb
