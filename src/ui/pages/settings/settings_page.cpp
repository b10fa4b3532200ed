/*
 * Runs the tab bar and builds each settings view the first time its tab is selected, all of them
 * on one shared model. Tabs, slots and views use the Tab value as their index, and a null in
 * views_ means that the view is not built. The star catalogue is read in an idle turn after
 * construction; the result or its error goes into the model before the built views are told.
 * refresh() drops the built views and makes only the selected one again.
 */
#include "ui/pages/settings/settings_page.h"

#include <glibmm/main.h>

#include "base/texts.h"
#include "ui/guard.h"
#include "ui/pages/settings/colors_settings.h"
#include "ui/pages/settings/display_settings.h"
#include "ui/pages/settings/fixed_stars_settings.h"
#include "ui/pages/settings/general_settings.h"
#include "ui/pages/settings/orbis_settings.h"
#include "ui/pages/settings/scores_settings.h"

namespace nb {

// The idle call is tracked against the page, so a page destroyed before that turn is not called.
// refresh() labels the tabs and builds the first view, so it has to come after the loop that fills
// tabs_ and slots_.
SettingsPage::SettingsPage(std::unique_ptr<SettingsEditorModel> model)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0), model_(std::move(model)) {
    set_name("settings-page");
    bar_.set_halign(Gtk::ALIGN_CENTER);
    for (int i = 0; i < TAB_COUNT; ++i) {
        auto& tab = tabs_[i];
        tab = std::make_unique<Gtk::RadioButton>(group_);
        // Draws the radio button as a plain toggle without its mark, while the group still keeps
        // one tab active at a time.
        tab->set_mode(false);
        tab->set_name("settings-tab-" + std::to_string(i));
        tab->get_style_context()->add_class("nb-tab");
        tab->signal_toggled().connect(guarded("settings tab", [this, i] {
            if (!quiet_ && tabs_[i]->get_active()) selectTab(static_cast<Tab>(i));
        }));
        bar_.pack_start(*tab, Gtk::PACK_SHRINK);

        auto& slot = slots_[i];
        slot.set_margin_start(15);
        slot.set_margin_end(15);
        slot.set_margin_top(15);
        slot.set_margin_bottom(15);
        stack_.add(slot, "tab-" + std::to_string(i));
    }
    barScroll_.get_style_context()->add_class("nb-tab-bar");
    barScroll_.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_NEVER);
    barScroll_.set_propagate_natural_height(true);
    barScroll_.add(bar_);
    pack_start(barScroll_, Gtk::PACK_SHRINK);
    stack_.set_vexpand(true);
    stack_.set_hhomogeneous(true);
    stack_.set_vhomogeneous(false);
    pack_start(stack_, Gtk::PACK_EXPAND_WIDGET);
    refresh();
    show_all_children();

    // The page is usable at once; the catalogue follows in an idle turn.
    Glib::signal_idle().connect_once(
        sigc::track_obj([this] { guard("fixed-star catalogue", [this] { readCatalogue(); }); }, *this));
}

SettingsPage::~SettingsPage() = default;

void SettingsPage::readCatalogue() {
    if (!model_->isLoading()) return;
    try {
        model_->setCatalogue(SettingsEditorModel::readCatalogue(SettingsEditorModel::catalogueFile()));
    } catch (const std::exception& e) {
        model_->setCatalogueError(Texts::get().setCatalogueUnreadable(e.what()));
    }
    // Told after success and failure alike. Views not built yet need no call, since they get the
    // same model when they are built.
    for (auto* v : views_)
        if (v) v->catalogueRead();
    if (onCatalogueRead) onCatalogueRead();
}

void SettingsPage::selectTab(Tab tab) {
    selected_ = tab;
    if (!views_[tab]) views_[tab] = build(tab);
    // set_active() fires toggled, whose handler would call selectTab() again from within itself.
    quiet_ = true;
    tabs_[tab]->set_active(true);
    quiet_ = false;
    stack_.set_visible_child(slots_[tab]);
}

SettingsView* SettingsPage::build(Tab tab) {
    SettingsEditorModel& m = *model_;
    SettingsView* view = nullptr;
    switch (tab) {
        case GENERAL: view = Gtk::manage(new GeneralSettings(m)); break;
        case DISPLAY: view = Gtk::manage(new DisplaySettings(m)); break;
        case ORBISES: view = Gtk::manage(new OrbisSettings(m)); break;
        case SCORES: view = Gtk::manage(new ScoresSettings(m)); break;
        case COLORS: view = Gtk::manage(new ColorsSettings(m)); break;
        default: view = Gtk::manage(new FixedStarsSettings(m)); break;
    }
    view->onValidityChanged = [this] {
        if (onValidityChanged) onValidityChanged();
    };
    slots_[tab].pack_start(view->widget(), Gtk::PACK_EXPAND_WIDGET);
    view->widget().show_all();
    return view;
}

void SettingsPage::refresh() {
    const auto& t = Texts::get();
    const std::array<std::string, TAB_COUNT> titles{t.setTabGeneral(), t.setTabDisplay(), t.setTabOrbises(),
                                                    t.setTabScores(),  t.setTabColors(),  t.setTabFixedStars()};
    for (int i = 0; i < TAB_COUNT; ++i) tabs_[i]->set_label(titles[i]);
    // The views show nothing but the working copy: made anew, they show it
    // in the new language.
    for (int i = 0; i < TAB_COUNT; ++i) {
        if (!views_[i]) continue;
        delete &views_[i]->widget();  // a managed widget leaves its slot as it goes
        // Cleared so that selectTab() builds the view again when its tab is next chosen, and so
        // that readCatalogue() does not call a deleted one.
        views_[i] = nullptr;
    }
    selectTab(selected_);
}

}  // namespace nb
