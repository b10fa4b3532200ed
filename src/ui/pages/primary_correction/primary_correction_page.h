#pragma once
// The rectification workbench, the result page of the frame id
// "primary-correction": the current radix horoscope's life events tested
// against primary directions, in four tabs (events, directions, analysis,
// birth-time search) over one shared, ordered event list. Without events it
// offers to add one. The workbench asks for the width of its tab row and
// of its tables; the tab bar turns into a selector where its row does not
// fit all the same. In selection mode the tab bar gives way to a back
// button and the number of active events; a floating "New event" button
// sits over the first two tabs.
//
// The page's state is RectificationModel's (controllers/); the page writes
// it into its widgets in one refresh, asked for in an idle turn after each
// change, so several changes draw once.
#include <gtkmm.h>

#include <array>

#include "controllers/rectification_model.h"
#include "base/events.h"
#include "ui/frames/frame_mixin.h"
#include "ui/refresh_on.h"
#include "ui/widgets/fitting_tab_bar.h"
#include "ui/widgets/scroll_group.h"

namespace nb {

class LifeEventList;
class DirectionList;
class AnalysisTab;
class SearchTab;

class PrimaryCorrectionPage : public FrameBox {
public:
    PrimaryCorrectionPage();
    ~PrimaryCorrectionPage() override;

    // Registers the page for its frame id.
    static void install();

    void refresh();
    void requestRefresh();

    RectificationModel& model() { return model_; }
    LifeEventList& events() { return *events_; }
    DirectionList& directions() { return *directions_; }
    AnalysisTab& analysis() { return *analysis_; }
    SearchTab& search() { return *search_; }
    ScrollGroup& scrollGroup() { return scrollGroup_; }
    bool showsFloatingButton() const { return fabRevealer_.get_reveal_child(); }
    // The tabs (not the empty-state screen) are on show.
    bool showsTabs() const { return body_.get_visible_child_name() == "tabs"; }
    bool showsSelectionHeader() const { return header_.get_visible_child_name() == "selection"; }
    int shownTab() const { return shownTab_; }
    Gtk::ToggleButton& tab(int index) { return tabBar_.tab(index); }
    FittingTabBar& tabBar() { return tabBar_; }

protected:
    void on_size_allocate(Gtk::Allocation& allocation) override;
    // Never narrower than its tab row (nor its tables): the selector stands
    // in for the row only where the window cannot give the workbench that.
    void get_preferred_width_vfunc(int& minimum, int& natural) const override;

private:
    void buildEmptyState();
    void buildHeader();
    void showTab(int index);

    RectificationModel model_;
    ScrollGroup scrollGroup_;
    Gtk::Stack body_;
    // Without events.
    Gtk::Box empty_{Gtk::ORIENTATION_VERTICAL, 25};
    Gtk::Label emptyText_;
    Gtk::Button newEvent_;
    // With events: the header, the tabs and the floating button over them.
    Gtk::Box main_{Gtk::ORIENTATION_VERTICAL};
    Gtk::Stack header_;
    FittingTabBar tabBar_{RectificationModel::TAB_COUNT, "rect-tab-", "nb-rect-tab"};
    Gtk::Box selectionHeader_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button back_;
    Gtk::Label activeCount_;
    Gtk::Overlay overlay_;
    Gtk::Stack tabStack_;
    Gtk::Revealer fabRevealer_;
    Gtk::Button fab_;
    Gtk::Label fabLabel_;
    LifeEventList* events_ = nullptr;
    DirectionList* directions_ = nullptr;
    AnalysisTab* analysis_ = nullptr;
    SearchTab* search_ = nullptr;
    int shownTab_ = -1;
    int width_ = 0;
    sigc::connection pending_, pendingWidth_, pendingSync_;
    RefreshOn refreshOn_;
};

}  // namespace nb
