#pragma once
// The personars page ("personars"): the thirteen personars of the current
// horoscope; a chosen row shows its chart around the radix, chosen again
// the radix alone.
#include <gtkmm.h>

#include "controllers/personars_page_model.h"
#include "ui/pages/frames/result_page.h"
#include "ui/widgets/data_table.h"

namespace nb {

class PersonarsPage : public ResultPage {
public:
    PersonarsPage();

    std::vector<Gtk::Widget*> buildToolbar() override;
    void refresh() override;

    PersonarsPageModel& model() { return model_; }
    DataTable& table() { return table_; }
    void exportList();

private:
    std::vector<DataColumn> columns() const;

    PersonarsPageModel model_;
    DataTable table_;
    std::string columnsLanguage_;
};

}  // namespace nb
