/*
 * Keeps the chosen table, chart variant and table title, and passes page requests on through a
 * stream. Setters store the value and notify the listeners, even when the value is the same.
 * Requests travel separately through frames_, which works until dispose().
 */
#include "controllers/main_controller.h"

#include "base/texts.h"

namespace nb {

void MainController::setCurrentTableIndex(int index) {
    currentTableIndex_ = index;
    notifyListeners();
}

void MainController::setCurrentDiagramIndex(int index) {
    currentDiagramIndex_ = index;
    notifyListeners();
}

// Index 0 and any index without a case give the aspects title.
std::string MainController::tableTitle(int index) {
    const auto& t = Texts::get();
    switch (index) {
        case 1: return t.menuTableScores();
        case 2: return t.menuTableHouseRulers();
        case 3: return t.menuTablePositions();
        case 4: return t.menuTableFixedStarPositions();
        case 5: return t.menuTableFixedStarAspects();
        case 6: return t.menuTableHoroscopeDetails();
        case 7: return t.menuTableActivations();
        case 9: return t.menuTableZigZag();
        default: return t.lblTableAspects();
    }
}

void MainController::setCurrentTableTitle(std::string title) {
    currentTableTitle_ = std::move(title);
    notifyListeners();
}

void MainController::showFrame(std::optional<std::string> id, std::optional<std::string> title) {
    if (disposed_) return;
    frames_.add(FrameRequest{std::move(id), std::move(title), {}});
}

Subscription MainController::showFrameListener(std::function<void(const FrameRequest&)> handler) {
    // After dispose() the caller gets an empty Subscription and the handler is not kept.
    if (disposed_) return {};
    return frames_.listen(std::move(handler));
}

void MainController::dispose() {
    // Set first, so that showFrame() and showFrameListener() turn away calls from here on.
    disposed_ = true;
    // Requests already made are still delivered (they hold their listeners);
    // nothing new reaches the stream.
    frames_ = Broadcast<FrameRequest>{};
    removeAllListeners();
}

}  // namespace nb
