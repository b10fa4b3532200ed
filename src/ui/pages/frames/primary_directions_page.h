#pragma once
// The primary-directions page ("primary-directions"): the year with its step
// buttons, the place of the solar returns, and the year's directions to the
// Ascendant and the Midheaven in four columns. The chart page shows the
// directions ribbon beside the chart for the year this page publishes.
#include <gtkmm.h>

#include "controllers/primary_directions_page_model.h"
#include "ui/pages/frames/result_page.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/year_stepper.h"

namespace nb {

class PrimaryDirectionsPage : public ResultPage {
public:
    static constexpr int ROW_HEIGHT = 65;

    PrimaryDirectionsPage();

    std::vector<Gtk::Widget*> buildToolbar() override;
    // The chart stays the radix the frame reset left; it is drawn anew so
    // that the previous page's chart does not linger in the view.
    void shownInPane() override;
    void refresh() override;

    PrimaryDirectionsPageModel& model() { return model_; }
    DataTable& table() { return table_; }
    Gtk::Label& yearLabel() { return year_; }
    // The step buttons by their step: -5, -1, +1, +5.
    Gtk::Button& stepButton(int by) { return stepper_.button(by); }
    const Gtk::Label& placeLabel() const { return place_; }
    void selectLocation();

private:
    std::vector<DataColumn> columns() const;
    Gtk::Widget* makeCard();

    PrimaryDirectionsPageModel model_;
    Gtk::Label year_;
    YearStepper stepper_;  // around year_
    Gtk::ScrolledWindow scroll_;
    Gtk::Box body_{Gtk::ORIENTATION_VERTICAL, 12};
    Gtk::Box card_{Gtk::ORIENTATION_VERTICAL, 2};
    Gtk::Label cardTitle_, place_, position_;
    DataTable table_;
    std::string columnsLanguage_;
};

}  // namespace nb
