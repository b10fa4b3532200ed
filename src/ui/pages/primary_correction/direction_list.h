#pragma once
// The directions tab of the rectification workbench: for every life event,
// in the events tab's order and at its row height, the primary directions
// that reach the Ascendant and the Midheaven, direct and converse, at the
// event's date (each glyph pair coloured by how well it fits the event), the
// directed axis's position and the solar return's house. Choosing an active
// event's row shows its analysis.
#include <gtkmm.h>

#include "ui/widgets/data_table.h"

namespace nb {

class RectificationModel;
class ScrollGroup;

class DirectionList : public Gtk::Box {
public:
    static constexpr int ROW_HEIGHT = 80;

    DirectionList(RectificationModel& model, ScrollGroup& scrollGroup);

    void refresh();
    DataTable& table() { return *table_; }

private:
    RectificationModel& model_;
    DataTable* table_ = nullptr;
};

}  // namespace nb
