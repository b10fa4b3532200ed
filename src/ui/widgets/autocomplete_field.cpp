// The suggestion field: the entry, its clear button and the panel of rows.
#include "ui/widgets/autocomplete_field.h"

#include <gdk/gdkkeysyms.h>
#include <glibmm/main.h>
#include <gtkmm/separator.h>

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "ui/guard.h"
#include "ui/widgets/tick_callback.h"

namespace nb {

namespace {
// The length of the glide to a highlighted row. The tick callback divides the elapsed milliseconds
// by it to get a progress from 0 to 1.
constexpr double SCROLL_MS = 120;
constexpr const char* CLEAR_ICON = "edit-clear-symbolic";
}  // namespace

// Members are initialised in the header's order, and two of them rely on it: model_ takes its
// source from options_, and panel_ is attached to entry_.
AutocompleteField::AutocompleteField(AutocompleteOptions options)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2),
      options_(std::move(options)),
      model_(options_.fetchOptions ? options_.fetchOptions
                                   : AutocompleteModel::Source([](const std::string&, Reply<AutocompleteModel::Options> r) {
                                         // Without a source every query is answered at once with
                                         // an empty list, so the model has something to call in
                                         // either case.
                                         r(Outcome<AutocompleteModel::Options>::success({}));
                                     })),
      panel_(Gtk::manage(new Gtk::Popover(entry_))),
      scroller_(Gtk::manage(new Gtk::ScrolledWindow())),
      list_(Gtk::manage(new Gtk::ListBox())) {
    label_.set_xalign(0);
    label_.get_style_context()->add_class("nb-input-label");
    // Keeps a show_all() on a parent from revealing the label while it is empty; setLabel alone
    // decides its visibility.
    label_.set_no_show_all(true);
    pack_start(label_, false, false);
    pack_start(entry_, false, false);
    setLabel(options_.plainDecoration ? options_.label : "");
    entry_.get_style_context()->add_class(options_.plainDecoration ? "nb-input" : "nb-autocomplete");
    if (!options_.name.empty()) entry_.set_name(options_.name);
    entry_.set_placeholder_text(options_.hintText);
    if (!options_.prefixIcon.empty()) entry_.set_icon_from_icon_name(options_.prefixIcon, Gtk::ENTRY_ICON_PRIMARY);
    entry_.set_activates_default(false);
    // A centred box is given its natural width instead of being stretched, which is what lets
    // get_preferred_width_vfunc apply maxWidth.
    if (options_.maxWidth > 0) set_halign(Gtk::ALIGN_CENTER);
    setEnabled(options_.enabled);

    // The panel: over the page, under the field, never taking the focus.
    panel_->set_modal(false);
    panel_->set_position(Gtk::POS_BOTTOM);
    panel_->set_can_focus(false);
    panel_->get_style_context()->add_class("nb-autocomplete-panel");
    panel_->set_name(options_.name.empty() ? "autocomplete-panel" : options_.name + "-panel");
    scroller_->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroller_->set_overlay_scrolling(false);  // the scrollbar stays in view
    // With the defaults this is 5 * 52 = 260 pixels; a longer list scrolls inside that height.
    scroller_->set_max_content_height(options_.maxHeight > 0 ? options_.maxHeight
                                                              : options_.maxOptions * ROW_HEIGHT);
    scroller_->set_propagate_natural_height(true);
    scroller_->set_can_focus(false);
    // The list has no selection of its own. The highlight is a style class set by showHighlight,
    // and a click arrives as a row activation.
    list_->set_selection_mode(Gtk::SELECTION_NONE);
    list_->set_activate_on_single_click(true);
    list_->set_can_focus(false);
    list_->set_header_func([](Gtk::ListBoxRow* row, Gtk::ListBoxRow* before) {
        if (before && !row->get_header()) {
            auto* line = Gtk::manage(new Gtk::Separator(Gtk::ORIENTATION_HORIZONTAL));
            line->get_style_context()->add_class("nb-divider");
            row->set_header(*line);
        }
    });
    // rebuildRows appends one row per option in order, so the row's index is also the option's
    // index in the model.
    list_->signal_row_activated().connect(guarded("suggestion chosen", [this](Gtk::ListBoxRow* row) {
        model_.choose(static_cast<std::size_t>(row->get_index()));
    }));
    scroller_->add(*list_);
    scroller_->show_all();
    panel_->add(*scroller_);
    // The window lets go of its popovers before its other children: this
    // reference keeps the panel until the field is gone.
    panel_->reference();

    model_.onChanged = [this] { showModel(); };
    // Runs when the model puts text into the field. The text goes in first, then the focus returns
    // without selecting it and the cursor moves to the end, so further typing extends the text
    // instead of replacing it.
    model_.onText = [this](const std::string& text) {
        setTextQuietly(text);
        entry_.grab_focus_without_selecting();
        entry_.set_position(-1);
    };
    model_.onSelected = [this](const Json& option) {
        if (options_.onSelected) options_.onSelected(option);
    };
    // A failing source: reported like any failure of a handler (standard
    // error and an error toast); the options stay as they were.
    model_.onError = [](const std::string& message) {
        reportUiError("suggestions", std::make_exception_ptr(AppError(message)));
    };

    // Runs for the program's text as well as the user's: the clear icon and the model follow both,
    // while programmatic_ keeps onChanged for the user's edits.
    entry_.signal_changed().connect(guarded("suggestion field change", [this] {
        const std::string text = entry_.get_text();
        entry_.set_icon_from_icon_name(text.empty() ? "" : CLEAR_ICON, Gtk::ENTRY_ICON_SECONDARY);
        model_.fieldChanged(text);
        if (!programmatic_ && options_.onChanged) options_.onChanged(text);
    }));
    entry_.signal_icon_press().connect(guarded("suggestion field clear", [this](Gtk::EntryIconPosition pos, const GdkEventButton*) {
        if (pos != Gtk::ENTRY_ICON_SECONDARY) return;
        entry_.set_text("");  // the user's edit: onChanged hears it
        entry_.grab_focus_without_selecting();
    }));
    // Both focus handlers return false so that the entry still does its own focus handling.
    entry_.signal_focus_in_event().connect(
        guardedEvent<GdkEventFocus>("suggestion field focus", [this](GdkEventFocus*) {
            model_.focusChanged(true);
            return false;
        }),
        false);
    entry_.signal_focus_out_event().connect(
        guardedEvent<GdkEventFocus>("suggestion field focus", [this](GdkEventFocus*) {
            model_.focusChanged(false);
            return false;
        }),
        false);
    // Connected ahead of the entry's own key handler: a key that onKey reports as used goes no
    // further. Enter therefore reaches the activate signal below only when the model had no
    // highlighted row to choose.
    entry_.signal_key_press_event().connect(
        guardedEvent<GdkEventKey>("suggestion field key", [this](GdkEventKey* e) { return onKey(e); }), false);
    entry_.signal_activate().connect(guarded("suggestion field submit", [this] {
        if (onSubmitted) onSubmitted(entry_.get_text());
    }));
    // Keeps an open panel as wide as the field when the window is resized, but at least 120
    // pixels: a field of 300 gives 300, one of 80 gives 120.
    entry_.signal_size_allocate().connect([this](Gtk::Allocation&) {
        if (panel_->get_visible()) scroller_->set_size_request(std::max(entry_.get_allocated_width(), 120), -1);
    });
    // Comes last because the change handler must already be connected for the clear icon and the
    // model to learn of the initial text.
    if (!options_.initialText.empty()) setTextQuietly(options_.initialText);
}

// The tick callback captures this, so it is removed while the list still exists. The model is then
// cut off from showModel before the panel is destroyed, and the reference taken in the constructor
// is dropped last, since the destroy call still needs the object.
AutocompleteField::~AutocompleteField() {
    removeTickCallback(GTK_WIDGET(list_->gobj()), scrollTick_);
    model_.onChanged = nullptr;
    gtk_widget_destroy(GTK_WIDGET(panel_->gobj()));
    panel_->unreference();
}

void AutocompleteField::get_preferred_width_vfunc(int& minimum, int& natural) const {
    Gtk::Box::get_preferred_width_vfunc(minimum, natural);
    // Never below the minimum: with maxWidth 600, a minimum of 180 gives 600 and a minimum of 700
    // gives 700.
    if (options_.maxWidth > 0) natural = std::max(minimum, options_.maxWidth);
}

void AutocompleteField::setTextQuietly(const std::string& text) {
    // The entry emits its change signal inside set_text, so the flag is up exactly while the
    // handler runs. Restoring the former value, not false, keeps an outer quiet change quiet when
    // calls nest.
    const bool was = programmatic_;
    programmatic_ = true;
    entry_.set_text(text);
    programmatic_ = was;
}

void AutocompleteField::setText(const std::string& text) {
    if (entry_.get_text() != text) setTextQuietly(text);
}

void AutocompleteField::setHint(const std::string& hint) { entry_.set_placeholder_text(hint); }

void AutocompleteField::setLabel(const std::string& label) {
    label_.set_text(label);
    label_.set_visible(!label.empty());
}

void AutocompleteField::setEnabled(bool enabled) {
    options_.enabled = enabled;
    entry_.set_sensitive(enabled);
}

// True means the key was used and stops there; false passes it on to the entry. Escape with the
// panel closed is passed on, so that a surrounding dialog can still react to it.
bool AutocompleteField::onKey(GdkEventKey* event) {
    switch (event->keyval) {
        case GDK_KEY_Down:
        case GDK_KEY_KP_Down:
            return model_.moveHighlight(1);
        case GDK_KEY_Up:
        case GDK_KEY_KP_Up:
            return model_.moveHighlight(-1);
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter:
            return model_.chooseHighlighted();
        case GDK_KEY_Escape:
            if (!model_.panelOpen()) return false;
            model_.dismiss();
            return true;
        default:
            return false;
    }
}

void AutocompleteField::showModel() {
    if (!model_.panelOpen()) {
        if (panel_->get_visible()) panel_->popdown();
        // popdown may play a closing transition; hiding takes the panel away at once.
        panel_->hide();
        shownHighlight_.reset();
        return;
    }
    // A mere move of the highlight leaves the options version alone, so the rows and the scroll
    // position survive it.
    if (builtVersion_ != model_.optionsVersion()) rebuildRows();
    scroller_->set_size_request(std::max(entry_.get_allocated_width(), 120), -1);
    // The rectangle is in the entry's own coordinates and covers all of it, so the panel lies
    // below the whole field.
    panel_->set_pointing_to(Gdk::Rectangle(0, 0, entry_.get_allocated_width(), entry_.get_allocated_height()));
    if (!panel_->get_visible()) panel_->popup();
    showHighlight();
}

void AutocompleteField::rebuildRows() {
    builtVersion_ = model_.optionsVersion();
    // The old index belonged to rows that are about to go. Forgetting it makes showHighlight mark
    // the new row even when the number is the same.
    shownHighlight_.reset();
    for (Gtk::Widget* child : list_->get_children()) list_->remove(*child);  // managed: destroyed
    const auto& options = model_.options();
    const std::string prefix = options_.name.empty() ? "autocomplete" : options_.name;
    for (std::size_t i = 0; i < options.size(); ++i) {
        auto* row = Gtk::manage(new Gtk::ListBoxRow());
        row->set_can_focus(false);
        row->set_name(prefix + "-option-" + std::to_string(i));
        row->get_style_context()->add_class("nb-autocomplete-row");
        // A builder may return null for an option, which then gets the default label.
        Gtk::Widget* content = options_.optionBuilder ? options_.optionBuilder(options[i]) : nullptr;
        if (!content) {
            auto* label = Gtk::manage(new Gtk::Label(AutocompleteModel::nameOf(options[i])));
            label->set_xalign(0);
            label->set_ellipsize(Pango::ELLIPSIZE_END);
            label->set_margin_start(16);
            label->set_margin_end(16);
            content = label;
        }
        row->add(*content);
        row->show_all();
        list_->append(*row);
    }
    scroller_->get_vadjustment()->set_value(0);
}

void AutocompleteField::showHighlight() {
    const auto highlighted = model_.highlighted();
    // Covers the case of no highlight before and after, too. Going from row 1 to row 2 takes the
    // class off row 1, puts it on row 2 and schedules the scroll.
    if (highlighted == shownHighlight_) return;
    if (shownHighlight_)
        if (auto* old = list_->get_row_at_index(static_cast<int>(*shownHighlight_)))
            old->get_style_context()->remove_class("nb-autocomplete-highlight");
    shownHighlight_ = highlighted;
    if (!highlighted) return;
    if (auto* row = list_->get_row_at_index(static_cast<int>(*highlighted)))
        row->get_style_context()->add_class("nb-autocomplete-highlight");
    // After the frame, when the rows have their places.
    Glib::signal_idle().connect_once(sigc::track_obj(guarded("suggestion scroll", [this] { scrollToHighlight(); }), *this));
}

void AutocompleteField::scrollToHighlight() {
    // Reads the highlight of this moment, not of the scheduling, so several quick key presses all
    // lead to the latest row.
    auto* row = shownHighlight_ ? list_->get_row_at_index(static_cast<int>(*shownHighlight_)) : nullptr;
    auto adj = scroller_->get_vadjustment();
    if (!row || !adj) return;
    const Gtk::Allocation a = row->get_allocation();
    const double page = adj->get_page_size();
    // The outer max keeps the bounds in order when the content is shorter than the page. For ten
    // rows of 52 in a page of 260, bottom is 260: the row at 312 gives 312 + 26 - 130 = 208, and
    // the first row gives -104, clamped to 0.
    const double top = adj->get_lower(), bottom = std::max(adj->get_lower(), adj->get_upper() - page);
    // The middle of the panel (alignment 0.5).
    const double target = std::clamp(a.get_y() + a.get_height() / 2.0 - page / 2, top, bottom);
    if (std::abs(target - adj->get_value()) < 0.5) return;
    // Starts from the present position, so a new target during a glide bends the movement without
    // a jump; the tick already running picks up the new values.
    scrollFrom_ = adj->get_value();
    scrollTo_ = target;
    scrollStart_ = g_get_monotonic_time();
    if (scrollTick_) return;
    scrollTick_ = list_->add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>&) {
        return guard("suggestion scroll", false, [&] {
            // The clock counts microseconds. After 60000 of them t is 0.5 and eased is 1 - 0.125 =
            // 0.875, so a glide from 0 to 208 stands at 182. The cap at 1 makes the last frame
            // land exactly on the target.
            const double t = std::min(1.0, (g_get_monotonic_time() - scrollStart_) / 1000.0 / SCROLL_MS);
            const double eased = 1 - std::pow(1 - t, 3);  // easing out
            scroller_->get_vadjustment()->set_value(scrollFrom_ + (scrollTo_ - scrollFrom_) * eased);
            if (t < 1) return true;
            // Returning false ends the callback, so its id is cleared first; the next scroll then
            // registers a new one.
            scrollTick_ = 0;
            return false;
        });
    });
}

}  // namespace nb
