/*
 * Builds heading labels whose level becomes a CSS class, and provides the helpers for focus and
 * spacing. A heading without a colour of its own is plain text styled by its class; one with a
 * colour is written as markup each time its text is set.
 */
#include "ui/widgets/headline.h"

#include <glibmm/markup.h>
#include <gtkmm/container.h>

#include <cstdio>

namespace nb {

Headline::Headline(const std::string& text, HeadlineLevel level, std::optional<HeadlinePadding> padding,
                   std::optional<Argb> textColor, bool decorated)
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0), level_(level), textColor_(textColor) {
    set_name("headline");
    const HeadlinePadding p = padding.value_or(DEFAULT_PADDING);
    label_.set_margin_top(p.top);
    label_.set_margin_bottom(p.bottom);
    label_.set_margin_start(p.start);
    label_.set_margin_end(p.end);
    label_.set_xalign(0);
    label_.set_line_wrap(true);
    label_.get_style_context()->add_class(level == HeadlineLevel::h1   ? "nb-headline-h1"
                                          : level == HeadlineLevel::h2 ? "nb-headline-h2"
                                                                       : "nb-headline-h3");
    if (decorated) get_style_context()->add_class("nb-headline-decorated");
    pack_start(label_, Gtk::PACK_EXPAND_WIDGET);
    setText(text);
    show_all();
}

Headline* Headline::h3(const std::string& text, std::optional<Argb> textColor, std::optional<HeadlinePadding> padding) {
    return Gtk::manage(new Headline(text, HeadlineLevel::h3, padding, textColor, true));
}

void Headline::setText(const std::string& text) {
    text_ = text;
    if (!textColor_) {
        label_.set_text(text);
        return;
    }
    char colour[16];
    // The mask drops the alpha byte: 0xFF3366CC becomes "#3366CC".
    std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(*textColor_ & 0xFFFFFF));
    // The text is escaped so that "&" or "<" in a heading is shown as written and cannot break the
    // markup.
    label_.set_markup("<span foreground=\"" + std::string(colour) + "\">" + Glib::Markup::escape_text(text).raw() +
                      "</span>");
}

NoFocus::NoFocus(Gtk::Widget& child) {
    set_visible_window(false);
    set_can_focus(false);
    add(child);
    apply(child);
    // Covers a child added directly to this box later on; a widget added deeper down needs its own
    // apply().
    signal_add().connect([](Gtk::Widget* w) {
        if (w) apply(*w);
    });
}

void NoFocus::apply(Gtk::Widget& widget) {
    widget.set_can_focus(false);
    widget.set_focus_on_click(false);
    if (auto* container = dynamic_cast<Gtk::Container*>(&widget))
        container->foreach([](Gtk::Widget& child) { apply(child); });
}

// Returning false tells GTK that the focus was not taken here, so Tab moves on past the box.
bool NoFocus::on_focus(Gtk::DirectionType) { return false; }

// Position counts absent entries too: {A, null, B} gives A, spacer, B, but {null, A} gives a
// spacer and then A.
std::vector<Gtk::Widget*> withSpaceBetween(const std::vector<Gtk::Widget*>& list, std::optional<int> height,
                                           std::optional<int> width) {
    std::vector<Gtk::Widget*> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        if (i > 0) {
            auto* spacer = Gtk::manage(new Gtk::Box());
            spacer->set_name("spacer");
            // GTK reads -1 as no size request in that dimension.
            spacer->set_size_request(width.value_or(-1), height.value_or(-1));
            out.push_back(spacer);
        }
        out.push_back(list[i]);
    }
    return out;
}

}  // namespace nb
