// The tag grid of the library and the list of an opened tag.
#include "ui/widgets/library_tag_view.h"

#include <glibmm/main.h>
#include <gtkmm/image.h>

#include <algorithm>
#include <cmath>

#include "base/texts.h"
#include "ui/guard.h"

namespace nb {

// Sets up two pages of one stack: the scrolled card grid, and a header row above list_, which
// receives the row actions unchanged. The grid starts empty; cards appear once setHoroscopes
// brings a list that is not empty. Showing the children here matters because pages are switched by
// visibility within the stack.
LibraryTagView::LibraryTagView(LibraryListView::Actions actions,
                               std::function<void(std::optional<LibraryList>)> tagChanged)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0), tagChanged_(std::move(tagChanged)), list_(std::move(actions)) {
    set_name("library-tags");
    grid_.set_name("tag-grid");
    grid_.set_selection_mode(Gtk::SELECTION_NONE);
    grid_.set_homogeneous(true);
    grid_.set_row_spacing(8);
    grid_.set_column_spacing(8);
    grid_.set_margin_start(8);
    grid_.set_margin_end(8);
    grid_.set_margin_top(8);
    grid_.set_margin_bottom(8);
    grid_.set_valign(Gtk::ALIGN_START);
    grid_.get_style_context()->add_class("nb-tag-grid");
    grid_.set_activate_on_single_click(true);
    scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroller_.add(grid_);
    // The fit waits for an idle because fitCards changes size requests and the column limit, which
    // ask for a new layout and must not do so while this one is still being allocated. track_obj
    // drops the pending call if the view is destroyed first.
    scroller_.signal_size_allocate().connect([this](Gtk::Allocation& a) {
        const int width = a.get_width();
        Glib::signal_idle().connect_once(sigc::track_obj([this, width] { fitCards(width); }, *this));
    });

    auto* tagIcon = Gtk::manage(new Gtk::Image());
    tagIcon->set_from_icon_name("nb-tag-symbolic", Gtk::ICON_SIZE_LARGE_TOOLBAR);
    headerRow_.pack_start(*tagIcon, false, false);
    headerLabel_.set_xalign(0);
    headerLabel_.set_ellipsize(Pango::ELLIPSIZE_END);
    headerLabel_.get_style_context()->add_class("nb-headline-h2");
    headerRow_.pack_start(headerLabel_, true, true);
    headerRow_.set_margin_start(16);
    headerRow_.set_margin_top(10);
    headerRow_.set_margin_bottom(10);
    header_.set_name("tag-header");
    header_.add(headerRow_);
    // handleBack's result doubles as the event's handled flag: true once a tag was closed.
    header_.signal_button_release_event().connect(
        guardedEvent<GdkEventButton>("tag header", [this](GdkEventButton*) { return handleBack(); }));
    tagPage_.pack_start(header_, false, false);
    tagPage_.pack_start(list_, true, true);

    stack_.add(scroller_, "grid");
    stack_.add(tagPage_, "tag");
    stack_.set_transition_type(Gtk::STACK_TRANSITION_TYPE_NONE);
    pack_start(stack_, true, true);
    show_all_children();
}

void LibraryTagView::setHoroscopes(const LibraryList& list) {
    // The same list is skipped only if the widgets also agree with it: cards exist exactly when
    // the list has entries, and the grid holds one child per card. Otherwise everything is
    // rebuilt.
    if (list == horoscopes_ && !cards_.empty() == !list.empty() && grid_.get_children().size() == cards_.size()) return;
    horoscopes_ = list;
    cards_ = LibraryViews::buildTagList(horoscopes_);
    buildCards();
    // The open tag stays open even if no horoscope carries it any more; the list is then simply
    // filtered anew and the host is told. The header needs no update, since the tag is the same.
    if (openTag_) {
        tagHoroscopes_ = LibraryViews::withTag(horoscopes_, *openTag_);
        list_.setHoroscopes(tagHoroscopes_);
        if (tagChanged_) tagChanged_(tagHoroscopes_);
    }
}

// Turns cards_ into widgets, sized with the last fitted cardWidth_, so a rebuild needs no new fit.
// Each cell is a box with the clickable face first and the count below it; fitCards relies on that
// order to find the face.
void LibraryTagView::buildCards() {
    for (Gtk::Widget* child : grid_.get_children()) grid_.remove(*child);  // managed: destroyed
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const TagCard& card = cards_[i];
        auto* cell = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 4));
        auto* face = Gtk::manage(new Gtk::EventBox());
        face->set_name("tag-card-" + std::to_string(i));
        face->get_style_context()->add_class("nb-card");
        face->get_style_context()->add_class("nb-tag-card");
        auto* label = Gtk::manage(new Gtk::Label(card.tag.empty() ? Texts::get().lblUntagged() : card.tag));
        label->set_line_wrap(true);
        label->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
        label->set_lines(2);
        label->set_ellipsize(Pango::ELLIPSIZE_END);
        label->set_justify(Gtk::JUSTIFY_CENTER);
        label->set_max_width_chars(1);  // wraps at the card's width
        label->set_margin_start(10);
        label->set_margin_end(10);
        label->get_style_context()->add_class(card.tag.empty() ? "nb-tag-card-untagged" : "nb-tag-card-label");
        face->add(*label);
        // At the full width of 200 the height is 200 / 1.8 = 111.1, rounded to 111.
        face->set_size_request(cardWidth_, static_cast<int>(std::lround(cardWidth_ / CARD_RATIO)));
        // The handler keeps its own copy of the tag, because cards_ may be replaced later. Buttons
        // other than the first are passed on unhandled.
        face->signal_button_release_event().connect(guardedEvent<GdkEventButton>(
            "tag card", [this, tag = card.tag](GdkEventButton* e) {
                if (e->button != 1) return false;
                openTag(tag);
                return true;
            }));
        auto* count = Gtk::manage(new Gtk::Label(LibraryViews::tagCountText(card.count)));
        count->set_name("tag-count-" + std::to_string(i));
        count->get_style_context()->add_class("nb-hint");
        count->get_style_context()->add_class("nb-tag-count");
        cell->pack_start(*face, false, false);
        cell->pack_start(*count, false, false);
        cell->show_all();
        grid_.add(*cell);
    }
    grid_.show_all();
}

// The 16 is the grid's two side margins and each 8 a column gap, so both must follow the
// constructor's values. Below a width of 76 the usable part stays at 60, which gives one column.
void LibraryTagView::fitCards(int width) {
    // As many columns as cards of at most CARD_WIDTH fill, all alike.
    const int usable = std::max(60, width - 16);
    // Division rounded up. For a width of 800, usable is 784 and (784 + 8 + 207) / 208 gives 4
    // columns; three full cards would leave a gap. The card width is then (784 - 24) / 4 = 190.
    const int columns = std::max(1, (usable + 8 + CARD_WIDTH + 7) / (CARD_WIDTH + 8));
    const int cardWidth = std::min(CARD_WIDTH, (usable - 8 * (columns - 1)) / columns);
    // Only the most per line: a least would widen the grid's minimum, and
    // with it the dialog, at every step.
    if (static_cast<int>(grid_.get_max_children_per_line()) != columns) grid_.set_max_children_per_line(columns);
    // Resizing the cards causes another allocation and another call here; the unchanged width ends
    // that circle.
    if (cardWidth == cardWidth_) return;
    cardWidth_ = cardWidth;
    for (Gtk::Widget* child : grid_.get_children()) {
        // The flow box wraps each cell in a child of its own, so the cell is one level further
        // down.
        auto* cell = dynamic_cast<Gtk::Container*>(dynamic_cast<Gtk::Bin*>(child)->get_child());
        if (!cell) continue;
        auto children = cell->get_children();
        if (!children.empty())
            children.front()->set_size_request(cardWidth_, static_cast<int>(std::lround(cardWidth_ / CARD_RATIO)));
    }
}

// The grid's offset is read before the stack switches pages, for handleBack to restore. openTag_
// must be set before showHeader(), which takes its text from it. An empty tag opens the horoscopes
// without tags.
void LibraryTagView::openTag(const std::string& tag) {
    savedOffset_ = scroller_.get_vadjustment() ? scroller_.get_vadjustment()->get_value() : 0;
    openTag_ = tag;
    tagHoroscopes_ = LibraryViews::withTag(horoscopes_, tag);
    list_.setHoroscopes(tagHoroscopes_);
    showHeader();
    stack_.set_visible_child(tagPage_);
    if (tagChanged_) tagChanged_(tagHoroscopes_);
}

// The tag is reset before the host is told, so openedTag() is already empty inside tagChanged_.
// With no tag open nothing happens, and false lets the caller treat the back action as its own.
bool LibraryTagView::handleBack() {
    if (!openTag_) return false;
    openTag_.reset();
    tagHoroscopes_.clear();
    restorePending_ = true;
    stack_.set_visible_child(scroller_);
    // The grid comes back at the place it was left, once it is laid out.
    Glib::signal_idle().connect_once(sigc::track_obj(
        [this] {
            // Going back twice before the idle runs queues two calls; the flag lets only the first
            // set the offset.
            if (!restorePending_) return;
            restorePending_ = false;
            scroller_.get_vadjustment()->set_value(savedOffset_);
        },
        *this));
    if (tagChanged_) tagChanged_(std::nullopt);
    return true;
}

// The label is reused for every tag, so the untagged style has to be removed again as well as
// added.
void LibraryTagView::showHeader() {
    const bool untagged = openTag_ && openTag_->empty();
    headerLabel_.set_text(untagged ? Texts::get().lblUntagged() : openTag_.value_or(""));
    auto style = headerLabel_.get_style_context();
    if (untagged) {
        style->add_class("nb-tag-card-untagged");
    } else {
        style->remove_class("nb-tag-card-untagged");
    }
}

// Rebuilds the widgets from the same cards_, which fetches the untagged label and the count texts
// again; setHoroscopes would return early for an unchanged list.
void LibraryTagView::refresh() {
    buildCards();
    if (openTag_) showHeader();
}

}  // namespace nb
