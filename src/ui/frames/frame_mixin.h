#pragma once
// What every result page shown in the workspace's side pane carries: the
// controls its frame header shows next to the page title, and the moment the
// workspace has made it the pane's content.
#include <gtkmm/widget.h>

#include <vector>

namespace nb {

class FrameMixin {
public:
    virtual ~FrameMixin() = default;

    // The header controls, made anew for each call and handed over to the
    // header (managed widgets); none by default.
    virtual std::vector<Gtk::Widget*> buildToolbar() { return {}; }
    // Called right after the page became the side pane's content; the
    // date-based pages set up the chart here. Nothing by default.
    virtual void show() {}
};

}  // namespace nb
