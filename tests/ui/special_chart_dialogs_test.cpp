// The quarter-chart and transit-chart dialogs from the home screen's menu:
// the listed quarters in the default place's time, a year change, a year
// outside the ephemeris refused, "Open" at once, and a pick whose time is
// cancelled.
#include "ui/dialogs/special_chart_dialogs.h"

#include <gdk/gdkkeysyms.h>

#include <tuple>

#include "home_fixture.h"
#include "models/radix_horoscope.h"
#include "ui/dialogs/date_time_pickers.h"

namespace nb::ui_test {
namespace {

class SpecialChartDialogsTest : public HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        App::language = "hu";
        Texts::init();
        SpecialChartDialogs::install();
    }
    RadixHoroscopePtr current() { return std::dynamic_pointer_cast<RadixHoroscope>(HoroscopeManager::current()); }
    template <class D>
    D* top() {
        return dynamic_cast<D*>(root->modalLayer().top());
    }
};

TEST_F(SpecialChartDialogsTest, TheQuartersOfTheNextYearOpenAsAChartNamedByTheYear) {
    HomeActions::run(HomeActions::get().newQuartalHoroscope);
    ASSERT_TRUE(waitFor([&] { return top<QuartalsDialog>() != nullptr; }));
    settle();
    auto* dialog = top<QuartalsDialog>();
    const int year = dialog->model().year();
    EXPECT_EQ(dialog->entryText(0).substr(0, 8), "Tavaszi\n");
    EXPECT_NE(dialog->entryText(1).find("\n" + std::to_string(year) + ". 06."), std::string::npos) << dialog->entryText(1);
    EXPECT_TRUE(dialog->sideBySide());
    shoot("quarters-dialog.png");

    dialog->year().set_value(year + 1);
    settle(30);
    EXPECT_NE(dialog->entryText(0).find(std::to_string(year + 1) + ". 03."), std::string::npos) << dialog->entryText(0);
    const std::string listed = dialog->entryText(0).substr(8);
    dialog->entry(0).clicked();
    ASSERT_TRUE(waitFor([&] { return !has("quarters-dialog") && current(); }));
    settle();
    EXPECT_EQ(current()->name, "Tavaszi kvartál - " + std::to_string(year + 1));
    EXPECT_EQ(DateTimeExtension::YYMMDDHHmmss(current()->dateTime), listed);
    EXPECT_TRUE(current()->isModified);
}

TEST_F(SpecialChartDialogsTest, AYearOutsideTheEphemerisIsRefusedAndTheYearStays) {
    HomeActions::run(HomeActions::get().newQuartalHoroscope);
    ASSERT_TRUE(waitFor([&] { return top<QuartalsDialog>() != nullptr; }));
    auto* dialog = top<QuartalsDialog>();
    const int year = dialog->model().year();
    const std::string before = dialog->entryText(2);
    dialog->year().set_value(9000);
    settle(30);
    EXPECT_EQ(static_cast<int>(dialog->year().get_value()), year);
    EXPECT_EQ(dialog->model().year(), year);
    EXPECT_EQ(dialog->entryText(2), before);
    EXPECT_EQ(root->toastLayer().count(), 1u);
}

TEST_F(SpecialChartDialogsTest, OnANarrowWindowTheYearStandsAboveThePlace) {
    resize(560, 700);
    HomeActions::run(HomeActions::get().newQuartalHoroscope);
    ASSERT_TRUE(waitFor([&] { return top<QuartalsDialog>() != nullptr; }));
    settle();
    EXPECT_FALSE(top<QuartalsDialog>()->sideBySide());
    shoot("quarters-dialog-narrow.png");
}

TEST_F(SpecialChartDialogsTest, OpenAtOnceGivesTodaysTransitAtTheDefaultPlace) {
    HomeActions::run(HomeActions::get().newTransitHoroscope);
    ASSERT_TRUE(waitFor([&] { return top<TransitDialog>() != nullptr; }));
    settle();
    auto* dialog = top<TransitDialog>();
    const DateTime today = DateTimeExtension::toLocalTime(DateTime::nowUtc(), App::settings.defaultLocation.timezone);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", today.year, today.month, today.day);
    EXPECT_EQ(dialog->dateField().get_text(), text);
    shoot("transit-dialog.png");
    dynamic_cast<Gtk::Button&>(named("transit.open")).clicked();
    ASSERT_TRUE(waitFor([&] { return !has("transit-dialog") && current(); }));
    settle();
    EXPECT_EQ(current()->name, "Tranzit - " + DateTimeExtension::YYMMDD(today));
    EXPECT_EQ(current()->location.city, App::settings.defaultLocation.city);
    EXPECT_TRUE(current()->isModified);
}

TEST_F(SpecialChartDialogsTest, APickedDayWithTheTimeCancelledIsMidnight) {
    HomeActions::run(HomeActions::get().newTransitHoroscope);
    ASSERT_TRUE(waitFor([&] { return top<TransitDialog>() != nullptr; }));
    settle();
    auto* dialog = top<TransitDialog>();
    dialog->pickDate();
    ASSERT_TRUE(waitFor([&] { return top<DatePickerDialog>() != nullptr; }));
    settle();
    auto* picker = top<DatePickerDialog>();
    // A day before the range cannot be chosen.
    picker->calendar().select_month(11, 1999);
    picker->calendar().select_day(31);
    settle(30);
    EXPECT_FALSE(dynamic_cast<Gtk::Button&>(named("date-picker.ok")).get_sensitive());
    picker->calendar().select_month(4, 2031);
    picker->calendar().select_day(4);
    settle(30);
    shoot("transit-date-picker.png");
    dynamic_cast<Gtk::Button&>(named("date-picker.ok")).clicked();
    ASSERT_TRUE(waitFor([&] { return top<TimePickerDialog>() != nullptr; }));
    settle();
    shoot("transit-time-picker.png");
    dynamic_cast<Gtk::Button&>(named("time-picker.cancel")).clicked();
    ASSERT_TRUE(waitFor([&] { return top<TransitDialog>() != nullptr; }));
    settle();
    EXPECT_EQ(dialog->dateField().get_text(), "2031-05-04");
    dynamic_cast<Gtk::Button&>(named("transit.open")).clicked();
    ASSERT_TRUE(waitFor([&] { return current() != nullptr; }));
    settle();
    EXPECT_EQ(current()->name, "Tranzit - 2031. 05. 04.");
    EXPECT_EQ(current()->dateTime, DateTime::utc(2031, 5, 4));
}

TEST_F(SpecialChartDialogsTest, APickedDayAndTimeIsThatMoment) {
    HomeActions::run(HomeActions::get().newTransitHoroscope);
    ASSERT_TRUE(waitFor([&] { return top<TransitDialog>() != nullptr; }));
    auto* dialog = top<TransitDialog>();
    dialog->pickDate();
    ASSERT_TRUE(waitFor([&] { return top<DatePickerDialog>() != nullptr; }));
    top<DatePickerDialog>()->calendar().select_month(0, 2030);
    top<DatePickerDialog>()->calendar().select_day(15);
    dynamic_cast<Gtk::Button&>(named("date-picker.ok")).clicked();
    ASSERT_TRUE(waitFor([&] { return top<TimePickerDialog>() != nullptr; }));
    top<TimePickerDialog>()->hour().set_value(14);
    top<TimePickerDialog>()->minute().set_value(5);
    dynamic_cast<Gtk::Button&>(named("time-picker.ok")).clicked();
    ASSERT_TRUE(waitFor([&] { return top<TransitDialog>() != nullptr; }));
    settle(30);
    EXPECT_EQ(dialog->dateField().get_text(), "2030-01-15");
    EXPECT_EQ(dialog->model().date(), DateTime::utc(2030, 1, 15, 14, 5));
    // Cancel and the close button open nothing.
    dynamic_cast<Gtk::Button&>(named("transit.close")).clicked();
    ASSERT_TRUE(waitFor([&] { return !has("transit-dialog"); }));
    settle();
    EXPECT_FALSE(current());
}

TEST_F(SpecialChartDialogsTest, PicturesInTheDarkTheme) {
    makeWindow(ThemeMode::dark, 1100, 720);
    HomeActions::run(HomeActions::get().newQuartalHoroscope);
    ASSERT_TRUE(waitFor([&] { return top<QuartalsDialog>() != nullptr; }));
    settle(200);
    shoot("quarters-dialog-dark.png");
    dynamic_cast<Gtk::Button&>(named("quarters.close")).clicked();
    ASSERT_TRUE(waitFor([&] { return !has("quarters-dialog"); }));
    HomeActions::run(HomeActions::get().newTransitHoroscope);
    ASSERT_TRUE(waitFor([&] { return top<TransitDialog>() != nullptr; }));
    settle(200);
    shoot("transit-dialog-dark.png");
    top<TransitDialog>()->pickDate();
    ASSERT_TRUE(waitFor([&] { return top<TimePickerDialog>() != nullptr || top<DatePickerDialog>() != nullptr; }));
    settle(200);
    shoot("transit-date-picker-dark.png");
}

TEST_F(SpecialChartDialogsTest, TheDatePickerSpeaksTheProgramsLanguageWhateverTheLocale) {
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        makeWindow(mode, 1100, 720);
        const std::string theme = mode == ThemeMode::dark ? "dark" : "light";
        HomeActions::run(HomeActions::get().newTransitHoroscope);
        ASSERT_TRUE(waitFor([&] { return top<TransitDialog>() != nullptr; }));
        settle();
        top<TransitDialog>()->pickDate();
        ASSERT_TRUE(waitFor([&] { return top<DatePickerDialog>() != nullptr; }));
        auto& calendar = top<DatePickerDialog>()->calendar();
        calendar.select_month(5, 2024);  // June: the 1st is a Saturday
        calendar.select_day(11);
        settle(100);
        EXPECT_EQ(calendar.titleLabel().get_text(), "2024. június");
        EXPECT_EQ(calendar.head(0).get_text(), "H");  // Monday first
        EXPECT_EQ(calendar.dayButton(5).get_label(), "1");
        shoot("date-picker-hu-" + theme + ".png");
        MyApp::setLocale("en");
        settle(150);
        EXPECT_EQ(calendar.titleLabel().get_text(), "June 2024");
        EXPECT_EQ(calendar.head(0).get_text(), "Su");  // Sunday first
        EXPECT_EQ(calendar.dayButton(6).get_label(), "1");
        shoot("date-picker-en-" + theme + ".png");
        // A day of the page is picked; the next month's days stand greyed.
        calendar.dayButton(20).clicked();
        settle(60);
        guint y = 0, m = 0, d = 0;
        calendar.get_date(y, m, d);
        EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(2024u, 5u, 15u));
        EXPECT_FALSE(calendar.dayButton(40).get_sensitive());
        dynamic_cast<Gtk::Button&>(named("calendar.next-month")).clicked();
        settle(60);
        EXPECT_EQ(calendar.titleLabel().get_text(), "July 2024");
        MyApp::setLocale("hu");
        settle();
    }
}

}  // namespace
}  // namespace nb::ui_test
