#pragma once
// The home screen's controller of the workspace. It outlives the workspace:
// it remembers the table and the chart variant the user chose, with the
// table's title, and it carries the menus' requests for a result page (a
// "frame") to the workspace.
#include <any>
#include <functional>
#include <optional>
#include <string>

#include "controllers/change_notifier.h"
#include "base/events.h"

namespace nb {

// One request for the workspace's side pane. Without an id it asks for no
// page (the pane is emptied).
struct FrameRequest {
    std::optional<std::string> id;
    std::optional<std::string> title;
    std::any payload;
};

class MainController : public ChangeNotifier {
public:
    // Index of the table of the TABLE tab (0 aspects ... 9 astro zig-zag).
    int currentTableIndex() const { return currentTableIndex_; }
    void setCurrentTableIndex(int index);
    // Chart variant of the CHART tab: 0 radix, 1 decades.
    int currentDiagramIndex() const { return currentDiagramIndex_; }
    void setCurrentDiagramIndex(int index);
    // The TABLE tab's title of a table index, in the language in use (the
    // tab shows this one, so it follows a language switch).
    static std::string tableTitle(int index);
    // Label of the chosen table as the menu gave it.
    const std::string& currentTableTitle() const { return currentTableTitle_; }
    void setCurrentTableTitle(std::string title);

    // Puts {id, title, no payload} on the frame-request stream and returns
    // at once; the workspace receives it in a later turn of the loop, in the
    // order of the requests. Does nothing once the controller is disposed.
    void showFrame(std::optional<std::string> id = std::nullopt, std::optional<std::string> title = std::nullopt);
    // The frame-request stream (the workspace is its only listener).
    Subscription showFrameListener(std::function<void(const FrameRequest&)> handler);

    // Closes the frame-request stream, then forgets the listeners.
    void dispose();
    bool isDisposed() const { return disposed_; }

private:
    int currentTableIndex_ = 0;
    int currentDiagramIndex_ = 0;
    std::string currentTableTitle_;
    Broadcast<FrameRequest> frames_;
    bool disposed_ = false;
};

}  // namespace nb
