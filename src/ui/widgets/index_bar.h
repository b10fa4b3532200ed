#pragma once
// The index bar of a sectioned list: one cell per group along the list's
// right edge, 25 pixels wide, each as high as the bar divided by the number
// of groups, less 5, at most 25, with the letter at half that height. The
// current group's letter is white on a disc of the primary colour, the
// others are in the primary colour. A press or a drag along the bar picks
// the group under the pointer.
#include <gtkmm/drawingarea.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nb {

class IndexBar : public Gtk::DrawingArea {
public:
    static constexpr int WIDTH = 25;

    IndexBar();

    void setLetters(std::vector<std::string> letters);
    void setCurrent(std::optional<std::size_t> group);
    const std::vector<std::string>& letters() const { return letters_; }
    std::optional<std::size_t> current() const { return current_; }

    // The cell's height for the bar's present height.
    double cellHeight() const;
    // The group whose cell holds the point's height; none outside the cells.
    std::optional<std::size_t> groupAt(double y) const;
    // The top of a group's cell.
    double cellTop(std::size_t group) const;

    // A group picked with the pointer.
    std::function<void(std::size_t)> onPicked;

protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
    bool on_button_press_event(GdkEventButton* event) override;
    bool on_motion_notify_event(GdkEventMotion* event) override;

private:
    void pick(double y);

    std::vector<std::string> letters_;
    std::optional<std::size_t> current_;
};

}  // namespace nb
