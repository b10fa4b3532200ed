#pragma once
// The royal-transit page ("royal-transit"): the date and time boxes and the
// exact aspects of natal and transit planets that a fixed star marks. Its
// chart is the radix with the transit planets and their stars outside.
#include <gtkmm.h>

#include <optional>

#include "controllers/royal_transit_page_model.h"
#include "ui/pages/frames/date_boxes_field.h"
#include "ui/pages/frames/result_page.h"
#include "ui/widgets/data_table.h"

namespace nb {

class RoyalTransitPage : public ResultPage {
public:
    static constexpr Argb NATAL_GREEN = 0xFF2E7D32;
    static constexpr Argb TRANSIT_RED = 0xFFFF5252;

    explicit RoyalTransitPage(const std::optional<DateTime>& start = std::nullopt);

    std::vector<Gtk::Widget*> buildToolbar() override;
    void shownInPane() override;
    void refresh() override;

    RoyalTransitPageModel& model() { return model_; }
    DateBoxesField& dates() { return dates_; }
    DataTable& table() { return table_; }
    void exportList();

    // The planet label of the list (sign and planet glyphs, then the small
    // marks), in a colour.
    static std::string planetMarkup(const RoyalTransitPageModel::PlanetLabel& label, Argb colour);

private:
    std::vector<DataColumn> columns() const;

    RoyalTransitPageModel model_;
    Gtk::ScrolledWindow scroll_;
    Gtk::Box body_{Gtk::ORIENTATION_VERTICAL, 20};
    DateBoxesField dates_;
    DataTable table_;
    std::string columnsLanguage_;
};

}  // namespace nb
