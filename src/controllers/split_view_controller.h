#pragma once
// The division of the workspace between its tabs (left) and the side pane
// (right). The panes are known by identity only; a pane that is absent gives
// the other the whole width. The stored ratio is the left pane's share of
// maxWidth (the width both share: the view's less the divider when both
// panes are there); it returns to 0.6 whenever a pane appears where there
// was none.
#include "controllers/change_notifier.h"

namespace nb {

class VerticalSplitViewController : public ChangeNotifier {
public:
    using Pane = const void*;
    static constexpr double DEFAULT_RATIO = 0.6;
    static constexpr int DIVIDER = 16;

    Pane left() const { return left_; }
    // The same pane again changes nothing; a first pane resets the ratio.
    void setLeft(Pane pane);
    Pane right() const { return right_; }
    void setRight(Pane pane);

    // 0 without a left pane, 1 without a right one, else the stored ratio.
    double ratio() const;
    double storedRatio() const { return ratio_; }
    void setRatio(double ratio);
    double maxWidth() const { return maxWidth_; }
    void setMaxWidth(double width);
    double width1() const { return maxWidth_ * ratio(); }
    double width2() const { return maxWidth_ * (1 - ratio()); }

    // A drag of the divider by dx pixels (only the horizontal part counts).
    void drag(double dx) { setRatio(draggedRatio(ratio(), dx, maxWidth_)); }
    // A double tap on the divider; `wide`: the view is 650 or more wide.
    void doubleTap(bool wide) { setRatio(doubleTappedRatio(ratio(), wide)); }

    // ratio + dx / maxWidth held within 0..1; with nothing to share the
    // divider goes to an end (1 when there is no movement either).
    static double draggedRatio(double ratio, double dx, double maxWidth);
    // Snaps to an end from between (0.6 or more: the left pane takes all);
    // from an end back to 0.6 when wide, to the other end otherwise.
    static double doubleTappedRatio(double ratio, bool wide);

private:
    Pane left_ = nullptr;
    Pane right_ = nullptr;
    double ratio_ = DEFAULT_RATIO;
    double maxWidth_ = 0;
};

}  // namespace nb
