#pragma once
// A container that lays its children out in a row, left to right at their
// natural widths, wrapping onto further lines where the width runs out
// (chips of tags and filters). Each line is as high as its highest child.
#include <gtkmm/container.h>

#include <vector>

namespace nb {

class WrapBox : public Gtk::Container {
public:
    WrapBox(int spacing = 8, int lineSpacing = 8);
    ~WrapBox() override;

    void append(Gtk::Widget& child);
    // Removes (and, for managed children, destroys) every child.
    void clear();
    std::vector<Gtk::Widget*> children() const { return children_; }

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
    // The height the children take at the width, and (when given) where
    // each goes.
    int layout(int width, std::vector<Gtk::Allocation>* places) const;

    std::vector<Gtk::Widget*> children_;
    int spacing_, lineSpacing_;
};

}  // namespace nb
