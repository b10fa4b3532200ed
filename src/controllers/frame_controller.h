#pragma once
// The workspace's controller of its side pane: turns a frame id into a new
// result page and holds that page and the pane's title. Every request first
// puts the shared chart back to its plain state (inner-outer, all planets,
// the radix chart unless a decades chart stays in place as the pane closes).
#include <any>
#include <optional>
#include <string>

#include "controllers/change_notifier.h"
#include "controllers/frame_pages.h"

namespace nb {

class FrameController : public ChangeNotifier {
public:
    enum class Shown {
        page,          // a new page of the id is the frame
        none,          // no id, or one that names no page: the pane is empty
        notAvailable,  // a known id whose page is not built into this program
    };

    // Resets the chart, then makes the page of `id` (see Shown). The payload
    // of "transits" and "royal-transit" is their start time: a DateTime, or
    // nothing for now; any other payload raises AppError before anything
    // changes. The title is left to the caller.
    Shown show(const std::optional<std::string>& id = std::nullopt, const std::any& payload = {});

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    const FramePagePtr& frame() const { return frame_; }
    void setFrame(FramePagePtr frame);

private:
    std::optional<std::string> title_;
    FramePagePtr frame_;
};

}  // namespace nb
