#pragma once
// The settings editor's page: a tab bar above the view of the chosen tab
// (General, Display, Orbises, Scores, Colors, Fixed stars). It owns the
// editor model with the working copy that the tabs change in place, and
// reads the fixed-star catalogue in an idle turn after it is made; the
// views are built when their tab is first shown.
#include <gtkmm/box.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/stack.h>

#include <array>
#include <functional>
#include <memory>

#include "controllers/settings_editor_model.h"

namespace nb {

class SettingsView;

class SettingsPage : public Gtk::Box {
public:
    enum Tab { GENERAL, DISPLAY, ORBISES, SCORES, COLORS, FIXED_STARS, TAB_COUNT };

    explicit SettingsPage(std::unique_ptr<SettingsEditorModel> model);
    ~SettingsPage() override;

    SettingsEditorModel& model() { return *model_; }
    Tab selectedTab() const { return selected_; }
    void selectTab(Tab tab);
    // The view of a tab once it has been shown (else null).
    SettingsView* view(Tab tab) const { return views_[tab]; }

    // Reads the catalogue now, when it has not been read (the page does it in
    // an idle turn by itself).
    void readCatalogue();
    // After the catalogue has been read (or could not be).
    std::function<void()> onCatalogueRead;
    // After a change of a view that may make OK possible or not.
    std::function<void()> onValidityChanged;

    // New texts: the tab titles, and every view built so far made anew from
    // the working copy.
    void refresh();

private:
    SettingsView* build(Tab tab);

    std::unique_ptr<SettingsEditorModel> model_;
    Tab selected_ = GENERAL;
    Gtk::ScrolledWindow barScroll_;
    Gtk::Box bar_{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::RadioButton::Group group_;
    std::array<std::unique_ptr<Gtk::RadioButton>, TAB_COUNT> tabs_;
    Gtk::Stack stack_;
    std::array<Gtk::Box, TAB_COUNT> slots_;
    std::array<SettingsView*, TAB_COUNT> views_{};
    bool quiet_ = false;
};

// The view of one tab: it shows the working copy and writes every change
// into it.
class SettingsView {
public:
    virtual ~SettingsView() = default;
    virtual Gtk::Widget& widget() = 0;
    // The catalogue has been read.
    virtual void catalogueRead() {}
    // Set by the page: called after a change that may make OK possible or not.
    std::function<void()> onValidityChanged;
};

}  // namespace nb
