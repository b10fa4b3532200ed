#pragma once
// The date picker's calendar: one month of day buttons under its title and
// the month and year steppers, with month names, weekday heads and the first
// day of the week from the program's language (MonthCalendarModel), not from
// the process locale. Its calls and signals are those of Gtk::Calendar that
// the picker uses (months counted from 0).
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/grid.h>
#include <gtkmm/label.h>

#include <array>

#include "controllers/month_calendar_model.h"
#include "ui/refresh_on.h"

namespace nb {

class MonthCalendar : public Gtk::Box {
public:
    MonthCalendar();

    void select_month(guint month, guint year);
    void select_day(guint day);
    void get_date(guint& year, guint& month, guint& day) const;

    sigc::signal<void>& signal_day_selected() { return daySelected_; }
    sigc::signal<void>& signal_month_changed() { return monthChanged_; }
    sigc::signal<void>& signal_day_selected_double_click() { return dayActivated_; }

    // Re-labels the month in the language in use.
    void refresh();
    // The title ("2024. június") and the heads, for tests.
    const Gtk::Label& titleLabel() const { return title_; }
    const Gtk::Label& head(int column) const { return heads_.at(column); }
    Gtk::Button& dayButton(int cell) { return days_.at(cell); }

private:
    void step(int months);
    void pick(int cell, bool activate);

    MonthCalendarModel model_{2000, 1};
    int day_ = 1;
    Gtk::Box header_{Gtk::ORIENTATION_HORIZONTAL, 2};
    Gtk::Button prevYear_, prevMonth_, nextMonth_, nextYear_;
    Gtk::Label title_;
    Gtk::Grid grid_;
    std::array<Gtk::Label, 7> heads_;
    std::array<Gtk::Button, MonthCalendarModel::WEEKS * 7> days_;
    sigc::signal<void> daySelected_, monthChanged_, dayActivated_;
    RefreshOn refreshOn_;
};

}  // namespace nb
