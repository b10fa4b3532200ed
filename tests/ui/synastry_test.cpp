// The synastry dialog and the switcher over the real workspace: one radix
// preselected, Open waiting for a second chart, the new synastry current
// with its switcher; "both" fits the chart and publishes the change;
// changing a synastry waits for both choices; pictures light and dark.
#include "menus_fixture.h"

#include "controllers/right_menu_model.h"
#include "base/event_names.h"
#include "ui/dialogs/open_synastry_dialog.h"
#include "ui/pages/astrogram_page.h"
#include "ui/widgets/synastry_switcher.h"

namespace nb::ui_test {
namespace {

class SynastryTest : public MenusTest {
protected:
    std::vector<std::string> entries(Gtk::ComboBoxText& list) {
        std::vector<std::string> out;
        auto model = list.get_model();
        for (auto it = model->children().begin(); it != model->children().end(); ++it) {
            Glib::ustring text;
            it->get_value(0, text);
            out.push_back(text);
        }
        return out;
    }
};

TEST_F(SynastryTest, OneRadixIsPreselectedAndOpenWaitsForTheSecond) {
    anna();
    laidOut();
    Menus::openNewSynastry(RadixHoroscope::current());
    settle();
    auto* dialog = topCard<OpenSynastryDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->firstList().get_active_text(), "Anna");
    EXPECT_TRUE(entries(dialog->secondList()).empty());
    EXPECT_FALSE(dialog->confirmButton().get_sensitive());
    EXPECT_EQ(dialog->confirmButton().get_label(), "Megnyitás");
    dialog->cancelButton().clicked();
    settle();
    EXPECT_FALSE(root->modalLayer().isOpen());
    EXPECT_EQ(HoroscopeManager::horoscopes().size(), 1u);
}

TEST_F(SynastryTest, OpenMakesTheSynastryCurrentAndBothFitsTheChartAndPublishes) {
    anna();
    opened("Béla", DateTime::utc(1985, 1, 2, 3, 4));
    laidOut();
    // The calculation menu's synastry entry, with Béla on show.
    rightMenu().choose(CalculationMenu::items(HoroscopeManager::current()).front());
    settle();
    auto* dialog = topCard<OpenSynastryDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->firstList().get_active_text(), "Béla");
    EXPECT_EQ(entries(dialog->secondList()), (std::vector<std::string>{"Anna"})) << "Béla is not offered twice";
    EXPECT_FALSE(dialog->confirmButton().get_sensitive());
    dialog->secondList().set_active(0);
    settle();
    EXPECT_TRUE(dialog->confirmButton().get_sensitive());
    EXPECT_EQ(entries(dialog->firstList()), (std::vector<std::string>{"Béla"})) << "Anna went to the second list";
    saveScreenshot(*root, "synastry_dialog_light.png");
    dialog->confirmButton().clicked();
    settle(300);

    const auto synastry = SynastryHoroscope::current();
    ASSERT_TRUE(synastry);
    EXPECT_EQ(synastry->getName(), "Béla - Anna");
    page = dynamic_cast<MainPage*>(home->body());
    auto* switcher = dynamic_cast<SynastrySwitcher*>(page->chartPage().synastrySwitcher());
    ASSERT_TRUE(switcher) << "a synastry shows the switcher";
    EXPECT_EQ(switcher->button(0).get_tooltip_text(), "Béla");
    EXPECT_EQ(switcher->button(2).get_tooltip_text(), "mindkettő");
    EXPECT_EQ(switcher->selection(), (SynastrySwitcher::Flags{true, false, false}))
        << "the workspace's flags follow the chart's mode on every change";
    EXPECT_TRUE(switcher->button(0).get_style_context()->has_class("nb-synastry-switch-selected"));

    int changes = 0;
    auto sub = AstrogramController::onChanged([&](const AstrogramChange&) { ++changes; });
    chart().scale(3.0);
    switcher->button(2).clicked();
    settle(300);
    EXPECT_EQ(chart().synastryPaintMode(), SynastryPaintMode::separated);
    EXPECT_EQ(synastry->paintMode, SynastryPaintMode::separated);
    EXPECT_NEAR(chart().scaleFactor, chart().fittedScale(EdgeInsets{0, 56, 0, 0}), 1e-9) << "fitted again";
    EXPECT_GE(changes, 1);
    EXPECT_EQ(switcher->selection(), (SynastrySwitcher::Flags{false, false, true}));
    saveScreenshot(*root, "synastry_switcher_light.png");
}

TEST_F(SynastryTest, ChangingASynastryWaitsForBothChoicesInTheDarkTheme) {
    useHungarian(ThemeMode::dark);
    const auto a = anna();
    const auto b = opened("Béla", DateTime::utc(1985, 1, 2, 3, 4));
    const auto c = opened("Cili", DateTime::utc(2001, 9, 3, 6, 45));
    HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*a, *b));
    settle();
    laidOut();
    saveScreenshot(*root, "synastry_switcher_dark.png");
    const auto synastry = SynastryHoroscope::current();
    press(GDK_KEY_F4);
    auto* dialog = topCard<OpenSynastryDialog>();
    ASSERT_TRUE(dialog) << "F4 on a synastry";
    EXPECT_EQ(dialog->confirmButton().get_label(), "Módosítás");
    EXPECT_EQ(dialog->firstList().get_active_row_number(), 3) << "its own first chart, after the open ones";
    EXPECT_EQ(dialog->secondList().get_active_row_number(), 4);
    EXPECT_FALSE(dialog->confirmButton().get_sensitive());
    saveScreenshot(*root, "synastry_dialog_dark.png");
    dialog->firstList().set_active(2);  // Cili
    settle();
    EXPECT_FALSE(dialog->confirmButton().get_sensitive()) << "the second list is not chosen yet";
    dialog->secondList().set_active(0);  // Anna
    settle();
    ASSERT_TRUE(dialog->confirmButton().get_sensitive());
    dialog->confirmButton().clicked();
    settle(300);
    EXPECT_EQ(synastry->first, c);
    EXPECT_EQ(synastry->second, a);
    EXPECT_EQ(HoroscopeManager::current(), synastry);
    EXPECT_EQ(named("synastry-switch-0").get_tooltip_text(), "Cili");
}

}  // namespace
}  // namespace nb::ui_test
