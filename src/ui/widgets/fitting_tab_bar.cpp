/*
 * Lays out two children of its own, the row of tabs and the selector button, and shows whichever
 * suits the width given to it. A click on a tab and a pick from the menu both end in choose(),
 * which moves the choice through setCurrent() and then emits the signal; a caller's setCurrent()
 * emits nothing. The flag quiet_ is up while the code itself switches the toggle buttons, so that
 * their handlers ignore it.
 */
#include "ui/widgets/fitting_tab_bar.h"

#include <algorithm>

#include "ui/guard.h"

namespace nb {

FittingTabBar::FittingTabBar(int count, const std::string& namePrefix, const std::string& tabClass)
    : menu_(selector_), namePrefix_(namePrefix) {
    // Without a window of its own the bar shares its parent's coordinates, which is why the layout
    // adds the allocation's x and y.
    set_has_window(false);
    set_redraw_on_allocate(false);
    for (int i = 0; i < count; ++i) {
        // A deque does not move its elements as it grows, so the tabs already packed into the row
        // stay where they are.
        auto& tab = tabs_.emplace_back();
        tab.set_name(namePrefix + std::to_string(i));
        tab.get_style_context()->add_class(tabClass);
        tab.set_can_focus(false);
        // The signal comes for switching on and off alike. With tab 1 chosen, a click on tab 2
        // switches it on and chooses it; a second click switches it off, and the handler puts it
        // back.
        tab.signal_toggled().connect(guarded("tab", [this, i] {
            if (quiet_) return;
            if (tabs_[static_cast<std::size_t>(i)].get_active()) {
                choose(i);
            } else if (current_ == i) {
                // A tab stays chosen until another is.
                quiet_ = true;
                tabs_[static_cast<std::size_t>(i)].set_active(true);
                quiet_ = false;
            }
        }));
        row_.pack_start(tab, Gtk::PACK_SHRINK);
    }
    // Must come before setCurrent(0), which reads the label of the chosen tab.
    labels_.assign(tabs_.size(), "");
    selector_.set_name(namePrefix + "selector");
    selector_.get_style_context()->add_class(tabClass);
    selector_.get_style_context()->add_class("nb-tab-selector");
    selector_.set_can_focus(false);
    arrow_.set_from_icon_name("pan-down-symbolic", Gtk::ICON_SIZE_BUTTON);
    selectorRow_.pack_start(selectorLabel_, Gtk::PACK_SHRINK);
    selectorRow_.pack_start(arrow_, Gtk::PACK_SHRINK);
    selectorRow_.set_halign(Gtk::ALIGN_CENTER);
    selector_.add(selectorRow_);
    selector_.signal_clicked().connect(guarded("tab selector", [this] { openMenu(); }));
    row_.set_parent(*this);
    selector_.set_parent(*this);
    row_.show_all();
    selector_.show_all();
    selector_.set_child_visible(false);
    setCurrent(0);
}

FittingTabBar::~FittingTabBar() {
    menu_.close();
    row_.unparent();
    selector_.unparent();
}

// Missing labels become empty and surplus ones are ignored: three labels for four tabs leave the
// last one blank.
void FittingTabBar::setLabels(const std::vector<std::string>& labels) {
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        labels_[i] = i < labels.size() ? labels[i] : std::string();
        if (tabs_[i].get_label() != labels_[i]) tabs_[i].set_label(labels_[i]);
    }
    // Brings the chosen tab's new label into the selector too.
    setCurrent(current_);
}

void FittingTabBar::setCurrent(int index) {
    // An index out of range leaves the choice as it was; this also covers a bar without tabs.
    if (index < 0 || index >= count()) return;
    current_ = index;
    quiet_ = true;
    for (std::size_t i = 0; i < tabs_.size(); ++i) tabs_[i].set_active(static_cast<int>(i) == index);
    quiet_ = false;
    const std::string& label = labels_[static_cast<std::size_t>(index)];
    if (selectorLabel_.get_text() != label) selectorLabel_.set_text(label);
}

// Choosing the present tab again emits nothing. The choice is moved before the signal, so a
// listener already reads the new current().
void FittingTabBar::choose(int index) {
    if (index == current_) return;
    setCurrent(index);
    chosen_.emit(index);
}

// The entries are built at each opening, so they carry the present labels and mark.
void FittingTabBar::openMenu() {
    std::vector<PopoverMenuEntry> entries;
    for (int i = 0; i < count(); ++i)
        entries.push_back({.label = labels_[static_cast<std::size_t>(i)],
                           .action = [this, i] { choose(i); },
                           .name = namePrefix_ + "menu-" + std::to_string(i),
                           .marked = i == current_});
    menu_.show(entries);
}

int FittingTabBar::rowWidth() const {
    int minimum = 0, natural = 0;
    // Also right while the selector stands in, as the row is then only child-invisible and still
    // measures itself; so the layout can tell when it fits again.
    row_.get_preferred_width(minimum, natural);
    return natural;
}

void FittingTabBar::forall_vfunc(gboolean, GtkCallback callback, gpointer data) {
    // Both children are reported, whichever is shown, because GTK reaches a container's children
    // through this call.
    callback(GTK_WIDGET(row_.gobj()), data);
    callback(GTK_WIDGET(selector_.gobj()), data);
}

void FittingTabBar::get_preferred_width_vfunc(int& minimum, int& natural) const {
    // As narrow as the selector, as wide as the whole row.
    int n = 0;
    selector_.get_preferred_width(minimum, n);
    natural = std::max(n, rowWidth());
}

void FittingTabBar::get_preferred_height_vfunc(int& minimum, int& natural) const {
    // The same height in either form, so the switch moves nothing below.
    int rm = 0, rn = 0, sm = 0, sn = 0;
    row_.get_preferred_height(rm, rn);
    selector_.get_preferred_height(sm, sn);
    minimum = std::max(rm, sm);
    natural = std::max(rn, sn);
}

void FittingTabBar::on_size_allocate(Gtk::Allocation& allocation) {
    set_allocation(allocation);
    guard("tab bar layout", [&] {
        const int rowNatural = rowWidth();
        const bool fits = rowNatural <= allocation.get_width();
        selectorShown_ = !fits;
        if (row_.get_child_visible() != fits) row_.set_child_visible(fits);
        if (selector_.get_child_visible() == fits) selector_.set_child_visible(!fits);
        Gtk::Widget& shown = fits ? static_cast<Gtk::Widget&>(row_) : selector_;
        int minimum = 0, natural = 0;
        shown.get_preferred_width(minimum, natural);
        // The lower bound is capped at the bar's width, since std::clamp needs low <= high: a
        // minimum of 120 in a bar of 80 gives 80. A natural width of 400 in a bar of 500 stays 400
        // and starts 50 in.
        const int width = std::clamp(natural, std::min(minimum, allocation.get_width()), allocation.get_width());
        Gtk::Allocation a(allocation.get_x() + (allocation.get_width() - width) / 2, allocation.get_y(), width,
                          allocation.get_height());
        shown.size_allocate(a);
    });
}

}  // namespace nb
