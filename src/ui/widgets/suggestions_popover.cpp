/*
 * Shows a panel under a field that holds either a list of rows or one widget of the owner's.
 * showRows and showContent each put the other kind away before they open the panel, so the two
 * never show together. highlight moves the marked row, which the keys and showRows use, and starts
 * the scroll that brings it to the middle. Enter and a click both close the panel first and then
 * call onPicked, so the callback may open it again.
 */
#include "ui/widgets/suggestions_popover.h"

#include <gdk/gdkkeysyms.h>
#include <gtkmm/label.h>
#include <gtkmm/separator.h>

#include <algorithm>
#include <cmath>

#include "ui/guard.h"
#include "ui/widgets/tick_callback.h"

namespace nb {

namespace {
constexpr double kScrollMs = 120;
}

SuggestionsPopover::SuggestionsPopover(Gtk::Widget& field, int maxHeight)
    : field_(field),
      popover_(Gtk::manage(new Gtk::Popover(field))),
      frame_(Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL))),
      scroller_(Gtk::manage(new Gtk::ScrolledWindow())),
      list_(Gtk::manage(new Gtk::ListBox())) {
    // A modal popover would grab the input and take the keyboard from the field.
    popover_->set_modal(false);
    popover_->set_position(Gtk::POS_BOTTOM);
    popover_->set_can_focus(false);
    popover_->get_style_context()->add_class("nb-suggestions");
    popover_->set_name("suggestions-panel");
    scroller_->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroller_->set_max_content_height(maxHeight);
    // The panel grows with its rows up to maxHeight and scrolls from there on.
    scroller_->set_propagate_natural_height(true);
    scroller_->set_can_focus(false);
    list_->set_selection_mode(Gtk::SELECTION_NONE);
    list_->set_activate_on_single_click(true);
    list_->set_can_focus(false);
    list_->set_header_func([](Gtk::ListBoxRow* row, Gtk::ListBoxRow* before) {
        // The first row has no row before it and so gets no divider. GTK may call this again for a
        // row, which then keeps the divider it has.
        if (before && !row->get_header()) {
            auto* line = Gtk::manage(new Gtk::Separator(Gtk::ORIENTATION_HORIZONTAL));
            line->get_style_context()->add_class("nb-divider");
            row->set_header(*line);
        }
    });
    list_->signal_row_activated().connect(guarded("suggestion picked", [this](Gtk::ListBoxRow* row) {
        // Read before the callback, which may show new rows and so remove this one.
        const auto index = static_cast<std::size_t>(row->get_index());
        close();
        if (onPicked) onPicked(index);
    }));
    scroller_->add(*list_);
    frame_->pack_start(*scroller_, true, true);
    frame_->show_all();
    popover_->add(*frame_);
    // The window lets go of its panels before its other children: this
    // reference keeps the panel until its owner is gone.
    popover_->reference();
}

SuggestionsPopover::~SuggestionsPopover() {
    // The callback captures this and uses the scroller, so it has to stop before the widgets go.
    removeTickCallback(GTK_WIDGET(list_->gobj()), scrollTick_);
    if (content_) frame_->remove(*content_);
    // Destroying the popover detaches it from the window; the reference taken in the constructor
    // keeps the object valid until the next line.
    gtk_widget_destroy(GTK_WIDGET(popover_->gobj()));
    popover_->unreference();
}

void SuggestionsPopover::open() {
    const int width = std::max(field_.get_allocated_width(), 120);
    // A field 300 wide gives 288; one of 90 counts as 120 and gives 108. The -1 leaves the height
    // to the content.
    frame_->set_size_request(width - 2 * 6, -1);  // the panel's own margins
    popover_->set_pointing_to(Gdk::Rectangle(0, 0, field_.get_allocated_width(), field_.get_allocated_height()));
    if (!popover_->get_visible()) popover_->popup();
}

void SuggestionsPopover::showRows(const std::vector<Row>& rows) {
    if (rows.empty()) {
        close();
        return;
    }
    if (content_) {
        frame_->remove(*content_);
        content_ = nullptr;
    }
    scroller_->show();
    rows_ = rows;
    for (Gtk::Widget* child : list_->get_children()) list_->remove(*child);  // managed: destroyed
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* row = Gtk::manage(new Gtk::ListBoxRow());
        row->set_can_focus(false);
        row->set_name("suggestion-" + std::to_string(i));
        auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2));
        box->set_margin_start(12);
        box->set_margin_end(12);
        box->set_margin_top(8);
        box->set_margin_bottom(8);
        auto* title = Gtk::manage(new Gtk::Label(rows[i].title));
        title->set_xalign(0);
        title->set_ellipsize(Pango::ELLIPSIZE_END);
        box->pack_start(*title, false, false);
        if (!rows[i].subtitle.empty()) {
            auto* sub = Gtk::manage(new Gtk::Label(rows[i].subtitle));
            sub->set_xalign(0);
            sub->set_ellipsize(Pango::ELLIPSIZE_END);
            sub->get_style_context()->add_class("nb-suggestion-subtitle");
            box->pack_start(*sub, false, false);
        }
        row->add(*box);
        row->show_all();
        list_->append(*row);
    }
    // The old index belongs to rows that are gone; kept, it would make highlight clear the class
    // on a new row.
    highlighted_.reset();
    // Opening comes before highlighting, because scrollToHighlight does nothing while the scroller
    // is unmapped.
    open();
    highlight(0);
}

void SuggestionsPopover::showContent(Gtk::Widget& content) {
    // Without rows the arrow keys and Enter find nothing to act on in handleKey.
    rows_.clear();
    highlighted_.reset();
    scroller_->hide();
    // The same widget shown twice in a row stays packed as it is.
    if (content_ != &content) {
        if (content_) frame_->remove(*content_);
        content_ = &content;
        frame_->pack_start(content, true, true);
        content.show_all();
    }
    open();
}

void SuggestionsPopover::close() {
    if (popover_->get_visible()) popover_->popdown();
    // popdown may play a closing transition; hiding at once makes isOpen false as soon as this
    // returns.
    popover_->hide();
}

bool SuggestionsPopover::isOpen() const { return popover_->get_visible(); }

void SuggestionsPopover::highlight(std::size_t index) {
    // This also keeps size() - 1 below from wrapping round at zero.
    if (rows_.empty()) return;
    // An index past the end means the last row: 9 of 5 rows becomes 4.
    index = std::min(index, rows_.size() - 1);
    if (highlighted_)
        if (auto* old = list_->get_row_at_index(static_cast<int>(*highlighted_)))
            old->get_style_context()->remove_class("nb-row-selected");
    highlighted_ = index;
    if (auto* row = list_->get_row_at_index(static_cast<int>(index))) row->get_style_context()->add_class("nb-row-selected");
    scrollToHighlight();
}

void SuggestionsPopover::scrollToHighlight() {
    auto* row = highlighted_ ? list_->get_row_at_index(static_cast<int>(*highlighted_)) : nullptr;
    auto adj = scroller_->get_vadjustment();
    if (!row || !adj || !scroller_->get_mapped()) return;
    Gtk::Allocation a = row->get_allocation();
    const double page = adj->get_page_size();
    // Puts the row's middle at the middle of the page: a row at 200, 40 high, in a page of 150
    // gives 145. A row at 0 would give -55 and stops at the lower end. The inner max keeps the
    // limits in order when the list is shorter than the page.
    const double target = std::clamp(a.get_y() + a.get_height() / 2.0 - page / 2, adj->get_lower(),
                                     std::max(adj->get_lower(), adj->get_upper() - page));
    scrollFrom_ = adj->get_value();
    scrollTo_ = target;
    scrollStart_ = g_get_monotonic_time();
    // A scroll under way goes on from the current value to the new target, with its time
    // restarted.
    if (scrollTick_) return;
    scrollTick_ = list_->add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>&) {
        return guard("suggestion scroll", false, [&] {
            const double t = std::min(1.0, (g_get_monotonic_time() - scrollStart_) / 1000.0 / kScrollMs);
            // Fast at first, then slowing: at 60 of 120 ms, 0.875 of the way is done.
            const double eased = 1 - std::pow(1 - t, 3);  // easing out
            scroller_->get_vadjustment()->set_value(scrollFrom_ + (scrollTo_ - scrollFrom_) * eased);
            if (t < 1) return true;
            scrollTick_ = 0;
            return false;
        });
    });
}

bool SuggestionsPopover::handleKey(const GdkEventKey* event) {
    if (!isOpen()) return false;
    switch (event->keyval) {
        case GDK_KEY_Down:
        case GDK_KEY_KP_Down:
            // Wraps round: with three rows, Down from 2 goes to 0 and Up from 0 goes to 2.
            if (!rows_.empty()) highlight(highlighted_ ? (*highlighted_ + 1) % rows_.size() : 0);
            return true;
        case GDK_KEY_Up:
        case GDK_KEY_KP_Up:
            if (!rows_.empty()) highlight(highlighted_ && *highlighted_ > 0 ? *highlighted_ - 1 : rows_.size() - 1);
            return true;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter:
            if (!rows_.empty() && highlighted_) {
                const std::size_t index = *highlighted_;
                close();
                if (onPicked) onPicked(index);
            }
            return true;  // on the owner's own content Enter does nothing
        case GDK_KEY_Escape:
            close();
            return true;
        default:
            // Other keys are left to the field, so typing goes on while the panel is open.
            return false;
    }
}

}  // namespace nb
