#pragma once
// The events tab of the rectification workbench: one row per life event in
// the workbench's order (priority, name with analogies, date with the age,
// solar-return house with the place, acceptance mark), 80 pixels high so
// that its rows stand level with the directions tab's, with which it
// scrolls. A tap opens the event in the life-event editor; a long press
// starts selection mode, in which check boxes switch events on and off.
#include <gtkmm.h>

#include "ui/widgets/data_table.h"

namespace nb {

class RectificationModel;
class ScrollGroup;

class LifeEventList : public Gtk::Box {
public:
    static constexpr int ROW_HEIGHT = 80;

    LifeEventList(RectificationModel& model, ScrollGroup& scrollGroup);

    // Writes the model's events into the rows.
    void refresh();
    DataTable& table() { return *table_; }

private:
    void onTap(int row);
    std::vector<DataColumn> columns() const;

    RectificationModel& model_;
    DataTable* table_ = nullptr;
    bool checkColumn_ = false;
    int heading_ = -1;  // the columns shown: -1 without check boxes, else the heading box's state
    bool quiet_ = false;  // the program sets the check boxes
};

}  // namespace nb
