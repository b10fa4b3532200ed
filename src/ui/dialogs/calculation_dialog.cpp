/*
 * Lists the entries of the calculation menu as flat buttons in a scrolling column and hands the
 * clicked entry back as the dialog's answer. The constructor sets up the scroller once, and
 * build() fills the list; refresh() runs build() again, so the entries follow whichever horoscope
 * is current at that moment. The callback in open() passes the answer to CalculationMenu::choose
 * together with the main controller.
 */
#include "ui/dialogs/calculation_dialog.h"

#include <gtkmm/label.h>

#include <algorithm>
#include <gtkmm/separator.h>

#include "controllers/main_controller.h"
#include "session/horoscope_manager.h"
#include "ui/guard.h"
#include "ui/screens/menus.h"

namespace nb {

CalculationDialog::CalculationDialog() {
    set_name("calculation-dialog");
    list_.set_margin_top(8);
    list_.set_margin_bottom(8);
    // A short window scrolls the options.
    scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    // Lets the scroller ask for the full height of the list, up to the maximum set in
    // availableSizeChanged(); without it the options would be squeezed into a small scrolling
    // area.
    scroller_.set_propagate_natural_height(true);
    scroller_.set_propagate_natural_width(true);
    scroller_.set_shadow_type(Gtk::SHADOW_NONE);
    scroller_.add(list_);
    pack_start(scroller_, Gtk::PACK_SHRINK);
    build();
}

// Takes the old widgets out of the list before rows_ frees them, then adds one widget per item, so
// rows_ and the list keep the same order.
void CalculationDialog::build() {
    for (auto& row : rows_) list_.remove(*row);
    rows_.clear();
    items_ = CalculationMenu::items(HoroscopeManager::current());
    for (const auto& item : items_) {
        if (item.divider) {
            auto line = std::make_unique<Gtk::Separator>(Gtk::ORIENTATION_HORIZONTAL);
            line->set_margin_top(CalculationMenu::DIVIDER_HEIGHT / 2);
            // The 1 taken off leaves room for the line itself: a height of 16 would give 8 above
            // and 7 below.
            line->set_margin_bottom(CalculationMenu::DIVIDER_HEIGHT / 2 - 1);
            list_.pack_start(*line, Gtk::PACK_SHRINK);
            rows_.push_back(std::move(line));
            continue;
        }
        auto button = std::make_unique<Gtk::Button>(item.title);
        button->set_name("calc-option-" + item.id);
        button->set_relief(Gtk::RELIEF_NONE);
        button->get_style_context()->add_class("nb-menu-item");
        button->get_style_context()->add_class("nb-calculation-option");
        if (auto* label = dynamic_cast<Gtk::Label*>(button->get_child())) label->set_xalign(0);
        // The handler keeps its own copy of the item, so it does not depend on items_, which the
        // next build() replaces.
        button->signal_clicked().connect(guarded("calculation option", [this, item] { close(item); }));
        list_.pack_start(*button, Gtk::PACK_SHRINK);
        rows_.push_back(std::move(button));
    }
    list_.show_all();
}

void CalculationDialog::refresh() { build(); }

// Keeps 48 pixels of the height free but never limits the list to less than 100: a height of 600
// gives 552, and 120 gives 100 instead of 72.
void CalculationDialog::availableSizeChanged(int, int height) { scroller_.set_max_content_height(std::max(100, height - 48)); }

// Finds the button by the widget name given in build(); an unknown id gives null.
Gtk::Button* CalculationDialog::option(const std::string& id) {
    for (auto& row : rows_)
        if (row->get_name() == "calc-option-" + id) return dynamic_cast<Gtk::Button*>(row.get());
    return nullptr;
}

void CalculationDialog::open(MainController& main) {
    // The callback keeps a plain pointer to the controller, which therefore has to outlive the
    // dialog.
    AbstractDialog::showFor<CalculationMenuItem>(
        std::make_shared<CalculationDialog>(),
        [main = &main](std::optional<CalculationMenuItem> item) {
            // Closed without an answer (a tap outside): nothing happens.
            if (item) CalculationMenu::choose(*item, *main, &Menus::openNewSynastry);
        },
        DialogOptions{.dismissible = true, .blurSigma = 8});
}

}  // namespace nb
