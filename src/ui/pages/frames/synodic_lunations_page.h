#pragma once
// The synodic lunations page ("synodic-lunations"): the year with its step
// buttons and the year's lunations; a chosen row shows its chart around the
// radix, chosen again the radix alone.
#include <gtkmm.h>

#include "controllers/synodic_lunations_page_model.h"
#include "ui/pages/frames/result_page.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/year_stepper.h"

namespace nb {

class SynodicLunationsPage : public ResultPage {
public:
    SynodicLunationsPage();

    std::vector<Gtk::Widget*> buildToolbar() override;
    void refresh() override;

    SynodicLunationsPageModel& model() { return model_; }
    DataTable& table() { return table_; }
    Gtk::Label& yearLabel() { return year_; }
    // The step buttons by their step: -5, -1, +1, +5.
    Gtk::Button& stepButton(int by) { return stepper_.button(by); }

private:
    std::vector<DataColumn> columns() const;

    SynodicLunationsPageModel model_;
    Gtk::Label year_;
    YearStepper stepper_;  // around year_
    DataTable table_;
    std::string columnsLanguage_;
};

}  // namespace nb
