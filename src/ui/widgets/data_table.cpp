/*
 * Lays a table out as four grids, the corner, the headings, the frozen first column and the body,
 * whose scroll positions are mirrored. buildHeadings and buildRows turn the cell descriptions into
 * widgets; applyLayout then measures them and sets their sizes, so it has to follow every rebuild.
 * headingCells_, slots_, widths_ and heights_ describe the current build and must agree with
 * columns_ and rows_. Taps, long presses, layouts after a resize and the return to a scroll offset
 * wait for an idle turn, when no event or allocation is using the cells.
 */
#include "ui/widgets/data_table.h"

#include <glibmm/markup.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "extensions/canvas.h"
#include "extensions/string.h"
#include "ui/guard.h"

namespace nb {

// ---- cells

DataCell DataCell::text(const std::string& text) {
    DataCell c;
    // Labels are filled through set_markup, so plain text is escaped here; a bare ampersand would
    // make the markup invalid.
    c.markup = Glib::Markup::escape_text(text);
    return c;
}

DataCell DataCell::withMarkup(std::string markup) {
    DataCell c;
    // Taken as it stands: the caller passes valid Pango markup in which plain text is already
    // escaped.
    c.markup = std::move(markup);
    return c;
}

DataCell DataCell::glyph(const std::string& letters, int size, std::optional<Argb> colour) {
    // Pango reads a bare number in the size attribute as 1024ths of a point, so size 12 is written
    // as 12288.
    std::string span = "<span font_family=\"" + std::string(kGlyphFont) + "\" size=\"" +
                       std::to_string(size * PANGO_SCALE) + "\"";
    if (colour) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(*colour & 0xFFFFFF));
        span += std::string(" foreground=\"") + hex + "\"";
        // Pango takes opacity apart from the colour, from 1 to 65535, hence the floor of 1 for a
        // fully transparent colour. Alpha 128 gives 128 * 65535 / 255 = 32896.
        if (ColorExtension::alpha(*colour) != 0xFF)
            span += " fgalpha=\"" + std::to_string(std::max(1, ColorExtension::alpha(*colour) * 65535 / 255)) + "\"";
    }
    DataCell c;
    c.markup = span + ">" + Glib::Markup::escape_text(letters).raw() + "</span>";
    return c;
}

DataCell DataCell::widget(std::function<Gtk::Widget*()> make) {
    DataCell c;
    // Only the factory is kept. makeCell calls it again at every build, so it has to return a
    // widget without a parent each time; null gives an empty cell.
    c.make = std::move(make);
    return c;
}

// ---- the table

DataTable::DataTable(std::vector<DataColumn> columns, DataTableOptions options)
    : columns_(std::move(columns)), options_(options) {
    get_style_context()->add_class("nb-data-table");
    for (auto* g : {&cornerGrid_, &headingGrid_, &columnGrid_, &bodyGrid_}) {
        g->set_row_spacing(0);
        g->set_column_spacing(0);
        g->set_valign(Gtk::ALIGN_START);
        g->set_halign(Gtk::ALIGN_START);
    }
    // POLICY_EXTERNAL shows no scrollbar but still lets the content be larger than its window,
    // which a part moved by the body's scrollbar needs. POLICY_NEVER makes the part as large as
    // its content.
    headingScroll_.set_policy(Gtk::POLICY_EXTERNAL, Gtk::POLICY_NEVER);
    headingScroll_.set_hexpand(true);
    headingScroll_.add(headingGrid_);
    columnScroll_.set_policy(Gtk::POLICY_NEVER, options_.scrollsVertically ? Gtk::POLICY_EXTERNAL : Gtk::POLICY_NEVER);
    columnScroll_.set_vexpand(options_.scrollsVertically);
    columnScroll_.add(columnGrid_);
    body_.set_policy(options_.holdsLeastWidth ? Gtk::POLICY_EXTERNAL : Gtk::POLICY_AUTOMATIC,
                     options_.scrollsVertically ? Gtk::POLICY_AUTOMATIC : Gtk::POLICY_NEVER);
    body_.set_hexpand(true);
    body_.set_vexpand(options_.scrollsVertically);
    body_.set_propagate_natural_width(true);
    body_.set_propagate_natural_height(true);
    body_.add(bodyGrid_);
    body_.set_name("data-table-body");
    for (auto* s : {&headingScroll_, &columnScroll_, &body_}) s->set_shadow_type(Gtk::SHADOW_NONE);
    for (auto* v : {headingScroll_.get_child(), columnScroll_.get_child(), body_.get_child()})
        if (auto* viewport = dynamic_cast<Gtk::Viewport*>(v)) viewport->set_shadow_type(Gtk::SHADOW_NONE);

    attach(cornerGrid_, 0, 0);
    attach(headingScroll_, 1, 0);
    attach(columnScroll_, 0, 1);
    attach(body_, 1, 1);

    // Linked both ways, so that scrolling over the headings or the frozen column moves the body
    // too.
    mirror(body_.get_hadjustment(), headingScroll_.get_hadjustment());
    mirror(headingScroll_.get_hadjustment(), body_.get_hadjustment());
    mirror(body_.get_vadjustment(), columnScroll_.get_vadjustment());
    mirror(columnScroll_.get_vadjustment(), body_.get_vadjustment());

    buildHeadings();
    buildRows();
    show_all();
    // Set after the show_all above, so that a later show_all by the owner does not bring back
    // parts that showParts hides.
    for (Gtk::Widget* part : {static_cast<Gtk::Widget*>(&cornerGrid_), static_cast<Gtk::Widget*>(&columnScroll_),
                              static_cast<Gtk::Widget*>(&headingScroll_)})
        part->set_no_show_all(true);
    showParts();
    // There is no allocation yet, so the columns are laid out against options_.minWidth alone
    // until on_size_allocate brings a real width.
    applyLayout(0);
}

DataTable::~DataTable() {
    // These two callbacks are lambdas holding `this` and have to be cut by hand. The one-time idle
    // calls are bound with sigc::mem_fun, which sigc++ empties itself when the widget is
    // destroyed.
    pendingLayout_.disconnect();
    longPressTimer_.disconnect();
}

void DataTable::showParts() {
    cornerGrid_.set_visible(frozenCount() > 0 && options_.frozenHeading);
    columnScroll_.set_visible(frozenCount() > 0);
    headingScroll_.set_visible(options_.frozenHeading);
}

void DataTable::emitActivated(int row) {
    // The rows may have been replaced by fewer between the tap and this idle call, so the index is
    // checked again.
    if (row < rowCount()) rowActivated_.emit(row);
}

void DataTable::emitLongPressed(int row) {
    if (row < rowCount()) rowLongPressed_.emit(row);
}

// Either 0 or 1; it also serves as the offset between a column's number and its place in the
// heading and body grids.
int DataTable::frozenCount() const { return options_.frozenFirstColumn && !columns_.empty() ? 1 : 0; }

void DataTable::mirror(const Glib::RefPtr<Gtk::Adjustment>& from, const Glib::RefPtr<Gtk::Adjustment>& to) {
    Gtk::Adjustment* source = from.get();
    Gtk::Adjustment* target = to.get();
    from->signal_value_changed().connect(guarded("table scroll", [this, source, target] {
        // set_value makes the target emit its own value_changed, whose mirror would write back to
        // the source; the flag stops the echo.
        if (mirroring_) return;
        mirroring_ = true;
        target->set_value(source->get_value());
        mirroring_ = false;
    }));
}

// Builds an event box for the input, inside it a box that carries the classes, name and tooltip,
// and in that the content. slot.label is set only for cells made from markup, and other methods
// test it to tell the two kinds apart.
DataTable::CellSlot DataTable::makeCell(const DataCell& cell, float xalign, const std::vector<std::string>& classes) {
    CellSlot slot;
    slot.events = Gtk::manage(new Gtk::EventBox());
    slot.events->set_visible_window(false);
    slot.box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0));
    slot.box->get_style_context()->add_class("nb-table-cell");
    for (const auto& c : classes) slot.box->get_style_context()->add_class(c);
    for (const auto& c : cell.classes) slot.box->get_style_context()->add_class(c);
    if (!cell.name.empty()) slot.box->set_name(cell.name);
    // The cell's own alignment goes before its column's. A label takes the exact value; a widget
    // goes to the start below 0.25, to the end above 0.75 and to the centre between.
    const float x = cell.xalign.value_or(xalign);
    if (cell.make) {
        slot.content = cell.make();
        if (!slot.content) slot.content = Gtk::manage(new Gtk::Label());
        slot.content->set_halign(cell.fill    ? Gtk::ALIGN_FILL
                                 : x < 0.25f ? Gtk::ALIGN_START
                                 : x > 0.75f ? Gtk::ALIGN_END
                                             : Gtk::ALIGN_CENTER);
        slot.content->set_valign(Gtk::ALIGN_CENTER);
    } else {
        slot.label = Gtk::manage(new Gtk::Label());
        slot.label->set_markup(cell.markup);
        slot.label->set_xalign(x);
        slot.label->set_justify(x < 0.25f ? Gtk::JUSTIFY_LEFT : x > 0.75f ? Gtk::JUSTIFY_RIGHT : Gtk::JUSTIFY_CENTER);
        if (options_.ellipsize) slot.label->set_ellipsize(Pango::ELLIPSIZE_END);
        slot.label->set_halign(Gtk::ALIGN_FILL);
        slot.label->set_valign(Gtk::ALIGN_CENTER);
        slot.content = slot.label;
    }
    slot.content->set_margin_start(8);
    slot.content->set_margin_end(8);
    slot.content->set_margin_top(4);
    slot.content->set_margin_bottom(4);
    slot.box->pack_start(*slot.content, Gtk::PACK_EXPAND_WIDGET);
    if (!cell.tooltip.empty()) slot.box->set_tooltip_markup(cell.tooltip);
    slot.events->add(*slot.box);
    slot.events->show_all();
    return slot;
}

void DataTable::buildHeadings() {
    // The cells are managed: removed, they are deleted (a removed managed
    // widget is not).
    for (auto& h : headingCells_) delete h.events;
    headingCells_.clear();
    // Without a frozen heading headingCells_ stays empty, so code that indexes it checks its size
    // or this option first.
    if (!options_.frozenHeading) return;
    const int frozen = frozenCount();
    for (int c = 0; c < columnCount(); ++c) {
        const DataColumn& col = columns_[c];
        DataCell cell = col.heading ? *col.heading
                                    : DataCell::text(options_.upperCaseTitles ? StringExtension::toUpperCase(col.title)
                                                                              : col.title);
        CellSlot slot = makeCell(cell, col.xalign, {"nb-table-heading"});
        if (slot.label) {
            // A title is shown whole: between its words it goes onto further
            // lines, and its column is never narrower than its longest word.
            slot.label->set_ellipsize(Pango::ELLIPSIZE_NONE);
            slot.label->set_line_wrap(true);
            slot.label->set_line_wrap_mode(Pango::WRAP_WORD);
        }
        if (c < frozen) {
            cornerGrid_.attach(*slot.events, c, 0);
        } else {
            headingGrid_.attach(*slot.events, c - frozen, 0);
        }
        headingCells_.push_back(slot);
    }
}

void DataTable::buildRows() {
    for (auto& row : slots_)
        for (auto& slot : row) delete slot.events;
    slots_.clear();
    // The spacers are members and not managed cells: they are taken out and used again, and a
    // widget can have only one parent.
    for (auto* spacer : {&bottomSpacerColumn_, &bottomSpacerBody_})
        if (auto* parent = spacer->get_parent()) static_cast<Gtk::Container*>(parent)->remove(*spacer);
    // These hold row numbers of the old build. A long press still waiting is cancelled too, so it
    // cannot report a row of the new one.
    hovered_.reset();
    pressedRow_.reset();
    longPressTimer_.disconnect();
    const int frozen = frozenCount();
    for (int r = 0; r < rowCount(); ++r) {
        std::vector<CellSlot> row;
        std::vector<std::string> classes = rows_[r].classes;
        if (selected_ == r) classes.push_back("nb-row-selected");
        for (int c = 0; c < columnCount(); ++c) {
            const DataCell empty;
            // A row may have fewer cells than there are columns. The gaps get empty cells, so
            // every row in slots_ has columnCount() entries and applyLayout and cellWidget can
            // index it by column; surplus cells are ignored.
            const DataCell& cell = c < static_cast<int>(rows_[r].cells.size()) ? rows_[r].cells[c] : empty;
            CellSlot slot = makeCell(cell, columns_[c].xalign, classes);
            connectRowEvents(*slot.events, r);
            if (c < frozen) {
                columnGrid_.attach(*slot.events, c, r);
            } else {
                bodyGrid_.attach(*slot.events, c - frozen, r);
            }
            row.push_back(slot);
        }
        slots_.push_back(std::move(row));
    }
    if (options_.bottomMargin > 0) {
        // Spacers as tall as the margin end both grids, so the rows stay level.
        bottomSpacerColumn_.set_size_request(1, options_.bottomMargin);
        bottomSpacerBody_.set_size_request(1, options_.bottomMargin);
        if (frozen > 0) columnGrid_.attach(bottomSpacerColumn_, 0, rowCount());
        bodyGrid_.attach(bottomSpacerBody_, 0, rowCount());
        bottomSpacerColumn_.show();
        bottomSpacerBody_.show();
    }
}

// A press starts a timer: released before it fires, it is a tap, otherwise a long press. The
// handlers return false, so the event goes on to the widgets around the cell.
void DataTable::connectRowEvents(Gtk::EventBox& box, int row) {
    box.add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::ENTER_NOTIFY_MASK |
                   Gdk::LEAVE_NOTIFY_MASK);
    box.signal_button_press_event().connect(
        [this, row](GdkEventButton* e) {
            return guard("table press", false, [&] {
                // The second press of a double click also arrives as GDK_2BUTTON_PRESS, which must
                // not start the timer again.
                if (e->button != 1 || e->type != GDK_BUTTON_PRESS) return false;
                pressedRow_ = row;
                longPressFired_ = false;
                longPressTimer_.disconnect();
                longPressTimer_ = Glib::signal_timeout().connect(
                    [this, row] {
                        guard("table long press", [&] {
                            if (pressedRow_ != row) return;
                            // Tells the release that follows not to count as a tap as well.
                            longPressFired_ = true;
                            Glib::signal_idle().connect_once(
                                sigc::bind(sigc::mem_fun(*this, &DataTable::emitLongPressed), row),
                                Glib::PRIORITY_HIGH_IDLE + 10);
                        });
                        return false;
                    },
                    longMillis);
                return false;
            });
        },
        false);
    box.signal_button_release_event().connect(
        [this, row](GdkEventButton* e) {
            return guard("table tap", false, [&] {
                if (e->button != 1) return false;
                longPressTimer_.disconnect();
                const bool tap = pressedRow_ == row && !longPressFired_;
                pressedRow_.reset();
                // Delivered in the idle turn: a host that rebuilds the rows
                // on a tap never removes the cell inside its own handler.
                if (tap)
                    Glib::signal_idle().connect_once(sigc::bind(sigc::mem_fun(*this, &DataTable::emitActivated), row),
                                                     Glib::PRIORITY_HIGH_IDLE + 10);
                return false;
            });
        },
        false);
    box.signal_enter_notify_event().connect([this, row](GdkEventCrossing*) {
        guard("table hover", [&] { hover(row); });
        return false;
    });
    box.signal_leave_notify_event().connect([this](GdkEventCrossing* e) {
        guard("table hover", [&] {
            // GDK_NOTIFY_INFERIOR means that the pointer went into a child window of the cell,
            // such as a button's, and is still over the row.
            if (e->detail != GDK_NOTIFY_INFERIOR) hover(std::nullopt);
        });
        return false;
    });
}

void DataTable::hover(std::optional<int> row) {
    // Rows are highlighted only when someone listens for taps or long presses.
    if (rowActivated_.empty() && rowLongPressed_.empty()) row.reset();
    if (row == hovered_) return;
    if (hovered_) setRowClass(*hovered_, "nb-row-hover", false);
    hovered_ = row;
    if (hovered_) setRowClass(*hovered_, "nb-row-hover", true);
}

void DataTable::setRowClass(int row, const char* cssClass, bool on) {
    if (row < 0 || row >= static_cast<int>(slots_.size())) return;
    // slots_ holds the frozen cell and the body cells of a row together, so the class covers the
    // row across both grids.
    for (auto& slot : slots_[row]) {
        if (on) {
            slot.box->get_style_context()->add_class(cssClass);
        } else {
            slot.box->get_style_context()->remove_class(cssClass);
        }
    }
}

void DataTable::setRows(std::vector<DataRow> rows) {
    // Read before the rebuild, since shorter content can pull the adjustments back.
    const double v = body_.get_vadjustment()->get_value();
    const double h = body_.get_hadjustment()->get_value();
    rows_ = std::move(rows);
    // The selection is a row number: it stays on whichever new row has that number and is dropped
    // when there is none.
    if (selected_ && *selected_ >= rowCount()) selected_.reset();
    buildRows();
    applyLayout(laidOutWidth_ > 0 ? laidOutWidth_ : 0);
    // The adjustments learn the new size at the next allocation; the offset
    // is put back then.
    Glib::signal_idle().connect_once(sigc::bind(sigc::mem_fun(*this, &DataTable::restoreScroll), v, h),
                                     Glib::PRIORITY_HIGH_IDLE + 20);
}

void DataTable::restoreScroll(double vertical, double horizontal) {
    body_.get_vadjustment()->set_value(vertical);
    body_.get_hadjustment()->set_value(horizontal);
}

void DataTable::setColumns(std::vector<DataColumn> columns) {
    columns_ = std::move(columns);
    // The old rows were made for the old columns, so the table is empty until the next setRows.
    rows_.clear();
    selected_.reset();
    buildHeadings();
    buildRows();
    showParts();
    applyLayout(laidOutWidth_ > 0 ? laidOutWidth_ : 0);
}

void DataTable::setSelectedRow(std::optional<int> row) {
    // A row out of range clears the selection.
    if (row && (*row < 0 || *row >= rowCount())) row.reset();
    if (row == selected_) return;
    if (selected_) setRowClass(*selected_, "nb-row-selected", false);
    selected_ = row;
    if (selected_) setRowClass(*selected_, "nb-row-selected", true);
}

// ---- layout

int DataTable::leastWidthOf(int column) const {
    const DataColumn& col = columns_[static_cast<std::size_t>(column)];
    // A fixed column can shrink to its leastWidth, or not at all without one: width 120 with
    // leastWidth 80 starts at 80. A flexible column starts from minWidth.
    int least = col.width > 0 ? (col.leastWidth > 0 ? std::min(col.leastWidth, col.width) : col.width) : col.minWidth;
    auto atLeast = [&](const CellSlot& slot) {
        int minimum = 0, natural = 0;
        // Measured on the inner box because the event box carries the size request of the last
        // layout, which would keep a column from ever becoming narrower.
        slot.box->get_preferred_width(minimum, natural);
        least = std::max(least, minimum);
    };
    if (column < static_cast<int>(headingCells_.size())) atLeast(headingCells_[static_cast<std::size_t>(column)]);
    // Texts that are never cut need their whole width.
    if (!options_.ellipsize)
        for (const auto& row : slots_)
            if (column < static_cast<int>(row.size())) atLeast(row[static_cast<std::size_t>(column)]);
    return least;
}

int DataTable::leastWidth() const {
    int sum = 0;
    for (int c = 0; c < columnCount(); ++c) sum += leastWidthOf(c);
    return sum;
}

std::vector<int> DataTable::columnWidthsFor(int width) const {
    const int n = columnCount();
    std::vector<int> widths(n, 0), least(n, 0);
    // In a space narrower than minWidth the columns are still laid out for minWidth, and the body
    // scrolls.
    const int target = std::max(width, options_.minWidth);
    int fixed = 0;
    std::vector<int> flexible;
    for (int c = 0; c < n; ++c) {
        least[c] = leastWidthOf(c);
        if (columns_[c].width > 0) {
            widths[c] = std::max(columns_[c].width, least[c]);
            fixed += widths[c];
        } else {
            flexible.push_back(c);
        }
    }
    // Share what the fixed columns leave by flex; a column whose share is
    // below its least width takes that width and leaves the share again.
    std::vector<int> open = flexible;
    int rest = target - fixed;
    bool changed = true;
    // Starts over after each column taken out, because both the rest and the flex sum have
    // changed. With 300 to share, equal flex and least widths of 150, 50 and 50, the first share
    // of 100 is too small: that column takes 150 and the others get 75 each.
    while (changed && !open.empty()) {
        changed = false;
        double flex = 0;
        for (int c : open) flex += std::max(columns_[c].flex, 0.0);
        for (auto it = open.begin(); it != open.end();) {
            // When no open column has flex, the rest is divided evenly; next to columns with flex,
            // one without it gets a share of 0 and so falls back to its least width.
            const double share = flex > 0 ? rest * std::max(columns_[*it].flex, 0.0) / flex : rest / double(open.size());
            if (share < least[*it]) {
                widths[*it] = least[*it];
                rest -= widths[*it];
                it = open.erase(it);
                changed = true;
                break;
            }
            ++it;
        }
    }
    double flex = 0;
    for (int c : open) flex += std::max(columns_[c].flex, 0.0);
    int given = 0;
    for (std::size_t i = 0; i < open.size(); ++i) {
        const int c = open[i];
        if (i + 1 == open.size()) {
            // A rest of 100 in three equal shares becomes 33, 33 and 34.
            widths[c] = std::max(least[c], rest - given);  // the last one takes the rounding
        } else {
            widths[c] = static_cast<int>(std::floor(
                flex > 0 ? rest * std::max(columns_[c].flex, 0.0) / flex : rest / double(open.size())));
            given += widths[c];
        }
    }
    // Still too wide: the fixed columns that may narrow give up their spare.
    const int overflow = std::accumulate(widths.begin(), widths.end(), 0) - target;
    int spare = 0;
    for (int c = 0; c < n; ++c)
        if (columns_[c].width > 0) spare += widths[c] - least[c];
    if (overflow > 0 && spare > 0) {
        // An overflow of 10 against spares of 30 and 10 takes 8 from the first (7.5 rounded) and 2
        // from the second. What the spares cannot cover remains, and the table is wider than its
        // target.
        const int take = std::min(overflow, spare);
        int taken = 0, seen = 0;
        for (int c = 0; c < n; ++c) {
            if (columns_[c].width <= 0 || widths[c] == least[c]) continue;
            const int own = widths[c] - least[c];
            seen += own;
            // Rounded on the running sums, so the parts add up to `take`.
            const int upTo = static_cast<int>(std::lround(double(take) * seen / spare));
            widths[c] -= upTo - taken;
            taken = upTo;
        }
    }
    return widths;
}

void DataTable::applyLayout(int width) {
    laidOutWidth_ = width;
    // Widths come first because heights depend on them: a wrapped title grows taller in a narrower
    // column.
    widths_ = columnWidthsFor(width);
    auto measure = [](const CellSlot& slot, int w) {
        int minimum = 0, natural = 0;
        slot.box->get_preferred_height_for_width(w, minimum, natural);
        return natural;
    };
    if (options_.frozenHeading) {
        int h = options_.headingHeight;
        // headingHeight is only the least height; the tallest title sets the height of the whole
        // heading row.
        for (int c = 0; c < columnCount(); ++c) h = std::max(h, measure(headingCells_[c], widths_[c]));
        for (int c = 0; c < columnCount(); ++c) headingCells_[c].events->set_size_request(widths_[c], h);
    }
    heights_.assign(rowCount(), 0);
    for (int r = 0; r < rowCount(); ++r) {
        // A positive rowHeight is used without measuring; at 0 or less the row is as tall as its
        // tallest cell.
        int h = options_.rowHeight;
        if (h <= 0)
            for (int c = 0; c < columnCount(); ++c) h = std::max(h, measure(slots_[r][c], widths_[c]));
        heights_[r] = h;
        // The frozen cell and the body cells sit in separate grids, so giving them the same height
        // is what keeps a row level across both.
        for (int c = 0; c < columnCount(); ++c) slots_[r][c].events->set_size_request(widths_[c], h);
    }
}

// Needed when the contents have changed but the width has not, a case that on_size_allocate passes
// over.
void DataTable::relayout() { applyLayout(get_allocated_width()); }

void DataTable::get_preferred_width_vfunc(int& minimum, int& natural) const {
    Gtk::Grid::get_preferred_width_vfunc(minimum, natural);
    if (!options_.holdsLeastWidth) return;
    // The body could scroll and so asks for less; this raises the minimum to the sum of all
    // columns, the frozen one included. natural follows, as it may not be below minimum.
    minimum = std::max(minimum, leastWidth());
    natural = std::max(natural, minimum);
}

void DataTable::get_preferred_width_for_height_vfunc(int height, int& minimum, int& natural) const {
    Gtk::Grid::get_preferred_width_for_height_vfunc(height, minimum, natural);
    if (!options_.holdsLeastWidth) return;
    minimum = std::max(minimum, leastWidth());
    natural = std::max(natural, minimum);
}

void DataTable::on_size_allocate(Gtk::Allocation& allocation) {
    Gtk::Grid::on_size_allocate(allocation);
    const int width = allocation.get_width();
    // Setting cell sizes leads to another allocation, and the comparison with laidOutWidth_ ends
    // that cycle. One waiting layout is enough, since it reads the width only when it runs.
    if (width == laidOutWidth_ || pendingLayout_.connected()) return;
    // Never inside an allocation: the new widths are set in the idle turn.
    pendingLayout_ = Glib::signal_idle().connect(
        [this] {
            guard("table layout", [&] {
                if (get_allocated_width() != laidOutWidth_) applyLayout(get_allocated_width());
            });
            return false;
        },
        Glib::PRIORITY_HIGH_IDLE + 15);
}

// ---- reading back

Gtk::Widget* DataTable::cellWidget(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(slots_.size()) || column < 0 || column >= columnCount()) return nullptr;
    // Returns the box that carries the cell's name, classes and tooltip, not the content inside
    // it.
    return slots_[row][column].box;
}

Gtk::Widget* DataTable::headingWidget(int column) const {
    if (column < 0 || column >= static_cast<int>(headingCells_.size())) return nullptr;
    return headingCells_[column].box;
}

std::string DataTable::cellMarkup(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(slots_.size()) || column < 0 || column >= columnCount()) return {};
    const auto* label = slots_[row][column].label;
    // get_label returns the markup as it was set, whereas get_text would drop the tags. A cell
    // made by a factory gives an empty string.
    return label ? std::string(label->get_label()) : std::string();
}

int DataTable::columnWidth(int column) const {
    return column >= 0 && column < static_cast<int>(widths_.size()) ? widths_[column] : 0;
}

int DataTable::rowHeightOf(int row) const {
    return row >= 0 && row < static_cast<int>(heights_.size()) ? heights_[row] : 0;
}

}  // namespace nb
