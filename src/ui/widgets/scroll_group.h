#pragma once
// Vertical scroll views that keep one offset: scrolling one member scrolls
// the others to the same offset, and a member that joins later (or shows
// again after being hidden) starts at the group's offset.
#include <gtkmm.h>

#include <vector>

namespace nb {

class ScrollGroup {
public:
    ScrollGroup() = default;
    ScrollGroup(const ScrollGroup&) = delete;
    ScrollGroup& operator=(const ScrollGroup&) = delete;
    ~ScrollGroup();

    // Adds a member and moves it to the group's offset.
    void join(const Glib::RefPtr<Gtk::Adjustment>& adjustment);
    // Moves every member to the group's offset again (a member whose range
    // was too short for it, while hidden, catches up).
    void sync();
    double offset() const { return offset_; }
    void setOffset(double offset);

private:
    struct Member {
        Glib::RefPtr<Gtk::Adjustment> adjustment;
        sigc::connection changed, range;
    };
    void apply(const Glib::RefPtr<Gtk::Adjustment>& adjustment);
    std::vector<Member> members_;
    double offset_ = 0;
    bool applying_ = false;
};

}  // namespace nb
