#include "controllers/main_controller.h"

namespace nb {

void MainController::setCurrentTableIndex(int index) {
    currentTableIndex_ = index;
    notifyListeners();
}

void MainController::setCurrentDiagramIndex(int index) {
    currentDiagramIndex_ = index;
    notifyListeners();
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
    if (disposed_) return {};
    return frames_.listen(std::move(handler));
}

void MainController::dispose() {
    disposed_ = true;
    // Requests already made are still delivered (they hold their listeners);
    // nothing new reaches the stream.
    frames_ = Broadcast<FrameRequest>{};
    removeAllListeners();
}

}  // namespace nb
