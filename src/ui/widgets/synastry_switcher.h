#pragma once
// Three toggle buttons over the chart, one above the other, that choose
// which chart is drawn inside: the first, the second, or both side by side.
// The highlight shows the host's selection list only (the workspace's, kept
// for the whole run), which a press changes in place; a mode set elsewhere
// does not move it. The chart behind the buttons is blurred.
#include <gtkmm.h>

#include <array>
#include <memory>

#include "ui/pages/workspace_slots.h"

namespace nb {

class SynastrySwitcher : public Gtk::EventBox, public Refreshable {
public:
    using Flags = std::array<bool, 3>;

    explicit SynastrySwitcher(std::shared_ptr<Flags> selection);

    void refresh() override;
    void press(int index);
    Gtk::Button& button(int index) { return buttons_[index]; }
    const Flags& selection() const { return *selection_; }

    static constexpr double BLUR_SIGMA = 16;

protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

private:
    std::shared_ptr<Flags> selection_;
    Gtk::Box column_{Gtk::ORIENTATION_VERTICAL, 0};
    std::array<Gtk::Button, 3> buttons_;
    std::array<Gtk::Label, 3> labels_;
};

}  // namespace nb
