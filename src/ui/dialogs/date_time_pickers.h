#pragma once
// The date picker and the time picker of the dialogs: cards over the
// dialog that asked, each with Cancel and OK. The date picker offers the
// days of a range only (OK is refused outside it, with the reason); the time
// picker the hours and minutes.
//
//   AbstractDialog::showFor<DatePick>(std::make_shared<DatePickerDialog>(initial, first, last),
//                                     [](std::optional<DatePick> d) { ... });
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/spinbutton.h>

#include "extensions/date_time.h"
#include "ui/dialogs/abstract_dialog.h"
#include "ui/widgets/month_calendar.h"

namespace nb {

struct DatePick {
    int year = 0, month = 0, day = 0;
};
struct TimePick {
    int hour = 0, minute = 0;
};

class DatePickerDialog : public AbstractDialog {
public:
    DatePickerDialog(const DateTime& initial, const DateTime& first, const DateTime& last);

    MonthCalendar& calendar() { return calendar_; }
    // The day shown as chosen.
    DatePick chosen() const;
    void ok();
    void refresh() override;

private:
    bool inRange(const DatePick& d) const;
    void showRange();

    DateTime first_, last_;
    Gtk::Label title_;
    MonthCalendar calendar_;
    Gtk::Label outside_;
    Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button cancel_, ok_;
};

class TimePickerDialog : public AbstractDialog {
public:
    TimePickerDialog(int hour, int minute);

    Gtk::SpinButton& hour() { return hour_; }
    Gtk::SpinButton& minute() { return minute_; }
    void refresh() override;

private:
    Gtk::Label title_, hourLabel_, minuteLabel_;
    Gtk::SpinButton hour_, minute_;
    Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button cancel_, ok_;
};

}  // namespace nb
