#pragma once
// The workspace without its widgets: the side pane's page (through its own
// FrameController), the split between the tabs and the pane, the synastry
// switcher's flags and the ribbon's year. It is the one listener of the
// frame requests that MainController carries, turns each into a page and
// announces the close of the frame that was shown with "frame.closed".
//
// Every subscription ends with the controller, the frame requests included:
// a request that arrives after the workspace is gone reaches nothing, and
// each new workspace listens anew.
#include <any>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "controllers/frame_controller.h"
#include "controllers/main_controller.h"
#include "controllers/split_view_controller.h"
#include "base/events.h"

namespace nb {

// What the controller asks of the screen.
class WorkspaceView {
public:
    virtual ~WorkspaceView() = default;
    // Writes the present state into the widgets; the split view among them
    // hands its panes to splitController() (the side pane is there while
    // the frame controller holds a page).
    virtual void redraw() = 0;
    // Runs the task once after the next frame has been drawn.
    virtual void afterNextFrame(std::function<void()> task) = 0;
    // Whether the workspace is still on screen.
    virtual bool isShown() const = 0;
    virtual int windowWidth() const = 0;
    // Runs FrameMixin::shownInPane of the page the frame controller now holds.
    virtual void showPage() = 0;
    // A page has been shown in the side pane (the host's own follow-up).
    virtual void frameShown() = 0;
    // Tells the user that the page of a frame id is not built in yet.
    virtual void pageNotAvailable() = 0;
    // Redraws the strip of open horoscopes when it is shown.
    virtual void refreshStrip() {}
};

class WorkspaceController {
public:
    // The synastry switcher's flags (inner-outer, outer-inner, separated):
    // one shared object that the switcher changes in place.
    using SynastryFlags = std::array<bool, 3>;

    WorkspaceController(MainController& main, WorkspaceView& view);
    ~WorkspaceController();
    WorkspaceController(const WorkspaceController&) = delete;
    WorkspaceController& operator=(const WorkspaceController&) = delete;

    // The start, once: the year of today, then the frame requests, the
    // manager's switches and the bus.
    void start();

    // Shows the page of a frame id in the side pane, or empties it for none
    // or an unknown id (a frame request, or the close button without id).
    void showFrame(const std::optional<std::string>& id = std::nullopt,
                   const std::optional<std::string>& title = std::nullopt, const std::any& payload = {});
    // The pane's close button: empties the pane, then fits the chart.
    void closePane();
    // Fits the shared chart below the tab header (a no-op before the chart
    // view has been laid out).
    static void fitChart();

    FrameController& frameController() { return frame_; }
    VerticalSplitViewController& splitController() { return split_; }
    MainController& mainController() { return main_; }
    const std::shared_ptr<SynastryFlags>& synastryFlags() const { return flags_; }
    const std::optional<std::string>& frameId() const { return frameId_; }
    int year() const { return year_; }
    bool hasPage() const { return frame_.frame() != nullptr; }

    // The chart's change and the bus's "settings.changed": the flags follow
    // the chart's paint mode.
    void followPaintMode();

private:
    void onSwitch(const SwitchEvent& e);
    void onEvent(const Event& e);
    // The chart changed (or the settings): the flags, the pane and the strip.
    void followChart();

    MainController& main_;
    WorkspaceView& view_;
    FrameController frame_;
    VerticalSplitViewController split_;
    std::shared_ptr<SynastryFlags> flags_ = std::make_shared<SynastryFlags>(SynastryFlags{false, true, false});
    std::optional<std::string> frameId_;
    int year_ = 2023;
    Subscription frames_, switches_, chartChanges_, events_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nb
