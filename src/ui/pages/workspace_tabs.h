#pragma once
// The workspace's floating tab header: CHART with the chart's title (and
// the chart menu while the chart is a radix or decades chart) and TABLE with
// the chosen table's title and the table menu. It only shows; the workspace
// decides (signals: a tab picked, a menu asked for).
#include <gtkmm.h>

#include <string>

namespace nb {

class WorkspaceTabs : public Gtk::Box {
public:
    enum class Tab { chart, table };

    WorkspaceTabs();

    // The texts and the chart menu's presence; `windowWidth` sizes the
    // header and its tabs, within the pane they float over (`paneWidth`;
    // 0 before it is laid out: the window's).
    void refresh(Tab active, const std::string& chartTitle, bool chartMenu, const std::string& tableTitle,
                 int windowWidth, int paneWidth = 0);

    sigc::signal<void(Tab)>& signalTabPicked() { return tabPicked_; }
    sigc::signal<void(Tab, Gtk::Widget&)>& signalMenu() { return menu_; }

    // The least width of a tab in a narrow pane (a caption and the menu button).
    static constexpr int MIN_TAB_WIDTH = 90;

    Gtk::Button& tabButton(Tab tab) { return tab == Tab::chart ? chartTab_ : tableTab_; }
    Gtk::Button& menuButton(Tab tab) { return tab == Tab::chart ? chartMenu_ : tableMenu_; }
    std::string caption(Tab tab) const;
    std::string title(Tab tab) const;

private:
    void buildTab(Tab tab, Gtk::Box& holder, Gtk::Button& button, Gtk::Label& caption, Gtk::Label& title,
                  Gtk::Button& menu);

    Gtk::ScrolledWindow scroll_;
    Gtk::Box row_{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::Box chartHolder_{Gtk::ORIENTATION_HORIZONTAL, 0}, tableHolder_{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::Button chartTab_, tableTab_, chartMenu_, tableMenu_;
    Gtk::Label chartCaption_, chartTitle_, tableCaption_, tableTitle_;
    sigc::signal<void(Tab)> tabPicked_;
    sigc::signal<void(Tab, Gtk::Widget&)> menu_;
};

}  // namespace nb
