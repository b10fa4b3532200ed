#pragma once
// The transits page ("transits"): the date and time boxes, the place of
// stay, and the natal and transit bodies within one degree of an exact
// aspect. Its chart is the radix inside the transit chart.
#include <gtkmm.h>

#include <optional>

#include "controllers/transits_page_model.h"
#include "ui/pages/frames/date_boxes_field.h"
#include "ui/pages/frames/result_page.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/location_box.h"

namespace nb {

class TransitsPage : public ResultPage {
public:
    explicit TransitsPage(const std::optional<DateTime>& start = std::nullopt);

    std::vector<Gtk::Widget*> buildToolbar() override;
    void shownInPane() override;
    void refresh() override;

    TransitsPageModel& model() { return model_; }
    DateBoxesField& dates() { return dates_; }
    DataTable& table() { return table_; }
    LocationBox& placeCard() { return place_; }

    // The toolbar's actions (the buttons call these).
    void setToNow() { model_.setToNow(); }
    void selectLocation();
    void exportList();

private:
    std::vector<DataColumn> columns() const;

    TransitsPageModel model_;
    Gtk::ScrolledWindow scroll_;
    Gtk::Box body_{Gtk::ORIENTATION_VERTICAL, 12};
    DateBoxesField dates_;
    LocationBox place_;
    DataTable table_;
    std::string columnsLanguage_;
};

}  // namespace nb
