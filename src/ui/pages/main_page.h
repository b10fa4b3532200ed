#pragma once
// The workspace: the body of the home screen while a horoscope is current.
// Two tabs under a floating header, CHART (the chart page) and TABLE (the
// chosen analysis table), and beside them the side pane with the result
// page the menus asked for, divided by the split view; on an extra-wide
// window with several horoscopes open, the strip of open horoscopes down
// its left edge. Its state and rules are WorkspaceController's; this class
// shows them.
#include <gtkmm.h>

#include <memory>

#include "controllers/workspace_controller.h"
#include "ui/pages/workspace_slots.h"
#include "ui/pages/workspace_tabs.h"
#include "ui/refresh_on.h"
#include "ui/widgets/frame_tasks.h"

namespace nb {

class AstrogramPage;
class FrameContainer;
class TableContainer;
class VerticalSplitView;
class HomeHost;

class MainPage : public Gtk::Box, public WorkspaceView, public Refreshable {
public:
    using Tab = WorkspaceTabs::Tab;

    explicit MainPage(HomeHost& host);
    ~MainPage() override;

    // Registers the workspace as the home screen's body (installScreens).
    static void install();

    // The home screen calls it at each of its redraws.
    void refresh() override;
    void showTab(Tab tab);
    Tab activeTab() const { return tab_; }
    // The entries of the two menus, as the header's buttons open them.
    void openTableMenu(Gtk::Widget& anchor);
    void openChartMenu(Gtk::Widget& anchor);
    // What choosing an entry does.
    void chooseTable(int index, const std::string& label);
    void chooseChart(int index);
    // Re-labels a chart whose title is a text of the language before a switch.
    void relabelChart();

    WorkspaceController& controller() { return *controller_; }
    WorkspaceTabs& tabs() { return tabs_; }
    AstrogramPage& chartPage() { return *chartPage_; }
    VerticalSplitView& splitView() { return *split_; }
    FrameContainer* frameContainer() const { return frame_.get(); }
    TableContainer* tableContainer() const { return table_; }
    Gtk::Widget* strip() const { return strip_; }

    // ---- WorkspaceView
    void redraw() override { refresh(); }
    void afterNextFrame(std::function<void()> task) override { frameTasks_.afterNextFrame(std::move(task)); }
    bool isShown() const override { return true; }
    int windowWidth() const override;
    void showPage() override;
    void frameShown() override;
    void pageNotAvailable() override;
    void refreshStrip() override;

protected:
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    void refreshTable();
    void refreshStripSlot();

    HomeHost& host_;
    FrameTasks frameTasks_{*this};
    // Made first, gone last: the views below read its controllers.
    std::unique_ptr<WorkspaceController> controller_;
    Tab tab_ = Tab::chart;

    std::unique_ptr<VerticalSplitView> split_;
    Gtk::Box left_{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::Widget* strip_ = nullptr;
    Gtk::Overlay tabArea_;
    Gtk::Stack stack_;
    WorkspaceTabs tabs_;
    std::unique_ptr<AstrogramPage> chartPage_;
    Gtk::Box tableHolder_{Gtk::ORIENTATION_VERTICAL, 0};
    TableContainer* table_ = nullptr;
    int shownTableIndex_ = -1;
    std::unique_ptr<FrameContainer> frame_;

    int mainListener_ = 0;
    int laidOutWidth_ = -1, laidOutPaneWidth_ = -1;
    void scheduleLayout();
    sigc::connection pendingLayout_;
    Subscription opened_, changed_, closed_, switched_;
    RefreshOn refreshOn_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nb
