#pragma once
// What every result page shown in the workspace's side pane carries: the
// controls its frame header shows next to the page title, and the moment the
// workspace has made it the pane's content.
//
// A result page is a widget, a FramePage (what FrameController holds) and a
// FrameMixin at once; FrameBox is the usual base:
//
//   class TransitsPage : public FrameBox { ... };
//   FramePages::registerPage(FrameIds::TRANSITS, [](const std::optional<DateTime>& start) {
//       return std::make_shared<TransitsPage>(start);
//   });
//
// The page is owned by the FramePagePtr (never Gtk::manage it); the frame
// container (ui/frames/frame_container.h) shows it under its header and lets
// go of it when the pane shows another page or closes.
#include <gtkmm/box.h>
#include <gtkmm/widget.h>

#include <vector>

#include "controllers/frame_pages.h"

namespace nb {

class FrameMixin {
public:
    virtual ~FrameMixin() = default;

    // The header controls, made anew for each call and handed over to the
    // header (managed widgets); none by default. The header asks again at
    // each refresh of the workspace, so they may follow the page's state.
    virtual std::vector<Gtk::Widget*> buildToolbar() { return {}; }
    // Called right after the page became the side pane's content; the
    // date-based pages set up the chart here (after their first frame:
    // FrameTasks, ui/widgets/frame_tasks.h). Nothing by default.
    virtual void shownInPane() {}
};

// A vertical box that is a result page.
class FrameBox : public Gtk::Box, public FramePage, public FrameMixin {
public:
    FrameBox() : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0) {}
};

// The widget and the contract of a page held by FrameController; null for
// a page that is not both.
inline Gtk::Widget* frameWidget(const FramePagePtr& page) { return dynamic_cast<Gtk::Widget*>(page.get()); }
inline FrameMixin* frameMixin(const FramePagePtr& page) { return dynamic_cast<FrameMixin*>(page.get()); }

}  // namespace nb
