#pragma once
// A bar of tabs of which one is chosen, its row centred. Where the row is
// wider than the bar, the bar shows a selector in its place: one button
// with the chosen tab's label and a downward arrow that opens a menu of
// every tab. So each label stays whole and readable at any width, and no
// tab hides behind a scroll. The choice is made in the allocation (the bar
// allocates its own two children), so a narrowing never shows a cut row.
//
//   FittingTabBar bar(4, "rect-tab-", "nb-rect-tab");
//   bar.setLabels({"EVENTS", "DIRECTIONS", "ANALYSIS", "SEARCH"});
//   bar.signalChosen().connect([](int i) { ... });  // the user's choice only
#include <gtkmm.h>

#include <deque>
#include <string>
#include <vector>

#include "ui/widgets/popover_menu.h"

namespace nb {

class FittingTabBar : public Gtk::Container {
public:
    // `namePrefix` names the tabs (prefix + index), the selector (prefix +
    // "selector") and the menu's entries (prefix + "menu-" + index);
    // `tabClass` is the CSS class of the tabs and of the selector.
    FittingTabBar(int count, const std::string& namePrefix, const std::string& tabClass);
    ~FittingTabBar() override;

    void setLabels(const std::vector<std::string>& labels);
    // The chosen tab (the program's: signalChosen stays quiet).
    void setCurrent(int index);
    int current() const { return current_; }
    sigc::signal<void(int)>& signalChosen() { return chosen_; }

    int count() const { return static_cast<int>(tabs_.size()); }
    Gtk::ToggleButton& tab(int index) { return tabs_.at(static_cast<std::size_t>(index)); }
    Gtk::Button& selector() { return selector_; }
    Gtk::Label& selectorLabel() { return selectorLabel_; }
    PopoverMenu& menu() { return menu_; }
    // The selector stands in for the row (after the last allocation).
    bool showsSelector() const { return selectorShown_; }
    // The row's width at its natural size.
    int rowWidth() const;

protected:
    void forall_vfunc(gboolean includeInternals, GtkCallback callback, gpointer data) override;
    GType child_type_vfunc() const override { return G_TYPE_NONE; }
    Gtk::SizeRequestMode get_request_mode_vfunc() const override { return Gtk::SIZE_REQUEST_CONSTANT_SIZE; }
    void get_preferred_width_vfunc(int& minimum, int& natural) const override;
    void get_preferred_height_vfunc(int& minimum, int& natural) const override;
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    void choose(int index);
    void openMenu();

    Gtk::Box row_{Gtk::ORIENTATION_HORIZONTAL, 4};
    std::deque<Gtk::ToggleButton> tabs_;
    Gtk::Button selector_;
    Gtk::Box selectorRow_{Gtk::ORIENTATION_HORIZONTAL, 4};
    Gtk::Label selectorLabel_;
    Gtk::Image arrow_;
    PopoverMenu menu_;
    std::string namePrefix_;
    std::vector<std::string> labels_;
    int current_ = 0;
    bool quiet_ = false;
    bool selectorShown_ = false;
    sigc::signal<void(int)> chosen_;
};

}  // namespace nb
