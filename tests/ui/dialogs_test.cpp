// The in-window dialogs: confirm's answers, dismissing and its refusal,
// stacking, answers in a later loop turn, a long alert that scrolls, and the
// backdrop blurred once.
#include "ui/dialogs/alert.h"

#include <set>

#include "extensions/blur.h"
#include "ui_fixture.h"

namespace nb::ui_test {
namespace {

// Answers reach the callbacks in a later turn of the loop, so each test acts first and then runs
// the loop with settle() or waitFor() before it looks at a result.
class Dialogs : public RootViewTest {
protected:
    // A press outside the top card, on its backdrop.
    void pressBackdrop() {
        // Stacked cards may each bring a backdrop of this name. A later match overwrites an
        // earlier one, so the press goes to the last one the walk visits.
        Gtk::Widget* backdrop = nullptr;
        root->modalLayer().forall([&](Gtk::Widget& w) {
            if (w.get_name() == "modal-backdrop") backdrop = &w;
        });
        // A failed ASSERT leaves just this helper. The calling test runs on and meets the missing
        // press at its own next check.
        ASSERT_TRUE(backdrop);
        click(*backdrop, 5, 5);
    }
    // The pump handles what is already queued; the short run after it gives timed work a chance to
    // happen too.
    void settle() {
        pump();
        runFor(20);
    }
};

TEST_F(Dialogs, ConfirmIsTrueOnlyForOk) {
    struct Way {
        const char* name;
        std::function<void()> act;
        bool answer;
    };
    // The buttons are looked up by name when act() runs, not when the table is built, so each
    // round finds the card that is open at that moment.
    const Way ways[] = {
        {"OK", [this] { button("dialog-ok").clicked(); }, true},
        {"Cancel", [this] { button("dialog-cancel").clicked(); }, false},
        {"Escape", [this] { pressKey(*window, GDK_KEY_Escape); }, false},
        {"backdrop", [this] { pressBackdrop(); }, false},
    };
    for (const auto& way : ways) {
        // Empty means not answered yet, which a plain bool could not tell from a refusal. It is
        // declared inside the loop so that each way starts without the answer of the one before.
        std::optional<bool> answer;
        confirm("Biztosan törli?", [&](bool yes) { answer = yes; });
        settle();
        ASSERT_TRUE(root->modalLayer().isOpen()) << way.name;
        way.act();
        ASSERT_TRUE(waitFor([&] { return answer.has_value(); })) << way.name;
        EXPECT_EQ(*answer, way.answer) << way.name;
        EXPECT_FALSE(root->modalLayer().isOpen()) << way.name;
    }
}

TEST_F(Dialogs, TheAnswerComesInALaterTurnAfterTheCardIsGone) {
    // openWhenAnswered starts as true so that the last check can pass only if the callback ran and
    // found the layer closed.
    bool answered = false, openWhenAnswered = true;
    confirm("Kérdés", [&](bool) {
        answered = true;
        openWhenAnswered = root->modalLayer().isOpen();
    });
    settle();
    button("dialog-ok").clicked();
    EXPECT_FALSE(answered);  // not inside the click
    ASSERT_TRUE(waitFor([&] { return answered; }));
    EXPECT_FALSE(openWhenAnswered);
}

// A small card with a single button, which closes it with the text "done". The tests use it where
// confirm() would hide the raw result or fix the options.
class TwoButtonDialog : public AbstractDialog {
public:
    TwoButtonDialog() {
        set_name("custom-dialog");
        done.set_name("custom-done");
        done.set_label("Kész");
        // The literal is turned into a std::string first. Stored in a std::any as it stands it
        // would be a const char*, which a cast to std::string does not match.
        done.signal_clicked().connect([this] { close(std::string("done")); });
        pack_start(done);
        set_size_request(300, 120);
    }
    Gtk::Button done;
};

TEST_F(Dialogs, ANonDismissibleCardIgnoresEscapeAndTheBackdropButItsButtonsCloseIt) {
    // The outer optional tells whether the callback ran, the inner one whether the card gave a
    // value. A dismissed card therefore ends as a filled outer with an empty inner, and no call at
    // all leaves the outer empty.
    std::optional<std::optional<std::string>> result;
    AbstractDialog::showFor<std::string>(
        std::make_shared<TwoButtonDialog>(), [&](std::optional<std::string> v) { result = v; },
        DialogOptions{.dismissible = false});
    settle();
    pressKey(*window, GDK_KEY_Escape);
    pressBackdrop();
    // A wrongly accepted dismissal would close the card and answer in a later turn, so the loop
    // must run before the two checks below mean anything.
    settle();
    EXPECT_TRUE(root->modalLayer().isOpen());
    EXPECT_FALSE(result);
    button("custom-done").clicked();
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::optional<std::string>("done"));
}

TEST_F(Dialogs, ADismissedCardGivesNoValue) {
    std::optional<std::optional<std::string>> result;
    AbstractDialog::showFor<std::string>(std::make_shared<TwoButtonDialog>(),
                                         [&](std::optional<std::string> v) { result = v; });
    settle();
    pressBackdrop();
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    // Compares the inner optional: the callback has run, and what it got was no value.
    EXPECT_EQ(*result, std::nullopt);
}

TEST_F(Dialogs, TwoCardsStackAndEscapeClosesOnlyTheTopOne) {
    std::vector<std::string> answers;
    auto first = std::make_shared<TwoButtonDialog>();
    int showCount = 0;
    // Counted until the second card is up as well, so a first card shown again by the stacking
    // would make this 2.
    first->onShow = [&](AbstractDialog&) { ++showCount; };
    AbstractDialog::show(first, [&](const std::any&) { answers.push_back("first"); });
    settle();
    confirm("Második", [&](bool) { answers.push_back("second"); });
    settle();
    EXPECT_EQ(showCount, 1);
    ASSERT_EQ(root->modalLayer().count(), 2u);
    pressKey(*window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers, std::vector<std::string>{"second"});
    // The test's own shared_ptr keeps the first card alive, so its address can be compared here.
    EXPECT_EQ(root->modalLayer().top(), first.get());
    // The first card got the focus back, so the next Escape is its own.
    pressKey(*window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return answers.size() == 2; }));
    EXPECT_FALSE(root->modalLayer().isOpen());
}

TEST_F(Dialogs, TabKeepsTheFocusInsideTheTopCard) {
    auto* homeButton = Gtk::manage(new Gtk::Button("Otthon"));
    homeButton->set_name("home-button");
    root->setHome(homeButton);
    pump();
    // The focus has to be on the home screen before the card opens, or there would be nothing to
    // give back at the end.
    homeButton->grab_focus();
    confirm("Kérdés", [](bool) {});
    settle();
    std::set<std::string> visited;
    // With three stops, seven presses make two full rounds and one step more, so a leak at the
    // wrap-around would show. The set folds the repeats together.
    for (int i = 0; i < 7; ++i) {
        pressKey(*window, GDK_KEY_Tab);
        pump();
        Gtk::Widget* focus = window->get_focus();
        ASSERT_TRUE(focus);
        visited.insert(focus->get_name());
    }
    // Round and round the card's content and its two buttons, never the home screen.
    EXPECT_EQ(visited, (std::set<std::string>{"dialog-content", "dialog-cancel", "dialog-ok"}));
    // Closing gives the focus back to where it was.
    pressKey(*window, GDK_KEY_Escape);
    settle();
    EXPECT_EQ(window->get_focus(), homeButton);
}

TEST_F(Dialogs, ALongAlertScrollsInsideTheWindow) {
    std::string text;
    for (int i = 1; i <= 120; ++i) text += "Sor " + std::to_string(i) + ": a horoszkóp adatai.\n";
    alert(text);
    settle();
    runFor(50);
    auto& card = named("alert-dialog");
    auto& scroller = dynamic_cast<Gtk::ScrolledWindow&>(named("dialog-content"));
    auto& label = named("dialog-message");
    EXPECT_LE(card.get_allocated_height(), HEIGHT);
    // A label taller than its scroller proves that the text overflows and is scrolled, not
    // squeezed or cut to fit.
    EXPECT_GT(label.get_allocated_height(), scroller.get_allocated_height());
    EXPECT_LE(card.get_allocated_width(), AlertDialog::DEFAULT_MAX_WIDTH + 48);
    saveScreenshot(*root, "alert_long_light.png");
}

TEST_F(Dialogs, TheBackdropIsBlurredOnceAndAgainOnlyOnAResize) {
    fillHome();
    // The counter is not reset here, so the checks use the difference from this starting value.
    const auto blurs = Blur::runs();
    confirm("Elmenti a változásokat?", [](bool) {});
    settle();
    EXPECT_EQ(Blur::runs(), blurs + 1);
    // Each pass forces a redraw of the whole root. An unchanged count means that the blurred
    // picture is reused.
    for (int i = 0; i < 5; ++i) {
        root->queue_draw();
        runFor(20);
    }
    EXPECT_EQ(Blur::runs(), blurs + 1);
    window->resize(WIDTH - 100, HEIGHT - 50);
    // The wait ends at the first new blur; the run after it leaves time for a surplus one, which
    // the exact comparison would then catch.
    ASSERT_TRUE(waitFor([&] { return Blur::runs() >= blurs + 2; })) << Blur::runs() - blurs;
    runFor(50);
    EXPECT_EQ(Blur::runs(), blurs + 2);
}

TEST_F(Dialogs, ConfirmationOverTheBlurredBackdropInBothThemes) {
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        makeRoot(mode);
        // The home screen is filled before the card opens, so that the blur in the picture has
        // something to work on.
        fillHome();
        toast("Mentve");
        confirm("A horoszkóp adatai megváltoztak. Szeretné menteni?", [](bool) {});
        settle();
        runFor(50);
        saveScreenshot(*root, mode == ThemeMode::dark ? "confirm_dark.png" : "confirm_light.png");
    }
}

}  // namespace
}  // namespace nb::ui_test
