/*
 * Builds the two tabs once, in the constructor, and afterwards changes only their texts, widths
 * and style classes, through refresh. A click leaves as a signal that carries the tab; nothing
 * here switches the selection, which moves when the owner calls refresh with the new active tab.
 * The shown texts live in the labels alone, and caption and title read them back from there.
 */
#include "ui/pages/workspace_tabs.h"

#include <algorithm>

#include "controllers/widths.h"
#include "base/texts.h"
#include "extensions/string.h"
#include "ui/guard.h"

namespace nb {

WorkspaceTabs::WorkspaceTabs() : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0) {
    set_name("workspace-tabs");
    get_style_context()->add_class("nb-tab-header");
    set_halign(Gtk::ALIGN_CENTER);
    set_valign(Gtk::ALIGN_START);
    // The tabs scroll when they do not fit, without a bar: an overlay bar
    // would lie over their titles.
    scroll_.set_name("workspace-tabs-scroller");
    scroll_.set_policy(Gtk::POLICY_EXTERNAL, Gtk::POLICY_NEVER);
    // Without this the scroller would ask for little more than its minimum width, and the centred
    // header would cut the tabs off even with room to spare.
    scroll_.set_propagate_natural_width(true);
    scroll_.set_shadow_type(Gtk::SHADOW_NONE);
    row_.set_halign(Gtk::ALIGN_CENTER);
    // The order of these two calls is the order of the tabs in the row, as each packs its holder
    // at the start.
    buildTab(Tab::chart, chartHolder_, chartTab_, chartCaption_, chartTitle_, chartMenu_);
    buildTab(Tab::table, tableHolder_, tableTab_, tableCaption_, tableTitle_, tableMenu_);
    scroll_.add(row_);
    pack_start(scroll_, Gtk::PACK_EXPAND_WIDGET);
    // This shows the chart menu too; refresh then hides it where it is not wanted. A later
    // show_all on a parent would bring it back until the next refresh.
    show_all();
}

// The widgets passed in must be members of this object: the click handlers keep `this` and a
// reference to the menu button for as long as the buttons live.
void WorkspaceTabs::buildTab(Tab tab, Gtk::Box& holder, Gtk::Button& button, Gtk::Label& caption,
                             Gtk::Label& title, Gtk::Button& menu) {
    const bool chart = tab == Tab::chart;
    holder.get_style_context()->add_class("nb-tab");
    button.set_name(chart ? "tab-chart" : "tab-table");
    button.set_relief(Gtk::RELIEF_NONE);
    button.get_style_context()->add_class("nb-tab-button");
    button.set_focus_on_click(false);
    auto* labels = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0));
    caption.get_style_context()->add_class("nb-tab-caption");
    title.get_style_context()->add_class("nb-tab-title");
    for (Gtk::Label* l : {&caption, &title}) {
        l->set_ellipsize(Pango::ELLIPSIZE_END);
        l->set_single_line_mode(true);
        labels->pack_start(*l, Gtk::PACK_SHRINK);
    }
    labels->set_valign(Gtk::ALIGN_CENTER);
    button.add(*labels);
    button.signal_clicked().connect(guarded("tab", [this, tab] { tabPicked_.emit(tab); }));
    menu.set_name(chart ? "chart-menu" : "table-menu");
    menu.set_relief(Gtk::RELIEF_NONE);
    menu.set_focus_on_click(false);
    menu.get_style_context()->add_class("nb-tab-menu");
    auto* icon = Gtk::manage(new Gtk::Image());
    icon->set_from_icon_name("pan-down-symbolic", Gtk::ICON_SIZE_MENU);
    icon->set_pixel_size(14);
    menu.set_image(*icon);
    menu.set_valign(Gtk::ALIGN_CENTER);
    menu.signal_clicked().connect(guarded("tab menu", [this, tab, &menu] { menu_.emit(tab, menu); }));
    holder.pack_start(button, Gtk::PACK_EXPAND_WIDGET);
    holder.pack_end(menu, Gtk::PACK_SHRINK);
    row_.pack_start(holder, Gtk::PACK_SHRINK);
}

void WorkspaceTabs::refresh(Tab active, const std::string& chartTitle, bool chartMenu, const std::string& tableTitle,
                            int windowWidth, int paneWidth) {
    const auto& t = Texts::get();
    chartCaption_.set_text(StringExtension::toUpperCase(t.lblTabChart()));
    chartTitle_.set_text(StringExtension::toUpperCase(chartTitle));
    tableCaption_.set_text(StringExtension::toUpperCase(t.lblTabTable()));
    tableTitle_.set_text(StringExtension::toUpperCase(tableTitle));
    chartMenu_.set_tooltip_text(t.tipMoreCharts());
    tableMenu_.set_tooltip_text(t.tipMoreTables());
    // Hiding the button gives its room to the tab button, which is packed to expand.
    chartMenu_.set_visible(chartMenu);
    // The table's texts keep 30 pixels from the menu button.
    tableTab_.set_margin_end(30);

    // Both tabs are set on each call, so the old selection is cleared without being remembered.
    // Adding a class twice or removing an absent one does nothing.
    for (Tab tab : {Tab::chart, Tab::table}) {
        auto style = (tab == Tab::chart ? chartHolder_ : tableHolder_).get_style_context();
        if (tab == active) {
            style->add_class("nb-tab-selected");
        } else {
            style->remove_class("nb-tab-selected");
        }
    }
    const bool wide = Widths::isWide(windowWidth);
    const int margin = wide ? 8 : 0;
    // Never wider than the pane it floats over: a narrower pane narrows the
    // header and its two tabs (their titles end in an ellipsis).
    int header = Widths::tabHeaderWidth(windowWidth), tab = Widths::tabWidth(windowWidth);
    // A wide window with a pane of 300 leaves 300 - 2 * 8 = 284, so a larger header becomes 284
    // and its tabs at most 142 each. The floor is two tabs of 90: a pane of 150 still gets a
    // header of 180. A pane width of 0 skips the step.
    if (paneWidth > 0 && header > paneWidth - 2 * margin) {
        header = std::max(2 * MIN_TAB_WIDTH, paneWidth - 2 * margin);
        tab = std::min(tab, header / 2);
    }
    chartHolder_.set_size_request(tab, 48);
    tableHolder_.set_size_request(tab, 48);
    set_size_request(header, 48);
    set_margin_top(margin);
    set_margin_start(margin);
    set_margin_end(margin);
    auto style = get_style_context();
    if (wide) {
        style->add_class("nb-tab-header-wide");
    } else {
        style->remove_class("nb-tab-header-wide");
    }
}

// In upper case, as shown, and empty before the first refresh.
std::string WorkspaceTabs::caption(Tab tab) const {
    return (tab == Tab::chart ? chartCaption_ : tableCaption_).get_text();
}

std::string WorkspaceTabs::title(Tab tab) const {
    return (tab == Tab::chart ? chartTitle_ : tableTitle_).get_text();
}

}  // namespace nb
