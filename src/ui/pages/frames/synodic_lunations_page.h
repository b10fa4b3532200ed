#pragma once
// The synodic lunations page ("synodic-lunations"): the year with its step
// buttons and the year's lunations; a chosen row shows its chart around the
// radix, chosen again the radix alone.
#include <gtkmm.h>

#include "controllers/synodic_lunations_page_model.h"
#include "ui/pages/frames/result_page.h"
#include "ui/widgets/data_table.h"

namespace nb {

class SynodicLunationsPage : public ResultPage {
public:
    SynodicLunationsPage();

    std::vector<Gtk::Widget*> buildToolbar() override;
    void refresh() override;

    SynodicLunationsPageModel& model() { return model_; }
    DataTable& table() { return table_; }
    Gtk::Label& yearLabel() { return year_; }
    Gtk::Button& stepButton(int years);

private:
    std::vector<DataColumn> columns() const;

    SynodicLunationsPageModel model_;
    Gtk::Box controls_{Gtk::ORIENTATION_HORIZONTAL, 5};
    Gtk::Button back5_, back1_, forward1_, forward5_;
    Gtk::Label year_;
    DataTable table_;
    std::string columnsLanguage_;
};

}  // namespace nb
