/*
 * Shows a note model in a GTK text buffer and turns the buffer's edit signals into calls on the
 * model. A typed or deleted stretch is stopped before the buffer changes, goes to the model, and
 * comes back through the model's listener to follow(), which replaces the changed region and
 * retags its lines. applying_ tells the view's own buffer changes from the user's, so it has to be
 * set around them. Tags are cached by attribute set and shared by the runs that have it. Margin
 * markers are not text: on_draw paints them from the model each time.
 */
#include "ui/widgets/note_text_view.h"

#include <gdk/gdkkeysyms.h>
#include <gtkmm/label.h>
#include <pangomm/layout.h>

#include <algorithm>

#include "controllers/note_layout.h"
#include "extensions/color.h"
#include "ui/guard.h"
#include "ui/themes/theme_mode_service.h"

namespace nb {

namespace {

// Pixel sizes become scales against this and extra line space is a share of it, so it has to agree
// with the font size the editor is styled with.
constexpr double kBodyPixels = 15;  // the editor's text size

// Makes one string of an attribute set, to serve as map key and tag name. The two control
// characters keep names and values apart; without them a=bc and ab=c would both read abc.
std::string keyOf(const NoteAttributes& a) {
    std::string key;
    for (const auto& [k, v] : a) key += k + '\x1f' + v + '\x1e';
    return key;
}

Gdk::RGBA rgba(Argb c) {
    Gdk::RGBA out;
    out.set_rgba(ColorExtension::red(c) / 255.0, ColorExtension::green(c) / 255.0, ColorExtension::blue(c) / 255.0,
                 ColorExtension::alpha(c) / 255.0);
    return out;
}

// A colour of the note: #AARRGGBB as the document writes it, else CSS.
std::optional<Gdk::RGBA> colorOf(const std::string& value) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha is in the first pair: #80FF0000 is red at about half opacity. A shorter form such as
    // #FF0000 goes to the CSS parser below, while a bad digit in a nine-character value gives no
    // colour at all.
    if (value.size() == 9 && value[0] == '#') {
        unsigned v = 0;
        for (std::size_t i = 1; i < 9; ++i) {
            const int h = hex(value[i]);
            if (h < 0) return std::nullopt;
            v = v * 16 + static_cast<unsigned>(h);
        }
        return rgba(static_cast<Argb>(v));
    }
    Gdk::RGBA out;
    if (out.set(value)) return out;
    return std::nullopt;
}

// What a kept piece of markup shows: its element's name.
std::string embedLabel(const std::string& markup) {
    if (markup.rfind("<!--", 0) == 0) return "<!-- -->";
    // Expects the opening bracket at position 0 and reads the name up to the first delimiter, so
    // an img element with attributes shows as img in brackets.
    std::size_t end = 1;
    while (end < markup.size() && markup[end] != ' ' && markup[end] != '>' && markup[end] != '/' &&
           markup[end] != '\n' && markup[end] != '\t')
        ++end;
    return "<" + markup.substr(1, end - 1) + ">";
}

}  // namespace

NoteTextView::NoteTextView(NoteEditorModel& model) : model_(model), buffer_(get_buffer()) {
    set_name("notes.editor");
    get_style_context()->add_class("nb-note-editor");
    set_wrap_mode(Gtk::WRAP_WORD_CHAR);
    set_left_margin(16);
    set_right_margin(16);
    set_top_margin(12);
    set_bottom_margin(12);
    set_pixels_below_lines(4);
    // Connected ahead of GTK's default handler (the false below), because stopping the emission
    // there is what keeps the buffer unchanged.
    insertConnection_ = buffer_->signal_insert().connect(
        [this](const Gtk::TextIter& pos, const Glib::ustring& text, int bytes) {
            guard("note insert", [&] { userInsert(pos, text, bytes); });
        },
        false);
    eraseConnection_ = buffer_->signal_erase().connect(
        [this](const Gtk::TextIter& start, const Gtk::TextIter& end) {
            guard("note erase", [&] { userErase(start, end); });
        },
        false);
    markConnection_ = buffer_->signal_mark_set().connect(
        [this](const Gtk::TextIter& where, const Glib::RefPtr<Gtk::TextMark>& mark) {
            guard("note selection", [&] { markSet(where, mark); });
        });
    listener_ = model_.listen([this](const NoteEditorModel::Region& r) { guard("note change", [&] { follow(r); }); });
    themeChanges_ = RefreshOn::follow("note editor", [this] { restyleTags(); }, RefreshOn::THEME);
    reload();
}

NoteTextView::~NoteTextView() {
    // The model is held by reference and must still exist here. A listener left behind would call
    // into a destroyed view, and the buffer's handlers capture this as well, so they go too.
    model_.unlisten(listener_);
    insertConnection_.disconnect();
    eraseConnection_.disconnect();
    markConnection_.disconnect();
}

void NoteTextView::reload() {
    // Without the flag, userInsert() and userErase() would stop these changes and hand the whole
    // text back to the model as an edit.
    applying_ = true;
    buffer_->set_text("");
    // The last line end is left out of the buffer, but retag() still visits its cell, since it
    // carries the attributes of the last line.
    insertCells(0, model_.length() - 1);
    retag(0, model_.length());
    applying_ = false;
    showSelection();
    queue_draw();
}

// Writes the cells from up to, but not including, to; the buffer must already hold all the text
// before from. Plain cells gather into a run that goes in with one call, and an embed first
// flushes the run, so that its own offset exists. For a, b, an embed and c from 0, ab goes in at
// 0, the anchor at 2 and c at 3.
void NoteTextView::insertCells(int from, int to) {
    const auto& cells = model_.cells();
    std::string run;
    int runStart = from;
    auto flush = [&](int at) {
        if (!run.empty()) buffer_->insert(buffer_->get_iter_at_offset(runStart), run);
        run.clear();
        runStart = at;
    };
    for (int i = from; i < to; ++i) {
        const auto& c = cells[static_cast<std::size_t>(i)];
        if (!c.embed) {
            if (run.empty()) runStart = i;
            run += c.text;
            continue;
        }
        flush(i);
        auto anchor = buffer_->create_child_anchor(buffer_->get_iter_at_offset(i));
        auto* label = Gtk::manage(new Gtk::Label(embedLabel(c.text)));
        label->get_style_context()->add_class("nb-hint");
        label->get_style_context()->add_class("nb-note-embed");
        label->set_tooltip_text(c.text.size() > 400 ? c.text.substr(0, 400) + "…" : c.text);
        label->show();
        add_child_at_anchor(*label, anchor);
        runStart = i + 1;
    }
    flush(to);
}

// Brings one changed region from the model into the buffer. With start 4, removed 3 and inserted
// 5, the buffer loses 4 to 7 and gets the model's cells 4 to 9. The ends are clamped because a
// region can reach the final line end, which the buffer does not have.
void NoteTextView::follow(const NoteEditorModel::Region& r) {
    applying_ = true;
    const int oldChars = buffer_->get_char_count();
    const int newChars = model_.length() - 1;
    const int start = std::min(r.start, oldChars);
    const int oldEnd = std::min(r.start + r.removed, oldChars);
    const int newEnd = std::min(r.start + r.inserted, newChars);
    // When the region's text compares equal, as after a change of format alone, nothing is erased
    // or inserted and only the tags are renewed.
    const bool sameText = oldEnd - start == newEnd - start &&
                          buffer_->get_slice(buffer_->get_iter_at_offset(start), buffer_->get_iter_at_offset(oldEnd)) ==
                              model_.text(start, newEnd);
    if (!sameText) {
        if (oldEnd > start) buffer_->erase(buffer_->get_iter_at_offset(start), buffer_->get_iter_at_offset(oldEnd));
        insertCells(start, newEnd);
    }
    retag(start, std::max(newEnd, start + 1));
    applying_ = false;
    showSelection();
    queue_draw();
}

// The editor first gets a sliver of height while its dialog grows in; the
// view scrolls the caret into that sliver and keeps the sliver's page size
// once it is full height, which leaves the first lines scrolled away. The
// page follows the allocation here, the offset kept within the content.
void NoteTextView::on_size_allocate(Gtk::Allocation& allocation) {
    Gtk::TextView::on_size_allocate(allocation);
    auto adjustment = get_vadjustment();
    if (!adjustment) return;
    const double page = allocation.get_height();
    // An unchanged height ends here, so the user's scroll position is left alone.
    if (page <= 0 || adjustment->get_page_size() == page) return;
    const double upper = std::max(adjustment->get_upper(), page);
    // With content 1000 high and a page of 300, the offset may reach 700. As upper is at least
    // page, upper - page cannot be negative, and short content goes back to its top.
    const double value = std::clamp(adjustment->get_value(), adjustment->get_lower(), upper - page);
    adjustment->configure(value, adjustment->get_lower(), upper, adjustment->get_step_increment(), page * 0.9, page);
    adjustment->set_value(value);  // also ends a scroll animated for the sliver
}

void NoteTextView::showSelection() {
    // This clears applying_ at its end whatever it was before, so callers finish their own buffer
    // changes first.
    applying_ = true;
    // The insertion mark comes first and the selection bound second, so a selection made backwards
    // keeps its caret at the front.
    buffer_->select_range(buffer_->get_iter_at_offset(model_.caret()), buffer_->get_iter_at_offset(model_.anchor()));
    applying_ = false;
    if (has_focus()) scroll_to(buffer_->get_insert());
}

// Rebuilds the tags of the whole lines that the range touches. A line's attributes sit on its line
// end cell, and the line tag reaches from the line's first character over that end. An inline tag
// covers the longest stretch with equal attributes: bold ab before plain c gives one tag from 0 to
// 2 and none on c.
void NoteTextView::retag(int from, int to) {
    const int lineFrom = model_.lineStartAt(from);
    // An empty range still takes the whole line at from.
    const int lineTo = model_.lineEndAt(std::max(from, to - 1)) + 1;
    const int chars = buffer_->get_char_count();
    // The model's final line end has no place in the buffer, so the last line's tag stops at the
    // buffer's end.
    auto at = [&](int offset) { return buffer_->get_iter_at_offset(std::min(offset, chars)); };
    buffer_->remove_all_tags(at(lineFrom), at(lineTo));
    const auto& cells = model_.cells();
    int runStart = lineFrom;
    int lineStart = lineFrom;
    for (int i = lineFrom; i < lineTo; ++i) {
        const auto& c = cells[static_cast<std::size_t>(i)];
        const bool end = c.isLineEnd();
        // An inline run ends at a change of attributes or at a line end.
        const bool runEnds = end || i + 1 >= lineTo || cells[static_cast<std::size_t>(i + 1)].isLineEnd() ||
                             !(cells[static_cast<std::size_t>(i + 1)].attrs() == c.attrs());
        if (!end && runEnds) {
            if (!c.attrs().empty()) buffer_->apply_tag(inlineTag(c.attrs()), at(runStart), at(i + 1));
            // Moves on after a run without attributes too; otherwise plain text would be swept
            // into the next tag.
            runStart = i + 1;
        }
        if (end) {
            if (!c.attrs().empty()) buffer_->apply_tag(lineTag(c.attrs()), at(lineStart), at(i + 1));
            lineStart = runStart = i + 1;
        }
    }
}

// Finds or makes the tag for this attribute set. Names in a tag table must be unique, so the
// prefix keeps an inline and a line tag with equal attributes apart. The name also leads
// restyleTags() back to the attributes.
Glib::RefPtr<Gtk::TextTag> NoteTextView::inlineTag(const NoteAttributes& a) {
    const std::string key = keyOf(a);
    auto it = inlineTags_.find(key);
    if (it != inlineTags_.end()) return it->second;
    auto tag = Gtk::TextTag::create("i:" + key);
    buffer_->get_tag_table()->add(tag);
    styleInline(tag, a);
    tagAttributes_[tag->property_name().get_value()] = a;
    return inlineTags_[key] = tag;
}

Glib::RefPtr<Gtk::TextTag> NoteTextView::lineTag(const NoteAttributes& a) {
    const std::string key = keyOf(a);
    auto it = lineTags_.find(key);
    if (it != lineTags_.end()) return it->second;
    auto tag = Gtk::TextTag::create("l:" + key);
    // The tag must be in the table before its priority is set, because a priority exists only
    // within a table.
    buffer_->get_tag_table()->add(tag);
    // Inline tags, made later, win where both set a property; line tags
    // start below every inline one.
    tag->set_priority(0);
    styleLine(tag, a);
    tagAttributes_[tag->property_name().get_value()] = a;
    return lineTags_[key] = tag;
}

// Sets only what the attributes ask for. The other properties stay unset, so that the line tag or
// the view's style decides them.
void NoteTextView::styleInline(const Glib::RefPtr<Gtk::TextTag>& tag, const NoteAttributes& a) {
    auto has = [&](const char* k) { return a.count(k) > 0; };
    if (has(NoteAttr::BOLD)) tag->property_weight() = Pango::WEIGHT_BOLD;
    if (has(NoteAttr::ITALIC)) tag->property_style() = Pango::STYLE_ITALIC;
    if (has(NoteAttr::UNDERLINE) || has(NoteAttr::LINK)) tag->property_underline() = Pango::UNDERLINE_SINGLE;
    if (has(NoteAttr::STRIKE)) tag->property_strikethrough() = true;
    if (auto it = a.find(NoteAttr::FONT); it != a.end()) tag->property_family() = it->second;
    // A size with a scale of its own is used as it is; otherwise it is read as pixels, 30 giving
    // 30 / 15 = 2. A value that neither function reads leaves the size alone.
    if (auto it = a.find(NoteAttr::SIZE); it != a.end()) {
        if (const double s = NoteLayout::sizeScale(it->second); s > 0) tag->property_scale() = s;
        else if (const double px = NoteLayout::sizePixels(it->second); px > 0) tag->property_scale() = px / kBodyPixels;
    }
    // The presence of a colour decides, not whether it can be read: a link with an unreadable
    // colour does not get the highlight. restyleTags() makes the same test, and the two must
    // agree.
    if (auto it = a.find(NoteAttr::COLOR); it != a.end()) {
        if (auto c = colorOf(it->second)) tag->property_foreground_rgba() = *c;
    } else if (has(NoteAttr::LINK)) {
        tag->property_foreground_rgba() = rgba(ThemeModeService::theme().highlight);
    }
    if (auto it = a.find(NoteAttr::BACKGROUND); it != a.end()) {
        if (auto c = colorOf(it->second)) tag->property_background_rgba() = *c;
    }
}

void NoteTextView::styleLine(const Glib::RefPtr<Gtk::TextTag>& tag, const NoteAttributes& a) {
    // A tag's margin replaces the view's own instead of adding to it, so the view's 16 is counted
    // in. on_draw() uses the same 16 to place the markers.
    tag->property_left_margin() = 16 + NoteLayout::leftMargin(a);
    if (a.count(NoteAttr::HEADER)) {
        tag->property_scale() = NoteLayout::headingScale(a);
        tag->property_weight() = Pango::WEIGHT_SEMIBOLD;
        tag->property_pixels_above_lines() = 8;
    }
    if (auto it = a.find(NoteAttr::ALIGN); it != a.end()) {
        if (it->second == "center") tag->property_justification() = Gtk::JUSTIFY_CENTER;
        else if (it->second == "right") tag->property_justification() = Gtk::JUSTIFY_RIGHT;
        else if (it->second == "justify") tag->property_justification() = Gtk::JUSTIFY_FILL;
    }
    if (auto it = a.find(NoteAttr::DIRECTION); it != a.end() && it->second == "rtl") {
        tag->property_direction() = Gtk::TEXT_DIR_RTL;
    }
    if (const double lh = NoteLayout::lineHeight(a); lh != 1) {
        // The extra space, rounded to whole pixels: height 1.5 gives 0.5 * 15 + 0.5 = 8. Heights
        // under 1 give 0. The 4 below repeats the view's own space under lines, which the tag's
        // value replaces.
        const int extra = std::max(0, static_cast<int>((lh - 1) * kBodyPixels + 0.5));
        tag->property_pixels_inside_wrap() = extra;
        tag->property_pixels_below_lines() = 4 + extra;
    }
    if (a.count(NoteAttr::BLOCKQUOTE)) tag->property_style() = Pango::STYLE_ITALIC;
}

// Changing a shared tag recolours all the runs that use it, so no line has to be retagged.
void NoteTextView::restyleTags() {
    // Only the link colour follows the theme.
    for (auto& [key, tag] : inlineTags_) {
        const auto& a = tagAttributes_[tag->property_name().get_value()];
        if (a.count(NoteAttr::LINK) && !a.count(NoteAttr::COLOR)) {
            tag->property_foreground_rgba() = rgba(ThemeModeService::theme().highlight);
        }
    }
    queue_draw();
}

std::vector<std::string> NoteTextView::tagNamesAt(int offset) const {
    std::vector<std::string> out;
    for (const auto& tag : buffer_->get_iter_at_offset(offset).get_tags()) out.push_back(tag->property_name().get_value());
    return out;
}

// ---- the user's edits, handed to the model

void NoteTextView::userInsert(const Gtk::TextIter& pos, const Glib::ustring& text, int) {
    if (applying_) return;
    // Holds back GTK's own insertion; the text reaches the buffer through follow() instead. It
    // comes before the model call, so the insertion is held back even if that call throws.
    g_signal_stop_emission_by_name(buffer_->gobj(), "insert-text");
    // Read before the model call, which changes the buffer and so makes pos invalid.
    const int offset = pos.get_offset();
    model_.insertText(offset, text.raw());
    // The caller goes on with this iterator: it must stay valid.
    const_cast<Gtk::TextIter&>(pos) = buffer_->get_iter_at_offset(model_.caret());
}

void NoteTextView::userErase(const Gtk::TextIter& start, const Gtk::TextIter& end) {
    if (applying_) return;
    g_signal_stop_emission_by_name(buffer_->gobj(), "delete-range");
    const int a = start.get_offset(), b = end.get_offset();
    model_.deleteText(std::min(a, b), std::max(a, b));
    // Both iterators are set to the caret: the text between them is gone, and the caller needs
    // valid ones to go on with.
    const_cast<Gtk::TextIter&>(start) = buffer_->get_iter_at_offset(model_.caret());
    const_cast<Gtk::TextIter&>(end) = buffer_->get_iter_at_offset(model_.caret());
}

void NoteTextView::markSet(const Gtk::TextIter&, const Glib::RefPtr<Gtk::TextMark>& mark) {
    // Marks also move through the view's own changes, and those must not overwrite the model's
    // selection.
    if (applying_) return;
    if (mark != buffer_->get_insert() && mark != buffer_->get_selection_bound()) return;
    const int caret = buffer_->get_iter_at_mark(buffer_->get_insert()).get_offset();
    const int anchor = buffer_->get_iter_at_mark(buffer_->get_selection_bound()).get_offset();
    // Both ends are sent whichever mark moved. The anchor comes first here, the other way round
    // from select_range() in showSelection().
    model_.setSelection(anchor, caret);
}

bool NoteTextView::handleShortcut(guint keyval, GdkModifierType state) {
    const bool ctrl = state & GDK_CONTROL_MASK;
    const bool shift = state & GDK_SHIFT_MASK;
    // Ctrl together with Alt or Super is not taken, and the key goes on to GTK.
    if (!ctrl || (state & (GDK_MOD1_MASK | GDK_SUPER_MASK))) return false;
    // Shift or Caps Lock turns the key value into a capital, so it is lowered first: Ctrl+Shift+Z
    // arrives as Z and still reaches the redo.
    switch (gdk_keyval_to_lower(keyval)) {
        case GDK_KEY_b: model_.toggle(NoteAttr::BOLD); return true;
        case GDK_KEY_i: model_.toggle(NoteAttr::ITALIC); return true;
        case GDK_KEY_u: model_.toggle(NoteAttr::UNDERLINE); return true;
        case GDK_KEY_z:
            if (shift) model_.redo();
            else model_.undo();
            return true;
        case GDK_KEY_y: model_.redo(); return true;
        default: return false;
    }
}

bool NoteTextView::on_key_press_event(GdkEventKey* event) {
    return guard("note key", false, [&] {
        if (handleShortcut(event->keyval, static_cast<GdkModifierType>(event->state))) return true;
        return Gtk::TextView::on_key_press_event(event);
    });
}

bool NoteTextView::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    // The text is painted first and the markers go on top of it.
    const bool drawn = Gtk::TextView::on_draw(cr);
    guard("note markers", [&] {
        const auto markers = NoteLayout::markers(model_);
        if (markers.empty()) return;
        const Gdk::RGBA fg = get_style_context()->get_color(get_state_flags());
        const Gdk::RGBA hint = rgba(ThemeModeService::theme().hint);
        Gdk::Rectangle visible;
        get_visible_rect(visible);
        const int chars = buffer_->get_char_count();
        for (const auto& m : markers) {
            auto iter = buffer_->get_iter_at_offset(std::min(m.lineStart, chars));
            int y = 0, height = 0;
            get_line_yrange(iter, y, height);
            // Lines wholly above or below the visible part are skipped. Both sides of the test are
            // in buffer coordinates; the change to widget coordinates comes after it.
            if (y + height < visible.get_y() || y > visible.get_y() + visible.get_height()) continue;
            // Where the line's text starts (its left margin), in the widget.
            int textX = 0, wy = 0;
            buffer_to_window_coords(Gtk::TEXT_WINDOW_WIDGET, 16 + m.margin, y, textX, wy);
            if (m.quote) {
                cr->set_source_rgba(hint.get_red(), hint.get_green(), hint.get_blue(), 0.8);
                // The bar stands 10 pixels left of the text. In a quoted list line it moves out by
                // the list margin too, so that it clears the marker.
                const int barX = textX - (m.text.empty() ? 10 : NoteLayout::LIST_MARGIN + 10);
                cr->rectangle(barX, wy, 3, height);
                cr->fill();
            }
            if (!m.text.empty()) {
                auto layout = create_pango_layout(m.text);
                int lw = 0, lh = 0;
                layout->get_pixel_size(lw, lh);
                Gdk::Rectangle first;
                get_iter_location(iter, first);
                int fx = 0, fy = 0;
                buffer_to_window_coords(Gtk::TEXT_WINDOW_WIDGET, first.get_x(), first.get_y(), fx, fy);
                cr->set_source_rgba(fg.get_red(), fg.get_green(), fg.get_blue(), fg.get_alpha());
                // The marker ends 8 pixels before the text, so a longer number grows to the left.
                // It is centred on the line's first character: a height of 24 against 18 moves it
                // down 3, and a taller marker starts at the top.
                cr->move_to(textX - 8 - lw, fy + std::max(0, (first.get_height() - lh) / 2));
                layout->show_in_cairo_context(cr);
            }
        }
    });
    return drawn;
}

}  // namespace nb
