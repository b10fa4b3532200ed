#pragma once
// The search tab of the rectification workbench: the original birth time
// with Restore, the settings of the search (active events per priority, the
// interval), the trial time in three boxes, the start button, the running
// search's percentage, and the last result of the current horoscope as a
// stacked bar chart and a candidate table, where a bar or a row makes its
// candidate the birth time.
//
// The tab lives as long as the workbench: a search goes on while another
// tab is shown, and ends with the workbench (controllers/birth_time_search.h
// holds the rules).
#include <gtkmm.h>

#include <array>

#include "controllers/birth_time_search.h"
#include "base/events.h"
#include "ui/refresh_on.h"

namespace nb {

class RectificationModel;
class CircularProgress;
class StackedBarChart;
class DataTable;

class SearchTab : public Gtk::Box {
public:
    explicit SearchTab(RectificationModel& model);
    ~SearchTab() override;

    void refresh();
    BirthTimeSearch& search() { return search_; }
    StackedBarChart& chart() { return *chart_; }
    // The notice over a result whose events changed since its search.
    Gtk::Label& staleNotice() { return stale_; }
    // The box of the original time and the search's settings.
    Gtk::Box& settingsBox() { return box_; }
    DataTable& candidates() { return *table_; }
    CircularProgress& progress() { return *progress_; }
    Gtk::SpinButton& box(TimePart part) { return spins_[static_cast<std::size_t>(part)]; }

protected:
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    void onUpdate(BirthTimeSearch::Update update);
    void applyWidth(int width);
    void showResult();
    void pickAt(int index);

    RectificationModel& model_;
    BirthTimeSearch search_;
    Gtk::ScrolledWindow scroll_;
    Gtk::Box content_{Gtk::ORIENTATION_VERTICAL, 12};
    // The box of the original time and the settings.
    Gtk::Box box_{Gtk::ORIENTATION_VERTICAL, 6};
    Gtk::Label originalTitle_, original_, settingsTitle_, activeLabel_, activeValue_, intervalLabel_, intervalValue_;
    Gtk::Button restore_;
    // The trial time.
    Gtk::Grid boxes_;
    std::array<Gtk::Box, 3> boxCells_;
    std::array<Gtk::Label, 3> boxLabels_;
    std::array<Gtk::SpinButton, 3> spins_;
    bool boxesInRow_ = false;
    bool quiet_ = false;
    Gtk::Button start_;
    Gtk::Box searching_{Gtk::ORIENTATION_VERTICAL, 8};
    Gtk::Label searchingLabel_, error_, stale_;
    CircularProgress* progress_ = nullptr;
    StackedBarChart* chart_ = nullptr;
    DataTable* table_ = nullptr;
    Gtk::Box resultBox_{Gtk::ORIENTATION_VERTICAL, 12};
    int laidOutWidth_ = -1;
    sigc::connection pendingLayout_;
    RefreshOn refreshOn_;
};

}  // namespace nb
