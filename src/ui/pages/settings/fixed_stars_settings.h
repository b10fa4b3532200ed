#pragma once
// The Fixed stars tab: a progress indicator while the catalogue is read,
// then a heading row (the tick of every star and the column titles) above
// the catalogue's stars, one row of 60 each with its tick, name,
// designation, right ascension, declination and magnitude. Only the rows in
// view exist: a small set of row widgets is moved and refilled as the list
// scrolls, so the whole catalogue lists without a widget per star.
#include <gtkmm/box.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/label.h>
#include <gtkmm/layout.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/spinner.h>

#include <array>
#include <memory>
#include <vector>

#include "ui/pages/settings/settings_page.h"

namespace nb {

class FixedStarsSettings : public Gtk::Box, public SettingsView {
public:
    static constexpr int ROW_HEIGHT = 60;

    explicit FixedStarsSettings(SettingsEditorModel& model);
    ~FixedStarsSettings() override;
    Gtk::Widget& widget() override { return *this; }
    void catalogueRead() override;

    // Tests: the heading's tick, the list's scroll position, and the row
    // widgets in use (each named "star-row-<index>", its tick "star-check").
    Gtk::CheckButton& headerCheck() { return headerCheck_; }
    Glib::RefPtr<Gtk::Adjustment> verticalAdjustment() { return scroller_.get_vadjustment(); }
    std::size_t rowWidgetCount() const { return pool_.size(); }
    // The widths of the six columns (tick, name, designation, right
    // ascension, declination, magnitude) in a list `width` wide.
    static std::array<int, 6> columnWidths(int width);

protected:
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    struct Row;
    void showState();
    void layOut();
    void bindVisible();
    void bind(Row& row, int index);
    void applyWidths(const std::array<Gtk::Widget*, 6>& cells);

    SettingsEditorModel& model_;
    Gtk::Spinner spinner_;
    Gtk::Label message_;
    Gtk::Box list_{Gtk::ORIENTATION_VERTICAL, 0};
    Gtk::Layout headerLayout_;
    Gtk::Box header_{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::CheckButton headerCheck_;
    std::array<Gtk::Label, 5> titles_;
    Gtk::ScrolledWindow scroller_;
    Gtk::Layout layout_;
    std::vector<std::unique_ptr<Row>> pool_;
    std::array<int, 6> widths_{};
    int laidOutWidth_ = -1, laidOutHeight_ = -1;
    bool binding_ = false;
    sigc::connection pending_;
};

}  // namespace nb
