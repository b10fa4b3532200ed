#pragma once
// The tag view of the horoscope library: a grid with one card per tag (and
// one for the horoscopes without tags, "Untagged"), each with the number of
// horoscopes that carry it under it. A card opens the list view of its tag's
// horoscopes under a header row with the tag; the header (and the page's
// back button, through handleBack) returns to the grid at the place it was
// left.
#include <gtkmm/box.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/flowbox.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/stack.h>

#include <functional>
#include <optional>

#include "controllers/library_views.h"
#include "ui/widgets/library_list_view.h"

namespace nb {

class LibraryTagView : public Gtk::Box {
public:
    static constexpr int CARD_WIDTH = 200;  // the widest a card grows
    static constexpr double CARD_RATIO = 1.8;

    // `tagChanged`: the horoscopes of the tag opened, or none when it closed.
    LibraryTagView(LibraryListView::Actions actions, std::function<void(std::optional<LibraryList>)> tagChanged);

    // Rebuilds the cards when the list differs; an open tag stays open with
    // the new list's horoscopes that carry it.
    void setHoroscopes(const LibraryList& list);
    // Opens a tag's list (a tap on its card).
    void openTag(const std::string& tag);
    // Closes the open tag: false when none was open.
    bool handleBack();
    void refresh();

    const std::optional<std::string>& openedTag() const { return openTag_; }
    const std::vector<TagCard>& cards() const { return cards_; }
    LibraryListView& list() { return list_; }
    Gtk::FlowBox& grid() { return grid_; }
    Gtk::ScrolledWindow& gridScroller() { return scroller_; }

private:
    void buildCards();
    void showHeader();
    void fitCards(int width);

    std::function<void(std::optional<LibraryList>)> tagChanged_;
    LibraryList horoscopes_;
    std::vector<TagCard> cards_;
    std::optional<std::string> openTag_;
    LibraryList tagHoroscopes_;
    double savedOffset_ = 0;
    bool restorePending_ = false;
    int cardWidth_ = CARD_WIDTH;

    Gtk::Stack stack_;
    Gtk::ScrolledWindow scroller_;
    Gtk::FlowBox grid_;
    Gtk::Box tagPage_{Gtk::ORIENTATION_VERTICAL, 0};
    Gtk::EventBox header_;
    Gtk::Box headerRow_{Gtk::ORIENTATION_HORIZONTAL, 10};
    Gtk::Label headerLabel_;
    LibraryListView list_;
};

}  // namespace nb
