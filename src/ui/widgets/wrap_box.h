#pragma once
// A row of widgets that goes on in a new line where the width runs out, each
// child at its natural width and centred in its line's height: toolbars
// that wrap when narrow, chips of tags and filters. (Gtk::FlowBox lines its children up in columns,
// which leaves gaps between controls of different widths.)
#include <gtkmm/container.h>

#include <vector>

namespace nb {

class WrapBox : public Gtk::Container {
public:
    explicit WrapBox(int spacing = 8, int lineSpacing = 8);
    ~WrapBox() override;

    void append(Gtk::Widget& child);
    // Removes (and, for managed children, destroys) every child.
    void clear();
    std::vector<Gtk::Widget*> children() const { return children_; }
    // The lines the children took at the last allocation.
    int lineCount() const { return lines_; }
    // Each line centred in the width (otherwise lines start at the left).
    void setCentred(bool centred);

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void get_preferred_width_vfunc(int& minimum, int& natural) const override;
    void get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const override;
    void get_preferred_height_vfunc(int& minimum, int& natural) const override;
    void get_preferred_width_for_height_vfunc(int height, int& minimum, int& natural) const override;
    void on_size_allocate(Gtk::Allocation& allocation) override;
    void on_add(Gtk::Widget* child) override;
    void on_remove(Gtk::Widget* child) override;
    void forall_vfunc(gboolean includeInternals, GtkCallback callback, gpointer data) override;
    GType child_type_vfunc() const override;

private:
    struct Placed {
        Gtk::Widget* widget;
        int x, y, width, height;
    };
    // Where the visible children go within a width; the total height.
    std::vector<Placed> layout(int width, int& height, int& lines) const;

    std::vector<Gtk::Widget*> children_;
    int spacing_, lineSpacing_;
    int lines_ = 0;
    bool centred_ = false;
};

}  // namespace nb
