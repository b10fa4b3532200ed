/*
 * Asks for a day within a range or for a time of day, and answers through close() with a DatePick
 * or a TimePick, or with no value on Cancel. In the date picker the calendar holds the selection;
 * a change of day or month runs showRange(), which enables OK or shows the message about the
 * range, and ok() checks the range once more before closing. The time picker leaves the limits to
 * its two spin buttons and reads them when OK is clicked. Both constructors finish with refresh(),
 * which fills in the texts.
 */
#include "ui/dialogs/date_time_pickers.h"

#include <cstdio>

#include <gtkmm/grid.h>

#include "base/texts.h"
#include "ui/guard.h"

namespace nb {

namespace {

// Shared by both pickers: puts Cancel before OK at the trailing edge of the card. The buttons stay
// members of the dialog; the row only shows them.
void actionRow(Gtk::Box& row, Gtk::Button& cancel, Gtk::Button& ok) {
    row.get_style_context()->add_class("nb-dialog-actions");
    row.set_halign(Gtk::ALIGN_END);
    row.set_margin_start(8);
    row.set_margin_end(8);
    row.set_margin_top(8);
    row.set_margin_bottom(8);
    row.pack_start(cancel, Gtk::PACK_SHRINK);
    row.pack_start(ok, Gtk::PACK_SHRINK);
}

void titleLabel(Gtk::Label& l) {
    l.get_style_context()->add_class("nb-dialog-title");
    l.set_xalign(0);
    l.set_margin_start(16);
    l.set_margin_end(16);
    l.set_margin_top(14);
    l.set_margin_bottom(8);
}

}  // namespace

DatePickerDialog::DatePickerDialog(const DateTime& initial, const DateTime& first, const DateTime& last)
    : first_(first), last_(last) {
    set_name("date-picker");
    titleLabel(title_);
    pack_start(title_, Gtk::PACK_SHRINK);
    calendar_.set_name("date-picker.calendar");
    calendar_.set_margin_start(16);
    calendar_.set_margin_end(16);
    // The calendar counts months from 0, so June goes in as 5, and chosen() adds the 1 back. The
    // month is set first so that the day is selected within it.
    calendar_.select_month(static_cast<guint>(initial.month - 1), static_cast<guint>(initial.year));
    calendar_.select_day(static_cast<guint>(initial.day));
    pack_start(calendar_, Gtk::PACK_SHRINK);
    outside_.set_name("date-picker.outside");
    outside_.get_style_context()->add_class("nb-error-text");
    outside_.set_line_wrap(true);
    outside_.set_max_width_chars(36);
    outside_.set_margin_start(16);
    outside_.set_margin_end(16);
    outside_.set_margin_top(6);
    // Keeps a show_all() on the dialog from revealing the message; its visibility is up to
    // showRange().
    outside_.set_no_show_all(true);
    pack_start(outside_, Gtk::PACK_SHRINK);
    cancel_.set_name("date-picker.cancel");
    ok_.set_name("date-picker.ok");
    actionRow(actions_, cancel_, ok_);
    pack_start(actions_, Gtk::PACK_SHRINK);
    cancel_.signal_clicked().connect(guarded("date picker cancel", [this] { close(); }));
    ok_.signal_clicked().connect(guarded("date picker ok", [this] { ok(); }));
    // The handlers are connected after the initial selection above, so setting it does not trigger
    // them; the first range check comes from refresh() at the end.
    calendar_.signal_day_selected().connect(guarded("date picker day", [this] { showRange(); }));
    calendar_.signal_month_changed().connect(guarded("date picker month", [this] { showRange(); }));
    calendar_.signal_day_selected_double_click().connect(guarded("date picker double", [this] { ok(); }));
    refresh();
}

DatePick DatePickerDialog::chosen() const {
    guint y = 0, m = 0, d = 0;
    calendar_.get_date(y, m, d);
    return DatePick{static_cast<int>(y), static_cast<int>(m) + 1, static_cast<int>(d)};
}

// Compares whole days, with both ends included: each side is reduced to midnight UTC, so a first_
// of 2 March 15:30 still allows 2 March. Day 0 means that no day is selected and counts as
// outside.
bool DatePickerDialog::inRange(const DatePick& d) const {
    if (d.day == 0) return false;
    const DateTime t = DateTime::utc(d.year, d.month, d.day);
    return !t.isBefore(DateTime::utc(first_.year, first_.month, first_.day)) &&
           !t.isAfter(DateTime::utc(last_.year, last_.month, last_.day));
}

// Keeps the OK button and the message opposite to each other: exactly one of "OK enabled" and
// "message visible" holds after each call.
void DatePickerDialog::showRange() {
    const bool ok = inRange(chosen());
    ok_.set_sensitive(ok);
    outside_.set_visible(!ok);
}

// A double click on a day gets here without the OK button, even while that is disabled, so the
// range is checked again. A day outside it leaves the dialog open.
void DatePickerDialog::ok() {
    const DatePick d = chosen();
    if (!inRange(d)) return;
    close(d);
}

// Renews the texts, with both ends of the range written into the message, and leaves the chosen
// day to the calendar. showRange() comes last so that OK and the message match what the refreshed
// calendar holds; the constructor relies on this for their first state.
void DatePickerDialog::refresh() {
    const auto& t = Texts::get();
    title_.set_text(t.titleDatePicker());
    outside_.set_text(t.msgDateOutsidePicker(DateTimeExtension::YYMMDD(first_), DateTimeExtension::YYMMDD(last_)));
    cancel_.set_label(t.btnCancel());
    ok_.set_label(t.btnOk());
    calendar_.refresh();
    showRange();
}

TimePickerDialog::TimePickerDialog(int hour, int minute) {
    set_name("time-picker");
    titleLabel(title_);
    pack_start(title_, Gtk::PACK_SHRINK);
    auto* grid = Gtk::manage(new Gtk::Grid());
    grid->set_column_spacing(16);
    grid->set_row_spacing(4);
    grid->set_margin_start(16);
    grid->set_margin_end(16);
    grid->set_halign(Gtk::ALIGN_CENTER);
    for (auto* spin : {&hour_, &minute_}) {
        spin->set_numeric(true);
        // Stepping past an end goes on at the other one, so 23 is followed by 0 and minute 59 by
        // 0.
        spin->set_wrap(true);
        spin->set_width_chars(4);
        spin->set_increments(1, 5);
        // Hours and minutes read as on a clock: 09:05, not 9:5.
        spin->signal_output().connect([spin] {
            // Two digits and the terminator fit easily, and snprintf would cut anything longer.
            // Returning true tells the spin button that its text is set; otherwise it would write
            // its own format over it and 09 would become 9.
            char text[8];
            std::snprintf(text, sizeof text, "%02d", static_cast<int>(spin->get_adjustment()->get_value()));
            spin->set_text(text);
            return true;
        });
    }
    hour_.set_name("time-picker.hour");
    minute_.set_name("time-picker.minute");
    // The ranges have to be set before the values: a new spin button has the range 0 to 0 and
    // would clamp any hour or minute to 0.
    hour_.set_range(0, 23);
    minute_.set_range(0, 59);
    hour_.set_value(hour);
    minute_.set_value(minute);
    hourLabel_.set_xalign(0);
    minuteLabel_.set_xalign(0);
    hourLabel_.get_style_context()->add_class("nb-hint");
    minuteLabel_.get_style_context()->add_class("nb-hint");
    grid->attach(hourLabel_, 0, 0);
    grid->attach(minuteLabel_, 1, 0);
    grid->attach(hour_, 0, 1);
    grid->attach(minute_, 1, 1);
    pack_start(*grid, Gtk::PACK_SHRINK);
    cancel_.set_name("time-picker.cancel");
    ok_.set_name("time-picker.ok");
    actionRow(actions_, cancel_, ok_);
    pack_start(actions_, Gtk::PACK_SHRINK);
    // Fixes a minimum width of 300 only; -1 leaves the height to the contents.
    set_size_request(300, -1);
    cancel_.signal_clicked().connect(guarded("time picker cancel", [this] { close(); }));
    ok_.signal_clicked().connect(guarded("time picker ok", [this] {
        // Takes over digits that were typed but not yet committed; without update() the values
        // read below could still be the previous ones.
        hour_.update();
        minute_.update();
        close(TimePick{hour_.get_value_as_int(), minute_.get_value_as_int()});
    }));
    refresh();
}

void TimePickerDialog::refresh() {
    const auto& t = Texts::get();
    title_.set_text(t.titleTimePicker());
    hourLabel_.set_text(t.lblDateHour());
    minuteLabel_.set_text(t.lblDateMinute());
    cancel_.set_label(t.btnCancel());
    ok_.set_label(t.btnOk());
}

}  // namespace nb
