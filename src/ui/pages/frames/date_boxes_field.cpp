#include "ui/pages/frames/date_boxes_field.h"

#include <algorithm>

#include "ui/guard.h"

namespace nb {

DateBoxesField::DateBoxesField(bool withTime, std::function<void(DateBox, double)> onEdited)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0), withTime_(withTime), onEdited_(std::move(onEdited)) {
    set_name("date-boxes");
    grid_.set_row_spacing(8);
    grid_.set_column_spacing(10);
    grid_.set_column_homogeneous(true);
    pack_start(grid_, Gtk::PACK_SHRINK);
    for (int i = 0; i < count(); ++i) {
        const DateBox b = DateBoxes::ALL[static_cast<std::size_t>(i)];
        const DateBoxRange r = DateBoxes::range(b);
        Gtk::SpinButton& spin = spins_[static_cast<std::size_t>(i)];
        spin.set_name(DateBoxes::widgetName(b));
        spin.set_digits(0);
        spin.set_numeric(true);
        spin.set_increments(1, 1);
        spin.set_range(r.lowest ? *r.lowest : -99999, r.highest ? *r.highest : 99999);
        spin.set_width_chars(b == DateBox::year ? 6 : 3);
        spin.set_hexpand(true);
        spin.get_style_context()->add_class("nb-input");
        spin.signal_value_changed().connect(guarded("date box", [this, b, &spin] {
            if (quiet_) return;
            if (onEdited_) onEdited_(b, spin.get_value());
        }));
        Gtk::Label& label = labels_[static_cast<std::size_t>(i)];
        label.set_xalign(0);
        label.get_style_context()->add_class("nb-hint");
        Gtk::Box& cell = cells_[static_cast<std::size_t>(i)];
        cell.set_orientation(Gtk::ORIENTATION_VERTICAL);
        cell.set_spacing(2);
        cell.pack_start(label, Gtk::PACK_SHRINK);
        cell.pack_start(spin, Gtk::PACK_SHRINK);
        cell.set_hexpand(true);
    }
    // The narrowest layout until the first allocation says how wide the page
    // is: a wider one would hold a narrow window wider while it waits.
    applyLayout(0);
    refresh();
    show_all();
    refreshOn_ = RefreshOn::follow("date boxes", [this] { refresh(); }, RefreshOn::LANGUAGE);
}

void DateBoxesField::setReading(const DateTime& reading) {
    quiet_ = true;
    for (int i = 0; i < count(); ++i) {
        const DateBox b = DateBoxes::ALL[static_cast<std::size_t>(i)];
        Gtk::SpinButton& spin = spins_[static_cast<std::size_t>(i)];
        const int v = DateBoxes::valueOf(reading, b);
        if (static_cast<int>(spin.get_value()) != v || spin.get_text() != std::to_string(v)) spin.set_value(v);
    }
    quiet_ = false;
}

void DateBoxesField::refresh() {
    for (int i = 0; i < count(); ++i)
        labels_[static_cast<std::size_t>(i)].set_text(DateBoxes::label(DateBoxes::ALL[static_cast<std::size_t>(i)]));
}

void DateBoxesField::on_size_allocate(Gtk::Allocation& allocation) {
    // The block is at most MAX_WIDTH wide, centred; it never asks for more
    // than its boxes need, so the page may always get narrower. The box's own
    // allocation first: it also places the box's style node, which is drawn
    // with the size it was last given (a stale one draws as negative).
    Gtk::Box::on_size_allocate(allocation);
    int minimum = 0, natural = 0;
    grid_.get_preferred_width(minimum, natural);
    const int block = std::min(allocation.get_width(), withTime_ ? DateBoxes::MAX_WIDTH : DateBoxes::MAX_WIDTH_DATE_ONLY);
    Gtk::Allocation child = allocation;
    child.set_width(std::max(minimum, block));
    child.set_x(allocation.get_x() + std::max(0, (allocation.get_width() - child.get_width()) / 2));
    grid_.size_allocate(child);
    const int width = allocation.get_width();
    if (width == laidOutWidth_ || pendingLayout_.connected()) return;
    // Never re-lay out inside an allocation: in the next idle turn.
    pendingLayout_ = Glib::signal_idle().connect([this] {
        guard("date boxes layout", [this] { applyLayout(get_allocated_width()); });
        return false;
    });
}

void DateBoxesField::applyLayout(int width) {
    laidOutWidth_ = width;
    const DateBoxesLayout layout = withTime_ ? DateBoxes::dateTimeLayout(width) : DateBoxes::dateOnlyLayout(width);
    if (layout == layout_ && grid_.get_children().size() == static_cast<std::size_t>(count())) return;
    layout_ = layout;
    for (int i = 0; i < count(); ++i)
        if (cells_[static_cast<std::size_t>(i)].get_parent()) grid_.remove(cells_[static_cast<std::size_t>(i)]);
    for (int i = 0; i < count(); ++i) {
        // Homogeneous columns; the date-only row takes ten of them, shared
        // 4 : 3 : 3.
        int column = 0, row = 0, span = 1;
        switch (layout) {
            case DateBoxesLayout::dateAboveTime: column = i % 3, row = i / 3; break;
            case DateBoxesLayout::sideBySide: column = i / 3, row = i % 3; break;
            case DateBoxesLayout::oneRow:
                column = i == 0 ? 0 : 1 + 3 * i, span = i == 0 ? 4 : 3;
                break;
            case DateBoxesLayout::oneColumn: column = 0, row = i; break;
        }
        grid_.attach(cells_[static_cast<std::size_t>(i)], column, row, span, 1);
    }
    grid_.show_all();
}

}  // namespace nb
