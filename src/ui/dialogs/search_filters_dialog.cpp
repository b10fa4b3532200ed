// The search filter chips and their dialog.
#include "ui/dialogs/search_filters_dialog.h"

#include <gtkmm/separator.h>

#include <algorithm>

#include "base/texts.h"
#include "ui/guard.h"

namespace nb {

// ------------------------------------------------------------ page

SearchFiltersPage::SearchFiltersPage(SearchFilters working) : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 10) {
    set_name("search-filters-page");
    for (Gtk::Label* heading : {&patternsHeading_, &tagsHeading_}) {
        heading->set_xalign(0);
        heading->get_style_context()->add_class("nb-primary-text");
        heading->get_style_context()->add_class("nb-headline-h3");
    }
    patterns_.set_name("pattern-chips");
    tags_.set_name("tag-chips");
    pack_start(patternsHeading_, false, false);
    pack_start(patterns_, false, false);
    auto* line = Gtk::manage(new Gtk::Separator(Gtk::ORIENTATION_HORIZONTAL));
    line->set_margin_top(6);
    line->set_margin_bottom(6);
    pack_start(*line, false, false);
    pack_start(tagsHeading_, false, false);
    pack_start(tags_, false, false);
    // Should reading the tags or making the model fail, model_ stays empty. No chips are built
    // then, the page is hidden, and filters() falls back to empty_.
    guard("search filter tags", [&] { model_.emplace(std::move(working), LibraryTags::choices()); });
    if (model_) build();
    set_visible(model_.has_value());
    refresh();
}

// Makes a chip whose press goes to the model first and then, through showModel(), back to all
// chips. The buttons thus show the selection as the model holds it, not merely what was pressed.
// The chip is managed, so the container it is appended to takes care of its life.
Gtk::ToggleButton* SearchFiltersPage::chip(const std::string& name, const std::string& label,
                                           std::function<void(bool)> toggled) {
    auto* b = Gtk::manage(new Gtk::ToggleButton(label));
    b->set_name(name);
    b->get_style_context()->add_class("nb-filter-chip");
    b->signal_toggled().connect(guarded("filter chip", [this, b, toggled = std::move(toggled)] {
        // set_active() in showModel() emits this signal for each chip it changes. Without this
        // return, the handler would write to the model and start showModel() again from inside its
        // own loop.
        if (showing_) return;
        toggled(b->get_active());
        showModel();
    }));
    return b;
}

void SearchFiltersPage::build() {
    const auto patterns = SearchFiltersModel::patterns();
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        auto* b = chip("pattern-chip-" + patterns[i].id, patterns[i].label,
                       [this, id = patterns[i].id](bool on) { model_->setPatternSelected(id, on); });
        // A button's place in this vector is its pattern's index in patterns(); showModel() finds
        // the pattern by it.
        patternButtons_.push_back(b);
        patterns_.append(*b);
    }
    const auto& tags = model_->tags();
    for (std::size_t i = 0; i < tags.size(); ++i) {
        // The handler keeps the tag's index and looks the tag up when pressed, so the model's tags
        // must keep their order as long as the chips exist.
        auto* b = chip("tag-chip-" + std::to_string(i), tags[i].label,
                       [this, i](bool on) { model_->setTagSelected(model_->tags()[i], on); });
        tagButtons_.push_back(b);
        tags_.append(*b);
    }
    // New chips are not pressed, so the selection that came in with the working filters has to be
    // written into them.
    showModel();
}

void SearchFiltersPage::showModel() {
    if (!model_) return;
    showing_ = true;
    // The patterns are asked for again and paired with the buttons by position. This holds only
    // while patterns() gives the same order, and no fewer entries, than when the chips were built.
    const auto patterns = SearchFiltersModel::patterns();
    for (std::size_t i = 0; i < patternButtons_.size(); ++i)
        patternButtons_[i]->set_active(model_->isPatternSelected(patterns[i].id));
    for (std::size_t i = 0; i < tagButtons_.size(); ++i) tagButtons_[i]->set_active(model_->isTagSelected(model_->tags()[i]));
    showing_ = false;
}

// Clears the page's working filters only; the opener learns of it through OK, and Cancel still
// drops it.
void SearchFiltersPage::reset() {
    if (!model_) return;
    model_->reset();
    showModel();
}

void SearchFiltersPage::refresh() {
    // The pattern labels are the language of the page's start, as the
    // chips were made then; the headings follow the language.
    patternsHeading_.set_text(Texts::get().headAspectPatterns());
    tagsHeading_.set_text(Texts::get().headFilterTags());
}

// Gives a reference rather than a copy, so a caller that needs the filters beyond the page's life
// has to copy them, as ok() does.
const SearchFilters& SearchFiltersPage::filters() const { return model_ ? model_->filters() : empty_; }

// ------------------------------------------------------------ dialog

SearchFiltersDialog::SearchFiltersDialog(const SearchFilters& filters, std::function<void(SearchFilters)> apply)
    : apply_(std::move(apply)), page_(filters) {
    set_name("search-filters-dialog");
    set_spacing(12);
    title_.set_xalign(0);
    title_.set_ellipsize(Pango::ELLIPSIZE_END);
    title_.get_style_context()->add_class("nb-dialog-title");
    clear_.set_name("filters-clear");
    clear_.get_style_context()->add_class("nb-text-button");
    titleRow_.pack_start(title_, true, true);
    titleRow_.pack_start(clear_, false, false);
    titleRow_.set_margin_start(24);
    titleRow_.set_margin_end(16);
    titleRow_.set_margin_top(20);
    pack_start(titleRow_, false, false);
    scroller_.set_name("filters-content");
    scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroller_.set_propagate_natural_height(true);
    // This limit holds until availableSizeChanged() fits it to the window.
    scroller_.set_max_content_height(MAX_HEIGHT);
    scroller_.set_margin_start(24);
    scroller_.set_margin_end(24);
    scroller_.add(page_);
    pack_start(scroller_, true, true);
    actions_.get_style_context()->add_class("nb-dialog-actions");
    actions_.set_halign(Gtk::ALIGN_END);
    actions_.set_margin_end(8);
    actions_.set_margin_bottom(8);
    cancel_.set_name("filters-cancel");
    ok_.set_name("filters-ok");
    actions_.pack_start(cancel_, false, false);
    actions_.pack_start(ok_, false, false);
    pack_start(actions_, false, false);
    clear_.signal_clicked().connect(guarded("filters clear", [this] { page_.reset(); }));
    cancel_.signal_clicked().connect(guarded("filters cancel", [this] { close(); }));
    ok_.signal_clicked().connect(guarded("filters ok", [this] { ok(); }));
    set_margin_start(EDGE);
    set_margin_end(EDGE);
    set_margin_top(EDGE);
    set_margin_bottom(EDGE);
    show_all_children();
    // show_all_children() has just shown the page as well, even if its constructor hid it for want
    // of a model, so its visibility is set once more.
    page_.set_visible(page_.ready());
    refresh();
}

void SearchFiltersDialog::open(const SearchFilters& filters, std::function<void(SearchFilters)> apply) {
    AbstractDialog::show(std::make_shared<SearchFiltersDialog>(filters, std::move(apply)), {},
                         DialogOptions{.dismissible = true, .blurSigma = 8});
}

void SearchFiltersDialog::ok() {
    // The choice is copied out before the card closes, and apply_ receives it afterwards. Cancel
    // closes without coming here, so the opener's filters stay as they were.
    SearchFilters chosen = page_.filters();
    close(true);
    // This runs on OK even if no chip was touched, so apply_ must cope with filters equal to the
    // ones it already has.
    if (apply_) apply_(std::move(chosen));
}

void SearchFiltersDialog::refresh() {
    const auto& t = Texts::get();
    title_.set_text(t.headSearchFilters());
    clear_.set_label(t.btnFiltersClear());
    cancel_.set_label(t.btnCancel());
    ok_.set_label(t.btnOk());
    page_.refresh();
}

void SearchFiltersDialog::availableSizeChanged(int width, int height) {
    // The card's width stays between 200 and MAX_WIDTH, with EDGE kept free on both sides where
    // the window allows it. The page gets 48 less, for the scroller's two side margins of 24: a
    // card of 200 leaves it 152.
    const int w = std::max(200, std::min(MAX_WIDTH, width - 2 * EDGE));
    page_.set_size_request(w - 48, -1);
    // Title and buttons take about 130 pixels.
    scroller_.set_max_content_height(std::max(80, std::min(MAX_HEIGHT, height - 2 * EDGE - 130)));
}

}  // namespace nb
