#pragma once
// The tertiary-directions page ("tertiary-directions"): the day's three
// boxes and the natal planets that the directed planets reach on that day.
// Its chart is the radix with the directions' arcs and only their planets.
#include <gtkmm.h>

#include "controllers/tertiary_page_model.h"
#include "ui/pages/frames/date_boxes_field.h"
#include "ui/pages/frames/result_page.h"
#include "ui/widgets/data_table.h"

namespace nb {

class TertiaryPage : public ResultPage {
public:
    TertiaryPage();

    std::vector<Gtk::Widget*> buildToolbar() override;
    void shownInPane() override;
    void refresh() override;

    TertiaryPageModel& model() { return model_; }
    DateBoxesField& dates() { return dates_; }
    DataTable& table() { return table_; }

private:
    std::vector<DataColumn> columns() const;

    TertiaryPageModel model_;
    Gtk::ScrolledWindow scroll_;
    Gtk::Box body_{Gtk::ORIENTATION_VERTICAL, 20};
    DateBoxesField dates_;
    DataTable table_;
    std::string columnsLanguage_;
};

}  // namespace nb
