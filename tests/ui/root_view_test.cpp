// The root view's layers: toasts that stack and leave on their own, the
// one UI guard, the theme mode and the language switched at run time, the
// context menu, and the home screen's seam.
#include "ui/screens/my_app.h"

#include <gtkmm.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

#include "controllers/error_history.h"
#include "base/error.h"
#include "l10n/language_changes.h"
#include "ui/dialogs/alert.h"
#include "ui/guard.h"
#include "ui/refresh_on.h"
#include "ui/themes/theme_mode_service.h"
#include "ui/widgets/headline.h"
#include "ui_fixture.h"

namespace nb::ui_test {
namespace {

using RootView = RootViewTest;

// Drives a real root view and its layers the way a user would, then reads back the widgets,
// messages and saved values. A test puts a home or dialog in place, acts, and turns the event loop
// with pump, runFor or waitFor before checking anything that is delivered late. Theme, language,
// error history and key storage belong to the process and not to one test, so several tests clear
// them first or set them back at the end. The last tests need no root view: they check placement
// arithmetic, spacing, headlines and focus directly.
Gdk::RGBA colorOf(Gtk::Widget& w) { return w.get_style_context()->get_color(w.get_state_flags()); }

TEST_F(RootView, ToastsStackTopRightAndEachLeavesThreeSecondsAfterItsShowing) {
    fillHome();
    toast("Első értesítés");
    // The two toasts start about 1200 ms apart. With a life of 3000 ms the first leaves at about
    // 3000 and the second at about 4200, which is where the gap of 1200 checked at the end comes
    // from.
    runFor(1200);
    Toast::info("Második: a mentés nem sikerült");
    pump();
    runFor(30);
    ASSERT_EQ(root->toastLayer().messages(),
              (std::vector<std::string>{"Első értesítés", "Második: a mentés nem sikerült"}));
    // Top right: 12 below the top, 400 wide, the second under the first.
    auto& layer = root->toastLayer();
    // The layer's own origin is turned into root coordinates. The right edge is x plus the width
    // and must stop ToastLayer::TOP short of the window's WIDTH, so the same constant serves as
    // the top and the right margin.
    int x = 0, y = 0;
    layer.translate_coordinates(*root, 0, 0, x, y);
    EXPECT_EQ(y, ToastLayer::TOP);
    EXPECT_EQ(x + layer.get_allocated_width(), WIDTH - ToastLayer::TOP);
    EXPECT_EQ(layer.get_allocated_width(), ToastLayer::WIDTH);
    saveScreenshot(*root, "toasts_light.png");

    // The first leaves 3 s after its own showing; the second stays until its own 3 s.
    ASSERT_TRUE(waitFor([&] { return layer.count() == 1; }, 2500));
    EXPECT_EQ(layer.messages(), std::vector<std::string>{"Második: a mentés nem sikerült"});
    // The clock starts when the first toast is seen gone, not when it was shown, so the gap
    // measures the distance between the two departures. The tolerance of 250 ms leaves room for a
    // slow event loop.
    const auto firstGone = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitFor([&] { return layer.count() == 0; }, 2500));
    const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - firstGone);
    EXPECT_NEAR(gap.count(), 1200, 250);
    EXPECT_FALSE(layer.get_visible());
}

// The colour of a style property of a widget's own state, as ARGB.
Argb argbOf(const Gdk::RGBA& c) {
    // GDK keeps a channel as a double from 0 to 1. Rounding matters: 89 / 255.0 * 255 may land
    // just under 89, and a plain cast would then give 88 and break the exact colour comparison.
    auto ch = [](double v) { return static_cast<int>(std::lround(v * 255)); };
    return ColorExtension::fromArgb(0xFF, ch(c.get_red()), ch(c.get_green()), ch(c.get_blue()));
}
// Reads the background the style sheet gives the widget in its current state. GTK hands back a
// newly allocated GdkRGBA that the caller owns; Gdk::RGBA copies it, so it can be freed before
// returning. argbOf sets alpha to 0xFF, which is why the expected colour is made opaque too.
Argb backgroundOf(Gtk::Widget& w) {
    GdkRGBA* rgba = nullptr;
    gtk_style_context_get(w.get_style_context()->gobj(), gtk_widget_get_state_flags(w.gobj()), "background-color",
                          &rgba, nullptr);
    const Argb out = argbOf(Gdk::RGBA(rgba));
    gdk_rgba_free(rgba);
    return out;
}

TEST_F(RootView, ToastTextReadsAtLeastFourAndAHalfToOneOnItsCardInBothThemes) {
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // A new root for the mode starts with an empty toast layer, so the count of three below
        // holds in the second round as well.
        makeRoot(mode);
        fillHome();
        const ThemeData& theme = ThemeModeService::theme();
        toast("Mentve!");
        Toast::info("Saved!");
        Toast::error("A szinkronizáció nem sikerült: \"Anna\" (kulcs 17) nem olvasható.");
        pump();
        runFor(30);
        auto& layer = root->toastLayer();
        ASSERT_EQ(layer.count(), 3u);
        // The order follows the calls above: success, info, error. Index i thus picks the fill
        // expected for card i.
        const Argb fills[] = {theme.primary, theme.primary, theme.error};
        for (std::size_t i = 0; i < 3; ++i) {
            const Argb card = backgroundOf(layer.card(i));
            const Argb text = argbOf(colorOf(layer.text(i)));
            // The card is the theme's own role: success and info on the
            // primary colour, errors on the error colour.
            EXPECT_EQ(card, ColorExtension::withAlpha(fills[i], 0xFF)) << i << (theme.dark ? " dark" : " light");
            // 4.5 to 1 is the contrast WCAG asks for text of normal size at level AA. The message
            // prints both colours in hex, so a failing theme colour can be read straight from the
            // log.
            EXPECT_GE(ColorExtension::contrastRatio(text, card), 4.5)
                << i << (theme.dark ? " dark" : " light") << std::hex << " text " << text << " on " << card;
        }
        saveScreenshot(*root, theme.dark ? "toasts_kinds_dark.png" : "toasts_kinds_light.png");
    }
}

TEST_F(RootView, ContrastRatiosAreTheOnesOfTheWebsReadabilityRule) {
    // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance. White on black gives
    // 1.05 / 0.05 = 21, the largest value possible. The grey 0x777777 has a luminance of about
    // 0.184, so white over it gives 1.05 / 0.234, or about 4.48, just under 4.5.
    EXPECT_NEAR(ColorExtension::contrastRatio(0xFFFFFFFF, 0xFF000000), 21.0, 1e-9);
    EXPECT_NEAR(ColorExtension::contrastRatio(0xFF777777, 0xFFFFFFFF), 4.48, 0.01);
    EXPECT_NEAR(ColorExtension::contrastRatio(0xFFFFFFFF, 0xFF59B6F2), 2.2, 0.05);  // white on the light primary
    EXPECT_EQ(ColorExtension::readableTextOn(0xFF59B6F2), ColorExtension::DARK_TEXT);
    // White reaches about 7.3 to 1 on this red, against 2.2 on the blue above, so here the light
    // text is the one chosen.
    EXPECT_EQ(ColorExtension::readableTextOn(0xFFB00020), 0xFFFFFFFFu);
}

TEST_F(RootView, AnErrorToastStaysUntilClosedAndEscapeGoesToTheDialogNotToIt) {
    fillHome();
    // The history outlives a single test, and the check near the end expects exactly one entry.
    // Clearing it first keeps errors of earlier tests out of that count.
    ErrorHistory::clear();
    const std::string longError =
        "Hiba történt a horoszkópok letöltése közben.\nA(z) \"Kovács Anna\" bejegyzés (azonosító 1234) nem olvasható: "
        "a \"birthDate\" kulcs értéke hiányzik vagy hibás, ezért a bejegyzés kimaradt a szinkronizációból.";
    Toast::error(longError);
    toast("Mentve!");
    pump();
    runFor(50);
    saveScreenshot(*root, "toasts_long_error_light.png");
    // The theme is switched while both toasts are up. The error toast has to survive the
    // restyling, since it is looked for again after the wait.
    ThemeModeService::install(ThemeMode::dark);
    runFor(50);
    saveScreenshot(*root, "toasts_long_error_dark.png");
    ThemeModeService::install(ThemeMode::light);
    // Waits half a second past the normal lifetime, enough for the success toast to go. What is
    // left after that stays because it is an error.
    runFor(static_cast<int>(ToastLayer::LIFETIME_MS) + 500);
    auto& layer = root->toastLayer();
    EXPECT_EQ(layer.messages(), std::vector<std::string>{longError});  // the success toast left, the error stays
    confirm("Kérdés", [](bool) {});
    pump();
    ASSERT_TRUE(root->modalLayer().isOpen());
    pressKey(*window, GDK_KEY_Escape);
    pump();
    EXPECT_FALSE(root->modalLayer().isOpen());
    EXPECT_EQ(layer.count(), 1u);
    // Escape with nothing open does not take it either; the close button does.
    pressKey(*window, GDK_KEY_Escape);
    pump();
    EXPECT_EQ(layer.count(), 1u);
    // By now a single toast is left, so the name toast-close can mean just one button.
    button("toast-close").clicked();
    pump();
    EXPECT_EQ(layer.count(), 0u);
    // The message can be read again.
    ASSERT_EQ(ErrorHistory::recent().size(), 1u);
    // Closing the toast leaves its history entry in place. The success toast shown beside it added
    // none, hence the size of one.
    EXPECT_EQ(ErrorHistory::recent().front().message, longError);
    EXPECT_NE(ErrorHistory::text().find(longError), std::string::npos);
}

TEST_F(RootView, AToastClosesByItsButton) {
    toast("Bezárható");
    pump();
    button("toast-close").clicked();
    pump();
    EXPECT_EQ(root->toastLayer().count(), 0u);
}

TEST_F(RootView, TheGuardReportsAFailureOnStandardErrorAndAsAnErrorToast) {
    auto* b = Gtk::manage(new Gtk::Button("Hibás"));
    b->signal_clicked().connect(guarded("test button", [] { throw std::runtime_error("A számítás elromlott"); }));
    root->setHome(b);
    // The capture spans both failures: the exception thrown in the click handler and the one
    // thrown inside guard. Both run synchronously, so no turn of the event loop is needed before
    // the text is collected.
    testing::internal::CaptureStderr();
    b->clicked();
    // An int is not a std::exception and carries no message, so it is reported as \"Unknown
    // error\". The guard then returns its second argument, 7, in place of the result the callback
    // could not give.
    const int drawn = guard("draw", 7, []() -> int { throw 42; });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("test button: A számítás elromlott"), std::string::npos) << err;
    EXPECT_NE(err.find("draw: Unknown error"), std::string::npos) << err;
    EXPECT_EQ(drawn, 7);
    EXPECT_EQ(root->toastLayer().messages(), (std::vector<std::string>{"A számítás elromlott", "Unknown error"}));
}

TEST_F(RootView, ASavedDarkModeWinsOverSettingsThatSayLightAndTheSettingsFollow) {
    // Light is written first, so the checks below can tell that making the root replaced the value
    // in the settings and did not merely find it equal.
    App::settings.themeMode = ThemeMode::light;
    makeRoot(ThemeMode::dark);
    EXPECT_EQ(App::settings.themeMode, ThemeMode::dark);
    EXPECT_TRUE(ThemeModeService::isDark());
    EXPECT_EQ(root->themeMode(), ThemeMode::dark);
}

TEST_F(RootView, TheThemeModeIsSavedUnderItsOwnKeyAndReadAtTheNextStart) {
    // The process's one store, in the test's temporary home.
    if (!App::hasKeyStorage()) App::openKeyStorage();
    auto& prefs = App::keyStorage();
    prefs.remove(ThemeModeService::KEY);
    EXPECT_EQ(ThemeModeService::savedMode(), std::nullopt);
    prefs.setString(ThemeModeService::KEY, "dark");
    EXPECT_EQ(ThemeModeService::savedMode(), ThemeMode::dark);
    // A word that names no mode reads as nothing saved, the same as a missing key, and raises no
    // error.
    prefs.setString(ThemeModeService::KEY, "purple");
    EXPECT_EQ(ThemeModeService::savedMode(), std::nullopt);
    // The settings dialog's OK: applied, saved, and the live settings say it.
    ThemeModeService::setMode(ThemeMode::system);
    EXPECT_EQ(prefs.getString(ThemeModeService::KEY), std::optional<std::string>("system"));
    EXPECT_EQ(App::settings.themeMode, ThemeMode::system);
    ThemeModeService::setMode(ThemeMode::light);
    EXPECT_EQ(ThemeModeService::savedMode(), ThemeMode::light);
    EXPECT_FALSE(ThemeModeService::isDark());
    // The store is shared by the process, so the key is taken out again and later tests do not
    // find a saved mode.
    prefs.remove(ThemeModeService::KEY);
}

TEST(ThemeModeRule, TheModeAndTheDesktopDecideTheTheme) {
    // The second argument is the desktop's own preference for dark. It counts for the system mode
    // alone; light and dark ignore it, which is why each is tried against the opposite preference.
    EXPECT_FALSE(ThemeModeService::resolveDark(ThemeMode::light, true));
    EXPECT_TRUE(ThemeModeService::resolveDark(ThemeMode::dark, false));
    EXPECT_TRUE(ThemeModeService::resolveDark(ThemeMode::system, true));
    EXPECT_FALSE(ThemeModeService::resolveDark(ThemeMode::system, false));
}

TEST_F(RootView, SwitchingTheThemeRestylesWhatIsOnScreen) {
    auto* label = Gtk::manage(new Gtk::Label("Szöveg"));
    root->setHome(label);
    pump();
    const Gdk::RGBA light = colorOf(*label);
    EXPECT_NEAR(light.get_red(), 0x33 / 255.0, 0.01);
    // An optional tells \"not called\" apart from \"called with false\". The text's red goes from
    // 0x33 (0.20) to 0xBD (0.74), far beyond the tolerance of 0.01.
    std::optional<bool> heard;
    Subscription s = ThemeModeService::changes().listen([&](bool dark) { heard = dark; });
    ThemeModeService::install(ThemeMode::dark);
    pump();
    EXPECT_NEAR(colorOf(*label).get_red(), 0xBD / 255.0, 0.01);
    EXPECT_EQ(heard, std::optional<bool>(true));
    ThemeModeService::install(ThemeMode::light);
    pump();
    EXPECT_NEAR(colorOf(*label).get_red(), 0x33 / 255.0, 0.01);
}

TEST_F(RootView, SetLocaleRelabelsOpenDialogsAndTellsTheScreens) {
    confirm("Kérdés", [](bool) {});
    pump();
    EXPECT_EQ(button("dialog-cancel").get_label(), "Mégse");
    std::vector<std::string> heard;
    Subscription s = LanguageChanges::stream().listen([&](const std::string& code) { heard.push_back(code); });
    // The region is dropped, so en_GB is kept as en. Labels of the open dialog change within the
    // call, while listeners of the stream are told in a later turn; the checks before and after
    // pump depend on that order.
    MyApp::setLocale("en_GB");
    EXPECT_EQ(App::language, "en");
    EXPECT_EQ(App::settings.languageCode, std::optional<std::string>("en"));
    EXPECT_EQ(root->locale(), "en");
    EXPECT_FALSE(Texts::isHungarian());
    EXPECT_EQ(button("dialog-cancel").get_label(), "Cancel");
    EXPECT_TRUE(heard.empty());  // screens hear it in a later turn
    pump();
    EXPECT_EQ(heard, std::vector<std::string>{"en"});
    MyApp::setLocale("hu");
    EXPECT_EQ(button("dialog-cancel").get_label(), "Mégse");
}

TEST_F(RootView, RefreshOnFollowsWhatItIsAskedToAndGuardsItsCallback) {
    int both = 0, language = 0, theme = 0, failing = 0;
    RefreshOn a = RefreshOn::follow("both", [&] { ++both; });
    RefreshOn b = RefreshOn::follow("language", [&] { ++language; }, RefreshOn::LANGUAGE);
    RefreshOn c = RefreshOn::follow("theme", [&] { ++theme; }, RefreshOn::THEME);
    // The count goes up before the throw, so it proves that the callback was run. It must be
    // called again on the next change: a failure does not end its subscription.
    RefreshOn d = RefreshOn::follow("failing view", [&] {
        ++failing;
        throw AppError("refresh failed");
    });
    EXPECT_TRUE(b.followsLanguage());
    EXPECT_FALSE(b.followsTheme());
    MyApp::setLocale("en");
    pump();
    // After the language change the two followers of both kinds and the language follower have run
    // once, and the theme follower not at all. The theme change then adds one to all but the
    // language follower.
    EXPECT_EQ(std::make_tuple(both, language, theme, failing), std::make_tuple(1, 1, 0, 1));
    ThemeModeService::install(ThemeMode::dark);
    pump();
    EXPECT_EQ(std::make_tuple(both, language, theme, failing), std::make_tuple(2, 1, 1, 2));
    // The failure reached the user as an error toast and stopped nobody.
    const auto shown = root->toastLayer().messages();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "refresh failed"), shown.end());
    a.cancel();
    {
        // The subscription moves into a local that dies at the end of the block, which ends it.
        // With a cancelled as well, the last two changes reach the theme follower, taking it from
        // 1 to 2, while both and language stay at 2 and 1.
        RefreshOn gone = std::move(b);
    }
    MyApp::setLocale("hu");
    ThemeModeService::install(ThemeMode::light);
    pump();
    EXPECT_EQ(std::make_tuple(both, language, theme), std::make_tuple(2, 1, 2));
}

TEST_F(RootView, TheHomeLayerHoldsTheRegisteredHomeScreen) {
    EXPECT_NE(findByName(*root, "home-placeholder"), nullptr);
    MyApp::setHomeFactory([] {
        auto* home = Gtk::manage(new Gtk::Label("Kezdőképernyő"));
        home->set_name("test-home");
        return home;
    });
    makeRoot(ThemeMode::light);
    // The factory is held outside the root, so it is emptied once the root has been built.
    // Otherwise roots of later tests would get this label in place of the placeholder.
    MyApp::setHomeFactory({});
    EXPECT_NE(findByName(*root, "test-home"), nullptr);
    EXPECT_EQ(findByName(*root, "home-placeholder"), nullptr);
    EXPECT_EQ(MyApp::current(), root);
}

TEST_F(RootView, AContextMenuOpensUnderItsAnchorAndRunsTheChosenEntryLater) {
    auto* box = Gtk::manage(new Gtk::Box());
    auto* anchor = Gtk::manage(new Gtk::Button("Menü"));
    anchor->set_halign(Gtk::ALIGN_START);
    anchor->set_valign(Gtk::ALIGN_START);
    anchor->set_margin_start(100);
    anchor->set_margin_top(40);
    box->pack_start(*anchor, Gtk::PACK_SHRINK);
    root->setHome(box);
    // Until GTK has laid the window out, the anchor has no real size or position, and a menu
    // placed against it would land in the wrong spot. The margin of 100 shows that the layout has
    // happened.
    ASSERT_TRUE(waitFor([&] { return anchor->get_allocated_width() > 1 && anchor->get_allocation().get_x() >= 100; }));
    std::vector<std::string> ran;
    ContextMenu::showAt(*anchor, {{"Megnyitás", [&] { ran.push_back("open"); }},
                                  MenuEntry::separator(),
                                  {"Törlés", [&] { ran.push_back("delete"); }, false},
                                  {"Bezárás", [&] { ran.push_back("close"); }, true, "menu-close"}});
    runFor(30);
    ASSERT_TRUE(ContextMenu::isOpen());
    auto& card = root->contextMenuLayer().card();
    int x = 0, y = 0, ax = 0, ay = 0;
    card.translate_coordinates(*root, 0, 0, x, y);
    anchor->translate_coordinates(*root, 0, 0, ax, ay);
    EXPECT_EQ(x, ax);
    EXPECT_EQ(y, ay + anchor->get_allocated_height());
    saveScreenshot(*root, "context_menu_light.png");

    // The index counts the separator: 0 is the first entry, 1 the separator and 2 the disabled
    // one. Activating it neither runs anything nor closes the menu.
    root->contextMenuLayer().activate(2);  // disabled: nothing
    EXPECT_TRUE(ContextMenu::isOpen());
    button("menu-close").clicked();
    EXPECT_FALSE(ContextMenu::isOpen());
    // Choosing an entry closes the menu at once, but its action waits for a later turn of the
    // event loop. Code that relies on the action's effect must let the loop run first.
    EXPECT_TRUE(ran.empty());
    pump();
    EXPECT_EQ(ran, std::vector<std::string>{"close"});

    // Escape and a press outside close it without running anything.
    ContextMenu::showAt(*anchor, {{"Megnyitás", [&] { ran.push_back("open"); }}});
    pump();
    pressKey(*window, GDK_KEY_Escape);
    EXPECT_FALSE(ContextMenu::isOpen());
    ContextMenu::showAtPoint(*root, 500, 500, {{"Megnyitás", [&] { ran.push_back("open"); }}});
    runFor(20);
    click(root->contextMenuLayer(), 900, 650);
    pump();
    EXPECT_FALSE(ContextMenu::isOpen());
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(RootView, AMenuOpenedFromADialogShowsOverItAndEscapeClosesTheMenuFirst) {
    confirm("Kérdés", [](bool) {});
    pump();
    ContextMenu::showAt(button("dialog-ok"), {{"Másolás", [] {}}});
    runFor(20);
    // Overlay children draw in order: the menu layer now comes after the modal layer.
    std::vector<std::string> order;
    root->forall([&](Gtk::Widget& w) { order.push_back(w.get_name()); });
    // The lambda holds order by reference, so it also works on the list filled again further down.
    // A larger position means drawn later, and so on top.
    auto at = [&](const std::string& n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_GT(at("context-menu-layer"), at("modal-layer"));
    pressKey(*window, GDK_KEY_Escape);
    EXPECT_FALSE(ContextMenu::isOpen());
    EXPECT_TRUE(root->modalLayer().isOpen());
    order.clear();
    root->forall([&](Gtk::Widget& w) { order.push_back(w.get_name()); });
    // Once the menu is closed, its layer goes back below the modal layer, leaving the dialog on
    // top.
    EXPECT_LT(at("context-menu-layer"), at("modal-layer"));
}

TEST(ContextMenuPlacement, StaysInsideTheWindowAndFlipsWhenThereIsNoRoomBelow) {
    using R = ContextMenuLayer::Rect;
    auto at = [](R a, MenuPlacement p = MenuPlacement::below) {
        R r = ContextMenuLayer::place(a, 200, 300, 1000, 700, p);
        return std::vector<int>{r.x, r.y, r.width, r.height};
    };
    // The menu is 200 by 300 in a window of 1000 by 700. Below the anchor, y is 40 + 30 = 70. For
    // the anchor at 500 the menu would end at 830, so it goes above: 500 - 300 = 200. At x 950 it
    // would pass the right edge and is moved to 1000 - 200 - 8 = 792.
    EXPECT_EQ(at({100, 40, 80, 30}), (std::vector<int>{100, 70, 200, 300}));
    EXPECT_EQ(at({100, 500, 80, 30}), (std::vector<int>{100, 200, 200, 300}));  // flipped above
    EXPECT_EQ(at({950, 40, 40, 30}), (std::vector<int>{792, 70, 200, 300}));   // kept inside on the right
    EXPECT_EQ(at({100, 40, 80, 30}, MenuPlacement::right), (std::vector<int>{180, 40, 200, 300}));
    R tall = ContextMenuLayer::place({0, 0, 10, 10}, 200, 900, 1000, 700, MenuPlacement::below);
    EXPECT_EQ(tall.height, 700 - 2 * ContextMenuLayer::MARGIN);
    EXPECT_EQ(tall.y, ContextMenuLayer::MARGIN);
}

TEST(WithSpaceBetween, PutsASpacerBeforeEveryPresentEntryAfterTheFirstPosition) {
    initGtk();
    Gtk::Label a("A"), b("B");
    auto names = [](const std::vector<Gtk::Widget*>& list) {
        std::string s;
        for (auto* w : list) s += w->get_name() == "spacer" ? "_" : dynamic_cast<Gtk::Label*>(w)->get_text();
        return s;
    };
    EXPECT_EQ(names(withSpaceBetween({})), "");
    EXPECT_EQ(names(withSpaceBetween({&a})), "A");
    // A spacer comes with an entry that is present and not at position 0. The null in the middle
    // brings none of its own, so one spacer stands between A and B. With the null in front, A is
    // at position 1 and gets a spacer before it.
    EXPECT_EQ(names(withSpaceBetween({&a, nullptr, &b})), "A_B");
    EXPECT_EQ(names(withSpaceBetween({nullptr, &a, &b})), "_A_B");
    auto list = withSpaceBetween({&a, &b}, 8);
    int w = 0, h = 0;
    list[1]->get_size_request(w, h);
    // -1 is GTK's value for no size request: the spacer fixes its height and leaves the width
    // open.
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, 8);
    for (auto* x : list)
        if (x->get_name() == "spacer") delete x;  // never packed in this test
}

TEST(Headline, HasTwentyPixelsAboveByDefaultAndNothingBelow) {
    initGtk();
    Headline h("Beállítások", HeadlineLevel::h1);
    EXPECT_EQ(h.label().get_margin_top(), 20);
    EXPECT_EQ(h.label().get_margin_bottom(), 0);
    EXPECT_TRUE(h.label().get_style_context()->has_class("nb-headline-h1"));
    std::unique_ptr<Headline> h3(Headline::h3("Házak", 0xFF333333, HeadlinePadding::only(4, 0, 8)));
    EXPECT_TRUE(h3->get_style_context()->has_class("nb-headline-decorated"));
    EXPECT_EQ(h3->label().get_margin_bottom(), 8);
}

TEST(NoFocus, KeepsEveryControlInsideOutOfTheFocus) {
    initGtk();
    auto* box = Gtk::manage(new Gtk::Box());
    auto* b = Gtk::manage(new Gtk::Button("x"));
    box->add(*b);
    NoFocus wrapper(*box);
    auto* late = Gtk::manage(new Gtk::Entry());
    box->add(*late);
    // The entry joined the box after it was wrapped, so apply is run over the box once more before
    // both controls are checked.
    NoFocus::apply(*box);
    EXPECT_FALSE(b->get_can_focus());
    EXPECT_FALSE(b->get_focus_on_click());
    EXPECT_FALSE(late->get_can_focus());
}

}  // namespace
}  // namespace nb::ui_test
