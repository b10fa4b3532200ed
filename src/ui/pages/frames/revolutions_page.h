#pragma once
// The revolutions page ("revolutions"): the step buttons around the planet
// choice, and eleven returns of the planet around now, cast for the place
// of stay. A chosen row shows its return chart around the radix.
#include <gtkmm.h>

#include "controllers/revolutions_page_model.h"
#include "ui/pages/frames/result_page.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/year_stepper.h"

namespace nb {

class RevolutionsPage : public ResultPage {
public:
    RevolutionsPage();

    std::vector<Gtk::Widget*> buildToolbar() override;
    void shownInPane() override;
    void refresh() override;

    RevolutionsPageModel& model() { return model_; }
    DataTable& table() { return table_; }
    Gtk::ComboBox& planetChoice() { return planet_; }
    Gtk::Button& stepButton(int by) { return stepper_.button(by); }
    void selectLocation();
    void exportList();

private:
    class PlanetColumns : public Gtk::TreeModel::ColumnRecord {
    public:
        PlanetColumns() {
            add(markup);
            add(index);
        }
        Gtk::TreeModelColumn<Glib::ustring> markup;
        Gtk::TreeModelColumn<int> index;
    };
    std::vector<DataColumn> columns() const;
    void fillPlanets();

    RevolutionsPageModel model_;
    PlanetColumns planetColumns_;
    Glib::RefPtr<Gtk::ListStore> planets_;
    Gtk::ComboBox planet_;
    Gtk::CellRendererText planetRenderer_;
    YearStepper stepper_;  // around planet_
    DataTable table_;
    std::string columnsLanguage_;
    MoonNodeType planetsNodeType_ = MoonNodeType::MEAN;
    bool quiet_ = false;
};

}  // namespace nb
