// The date picker's calendar in the program's language.
#include "ui/widgets/month_calendar.h"

#include <glibmm/main.h>

#include <algorithm>

#include "base/texts.h"
#include "ui/guard.h"

namespace nb {

// Builds the widgets once. The header, the heads and the day buttons then stay for the calendar's
// life, and refresh() relabels and restyles them for each month.
MonthCalendar::MonthCalendar() : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 6) {
    set_name("month-calendar");
    get_style_context()->add_class("nb-month-calendar");
    struct Step {
        Gtk::Button* button;
        const char* icon;
        const char* name;
        int months;
    };
    const Step steps[] = {{&prevYear_, "go-first-symbolic", "calendar.previous-year", -12},
                          {&prevMonth_, "go-previous-symbolic", "calendar.previous-month", -1},
                          {&nextMonth_, "go-next-symbolic", "calendar.next-month", 1},
                          {&nextYear_, "go-last-symbolic", "calendar.next-year", 12}};
    for (const auto& s : steps) {
        s.button->set_image_from_icon_name(s.icon, Gtk::ICON_SIZE_BUTTON);
        s.button->set_relief(Gtk::RELIEF_NONE);
        s.button->set_name(s.name);
        // Copied out because the handler outlives both the loop and the local table of steps.
        const int months = s.months;
        s.button->signal_clicked().connect(guarded("calendar step", [this, months] { step(months); }));
    }
    title_.set_name("calendar.title");
    title_.get_style_context()->add_class("nb-month-calendar-title");
    title_.set_hexpand(true);
    header_.pack_start(prevYear_, Gtk::PACK_SHRINK);
    header_.pack_start(prevMonth_, Gtk::PACK_SHRINK);
    header_.pack_start(title_, Gtk::PACK_EXPAND_WIDGET);
    header_.pack_start(nextMonth_, Gtk::PACK_SHRINK);
    header_.pack_start(nextYear_, Gtk::PACK_SHRINK);
    pack_start(header_, Gtk::PACK_SHRINK);

    grid_.set_row_homogeneous(true);
    grid_.set_column_homogeneous(true);
    grid_.set_column_spacing(2);
    grid_.set_row_spacing(2);
    for (int c = 0; c < 7; ++c) {
        heads_[c].get_style_context()->add_class("nb-hint");
        heads_[c].set_name("calendar.head." + std::to_string(c));
        grid_.attach(heads_[c], c, 0);
    }
    for (int i = 0; i < static_cast<int>(days_.size()); ++i) {
        auto& b = days_[i];
        b.set_relief(Gtk::RELIEF_NONE);
        b.set_name("calendar.day." + std::to_string(i));
        b.get_style_context()->add_class("nb-month-calendar-day");
        b.signal_clicked().connect(guarded("calendar day", [this, i] { pick(i, false); }));
        b.signal_button_press_event().connect(
            guardedEvent<GdkEventButton>("calendar day double", [this, i](GdkEventButton* e) {
                // The single presses of a double press still select the day through the clicked
                // signal; this event only adds the activation. Every other press returns false and
                // goes on to the button.
                if (e->type != GDK_2BUTTON_PRESS) return false;
                pick(i, true);
                return true;
            }),
            false);
        // Row 0 holds the weekday heads, so cell 9 goes to column 2, row 2.
        grid_.attach(b, i % 7, 1 + i / 7);
    }
    pack_start(grid_, Gtk::PACK_SHRINK);
    refreshOn_ = RefreshOn::follow("calendar", [this] { refresh(); }, RefreshOn::LANGUAGE);
    show_all_children();
    refresh();
}

// Callers count months from 0 and the model from 1, so 5 shows June. The chosen day is lowered
// when the new month is too short for it.
void MonthCalendar::select_month(guint month, guint year) {
    model_.show(static_cast<int>(year), static_cast<int>(month) + 1);
    day_ = std::min(day_, MonthCalendarModel::daysIn(model_.year(), model_.month()));
    refresh();
    monthChanged_.emit();
}

void MonthCalendar::select_day(guint day) {
    // Day 0 is let through and marks no cell, while 40 in a month of 30 days becomes 30. The
    // signal below is emitted for a choice by the program too, not just for a click.
    day_ = std::clamp(static_cast<int>(day), 0, MonthCalendarModel::daysIn(model_.year(), model_.month()));
    refresh();
    daySelected_.emit();
}

void MonthCalendar::get_date(guint& year, guint& month, guint& day) const {
    year = static_cast<guint>(model_.year());
    month = static_cast<guint>(model_.month() - 1);
    day = static_cast<guint>(day_);
}

void MonthCalendar::step(int months) {
    model_.step(months);
    // With the 31st chosen, a step to a month of 30 days leaves 30, and stepping back keeps 30, as
    // the earlier day is not remembered. Only the month signal tells of this; no day signal
    // follows.
    day_ = std::min(day_, MonthCalendarModel::daysIn(model_.year(), model_.month()));
    refresh();
    monthChanged_.emit();
}

void MonthCalendar::pick(int cell, bool activate) {
    // The days of the months before and after are shown greyed and do not
    // act, so a double press never lands on a day of a page that moved.
    const auto c = model_.cells()[cell];
    if (c.offset != 0) return;
    day_ = c.day;
    refresh();
    // The day is stored and announced before the activation, so a listener to either signal reads
    // the new date from get_date().
    daySelected_.emit();
    if (activate) dayActivated_.emit();
}

void MonthCalendar::refresh() {
    const auto& t = Texts::get();
    title_.set_text(model_.title());
    prevYear_.set_tooltip_text(t.tipCalPreviousYear());
    prevMonth_.set_tooltip_text(t.tipCalPreviousMonth());
    nextMonth_.set_tooltip_text(t.tipCalNextMonth());
    nextYear_.set_tooltip_text(t.tipCalNextYear());
    const auto heads = model_.weekdayHeads();
    for (int c = 0; c < 7; ++c) heads_[c].set_text(heads[c]);
    const auto cells = model_.cells();
    for (int i = 0; i < static_cast<int>(days_.size()); ++i) {
        auto& b = days_[i];
        b.set_label(std::to_string(cells[i].day));
        auto ctx = b.get_style_context();
        b.set_sensitive(cells[i].offset == 0);
        // The buttons are reused from month to month, so each class has to be removed as well as
        // added.
        if (cells[i].offset != 0) ctx->add_class("nb-month-calendar-other");
        else ctx->remove_class("nb-month-calendar-other");
        // Without the offset test, a greyed 30 of the month before would be marked along with the
        // 30 of this month.
        if (cells[i].offset == 0 && cells[i].day == day_) ctx->add_class("nb-month-calendar-selected");
        else ctx->remove_class("nb-month-calendar-selected");
    }
}

}  // namespace nb
