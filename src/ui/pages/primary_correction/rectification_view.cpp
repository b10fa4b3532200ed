#include "ui/pages/primary_correction/rectification_view.h"

#include "ui/themes/theme_mode_service.h"
#include "ui/widgets/mark_icon.h"

namespace nb::RectificationView {

ToneColours tones() {
    const ThemeData& t = ThemeModeService::theme();
    ToneColours c;
    c.primary = t.primary;
    // The light theme's disabled colour is a fill (buttons): as text on a
    // light card it would all but vanish, so dimmed rows there take a grey
    // between it and the hint colour.
    c.disabled = t.dark ? t.disabled : 0xFFB0B0B0;
    c.hint = t.hint;
    return c;
}

std::string markup(const RichText& text) { return text.markup(tones()); }

Gtk::Widget* mark(RectificationRows::MarkShape shape, Argb colour, int size) {
    using RectificationRows::MarkShape;
    if (shape == MarkShape::none) return nullptr;
    return Gtk::manage(
        new MarkIcon(shape == MarkShape::filled ? MarkIconShape::filledCheck : MarkIconShape::outlinedCheck, colour, size));
}

Gtk::Label* label(const std::string& markup, float xalign, bool wrap) {
    auto* l = Gtk::manage(new Gtk::Label());
    l->set_markup(markup);
    l->set_xalign(xalign);
    l->set_line_wrap(wrap);
    if (wrap) l->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
    return l;
}

Gtk::Widget* twoLines(const RectificationRows::TwoLines& lines, bool wrapSecond) {
    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2));
    auto* first = label(markup(lines.first), 0);
    first->set_ellipsize(Pango::ELLIPSIZE_END);
    auto* second = label(markup(lines.second), 0, wrapSecond);
    if (wrapSecond) second->set_lines(2);
    second->set_ellipsize(Pango::ELLIPSIZE_END);
    for (auto* l : {first, second}) {
        l->set_width_chars(1);
        l->set_halign(Gtk::ALIGN_FILL);
        box->pack_start(*l, Gtk::PACK_SHRINK);
    }
    return box;
}

}  // namespace nb::RectificationView
