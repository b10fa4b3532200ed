#pragma once
// The search filters of the open dialog: the aspect patterns and the stored
// tags as chips, on a working copy of the open page's filters; OK hands the
// copy back, Cancel (also Escape and a press outside) leaves the filters as
// they were. "Clear" empties both groups and keeps the dialog open.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/togglebutton.h>

#include <functional>
#include <memory>
#include <optional>

#include "controllers/search_filters.h"
#include "ui/dialogs/abstract_dialog.h"
#include "ui/widgets/wrap_box.h"

namespace nb {

// The two groups of chips.
class SearchFiltersPage : public Gtk::Box {
public:
    // Reads the stored tags (a failure is reported, and the page stays empty).
    explicit SearchFiltersPage(SearchFilters working);

    void reset();
    // Writes the chips' states from the model.
    void showModel();
    void refresh();
    const SearchFilters& filters() const;
    bool ready() const { return model_.has_value(); }

    WrapBox& patternChips() { return patterns_; }
    WrapBox& tagChips() { return tags_; }

private:
    Gtk::ToggleButton* chip(const std::string& name, const std::string& label, std::function<void(bool)> toggled);
    void build();

    std::optional<SearchFiltersModel> model_;
    SearchFilters empty_;
    bool showing_ = false;
    Gtk::Label patternsHeading_, tagsHeading_;
    WrapBox patterns_{5, 5}, tags_{5, 5};
    std::vector<Gtk::ToggleButton*> patternButtons_, tagButtons_;
};

class SearchFiltersDialog : public AbstractDialog {
public:
    static constexpr int MAX_WIDTH = 640, MAX_HEIGHT = 480, EDGE = 15;

    SearchFiltersDialog(const SearchFilters& filters, std::function<void(SearchFilters)> apply);

    // Shows the dialog (dismissible, over a blur of sigma 8).
    static void open(const SearchFilters& filters, std::function<void(SearchFilters)> apply);

    void ok();
    void refresh() override;
    void availableSizeChanged(int width, int height) override;

    SearchFiltersPage& page() { return page_; }

private:
    std::function<void(SearchFilters)> apply_;
    Gtk::Box titleRow_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Label title_;
    Gtk::Button clear_;
    Gtk::ScrolledWindow scroller_;
    SearchFiltersPage page_;
    Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button cancel_, ok_;
};

}  // namespace nb
