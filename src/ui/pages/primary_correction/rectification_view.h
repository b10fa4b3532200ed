#pragma once
// What the tabs of the rectification workbench share: the theme's colours
// for styled runs, the acceptance marks as widgets, and a label of the
// glyph font's direction codes.
#include <gtkmm.h>

#include <string>

#include "controllers/rectification_rows.h"
#include "controllers/rich_text.h"

namespace nb {

namespace RectificationView {

// The primary, disabled and hint colours of the active theme.
ToneColours tones();
// The markup of styled runs in the active theme.
std::string markup(const RichText& text);
// A managed mark of that shape and colour, `size` pixels; null for none.
Gtk::Widget* mark(RectificationRows::MarkShape shape, Argb colour, int size);
// A managed label showing markup, aligned and optionally wrapping.
Gtk::Label* label(const std::string& markup, float xalign = 0, bool wrap = false);
// A managed cell of two lines: the first cut with an ellipsis, the second
// wrapping onto at most two lines, or (`wrapSecond`
// false: a name that must not break) one line cut with an ellipsis.
Gtk::Widget* twoLines(const RectificationRows::TwoLines& lines, bool wrapSecond = true);

}  // namespace RectificationView
}  // namespace nb
