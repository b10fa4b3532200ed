/*
 * Holds the pane identities, the stored ratio and the shared width and notifies listeners when
 * they change, while the drag and double-tap arithmetic is static and works from the effective
 * ratio.
 */
#include "controllers/split_view_controller.h"

#include <algorithm>
#include <cmath>

namespace nb {

void VerticalSplitViewController::setLeft(Pane pane) {
    if (left_ && pane == left_) return;
    if (!left_) ratio_ = DEFAULT_RATIO;
    left_ = pane;
    notifyListeners();
}

void VerticalSplitViewController::setRight(Pane pane) {
    if (pane == right_) return;
    if (!right_) ratio_ = DEFAULT_RATIO;
    right_ = pane;
    notifyListeners();
}

double VerticalSplitViewController::ratio() const {
    if (!left_) return 0;
    if (!right_) return 1;
    return ratio_;
}

void VerticalSplitViewController::setRatio(double ratio) {
    ratio_ = ratio;
    notifyListeners();
}

void VerticalSplitViewController::setMaxWidth(double width) {
    maxWidth_ = width;
    notifyListeners();
}

double VerticalSplitViewController::draggedRatio(double ratio, double dx, double maxWidth) {
    const double r = ratio + dx / maxWidth;
    // With a width of 0 and no movement, 0 / 0 gives not-a-number, which std::clamp would pass
    // through; an infinite quotient is left for the clamp to bring to 0 or 1.
    if (std::isnan(r)) return 1;
    return std::clamp(r, 0.0, 1.0);
}

double VerticalSplitViewController::doubleTappedRatio(double r, bool wide) {
    if (r > 0 && r < DEFAULT_RATIO) return 0;
    if (r >= DEFAULT_RATIO && r < 1) return 1;
    if (r >= 1) return wide ? DEFAULT_RATIO : 0;
    return wide ? DEFAULT_RATIO : 1;  // r is 0
}

}  // namespace nb
