/*
 * Builds the quarter and transit dialogs and the title row they share. In both, an input changes
 * the dialog's model first and refresh() then writes the widgets from that model, so the model
 * holds the state. A model answers a request it refuses with a text, which is shown as an error
 * toast. The quarter dialog opens its chart before closing and stays on a refusal, while the
 * transit dialog checks the place, closes and then opens.
 */
#include "ui/dialogs/special_chart_dialogs.h"

#include <algorithm>
#include <iostream>

#include "controllers/widths.h"
#include "base/texts.h"
#include "ui/dialogs/date_time_pickers.h"
#include "ui/guard.h"
#include "ui/layers/toast_layer.h"
#include "ui/screens/home_actions.h"

namespace nb {

namespace SpecialChartDialogs {
// Assigns the two slots outright, so a second call changes nothing and anything set there before
// is replaced.
void install() {
    HomeActions::get().newQuartalHoroscope = [] { QuartalsDialog::open(); };
    HomeActions::get().newTransitHoroscope = [] { TransitDialog::open(); };
}
}  // namespace SpecialChartDialogs

DialogTitleRow::DialogTitleRow(const std::string& closeName, std::function<void()> onClose)
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8) {
    title_.get_style_context()->add_class("nb-dialog-title");
    // With the ellipsis a long title gives way instead of pushing the close button out or widening
    // the dialog.
    title_.set_ellipsize(Pango::ELLIPSIZE_END);
    title_.set_xalign(0);
    title_.set_hexpand(true);
    close_.set_name(closeName);
    close_.set_relief(Gtk::RELIEF_NONE);
    close_.get_style_context()->add_class("nb-icon-button");
    close_.set_image_from_icon_name("window-close-symbolic", Gtk::ICON_SIZE_BUTTON);
    close_.set_valign(Gtk::ALIGN_CENTER);
    set_margin_start(16);
    set_margin_end(8);
    set_margin_top(10);
    set_margin_bottom(6);
    pack_start(title_, Gtk::PACK_EXPAND_WIDGET);
    pack_start(close_, Gtk::PACK_SHRINK);
    close_.signal_clicked().connect(guarded("dialog close", [onClose = std::move(onClose)] {
        // An empty callback is allowed and makes the button do nothing; calling it untested would
        // throw std::bad_function_call.
        if (onClose) onClose();
    }));
}

// ---- quarters

QuartalsDialog::QuartalsDialog(QuartalsModel model)
    : model_(std::move(model)),
      title_("quarters.close", [this] { close(); }),
      place_([this](const Place& p) {
                 // The model takes the place before refresh(), which reads the entries back from
                 // it.
                 model_.setPlace(p);
                 refresh();
             },
             PlacesAutocompleteConfig{.initialText = model_.place().city.value_or(""), .autofocus = false, .enabled = true}) {
    set_name("quarters-dialog");
    pack_start(title_, Gtk::PACK_SHRINK);
    year_.set_name("quarters.year");
    year_.set_numeric(true);
    year_.set_digits(0);
    // The range has to be set before the value: a new spin button's range is 0 to 0, and
    // set_value() clamps to it. The model may still refuse a year inside these limits, see
    // yearChanged().
    year_.set_range(-1000000, 1000000);
    year_.set_increments(1, 10);
    year_.set_value(model_.year());
    year_.set_width_chars(6);
    yearLabel_.set_xalign(0);
    yearLabel_.get_style_context()->add_class("nb-hint");
    yearField_.pack_start(yearLabel_, Gtk::PACK_SHRINK);
    yearField_.pack_start(year_, Gtk::PACK_SHRINK);
    yearField_.set_valign(Gtk::ALIGN_END);
    fields_.set_column_homogeneous(true);
    fields_.set_column_spacing(10);
    fields_.set_row_spacing(10);
    body_.pack_start(fields_, Gtk::PACK_SHRINK);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        e.button.set_name("quarters.entry." + std::to_string(i));
        e.button.set_relief(Gtk::RELIEF_NONE);
        e.button.get_style_context()->add_class("nb-list-entry");
        e.title.set_xalign(0);
        e.title.get_style_context()->add_class("nb-medium-text");
        e.moment.set_xalign(0);
        e.moment.get_style_context()->add_class("nb-light-text");
        e.box.pack_start(e.title, Gtk::PACK_SHRINK);
        e.box.pack_start(e.moment, Gtk::PACK_SHRINK);
        e.button.add(e.box);
        body_.pack_start(e.button, Gtk::PACK_SHRINK);
        // Each handler captures its own copy of the index, 0 to 3, because the loop variable is
        // gone when the click arrives.
        const int index = static_cast<int>(i);
        e.button.signal_clicked().connect(guarded("quarter entry", [this, index] { choose(index); }));
    }
    body_.set_margin_start(16);
    body_.set_margin_end(16);
    body_.set_margin_bottom(16);
    pack_start(body_, Gtk::PACK_SHRINK);
    year_.signal_value_changed().connect(guarded("quarter year", [this] { yearChanged(); }));
    // The grid is still empty here, so this call fills it although sideBySide_ already starts as
    // true.
    layoutFields(true);
    refresh();
}

void QuartalsDialog::open() {
    AbstractDialog::show(std::make_shared<QuartalsDialog>(), {}, DialogOptions{.dismissible = true, .blurSigma = 8});
}

// Places the year and place fields on three equal columns. Side by side, the year takes one and
// the place two: at a grid width of 368 with gaps of 10 a column is (368 - 20) / 3 = 116, so the
// year gets 116 and the place 242. Stacked, both span all three. An unchanged arrangement returns
// early and leaves the widgets attached.
void QuartalsDialog::layoutFields(bool sideBySide) {
    if (!fields_.get_children().empty() && sideBySide == sideBySide_) return;
    sideBySide_ = sideBySide;
    // The fields are members, so removing them from the grid only detaches them and they can be
    // attached again below.
    for (auto* child : fields_.get_children()) fields_.remove(*child);
    if (sideBySide) {
        fields_.attach(yearField_, 0, 0, 1, 1);
        fields_.attach(place_, 1, 0, 2, 1);
    } else {
        fields_.attach(yearField_, 0, 0, 3, 1);
        fields_.attach(place_, 0, 1, 3, 1);
    }
    fields_.show_all();
}

// Passes the spin button's year to the model. When the model refuses it, the button goes back to
// the model's year, so the two agree again and the entries stay as they were.
void QuartalsDialog::yearChanged() {
    if (settingYear_) return;
    const int year = static_cast<int>(year_.get_value());
    if (year == model_.year()) return;
    if (auto refusal = model_.setYear(year)) {
        Toast::error(*refusal);
        // set_value() emits the value-changed signal, which would enter this method again; the
        // flag ends that nested call at once.
        settingYear_ = true;
        year_.set_value(model_.year());
        settingYear_ = false;
        return;
    }
    refresh();
}

void QuartalsDialog::choose(int index) {
    // A click that arrives once the dialog is no longer shown is dropped, so it cannot open
    // another chart.
    if (!isShown()) return;
    if (auto refusal = model_.open(index)) {
        Toast::error(*refusal);
        // Returning before close() keeps the dialog up, so another quarter, year or place can be
        // tried.
        return;
    }
    close();
}

// Joins what the labels currently show, title first, with a line break between. The index must be
// 0 to 3, as it is not checked.
std::string QuartalsDialog::entryText(int index) const {
    const Entry& e = entries_[static_cast<std::size_t>(index)];
    return e.title.get_text() + "\n" + e.moment.get_text();
}

void QuartalsDialog::refresh() {
    const auto& t = Texts::get();
    title_.setTitle(t.titleQuarterHoroscope());
    title_.closeButton().set_tooltip_text(t.btnClose());
    yearLabel_.set_text(t.lblDateYear());
    const auto list = model_.entries();
    // Stops at the shorter of the two, so a list of another length never reads or writes past an
    // end.
    for (std::size_t i = 0; i < entries_.size() && i < list.size(); ++i) {
        entries_[i].title.set_text(list[i].title);
        entries_[i].moment.set_text(list[i].moment);
        entries_[i].button.set_tooltip_text(list[i].chartName);
    }
    place_.refresh();
}

void QuartalsDialog::availableSizeChanged(int width, int) {
    layoutFields(!Widths::isNarrow(width));
    // The width is the window's less 80, held between 200 and MAX_SIZE; the 32 taken off are the
    // body's two side margins of 16. A window of 1000 gives 400 - 32 = 368, one of 360 gives 280 -
    // 32 = 248, and one of 250 gives 200 - 32 = 168.
    body_.set_size_request(std::min(MAX_SIZE, std::max(200, width - 80)) - 32, -1);
}

// ---- transit

TransitDialog::TransitDialog(TransitChartModel model)
    : model_(std::move(model)),
      title_("transit.close", [this] { close(); }),
      place_([this](const Place& p) {
                 model_.setPlace(p);
                 refresh();
             },
             PlacesAutocompleteConfig{.initialText = model_.place().city.value_or(""), .autofocus = false, .enabled = true}) {
    set_name("transit-dialog");
    pack_start(title_, Gtk::PACK_SHRINK);
    dateLabel_.set_xalign(0);
    dateLabel_.get_style_context()->add_class("nb-hint");
    date_.set_name("transit.date");
    // Typing is off: the text comes from the model in refresh(), and a new date comes from
    // pickDate().
    date_.set_editable(false);
    date_.get_style_context()->add_class("nb-input");
    date_.get_style_context()->add_class("nb-input-readonly");
    date_.set_icon_from_icon_name("x-office-calendar-symbolic", Gtk::ENTRY_ICON_PRIMARY);
    dateBox_.pack_start(dateLabel_, Gtk::PACK_SHRINK);
    dateBox_.pack_start(date_, Gtk::PACK_SHRINK);
    body_.pack_start(dateBox_, Gtk::PACK_SHRINK);
    body_.pack_start(place_, Gtk::PACK_SHRINK);
    body_.set_margin_start(16);
    body_.set_margin_end(16);
    body_.set_size_request(MAX_SIZE - 32, -1);
    pack_start(body_, Gtk::PACK_SHRINK);
    actions_.get_style_context()->add_class("nb-dialog-actions");
    actions_.set_halign(Gtk::ALIGN_END);
    actions_.set_margin_start(8);
    actions_.set_margin_end(8);
    actions_.set_margin_top(12);
    actions_.set_margin_bottom(8);
    cancel_.set_name("transit.cancel");
    open_.set_name("transit.open");
    actions_.pack_start(cancel_, Gtk::PACK_SHRINK);
    actions_.pack_start(open_, Gtk::PACK_SHRINK);
    pack_start(actions_, Gtk::PACK_SHRINK);
    cancel_.signal_clicked().connect(guarded("transit cancel", [this] { close(); }));
    open_.signal_clicked().connect(guarded("transit open", [this] { openChart(); }));
    // A tap on the field, its icon or Enter starts the pick.
    date_.add_events(Gdk::BUTTON_RELEASE_MASK);
    date_.signal_button_release_event().connect(
        guardedEvent<GdkEventButton>("transit date", [this](GdkEventButton* e) {
            // Other buttons go on to the entry's own handling. For button 1 the true below ends
            // the event here, which works because the final false connects this handler ahead of
            // the default one.
            if (e->button != 1) return false;
            pickDate();
            return true;
        }),
        false);
    date_.signal_icon_release().connect([this](Gtk::EntryIconPosition, const GdkEventButton*) {
        guard("transit date icon", [&] { pickDate(); });
    });
    date_.signal_activate().connect(guarded("transit date key", [this] { pickDate(); }));
    refresh();
}

void TransitDialog::open() {
    AbstractDialog::show(std::make_shared<TransitDialog>(), {}, DialogOptions{.dismissible = true, .blurSigma = 8});
}

// Asks for the day and then, from inside that answer, for the time. The model is untouched until
// applyPick(), so leaving the date dialog without a day changes nothing. Both answers are tied to
// this dialog by sigc::track_obj, which empties a sigc slot once the tracked object is destroyed.
void TransitDialog::pickDate() {
    if (!isShown()) return;
    AbstractDialog::showFor<DatePick>(
        std::make_shared<DatePickerDialog>(model_.date(), TransitChartModel::firstDate(), TransitChartModel::lastDate()),
        sigc::track_obj(
            [this](std::optional<DatePick> day) {
                if (!day) {
                    std::cout << "Date is not selected" << std::endl;
                    return;
                }
                // The dialog gone meanwhile: the day at midnight is the answer.
                if (!isShown()) {
                    applyPick(*day, std::nullopt);
                    return;
                }
                // The time picker starts at 0:00. The day is copied into its callback because the
                // outer argument ends with this call; an empty time still applies the day.
                AbstractDialog::showFor<TimePick>(
                    std::make_shared<TimePickerDialog>(0, 0),
                    sigc::track_obj([this, d = *day](std::optional<TimePick> time) { applyPick(d, time); }, *this),
                    DialogOptions{.dismissible = true, .blurSigma = 0});
            },
            *this),
        DialogOptions{.dismissible = true, .blurSigma = 0});
}

void TransitDialog::applyPick(const DatePick& day, const std::optional<TimePick>& time) {
    // A chosen 14:30 goes in as the pair (14, 30); without a time the model gets nullopt and not a
    // pair of zeros.
    model_.pick(day.year, day.month, day.day,
                time ? std::optional(std::make_pair(time->hour, time->minute)) : std::nullopt);
    std::cout << model_.date().toIso8601String() << " " << model_.dateText() << std::endl;
    refresh();
}

// Opens the transit chart for the model's date and place. The place is checked while the dialog is
// still up, so an incomplete one can be corrected there.
void TransitDialog::openChart() {
    if (!isShown()) return;
    if (!SpecialCharts::locationOf(model_.place())) {
        Toast::error(Texts::get().msgChartPlaceIncomplete());
        return;
    }
    close();
    // The model is used after close(), so this dialog must outlive that call. A refusal at this
    // point appears as a toast with the dialog already closed.
    if (auto refusal = model_.open()) Toast::error(*refusal);
}

// Writes both the translated texts and the model's date, so it serves a language change as well as
// a new pick.
void TransitDialog::refresh() {
    const auto& t = Texts::get();
    title_.setTitle(t.titleTransitHoroscope());
    title_.closeButton().set_tooltip_text(t.btnClose());
    dateLabel_.set_text(t.lblTransitDate());
    date_.set_text(model_.dateText());
    cancel_.set_label(t.btnCancel());
    open_.set_label(t.btnOpen());
    place_.refresh();
}

}  // namespace nb
