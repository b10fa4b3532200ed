#pragma once
// The panel of suggestions under a text field: rows with a title and an
// optional second line, separated by dividers, or a content of the owner's
// own (a "nothing found" panel). The field keeps the keyboard focus: the
// owner passes its key presses to handleKey, which moves the highlight with
// the arrow keys (the highlighted row scrolls to the middle of the panel in
// 120 ms), picks it with Enter and closes the panel with Escape. A row
// pressed with the pointer is picked as well.
#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/listbox.h>
#include <gtkmm/popover.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nb {

class SuggestionsPopover {
public:
    struct Row {
        std::string title;
        std::string subtitle;  // not shown when empty
    };

    // `maxHeight`: the rows' panel scrolls beyond it. The panel is as wide as
    // the field and starts at its left edge.
    SuggestionsPopover(Gtk::Widget& field, int maxHeight);
    ~SuggestionsPopover();
    SuggestionsPopover(const SuggestionsPopover&) = delete;
    SuggestionsPopover& operator=(const SuggestionsPopover&) = delete;

    // Shows the rows, the first highlighted; no rows closes the panel.
    void showRows(const std::vector<Row>& rows);
    // Shows the owner's content instead of rows, without a height limit.
    // The owner keeps the content and must hold this panel no longer than it.
    void showContent(Gtk::Widget& content);
    void close();
    bool isOpen() const;
    bool showsRows() const { return isOpen() && !rows_.empty(); }
    bool showsContent() const { return isOpen() && content_ != nullptr; }

    std::optional<std::size_t> highlighted() const { return highlighted_; }
    void highlight(std::size_t index);
    std::size_t rowCount() const { return rows_.size(); }
    const std::vector<Row>& rows() const { return rows_; }

    // Arrow keys, Enter and Escape while the panel is open; true when used.
    bool handleKey(const GdkEventKey* event);

    // A row picked by Enter or the pointer.
    std::function<void(std::size_t)> onPicked;

    Gtk::Popover& popover() { return *popover_; }
    Gtk::ListBox& list() { return *list_; }

private:
    void open();
    void scrollToHighlight();

    Gtk::Widget& field_;
    // The panel and its parts belong to the toolkit (the window holds the
    // panel); the destructor destroys them. The owner's content is taken
    // out first: the owner keeps it.
    Gtk::Popover* popover_;
    Gtk::Box* frame_;
    Gtk::ScrolledWindow* scroller_;
    Gtk::ListBox* list_;
    Gtk::Widget* content_ = nullptr;
    std::vector<Row> rows_;
    std::optional<std::size_t> highlighted_;
    guint scrollTick_ = 0;
    gint64 scrollStart_ = 0;
    double scrollFrom_ = 0, scrollTo_ = 0;
};

}  // namespace nb
