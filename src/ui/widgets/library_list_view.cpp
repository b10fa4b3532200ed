// The drawn list of the library: letter groups, rows, the sticky header, the
// index bar and the scrollbar.
#include "ui/widgets/library_list_view.h"

#include <gdk/gdkkeysyms.h>
#include <gdkmm/general.h>
#include <gtkmm/icontheme.h>
#include <pangomm/layout.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "extensions/date_time.h"
#include "ui/guard.h"
#include "ui/themes/theme_mode_service.h"

namespace nb {

namespace {

// The left and right margin of the text and the divider lines; the buttons use half of it at the
// right.
constexpr double PAD = 16;

void setSource(const Cairo::RefPtr<Cairo::Context>& cr, Argb c) {
    cr->set_source_rgba(ColorExtension::red(c) / 255.0, ColorExtension::green(c) / 255.0,
                        ColorExtension::blue(c) / 255.0, ColorExtension::alpha(c) / 255.0);
}

void roundedRect(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double w, double h, double r) {
    // The new sub-path keeps cairo from drawing a line from the last point to the first corner.
    // The four arcs run clockwise from the top right and cairo joins them with the straight sides.
    // A radius of half the height gives a pill, as the tag chips use.
    cr->begin_new_sub_path();
    cr->arc(x + w - r, y + r, r, -M_PI / 2, 0);
    cr->arc(x + w - r, y + h - r, r, 0, M_PI / 2);
    cr->arc(x + r, y + h - r, r, M_PI / 2, M_PI);
    cr->arc(x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cr->close_path();
}

// A symbolic icon in a colour, loaded once per name, size and colour.
Glib::RefPtr<Gdk::Pixbuf> icon(const std::string& name, int size, Argb color) {
    static std::map<std::tuple<std::string, int, Argb>, Glib::RefPtr<Gdk::Pixbuf>> cache;
    auto key = std::make_tuple(name, size, color);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Glib::RefPtr<Gdk::Pixbuf> pixbuf;
    auto info = Gtk::IconTheme::get_default()->lookup_icon(name, size, Gtk::ICON_LOOKUP_FORCE_SIZE);
    if (info) {
        Gdk::RGBA fg;
        fg.set_rgba(ColorExtension::red(color) / 255.0, ColorExtension::green(color) / 255.0,
                    ColorExtension::blue(color) / 255.0, 1.0);
        bool symbolic = false;
        pixbuf = info.load_symbolic(fg, fg, fg, fg, symbolic);
    }
    // A failed lookup is stored too, as an empty pointer, so a missing icon is searched for once;
    // callers have to test the result.
    cache[key] = pixbuf;
    return pixbuf;
}

std::string placeText(const LibraryEntry& h) {
    // With city and country this gives "Budapest, Hungary (position)", with the country alone
    // "Hungary (position)", and with neither just "(position)".
    std::string text = h.city;
    if (!h.country.empty()) text += (text.empty() ? "" : ", ") + h.country;
    return text + (text.empty() ? "(" : " (") + h.position.toString() + ")";
}

Glib::RefPtr<Pango::Layout> textLayout(Gtk::Widget& w, const std::string& family, double size, Pango::Weight weight) {
    auto layout = w.create_pango_layout("");
    Pango::FontDescription font(family);
    font.set_absolute_size(size * PANGO_SCALE);
    font.set_weight(weight);
    layout->set_font_description(font);
    // The ellipsis takes effect only once the caller sets a width; drawHeader sets none, so its
    // letter is shown in full.
    layout->set_ellipsize(Pango::ELLIPSIZE_END);
    return layout;
}

}  // namespace

LibraryListView::LibraryListView(Actions actions)
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0),
      actions_(std::move(actions)),
      adjustment_(Gtk::Adjustment::create(0, 0, 0, 20, 200, 0)),
      scrollbar_(adjustment_, Gtk::ORIENTATION_VERTICAL) {
    set_name("library-list");
    canvas_.set_name("library-list-canvas");
    canvas_.set_can_focus(true);
    canvas_.add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK |
                       Gdk::LEAVE_NOTIFY_MASK | Gdk::SCROLL_MASK | Gdk::SMOOTH_SCROLL_MASK | Gdk::KEY_PRESS_MASK);
    pack_start(canvas_, true, true);
    pack_start(indexBar_, false, false);
    pack_start(scrollbar_, false, false);
    canvas_.signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) {
        return guard("library list draw", false, [&] { return draw(cr); });
    });
    canvas_.signal_button_press_event().connect(
        guardedEvent<GdkEventButton>("library list press", [this](GdkEventButton* e) { return press(e); }));
    canvas_.signal_button_release_event().connect(
        guardedEvent<GdkEventButton>("library list release", [this](GdkEventButton* e) { return release(e); }));
    canvas_.signal_motion_notify_event().connect(
        guardedEvent<GdkEventMotion>("library list hover", [this](GdkEventMotion* e) { return motion(e); }));
    canvas_.signal_leave_notify_event().connect(guardedEvent<GdkEventCrossing>("library list leave", [this](GdkEventCrossing*) {
        // hoveredPart_ may keep its old value, as drawRow reads it only for the hovered row.
        hovered_.reset();
        canvas_.queue_draw();
        return false;
    }));
    canvas_.signal_scroll_event().connect(
        guardedEvent<GdkEventScroll>("library list scroll", [this](GdkEventScroll* e) { return scroll(e); }));
    canvas_.signal_key_press_event().connect(
        guardedEvent<GdkEventKey>("library list key", [this](GdkEventKey* e) { return key(e); }));
    // The canvas height is the page of the scrollbar, so each new size has to go through
    // layoutChanged.
    canvas_.signal_size_allocate().connect([this](Gtk::Allocation&) { layoutChanged(); });
    canvas_.signal_focus_in_event().connect([this](GdkEventFocus*) {
        canvas_.queue_draw();
        return false;
    });
    // Wheel, keys, scrollbar and index bar all just set the adjustment's value; this one handler
    // then updates the current letter and redraws.
    adjustment_->signal_value_changed().connect(guarded("library list scroll", [this] { scrolled(); }));
    indexBar_.onPicked = [this](std::size_t group) { scrollToGroup(group); };
}

void LibraryListView::setHoroscopes(const LibraryList& list) {
    // A list equal to the present one keeps the scroll position and the selection. The second test
    // rebuilds anyway when the line count does not agree with the list being empty or not.
    if (list == list_ && (lineCount_ != 0) == !list.empty()) return;
    list_ = list;
    letters_ = LibraryViews::buildLetterList(list_);
    // Each group is its header line and then its rows; a line is made when
    // it is asked for (the ones in view), none is kept per row.
    headerLines_.clear();
    lineCount_ = 0;
    std::vector<std::string> keys;
    for (const auto& group : letters_.groups) {
        headerLines_.push_back(lineCount_);
        lineCount_ += 1 + group.horoscopes.size();
        keys.push_back(group.letter);
    }
    // This matches groupTop only while the groups together hold each entry of list_ exactly once;
    // a change to the grouping has to keep that.
    contentHeight_ = static_cast<double>(headerLines_.size()) * HEADER_HEIGHT +
                     static_cast<double>(list_.size()) * ROW_HEIGHT;
    indexBar_.setLetters(std::move(keys));
    // These hold line numbers of the old list, which may now name another row or none at all.
    hovered_.reset();
    selected_.reset();
    pressed_.reset();
    layoutChanged();
    // The new range is set before the value. Setting 0 when it is already 0 emits no signal, so
    // scrolled is called directly to refresh the current letter.
    adjustment_->set_value(0);
    scrolled();
}

void LibraryListView::layoutChanged() {
    // The page is at least 1 and the upper bound below is at least the page, so upper minus page,
    // the furthest scroll position, is never negative. The value is clamped to the new range: with
    // 1000 of content and a page growing from 300 to 400, a value of 700 becomes 600.
    const double page = std::max(1, canvas_.get_allocated_height());
    adjustment_->configure(std::clamp(adjustment_->get_value(), 0.0, std::max(0.0, contentHeight_ - page)), 0,
                           std::max(contentHeight_, page), ROW_HEIGHT, page * 0.9, page);
    scrollbar_.set_visible(contentHeight_ > page);
    canvas_.queue_draw();
}

void LibraryListView::scrolled() {
    indexBar_.setCurrent(currentGroup());
    canvas_.queue_draw();
}

std::size_t LibraryListView::groupOf(std::size_t line) const {
    auto it = std::upper_bound(headerLines_.begin(), headerLines_.end(), line);
    return static_cast<std::size_t>(std::distance(headerLines_.begin(), it) - 1);
}

bool LibraryListView::isHeader(std::size_t line) const { return headerLines_[groupOf(line)] == line; }

double LibraryListView::groupTop(std::size_t group) const {
    // the headers and the rows of the groups before it
    const std::size_t first = headerLines_[group];
    return static_cast<double>(group) * HEADER_HEIGHT + static_cast<double>(first - group) * ROW_HEIGHT;
}

LibraryListView::Line LibraryListView::line(std::size_t index) const {
    // Lines are computed on each call and not stored, so a number kept from an earlier list ends
    // here if it is too large. The top in the result is in content coordinates, without the scroll
    // offset, and a header has no horoscope.
    if (index >= lineCount_) throw std::out_of_range("LibraryListView::line");
    const std::size_t group = groupOf(index);
    const std::size_t header = headerLines_[group];
    if (index == header) return Line{true, group, nullptr, groupTop(group)};
    const std::size_t row = index - header - 1;
    return Line{false, group, letters_.groups[group].horoscopes[row],
                groupTop(group) + HEADER_HEIGHT + static_cast<double>(row) * ROW_HEIGHT};
}

std::optional<std::size_t> LibraryListView::lineAt(double y) const {
    // The argument is a height on the canvas; adding the scroll value turns it into a height in
    // the content.
    const double at = y + adjustment_->get_value();
    if (lineCount_ == 0 || at < 0 || at >= contentHeight_) return std::nullopt;
    // the last group that begins at or above it, then the line in the group
    std::size_t lo = 0, hi = headerLines_.size();
    // Group lo always begins at or above the point, as group 0 begins at 0, and hi is either the
    // end or a group that begins below it. The halving ends with lo as the group that holds the
    // point.
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        (groupTop(mid) <= at ? lo : hi) = mid;
    }
    const double into = at - groupTop(lo);
    if (into < HEADER_HEIGHT) return headerLines_[lo];
    const std::size_t rows = letters_.groups[lo].horoscopes.size();
    // The min keeps a rounded division from running past the last row. It needs a group with at
    // least one row, since rows - 1 would wrap around for an empty one.
    const auto row = std::min(rows - 1, static_cast<std::size_t>((into - HEADER_HEIGHT) / ROW_HEIGHT));
    return headerLines_[lo] + 1 + row;
}

std::optional<std::size_t> LibraryListView::currentGroup() const {
    if (lineCount_ == 0) return std::nullopt;
    // The current group is the one under the top edge of the canvas, whatever row is selected.
    auto line = lineAt(0);
    return line ? std::optional<std::size_t>(groupOf(*line)) : std::nullopt;
}

void LibraryListView::scrollToGroup(std::size_t group) {
    if (group >= headerLines_.size()) return;
    // The value stops at the last full page, so a short group near the end may not reach the top;
    // the index bar then marks the group that is at the top instead of the picked one.
    adjustment_->set_value(std::min(groupTop(group), adjustment_->get_upper() - adjustment_->get_page_size()));
}

double LibraryListView::lineY(std::size_t index) const { return line(index).top - adjustment_->get_value(); }

Gdk::Rectangle LibraryListView::openArea(std::size_t line) const {
    // Measured from the right edge, so x is the same on each line; only y depends on the line and
    // the scroll position.
    const int x = canvas_.get_allocated_width() - static_cast<int>(PAD) / 2 - BUTTON;
    return Gdk::Rectangle(x, static_cast<int>(lineY(line)) + (ROW_HEIGHT - BUTTON) / 2, BUTTON, BUTTON);
}

Gdk::Rectangle LibraryListView::editArea(std::size_t line) const {
    Gdk::Rectangle open = openArea(line);
    return Gdk::Rectangle(open.get_x() - BUTTON - 2, open.get_y(), BUTTON, BUTTON);
}

LibraryListView::Part LibraryListView::partAt(std::size_t line, double x, double y) const {
    auto inside = [&](const Gdk::Rectangle& r) {
        // The right and bottom edges are excluded, so a point on a shared border belongs to one
        // area only.
        return x >= r.get_x() && x < r.get_x() + r.get_width() && y >= r.get_y() && y < r.get_y() + r.get_height();
    };
    if (inside(openArea(line))) return Part::open;
    if (inside(editArea(line))) return Part::edit;
    return Part::row;
}

bool LibraryListView::draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    const double width = canvas_.get_allocated_width(), height = canvas_.get_allocated_height();
    // Drawing starts at the line under the top edge, which may begin above it and have a negative
    // y, and stops at the first line below the canvas, so the cost follows the visible lines and
    // not the length of the list.
    auto first = lineAt(0);
    if (!first) return true;
    for (std::size_t i = *first; i < lineCount_; ++i) {
        const Line l = line(i);
        const double y = l.top - adjustment_->get_value();
        if (y >= height) break;
        if (l.header) {
            drawHeader(cr, l.group, y, width);
        } else {
            drawRow(cr, l, i, y, width, hovered_ == i, selected_ == i);
        }
    }
    // The current group's header stays at the top, pushed up by the next one.
    const std::size_t group = groupOf(*first);
    double y = 0;
    // If the next header is 10 pixels below the top, y is 10 - HEADER_HEIGHT, so this header's
    // lower edge sits at 10 and the two touch without overlapping. The min with 0 keeps it at the
    // top while the next one is further away.
    if (group + 1 < headerLines_.size()) y = std::min(0.0, lineY(headerLines_[group + 1]) - HEADER_HEIGHT);
    const ThemeData& theme = ThemeModeService::theme();
    // The rows were drawn first and pass under this header; the filled background hides them, as
    // drawHeader paints none of its own.
    setSource(cr, theme.dialogBackground);
    cr->rectangle(0, y, width, HEADER_HEIGHT);
    cr->fill();
    drawHeader(cr, group, y, width);
    return true;
}

void LibraryListView::drawHeader(const Cairo::RefPtr<Cairo::Context>& cr, std::size_t group, double y, double width) {
    const ThemeData& theme = ThemeModeService::theme();
    auto layout = textLayout(canvas_, theme.fontFamily, 17, Pango::WEIGHT_SEMIBOLD);
    layout->set_text(letters_.groups[group].letter);
    int w = 0, h = 0;
    layout->get_pixel_size(w, h);
    setSource(cr, theme.primary);
    cr->move_to(PAD, y + (HEADER_HEIGHT - h) / 2.0);
    layout->show_in_cairo_context(cr);
    setSource(cr, theme.divider);
    cr->rectangle(PAD, y + HEADER_HEIGHT - 1, width - 2 * PAD, 1);
    cr->fill();
}

void LibraryListView::drawRow(const Cairo::RefPtr<Cairo::Context>& cr, const Line& line, std::size_t index, double y,
                              double width, bool hovered, bool selected) {
    const ThemeData& theme = ThemeModeService::theme();
    const LibraryEntry& h = *line.horoscope;
    if (selected || hovered) {
        // Selection wins over hover, and its colour shows whether the canvas has the keyboard
        // focus. That is why the focus handler redraws.
        setSource(cr, selected ? (canvas_.has_focus() ? theme.tableSelectedRow : ColorExtension::withAlpha(theme.primary, 40))
                               : ColorExtension::withAlpha(theme.text, 15));
        cr->rectangle(0, y, width, ROW_HEIGHT);
        cr->fill();
    }
    const double buttonsLeft = editArea(0).get_x();
    const double textWidth = std::max(40.0, buttonsLeft - PAD - 8);

    // The name, then as many tag chips as fit after it.
    auto name = textLayout(canvas_, theme.fontFamily, 15, Pango::WEIGHT_BOLD);
    name->set_text(h.name);
    // The name may take 70 percent of the text width, which leaves room for chips. The size read
    // next is that of the shortened text, so the chips follow directly after it.
    name->set_width(static_cast<int>(textWidth * 0.7 * PANGO_SCALE));
    int nw = 0, nh = 0;
    name->get_pixel_size(nw, nh);
    setSource(cr, theme.text);
    cr->move_to(PAD, y + 10);
    name->show_in_cairo_context(cr);
    auto chip = textLayout(canvas_, theme.fontFamily, 11, Pango::WEIGHT_NORMAL);
    double x = PAD + nw + 10;
    for (const auto& tag : h.tags) {
        chip->set_text(tag);
        chip->set_width(140 * PANGO_SCALE);
        int cw = 0, ch = 0;
        chip->get_pixel_size(cw, ch);
        // A chip is its text plus 8 on each side, with a gap of 6 to the next. With a text width
        // of 300 and a name of 100, x starts at 126 and the limit is 316; a tag 60 wide ends at
        // 202 and the next starts at 208. The first tag that does not fit ends the row, even if a
        // shorter one follows.
        if (x + cw + 16 > PAD + textWidth) break;
        setSource(cr, theme.chip);
        roundedRect(cr, x, y + 11, cw + 16, 19, 9.5);
        cr->fill();
        setSource(cr, theme.text);
        cr->move_to(x + 8, y + 11 + (19 - ch) / 2.0);
        chip->show_in_cairo_context(cr);
        x += cw + 16 + 6;
    }

    // The birth time and the place.
    auto detail = textLayout(canvas_, theme.fontFamily, 12.5, Pango::WEIGHT_NORMAL);
    detail->set_text(DateTimeExtension::YYMMDDHHmmss(h.dateTime()) + "   " + placeText(h));
    detail->set_width(static_cast<int>(textWidth * PANGO_SCALE));
    setSource(cr, theme.hint);
    cr->move_to(PAD, y + 36);
    detail->show_in_cairo_context(cr);

    // The edit and open buttons.
    for (Part part : {Part::edit, Part::open}) {
        const Gdk::Rectangle r = part == Part::edit ? editArea(index) : openArea(index);
        if (hovered && hoveredPart_ == part) {
            setSource(cr, ColorExtension::withAlpha(theme.primary, 38));
            cr->arc(r.get_x() + r.get_width() / 2.0, r.get_y() + r.get_height() / 2.0, BUTTON / 2.0, 0, 2 * M_PI);
            cr->fill();
        }
        // Without an id there are no icons, in step with act, which ignores such a horoscope.
        if (!h.id) continue;
        auto pixbuf = icon(part == Part::edit ? "document-edit-symbolic" : "document-open-symbolic", 18,
                           theme.dark ? ColorExtension::lighten(theme.primary, 25) : theme.primary);
        if (!pixbuf) continue;
        Gdk::Cairo::set_source_pixbuf(cr, pixbuf, r.get_x() + (BUTTON - 18) / 2.0, r.get_y() + (BUTTON - 18) / 2.0);
        cr->paint();
    }
    setSource(cr, theme.dividerLine);
    cr->rectangle(PAD, y + ROW_HEIGHT - 1, width - 2 * PAD, 1);
    cr->fill();
}

void LibraryListView::act(Part part, const LibraryEntryPtr& h) {
    // A header line has no horoscope, so the pointer is tested first. Mouse and Enter both come
    // through here, which keeps the id rule in one place.
    if (!h || !h->id) return;
    const Action& action = part == Part::edit ? actions_.edit : part == Part::open ? actions_.open : actions_.select;
    if (action) action(h);
}

bool LibraryListView::press(GdkEventButton* e) {
    // GDK sends an extra event for a double click on top of the plain presses; it is ignored so
    // that it does not count as another press.
    if (e->type != GDK_BUTTON_PRESS) return false;
    canvas_.grab_focus();
    auto line = lineAt(e->y);
    if (!line || isHeader(*line)) return true;
    if (e->button == 3) {
        select(line);
        // The local variable hides the method of the same name, hence this->. The header test
        // above guarantees a horoscope here.
        const LibraryEntryPtr h = this->line(*line).horoscope;
        if (actions_.menu && h->id) actions_.menu(h, canvas_, e->x, e->y);
        return true;
    }
    // A press only remembers the line and the part under it; the action waits for the release.
    if (e->button == 1) pressed_ = std::make_pair(*line, partAt(*line, e->x, e->y));
    return true;
}

bool LibraryListView::release(GdkEventButton* e) {
    if (e->button != 1 || !pressed_) return false;
    auto pressed = *pressed_;
    // Cleared before the action runs, so each press leads to one action at most and a release
    // elsewhere cancels it.
    pressed_.reset();
    auto line = lineAt(e->y);
    // Both line and part have to match: pressing the edit button and letting go on the open
    // button, or on another row, does nothing.
    if (!line || *line != pressed.first || partAt(*line, e->x, e->y) != pressed.second) return true;
    select(line);
    act(pressed.second, this->line(*line).horoscope);
    return true;
}

bool LibraryListView::motion(GdkEventMotion* e) {
    auto line = lineAt(e->y);
    if (line && isHeader(*line)) line.reset();
    std::optional<Part> part;
    if (line) part = partAt(*line, e->x, e->y);
    // The pointer sends many events within one part; only a change of line or part costs a redraw.
    if (line != hovered_ || part != hoveredPart_) {
        hovered_ = line;
        hoveredPart_ = part;
        canvas_.queue_draw();
    }
    return false;
}

bool LibraryListView::scroll(GdkEventScroll* e) {
    const double page = adjustment_->get_page_size();
    // The step grows more slowly than the page: a page of 512 pixels moves 64 per notch, one of
    // 1000 moves 100. Smooth scrolling takes fractions of it through delta_y.
    const double step = std::pow(std::max(page, 1.0), 2.0 / 3.0);
    double delta = 0;
    if (e->direction == GDK_SCROLL_SMOOTH) delta = e->delta_y * step;
    else if (e->direction == GDK_SCROLL_UP) delta = -step;
    else if (e->direction == GDK_SCROLL_DOWN) delta = step;
    else return false;
    adjustment_->set_value(std::clamp(adjustment_->get_value() + delta, 0.0,
                                      std::max(0.0, adjustment_->get_upper() - page)));
    return true;
}

void LibraryListView::select(std::optional<std::size_t> line) {
    // Selecting only marks the row; the select action runs from act, on a click or Enter, and not
    // while the arrow keys move the mark.
    if (line == selected_) return;
    selected_ = line;
    canvas_.queue_draw();
}

void LibraryListView::ensureVisible(std::size_t line) {
    // The bottom is that of a row, so the callers pass row lines and not headers. Scrolling up
    // stops at top - HEADER_HEIGHT, which leaves the row just under the sticky header; scrolling
    // down puts its lower edge at the lower edge of the canvas.
    const double top = this->line(line).top, bottom = top + ROW_HEIGHT;
    const double value = adjustment_->get_value(), page = adjustment_->get_page_size();
    // The sticky header covers the first HEADER_HEIGHT pixels.
    if (top - HEADER_HEIGHT < value) adjustment_->set_value(std::max(0.0, top - HEADER_HEIGHT));
    else if (bottom > value + page) adjustment_->set_value(bottom - page);
}

void LibraryListView::focusFirstRow() {
    canvas_.grab_focus();
    for (std::size_t i = 0; i < lineCount_; ++i)
        if (!isHeader(i)) {
            select(i);
            ensureVisible(i);
            return;
        }
}

bool LibraryListView::key(GdkEventKey* e) {
    if (lineCount_ == 0) return false;
    auto rowFrom = [&](long start, int dir) -> std::optional<std::size_t> {
        for (long i = start; i >= 0 && i < static_cast<long>(lineCount_); i += dir)
            if (!isHeader(static_cast<std::size_t>(i))) return static_cast<std::size_t>(i);
        return std::nullopt;
    };
    const long current = selected_ ? static_cast<long>(*selected_) : -1;
    const long pageRows = std::max(1L, static_cast<long>(adjustment_->get_page_size() / ROW_HEIGHT));
    std::optional<std::size_t> next;
    switch (e->keyval) {
        case GDK_KEY_Down: case GDK_KEY_KP_Down: next = rowFrom(current + 1, 1); break;
        case GDK_KEY_Up: case GDK_KEY_KP_Up: next = rowFrom(current < 0 ? 0 : current - 1, -1); break;
        // With 7 lines, row 5 selected and 10 rows to a page, the target 15 is cut to 6, the last
        // line. A target on a header falls back to the row above it.
        case GDK_KEY_Page_Down: next = rowFrom(std::min<long>(current + pageRows, static_cast<long>(lineCount_) - 1), -1); break;
        // The search runs forward here: a target cut to 0 is the first header, and going back from
        // it would find no row.
        case GDK_KEY_Page_Up: next = rowFrom(std::max<long>(current - pageRows, 0), 1); break;
        case GDK_KEY_Home: next = rowFrom(0, 1); break;
        case GDK_KEY_End: next = rowFrom(static_cast<long>(lineCount_) - 1, -1); break;
        case GDK_KEY_Return: case GDK_KEY_KP_Enter: case GDK_KEY_ISO_Enter:
            if (selected_) act(Part::row, line(*selected_).horoscope);
            // With no selection the key is left unhandled, so another widget can still use it.
            return selected_.has_value();
        case GDK_KEY_Delete: case GDK_KEY_KP_Delete:
            if (selected_) {
                const LibraryEntryPtr h = line(*selected_).horoscope;
                // The view does not remove the row itself; it stays until setHoroscopes brings a
                // list without it.
                if (actions_.remove && h->id) actions_.remove(h);
            }
            return selected_.has_value();
        default: return false;
    }
    if (next) {
        select(next);
        ensureVisible(*next);
    }
    // The key counts as handled even when no further row exists, so an arrow at either end of the
    // list does not move the focus to another widget.
    return true;
}

}  // namespace nb
