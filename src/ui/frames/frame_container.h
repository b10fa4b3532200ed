#pragma once
// The card of the workspace's side pane: a header with the shown page's own
// controls, its title and a close button, above the page itself. It reads
// its FrameController at each refresh(): the header is made anew (so the
// page's controls and the title follow the page) and the page is put in
// when the controller holds another one.
#include <gtkmm.h>

#include <functional>

#include "controllers/frame_controller.h"

namespace nb {

class FrameContainer : public Gtk::Box {
public:
    FrameContainer(FrameController& controller, std::function<void()> onClose);
    ~FrameContainer() override;

    // Another controller to read from.
    void setController(FrameController& controller);
    void refresh();

    Gtk::Label& titleLabel() { return title_; }
    Gtk::Button& closeButton() { return close_; }
    // The header's controls of the page (made by its buildToolbar).
    std::vector<Gtk::Widget*> toolbarItems() { return toolbar_.get_children(); }
    // The page on show (null while the controller holds none).
    Gtk::Widget* page() const { return pageWidget_; }

private:
    void showPage(const FramePagePtr& page);

    FrameController* controller_;
    std::function<void()> onClose_;
    Gtk::Box card_{Gtk::ORIENTATION_VERTICAL, 0};
    Gtk::Box header_{Gtk::ORIENTATION_HORIZONTAL, 4};
    Gtk::Box toolbar_{Gtk::ORIENTATION_HORIZONTAL, 4};
    Gtk::Label title_;
    Gtk::Button close_;
    Gtk::Box body_{Gtk::ORIENTATION_VERTICAL, 0};
    FramePagePtr page_;
    Gtk::Widget* pageWidget_ = nullptr;
};

}  // namespace nb
