/*
 * Makes the small widgets that the settings tabs are put together from. Apart from addToFlow(),
 * which works on a row the caller already has, each function returns a managed widget, so the
 * container it is packed into owns it and the caller must not delete it.
 */
#include "ui/pages/settings/settings_widgets.h"

#include "ui/guard.h"

namespace nb::SettingsWidgets {

Headline* groupHeading(const std::string& text) {
    Headline* h = Headline::h3(text, std::nullopt, HeadlinePadding::only(12, 0, 6, 0));
    h->label().get_style_context()->add_class("nb-primary-text");
    return h;
}

Gtk::FlowBox* flowRow(int spacing) {
    auto* flow = Gtk::manage(new Gtk::FlowBox());
    flow->set_selection_mode(Gtk::SELECTION_NONE);
    flow->set_homogeneous(false);
    flow->set_column_spacing(spacing);
    flow->set_row_spacing(spacing);
    flow->set_max_children_per_line(64);
    flow->set_valign(Gtk::ALIGN_START);
    flow->set_can_focus(false);
    flow->get_style_context()->add_class("nb-flow");
    return flow;
}

void addToFlow(Gtk::FlowBox& flow, Gtk::Widget& entry) {
    flow.add(entry);
    // add() wraps a plain entry in a FlowBoxChild, so the wrapper can be found only afterwards, as
    // the entry's parent. Left focusable, it would be a second Tab stop in front of the entry.
    if (auto* child = dynamic_cast<Gtk::FlowBoxChild*>(entry.get_parent())) child->set_can_focus(false);
}

Gtk::Box* switchRow(const std::string& text, bool on, const std::string& name, std::function<void(bool)> changed) {
    auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 12));
    auto* label = Gtk::manage(new Gtk::Label(text));
    label->set_xalign(0);
    label->set_line_wrap(true);
    auto* sw = Gtk::manage(new Gtk::Switch());
    sw->set_name(name);
    sw->set_active(on);
    sw->set_valign(Gtk::ALIGN_CENTER);
    // Connected after set_active(), so the starting value is not reported as a change. The handler
    // may hold the bare `sw`, as it lives in that switch's own signal.
    sw->property_active().signal_changed().connect(
        guarded("settings switch", [sw, changed = std::move(changed)] { changed(sw->get_active()); }));
    row->set_margin_top(4);
    row->set_margin_bottom(4);
    row->pack_start(*label, Gtk::PACK_EXPAND_WIDGET);
    row->pack_end(*sw, Gtk::PACK_SHRINK);
    return row;
}

Gtk::ScrolledWindow* verticalScroller(Gtk::Widget& content) {
    auto* s = Gtk::manage(new Gtk::ScrolledWindow());
    // With no scrolling sideways, the frame asks for the width its content needs.
    s->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    s->add(content);
    s->set_vexpand(true);
    return s;
}

}  // namespace nb::SettingsWidgets
