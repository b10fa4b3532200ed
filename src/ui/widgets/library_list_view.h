#pragma once
// The list view of the horoscope library: every horoscope as a row under the
// header of its letter group, with the index bar of the groups at the right
// edge. A row shows the name (bold) with the tags as small chips, the birth
// time and the place, and at its end an edit and an open button.
//
// The rows are drawn, not made of widgets, so a library of ten thousand
// horoscopes opens at once: only the rows in view are painted. The header of
// the group at the top stays in place while its rows scroll under it.
// Pointer: a tap on a row opens it (`select`), the buttons call `edit` and
// `open`, a right click asks for the row's menu. Keyboard: the arrow keys,
// Page Up/Down, Home and End move the selected row, Enter opens it, Delete
// asks to delete it. An entry without a database id (a failed read) does
// nothing.
#include <gtkmm/adjustment.h>
#include <gtkmm/box.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/scrollbar.h>

#include <functional>
#include <optional>

#include "controllers/library_views.h"
#include "ui/widgets/index_bar.h"

namespace nb {

class LibraryListView : public Gtk::Box {
public:
    static constexpr int HEADER_HEIGHT = 36;
    static constexpr int ROW_HEIGHT = 64;
    static constexpr int BUTTON = 34;  // the edit and open buttons' size

    using Action = std::function<void(const LibraryEntryPtr&)>;
    struct Actions {
        Action select;  // a tap on the row, Enter
        Action edit;
        Action open;    // the open button
        Action remove;  // Delete
        // A right click at (x, y) of the canvas.
        std::function<void(const LibraryEntryPtr&, Gtk::Widget& canvas, double x, double y)> menu;
    };

    // One line of the list: a group's header or a horoscope's row (made
    // when asked for: the list keeps no line per row).
    struct Line {
        bool header = false;
        std::size_t group = 0;
        LibraryEntryPtr horoscope;  // rows only
        double top = 0;               // in the list's own coordinates
        double height() const { return header ? HEADER_HEIGHT : ROW_HEIGHT; }
    };

    explicit LibraryListView(Actions actions);

    // Regroups when the list differs from the one shown (the view then
    // starts at the top); the same list again changes nothing.
    void setHoroscopes(const LibraryList& list);
    const LibraryList& horoscopes() const { return list_; }
    const LibraryViews::LetterList& letters() const { return letters_; }
    std::size_t lineCount() const { return lineCount_; }
    // The line at an index below lineCount() (std::out_of_range past it).
    Line line(std::size_t index) const;

    // The group whose header is at the top of the view.
    std::optional<std::size_t> currentGroup() const;
    void scrollToGroup(std::size_t group);
    Glib::RefPtr<Gtk::Adjustment> adjustment() { return adjustment_; }

    // Where a line and its buttons are on the canvas now.
    double lineY(std::size_t line) const;
    Gdk::Rectangle editArea(std::size_t line) const;
    Gdk::Rectangle openArea(std::size_t line) const;
    std::optional<std::size_t> lineAt(double y) const;

    std::optional<std::size_t> selectedLine() const { return selected_; }
    // Selects the first row (the search field's Arrow Down) and takes the focus.
    void focusFirstRow();

    Gtk::DrawingArea& canvas() { return canvas_; }
    IndexBar& indexBar() { return indexBar_; }

private:
    enum class Part { row, edit, open };
    bool draw(const Cairo::RefPtr<Cairo::Context>& cr);
    void drawRow(const Cairo::RefPtr<Cairo::Context>& cr, const Line& line, std::size_t index, double y, double width,
                 bool hovered, bool selected);
    void drawHeader(const Cairo::RefPtr<Cairo::Context>& cr, std::size_t group, double y, double width);
    bool press(GdkEventButton* e);
    bool release(GdkEventButton* e);
    bool motion(GdkEventMotion* e);
    bool scroll(GdkEventScroll* e);
    bool key(GdkEventKey* e);
    Part partAt(std::size_t line, double x, double y) const;
    void act(Part part, const LibraryEntryPtr& h);
    void select(std::optional<std::size_t> line);
    void ensureVisible(std::size_t line);
    void layoutChanged();
    void scrolled();
    std::size_t groupOf(std::size_t line) const;
    bool isHeader(std::size_t line) const;
    double groupTop(std::size_t group) const;

    Actions actions_;
    LibraryList list_;
    LibraryViews::LetterList letters_;
    std::vector<std::size_t> headerLines_;  // the line of each group's header
    std::size_t lineCount_ = 0;
    double contentHeight_ = 0;
    Glib::RefPtr<Gtk::Adjustment> adjustment_;
    Gtk::DrawingArea canvas_;
    Gtk::Scrollbar scrollbar_;
    IndexBar indexBar_;
    std::optional<std::size_t> hovered_, selected_;
    std::optional<Part> hoveredPart_;
    std::optional<std::pair<std::size_t, Part>> pressed_;
};

}  // namespace nb
