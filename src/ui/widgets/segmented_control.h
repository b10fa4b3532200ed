#pragma once
// A row of segments of which one is selected; the selection slides to the
// picked segment (200 ms, easing in and out). signalChanged() reports every
// change of the value, the user's pick or setValue alike, and only a real
// change. Labels are one line, cut with an ellipsis.
#include <gtkmm.h>

#include <string>
#include <vector>

namespace nb {

class SegmentedControl : public Gtk::Overlay {
public:
    explicit SegmentedControl(std::vector<std::string> labels = {}, int value = 0);
    ~SegmentedControl() override;

    // New labels; the value stays when there is still a segment for it.
    void setLabels(const std::vector<std::string>& labels);
    int value() const { return value_; }
    void setValue(int value);
    sigc::signal<void(int)>& signalChanged() { return changed_; }

    int count() const { return static_cast<int>(buttons_.size()); }
    Gtk::Button& segment(int i) { return *buttons_.at(i); }
    std::string label(int i) const;
    // Where the selection is drawn now, in segments (animated).
    double selectionPosition() const { return position_; }
    int animationMillis = 200;

private:
    bool drawTrack(const Cairo::RefPtr<Cairo::Context>& cr);
    void animateTo(double target);
    void markSelected();

    Gtk::DrawingArea track_;
    Gtk::Box row_{Gtk::ORIENTATION_HORIZONTAL, 0};
    std::vector<Gtk::Button*> buttons_;
    int value_ = 0;
    double position_ = 0;
    double from_ = 0, to_ = 0;
    gint64 start_ = 0;
    guint tick_ = 0;
    sigc::signal<void(int)> changed_;
};

}  // namespace nb
