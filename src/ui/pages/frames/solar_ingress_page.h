#pragma once
// The solar-ingress page ("solar-ingress"): the day's three boxes, the place
// of stay, and the pairs of the return chart's planets as many degrees apart
// as days have passed since the return. Its chart is the return chart with
// the pairs' arcs and only their planets.
#include <gtkmm.h>

#include <optional>

#include "controllers/solar_ingress_page_model.h"
#include "ui/pages/frames/date_boxes_field.h"
#include "ui/pages/frames/result_page.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/location_box.h"

namespace nb {

class SolarIngressPage : public ResultPage {
public:
    SolarIngressPage();

    std::vector<Gtk::Widget*> buildToolbar() override;
    void shownInPane() override;
    void refresh() override;

    SolarIngressPageModel& model() { return model_; }
    DateBoxesField& dates() { return dates_; }
    DataTable& table() { return table_; }
    LocationBox& placeCard() { return place_; }

    void selectLocation();

private:
    std::vector<DataColumn> columns() const;

    SolarIngressPageModel model_;
    Gtk::ScrolledWindow scroll_;
    Gtk::Box body_{Gtk::ORIENTATION_VERTICAL, 0};
    DateBoxesField dates_;
    LocationBox place_;
    DataTable table_;
    std::string columnsLanguage_;
};

}  // namespace nb
