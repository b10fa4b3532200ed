#pragma once
// The rectification workbench, the result page of the frame id
// "primary-correction": the current radix horoscope's life events tested
// against primary directions, in four tabs (events, directions, analysis,
// birth-time search) over one shared, ordered event list. Without events it
// offers to add one. In selection mode the tab bar gives way to a back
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
    Gtk::ToggleButton& tab(int index) { return tabs_.at(static_cast<std::size_t>(index)); }

protected:
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    void buildEmptyState();
    void buildHeader();
    void showTab(int index);
    // Scrolls the tab bar (where it is narrower than its tabs) to the chosen tab.
    void revealTab(int index);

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
    Gtk::ScrolledWindow tabScroll_;
    Gtk::Box tabBar_{Gtk::ORIENTATION_HORIZONTAL, 6};
    std::array<Gtk::ToggleButton, RectificationModel::TAB_COUNT> tabs_;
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
    bool quiet_ = false;
    int width_ = 0;
    sigc::connection pending_, pendingWidth_, pendingSync_, pendingReveal_;
    RefreshOn refreshOn_;
};

}  // namespace nb
