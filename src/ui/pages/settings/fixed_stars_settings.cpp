/*
 * Shows a long star list with only as many row widgets as fit the visible height, rebinding them
 * to other stars as the list scrolls. showState() chooses between spinner, error message and list;
 * catalogueRead() has to be called once the model's loading has ended. layOut() sets the column
 * widths, grows the pool of rows and calls bindVisible(), which places the pool over the visible
 * part and fills each row through bind(). Ticks are written to the model and then read back by
 * rebinding. The flag binding_ is set while code changes a tick box, so that the toggle handlers
 * react to the user alone.
 */
#include "ui/pages/settings/fixed_stars_settings.h"

#include <glibmm/main.h>
#include <glibmm/markup.h>

#include <algorithm>
#include <cmath>

#include "base/texts.h"
#include "extensions/number.h"
#include "ui/guard.h"

namespace nb {

namespace {
constexpr int TICK_WIDTH = 44;
constexpr int HEADING_HEIGHT = 44;

// The side margins set here are taken off again in applyWidths(), so that a cell and its margins
// together fill the column.
void cellLabel(Gtk::Label& l, float xalign) {
    l.set_xalign(xalign);
    l.set_ellipsize(Pango::ELLIPSIZE_END);
    l.set_margin_start(6);
    l.set_margin_end(6);
    l.set_valign(Gtk::ALIGN_CENTER);
}
}  // namespace

// One reusable line of widgets. The order of cells() has to match columnWidths() and the heading's
// list in layOut(), since widths are assigned by position.
struct FixedStarsSettings::Row {
    Gtk::Box box{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::CheckButton check;
    Gtk::Label name, designation, rightAscension, declination, magnitude;
    // The position in the model's star rows that this widget shows now, or -1 while it shows none.
    int index = -1;
    std::array<Gtk::Widget*, 6> cells() {
        return {&check, &name, &designation, &rightAscension, &declination, &magnitude};
    }
};

std::array<int, 6> FixedStarsSettings::columnWidths(int width) {
    // The name takes two shares, the four others one each.
    const int rest = std::max(6 * 40, width - TICK_WIDTH);
    // The name also takes what the division leaves over, so the columns add up exactly: a width of
    // 649 leaves 605, a unit of 100 and a name column of 205. Below 284 the minimum applies, and
    // the columns become wider than the page.
    const int unit = rest / 6;
    return {TICK_WIDTH, rest - 4 * unit, unit, unit, unit, unit};
}

FixedStarsSettings::FixedStarsSettings(SettingsEditorModel& model)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0), model_(model) {
    set_name("settings-fixed-stars");
    const auto& t = Texts::get();
    spinner_.set_name("fixed-stars-loading");
    spinner_.set_size_request(40, 40);
    spinner_.set_halign(Gtk::ALIGN_CENTER);
    spinner_.set_valign(Gtk::ALIGN_CENTER);
    spinner_.set_vexpand(true);
    message_.set_name("fixed-stars-message");
    message_.set_line_wrap(true);
    message_.set_vexpand(true);
    message_.set_max_width_chars(60);

    headerCheck_.set_name("fixed-stars-all");
    headerCheck_.set_halign(Gtk::ALIGN_CENTER);
    // The signal also fires when code sets the box, as showState() and bindVisible() do. Without
    // the check, showing the state would select or deselect the whole list.
    headerCheck_.signal_toggled().connect(guarded("fixed stars: all", [this] {
        if (binding_) return;
        model_.setAllSelected(headerCheck_.get_active());
        bindVisible();
    }));
    const std::array<std::string, 5> titles{t.setColFixedStar(), t.setColNomenclature(), t.setColRectascension(),
                                            t.setColDeclination(), t.setColBrightness()};
    for (std::size_t i = 0; i < titles.size(); ++i) {
        titles_[i].set_text(Glib::ustring(titles[i]).uppercase());
        // Only the last heading is centred, like the magnitude cells beneath it.
        cellLabel(titles_[i], i == 4 ? 0.5f : 0.0f);
    }
    titles_[0].get_style_context()->add_class("nb-semibold");
    header_.set_name("fixed-stars-heading");
    header_.get_style_context()->add_class("nb-table-heading");
    header_.get_style_context()->add_class("nb-table-cell");
    header_.set_size_request(-1, HEADING_HEIGHT);
    header_.pack_start(headerCheck_, Gtk::PACK_SHRINK);
    for (auto& l : titles_) header_.pack_start(l, Gtk::PACK_SHRINK);
    // The heading's columns follow the list's width; in a layout of its own
    // they never hold the page wider than the space it is given.
    headerLayout_.set_size_request(-1, HEADING_HEIGHT);
    headerLayout_.put(header_, 0, 0);

    layout_.set_name("fixed-stars-list");
    scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroller_.set_vexpand(true);
    scroller_.add(layout_);
    // Scrolling moves the layout itself; this call brings the row widgets along to the part that
    // has come into view.
    scroller_.get_vadjustment()->signal_value_changed().connect(
        guarded("fixed stars: scroll", [this] { bindVisible(); }));
    list_.pack_start(headerLayout_, Gtk::PACK_SHRINK);
    list_.pack_start(scroller_, Gtk::PACK_EXPAND_WIDGET);

    pack_start(spinner_, Gtk::PACK_EXPAND_WIDGET);
    pack_start(message_, Gtk::PACK_EXPAND_WIDGET);
    pack_start(list_, Gtk::PACK_EXPAND_WIDGET);
    // Has to come before the flags below: show_all passes over a widget marked no-show-all, and
    // the contents of the three would stay hidden.
    show_all_children();
    // Which of the three shows is the state's alone (not a show_all's).
    for (Gtk::Widget* w : std::initializer_list<Gtk::Widget*>{&spinner_, &message_, &list_}) w->set_no_show_all(true);
    showState();
}

// Defined here because Row is complete only in this file, and destroying the pool deletes its
// rows.
FixedStarsSettings::~FixedStarsSettings() = default;

void FixedStarsSettings::catalogueRead() {
    showState();
    // Forgets the last size, so the next allocation leads to a layout even if nothing has changed
    // in size.
    laidOutWidth_ = laidOutHeight_ = -1;
    // A widget that has had no allocation reports a width of 1. If the scroller has no proper
    // height yet, the allocation that follows brings another layout.
    if (get_allocated_width() > 1) layOut();
}

// Loading comes first, then the error, then the list, so exactly one of the three is visible.
void FixedStarsSettings::showState() {
    const bool loading = model_.isLoading();
    const auto& error = model_.catalogueError();
    spinner_.set_visible(loading);
    if (loading) spinner_.start();
    else spinner_.stop();
    message_.set_visible(!loading && error.has_value());
    if (error) message_.set_text(*error);
    list_.set_visible(!loading && !error);
    if (!loading && !error) {
        binding_ = true;
        headerCheck_.set_active(model_.allSelected());
        binding_ = false;
    }
}

void FixedStarsSettings::on_size_allocate(Gtk::Allocation& allocation) {
    Gtk::Box::on_size_allocate(allocation);
    if (pending_.connected()) return;
    // The height counts as well as the width, because it decides how many row widgets are needed.
    if (allocation.get_width() == laidOutWidth_ && scroller_.get_allocated_height() == laidOutHeight_) return;
    // Sizes change in the next idle turn, never inside an allocation.
    pending_ = Glib::signal_idle().connect(sigc::track_obj(
        [this] {
            guard("fixed stars layout", [this] { layOut(); });
            return false;
        },
        *this));
}

// Expects widths_ to be set already. A column of 100 with margins of 6 on both sides gives a
// request of 88; the minimum of 1 avoids negative requests, as -1 would mean the natural size.
void FixedStarsSettings::applyWidths(const std::array<Gtk::Widget*, 6>& cells) {
    // The labels' own margins are part of their column.
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i]->set_size_request(std::max(1, widths_[i] - cells[i]->get_margin_start() - cells[i]->get_margin_end()), -1);
}

void FixedStarsSettings::layOut() {
    // Returns before the size is recorded, so a later allocation still triggers the layout once
    // the list can be shown.
    if (model_.isLoading() || model_.catalogueError()) return;
    const int width = std::max(1, get_allocated_width());
    const int height = std::max(1, scroller_.get_allocated_height());
    laidOutWidth_ = width;
    laidOutHeight_ = height;
    widths_ = columnWidths(width);
    applyWidths({&headerCheck_, &titles_[0], &titles_[1], &titles_[2], &titles_[3], &titles_[4]});
    header_.set_size_request(width, HEADING_HEIGHT);
    headerLayout_.set_size(width, HEADING_HEIGHT);

    const int rows = static_cast<int>(model_.starRows().size());
    // The layout gets the height of the full list although few rows exist as widgets, so the
    // scroll bar covers the whole catalogue.
    layout_.set_size(width, static_cast<unsigned>(rows * ROW_HEIGHT));
    // Enough row widgets for a screen of rows and one partly shown at each end.
    const std::size_t needed = std::min<std::size_t>(rows, height / ROW_HEIGHT + 2);
    // The pool only grows: with room for 10 rows it holds 12, or fewer if the list is shorter.
    // After the window shrinks, the surplus rows stay in use below the visible part.
    while (pool_.size() < needed) {
        auto row = std::make_unique<Row>();
        row->box.get_style_context()->add_class("nb-table-cell");
        row->check.set_name("star-check");
        row->check.set_halign(Gtk::ALIGN_CENTER);
        row->check.set_valign(Gtk::ALIGN_CENTER);
        // Rows are allocated one by one, so this pointer stays valid for the handler when the
        // vector grows and moves its elements.
        Row* r = row.get();
        row->check.signal_toggled().connect(guarded("fixed stars: tick", [this, r] {
            if (binding_ || r->index < 0) return;
            model_.setStarSelected(static_cast<std::size_t>(r->index), r->check.get_active());
            bindVisible();  // a star listed twice is ticked in both rows
        }));
        cellLabel(row->name, 0);
        cellLabel(row->designation, 0);
        cellLabel(row->rightAscension, 0);
        cellLabel(row->declination, 0);
        cellLabel(row->magnitude, 0.5f);
        for (auto* c : row->cells()) row->box.pack_start(*c, Gtk::PACK_SHRINK);
        layout_.put(row->box, 0, 0);
        row->box.show_all();
        pool_.push_back(std::move(row));
    }
    // Runs over old and new rows alike, since a change of width affects those already in the pool.
    for (auto& row : pool_) {
        row->box.set_size_request(width, ROW_HEIGHT);
        applyWidths(row->cells());
    }
    bindVisible();
}

void FixedStarsSettings::bindVisible() {
    if (pool_.empty()) return;
    const int rows = static_cast<int>(model_.starRows().size());
    // Rounds down to the row cut by the upper edge: scrolled by two and a half rows, the pool
    // starts at row 2.
    const int first = std::max(0, static_cast<int>(scroller_.get_vadjustment()->get_value()) / ROW_HEIGHT);
    binding_ = true;
    headerCheck_.set_active(model_.allSelected());
    binding_ = false;
    for (std::size_t k = 0; k < pool_.size(); ++k) {
        Row& row = *pool_[k];
        const int index = first + static_cast<int>(k);
        // Past the end of the list the widget is hidden and loses its index, so its tick handler
        // does nothing and its next use moves it into place.
        if (index >= rows) {
            row.index = -1;
            row.box.hide();
            continue;
        }
        // A new row starts with index -1 and is therefore moved on its first use. bind() runs even
        // for an unchanged index, because the tick may have changed in the model.
        if (row.index != index) layout_.move(row.box, 0, index * ROW_HEIGHT);
        bind(row, index);
        row.box.show();
    }
}

// The row may still show another star, so each path has to set or clear the texts, the hint class
// and the tooltip.
void FixedStarsSettings::bind(Row& row, int index) {
    const auto& t = Texts::get();
    const auto& star = model_.starRows()[static_cast<std::size_t>(index)];
    row.index = index;
    row.box.set_name("star-row-" + std::to_string(index));
    // Filling in the tick must not reach the toggle handler, which would write it to the model and
    // start another rebinding.
    binding_ = true;
    row.check.set_active(star.selected);
    binding_ = false;
    auto hint = [](Gtk::Label& l, bool on) {
        if (on) l.get_style_context()->add_class("nb-hint");
        else l.get_style_context()->remove_class("nb-hint");
    };
    row.box.set_has_tooltip(false);
    // Names are escaped before they go into markup, since a character such as & would otherwise
    // break it.
    if (!star.star) {
        // A star of the selection that the catalogue does not list: its name
        // over a faint line that says so.
        row.name.set_markup(Glib::Markup::escape_text(star.displayName) + "\n<span size=\"smaller\" alpha=\"60%\">" +
                            Glib::Markup::escape_text(t.setStarNotListed()) + "</span>");
        row.box.set_tooltip_text(t.tipStarNotListed());
        hint(row.name, false);
        hint(row.designation, false);
        // Clears what the previously shown star left in these cells.
        for (auto* l : {&row.designation, &row.rightAscension, &row.declination, &row.magnitude}) l->set_text("");
        return;
    }
    const FixedStar& s = *star.star;
    if (!star.displayName.empty()) {
        // A star of the selection under its own name, over the catalogue's.
        row.name.set_markup(Glib::Markup::escape_text(star.displayName) + "\n<span size=\"smaller\" alpha=\"60%\">" +
                            Glib::Markup::escape_text(s.name) + "</span>");
        hint(row.name, false);
    } else {
        // set_text() also turns off the markup that an earlier star may have left on this label. A
        // star without a name gets a substitute text in the hint style.
        row.name.set_text(s.name.empty() ? t.lblUnnamed() : s.name);
        hint(row.name, s.name.empty());
    }
    hint(row.designation, false);
    row.designation.set_text(s.designation);
    row.rightAscension.set_text(DoubleExtension::toArcString(s.rightAscension));
    row.declination.set_text(DoubleExtension::toAngleString(s.declination));
    row.magnitude.set_text(FixedStarCatalogue::magnitudeText(s.magnitude));
}

}  // namespace nb
