#pragma once
// The first table of the TABLE tab: the aspects of one chart as a
// triangular grid, and while the chart holds two charts a three-segment
// chooser over it (the inner chart, the outer chart, or the square cross
// grid of both) that also sets the chart's paint mode. Its state lives in
// AspectsTableController; the widget only shows it.
#include <gtkmm.h>

#include <memory>

#include "controllers/aspect_grid.h"
#include "controllers/aspects_table_controller.h"
#include "ui/refresh_on.h"
#include "ui/widgets/aspects_grid_view.h"
#include "ui/widgets/segmented_control.h"

namespace nb {

class AspectsTable : public Gtk::Overlay {
public:
    AspectsTable();
    ~AspectsTable() override;

    void refresh();

    AspectsGridView& grid() { return view_; }
    SegmentedControl& chooser() { return chooser_; }
    bool chooserShown() const { return chooserBox_.get_visible(); }
    const AspectsTableController& state() const { return *state_; }

private:
    const AspectGrid& crossGrid();

    Gtk::Box content_{Gtk::ORIENTATION_VERTICAL, 0};
    AspectsGridView view_;
    Gtk::Box chooserBox_{Gtk::ORIENTATION_HORIZONTAL, 0};
    SegmentedControl chooser_{{"", "", ""}};
    std::unique_ptr<AspectsTableController> state_;

    // The cross grid is measured again only when its charts change.
    AspectGrid cross_;
    const void* crossInputs_[6] = {};
    RefreshOn refreshOn_;
};

}  // namespace nb
