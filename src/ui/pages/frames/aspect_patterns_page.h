#pragma once
// The aspect-patterns page ("aspect-patterns"): the named configurations of
// the current horoscope; a chosen row highlights its planets on the chart
// (and chart taps select nothing meanwhile), chosen again or a tap beside
// the rows clears the highlight.
#include <gtkmm.h>

#include "controllers/aspect_patterns_page_model.h"
#include "ui/pages/frames/result_page.h"
#include "ui/widgets/data_table.h"

namespace nb {

class AspectPatternsPage : public ResultPage {
public:
    AspectPatternsPage();

    // The chart stays the radix the frame reset left; it is drawn anew so
    // that the previous page's chart does not linger in the view.
    void shownInPane() override;
    void refresh() override;

    AspectPatternsPageModel& model() { return model_; }
    DataTable& table() { return table_; }
    // The page's area around the table (a tap there outside the rows clears
    // the highlight).
    Gtk::EventBox& area() { return area_; }

private:
    std::vector<DataColumn> columns() const;

    AspectPatternsPageModel model_;
    Gtk::EventBox area_;
    DataTable table_;
    std::string columnsLanguage_;
    bool rowTapped_ = false;
};

}  // namespace nb
