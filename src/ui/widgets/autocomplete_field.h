#pragma once
// A text field with a panel of suggestions that the caller computes from the
// typed text (the rules are AutocompleteModel's, controllers/
// autocomplete_model.h). Each suggestion is a map holding at least "name";
// choosing one (a tap on its row, or Enter on the row highlighted with the
// arrow keys) puts its name into the field, keeps the focus there and calls
// onSelected with the map. Escape closes the panel until the text changes.
//
//   AutocompleteField search({.name = "quick-search",
//                             .fetchOptions = AutocompleteModel::immediate(&QuickSearch::suggestions),
//                             .hintText = "...", .prefixIcon = "system-search-symbolic",
//                             .maxWidth = 600, .maxOptions = 5,
//                             .onSelected = [](const Json& option) { ... }});
//
// The default look is a rounded field (class nb-autocomplete) with the hint,
// the prefix icon and a clear button while it holds text; `plainDecoration`
// gives the forms' filled field with a small label over it instead. The
// panel lies over the page under the field, as wide as the field, at most
// maxOptions rows of 52 pixels high (or maxHeight), and scrolls with its
// scrollbar always shown.
#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/listbox.h>
#include <gtkmm/popover.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <string>

#include "controllers/autocomplete_model.h"

namespace nb {

struct AutocompleteOptions {
    std::string name{};  // the entry's widget name; the panel is "<name>-panel", its rows "<name>-option-<i>"
    bool enabled = true;
    AutocompleteModel::Source fetchOptions{};
    std::string hintText{};
    std::string prefixIcon{};  // an icon name
    int maxWidth = -1;       // the field's and the panel's widest; -1: the space given
    int maxHeight = -1;      // the panel's highest; -1: maxOptions rows
    int maxOptions = 5;
    // The row of one suggestion (a managed widget); by default its "name"
    // on one line, cut with an ellipsis.
    std::function<Gtk::Widget*(const Json&)> optionBuilder{};
    std::function<void(const Json&)> onSelected{};
    // After every edit by the user (typing, the clear button).
    std::function<void(const std::string&)> onChanged{};
    // The forms' filled field with `label` over it instead of the rounded one.
    bool plainDecoration = false;
    std::string label{};
    std::string initialText{};
};

class AutocompleteField : public Gtk::Box {
public:
    static constexpr int ROW_HEIGHT = 52;

    explicit AutocompleteField(AutocompleteOptions options);
    ~AutocompleteField() override;

    std::string text() const { return entry_.get_text(); }
    // The program's text: the options follow it; onChanged is not called.
    void setText(const std::string& text);
    void setHint(const std::string& hint);
    void setLabel(const std::string& label);
    void setEnabled(bool enabled);
    // Enter while the panel offers nothing (the field's own action).
    std::function<void(const std::string&)> onSubmitted;

    Gtk::Entry& entry() { return entry_; }
    AutocompleteModel& model() { return model_; }
    Gtk::Popover& panel() { return *panel_; }
    bool panelShown() const { return panel_->get_visible(); }
    // The panel's rows (tests).
    Gtk::ListBox& rows() { return *list_; }
    Gtk::ScrolledWindow& scroller() { return *scroller_; }

protected:
    void get_preferred_width_vfunc(int& minimum, int& natural) const override;

private:
    void showModel();
    void rebuildRows();
    void showHighlight();
    void scrollToHighlight();
    bool onKey(GdkEventKey* event);
    void setTextQuietly(const std::string& text);

    AutocompleteOptions options_;
    AutocompleteModel model_;
    Gtk::Label label_;
    Gtk::Entry entry_;
    bool programmatic_ = false;
    // The panel and its parts belong to the toolkit (the window holds the
    // panel); the destructor destroys them.
    Gtk::Popover* panel_;
    Gtk::ScrolledWindow* scroller_;
    Gtk::ListBox* list_;
    std::optional<std::size_t> shownHighlight_;
    guint scrollTick_ = 0;
    gint64 scrollStart_ = 0;
    double scrollFrom_ = 0, scrollTo_ = 0;
    unsigned builtVersion_ = ~0u;  // the options version the rows show
};

}  // namespace nb
