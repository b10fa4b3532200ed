/*
 * Drives HomeController through a recording view and checks what the home screen does when
 * horoscopes are opened, switched, saved and closed, and when settings, full screen or quick
 * actions change. Most notifications are queued, so a test acts, calls pumpMainLoop() to deliver
 * them, and only then checks. The view logs the calls it gets; take() returns that log and empties
 * it, and drawFrame() runs what was put off with afterNextFrame. HoroscopeManager, Events and App
 * hold static state shared by the whole process, so leftovers have to be drained or restored
 * before the next step.
 */
#include "controllers/home_controller.h"

#include <gtest/gtest.h>

#include <fstream>

#include "controllers/controller_fixture.h"
#include "controllers/table_controller.h"
#include "base/error.h"
#include "base/event_names.h"
#include "base/paths.h"
#include "session/sync.h"
#include "models/synastry_horoscope.h"
#include "support/test_home.h"

namespace nb {
namespace {

using test_support::budapestChart;
using test_support::pumpMainLoop;

class HomeControllerTest : public test_support::HomeFixture {
protected:
    // Opens a chart and delivers what the open published.
    std::shared_ptr<RadixHoroscope> opened(const std::string& name,
                                           DateTime reading = DateTime::utc(1990, 5, 17, 14, 30)) {
        auto h = budapestChart(name, reading);
        HoroscopeManager::open(h);
        pumpMainLoop();
        return h;
    }
    static const std::shared_ptr<AstrogramController>& chart() { return HoroscopeManager::astrogram(); }
    // Compares pointers, not names, so another chart called "Anna" would not count as this one.
    static bool isOpen(const HoroscopePtr& h) {
        const auto& list = HoroscopeManager::horoscopes();
        return std::find(list.begin(), list.end(), h) != list.end();
    }
    // Two events made here differ in name only: time, place and analogies are the same. The
    // failing-save tests rely on that clash to make the library refuse the chart.
    static LifeEvent event(const std::string& name) {
        LifeEvent e(DateTime::utc(2000, 1, 1, 12, 0), budapestChart("")->location);
        e.name = name;
        e.analogies = {7};
        return e;
    }
};

TEST_F(HomeControllerTest, StartSetsTheOneChartControllerAndTheTableTitle) {
    // Both sides are pointers, so this proves that the manager and the home screen share one
    // controller, not two equal ones.
    EXPECT_EQ(HoroscopeManager::astrogram(), home->chart());
    EXPECT_EQ(home->mainController().currentTableTitle(), "Aspects");
    test_support::RecordingHomeView other;
    EXPECT_THROW(HomeController(other, test_support::boxChartController()), AppError)
        << "a second home screen fails";
    EXPECT_TRUE(home->isCaptionShown());
    EXPECT_FALSE(home->isFullScreen());
}

TEST_F(HomeControllerTest, FirstFrameGivesTheChartAViewportAndStartsASync) {
    int runs = 0;
    Sync::setRunner([&] { ++runs; });
    home->firstFrame(1280, 720);
    // The runner refers to the local counter, so it must be taken out of the static Sync before
    // this test returns.
    Sync::setRunner({});
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(chart()->viewportSize);
    EXPECT_EQ(chart()->viewportSize->width, 1280);
    // The width passes through unchanged, while a window height of 720 leaves 577 for the chart.
    EXPECT_EQ(chart()->viewportSize->height, 720 - 143);
}

TEST_F(HomeControllerTest, OpeningTheFirstHoroscopeSetsTheRadixChartAndFitsOnce) {
    auto a = opened("Anna");
    EXPECT_EQ(chart()->title(), "RADIX");
    EXPECT_EQ(chart()->result(), a->result);
    EXPECT_EQ(chart()->type(), AstrogramType::radix);
    EXPECT_EQ(view.take(), std::vector<std::string>{"afterNextFrame"}) << "open and switch ask for one fit";
    view.drawFrame();
    EXPECT_EQ(view.take(), std::vector<std::string>{"fit"});
    // The ratios are 1200 / 800 = 1.5 and 744 / 800 = 0.93. The smaller one, 0.93, is taken so
    // that the chart fits in both directions.
    EXPECT_DOUBLE_EQ(chart()->scaleFactor, std::min(1200.0 / 800, (800.0 - 56) / 800));

    auto b = opened("Béla");
    view.drawFrame();
    EXPECT_EQ(view.take(), (std::vector<std::string>{"afterNextFrame", "fit"})) << "the switch's fit only";
    EXPECT_EQ(chart()->result(), b->result);
}

// The order in which the home screen, the chart and a table hear a switch
// between two radix horoscopes: the table, subscribed after the home
// screen, reads the new chart each time it computes.
TEST_F(HomeControllerTest, ASwitchBetweenTwoRadixChartsReachesTheTablesWithTheNewChart) {
    auto a = opened("Anna");
    auto b = opened("Béla", DateTime::utc(1970, 1, 2, 3, 4));
    view.drawFrame();
    view.take();
    std::vector<std::string> order;
    // Results are told apart by pointer; "?" would mean that the chart holds a result of neither
    // horoscope.
    auto name = [&](const std::shared_ptr<CalculationResult>& r) {
        return r == a->result ? std::string("Anna") : r == b->result ? std::string("Béla") : std::string("?");
    };
    TableController table([&](const auto& r) { order.push_back("table reads " + name(r)); });
    // These two listeners subscribe after the home screen, so each one records the chart as the
    // home screen's own handler left it.
    auto sw = HoroscopeManager::onSwitch([&](const SwitchEvent&) { order.push_back("switch; chart " + name(chart()->result())); });
    auto ch = HoroscopeManager::onChange([&](const HoroscopePtr&) { order.push_back("change; chart " + name(chart()->result())); });
    // Drops whatever was recorded while the table and the listeners were being set up, so the list
    // starts with the switch.
    order.clear();

    // The first argument is the horoscope to show and the second the one being left; Béla, opened
    // last, is current here.
    HoroscopeManager::switchTo(a, b);
    pumpMainLoop();
    view.drawFrame();
    for (auto& line : view.take()) order.push_back(line);
    // The chart change published during the switch is delivered only after the change handler has
    // run. That is why neither table read sees Béla, although the chart still held her result at
    // the switch.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "switch; chart Béla",   // the home screen's switch handler sets no result
                         "change; chart Anna",   // its change handler has set the new chart
                         "table reads Anna",     // the switch's chart change
                         "table reads Anna",     // the change's chart change
                         "afterNextFrame",
                         "fit",
                     }));
}

TEST_F(HomeControllerTest, ASynastryAndBackSetsTheChartAndTheDiagramIndex) {
    auto a = opened("Anna");
    auto b = opened("Béla", DateTime::utc(1970, 1, 2, 3, 4));
    // The stepper and a diagram index other than 0 are set beforehand, so that the synastry has a
    // banner to remove and the way back has an index to reset.
    home->showRadixStepper();
    home->mainController().setCurrentDiagramIndex(1);
    view.drawFrame();
    view.take();

    HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*a, *b));
    pumpMainLoop();
    EXPECT_EQ(chart()->title(), "Synastry");
    EXPECT_EQ(chart()->type(), AstrogramType::synastry);
    EXPECT_EQ(chart()->result(), SynastryHoroscope::current()->first->result);
    EXPECT_EQ(chart()->outerResult(), SynastryHoroscope::current()->second->result);
    EXPECT_EQ(chart()->outerPlanets().size(), SynastryHoroscope::current()->second->result->planets.size());
    EXPECT_FALSE(home->isStepperShown());
    // No frame is drawn here, so the requested fit stays pending and the log ends with the
    // request.
    EXPECT_EQ(view.take(), (std::vector<std::string>{"removeBanners", "afterNextFrame"}));

    home->showRadixStepper();
    EXPECT_TRUE(view.take().empty()) << "no stepper over a synastry";

    HoroscopeManager::switchTo(b, HoroscopeManager::current());
    pumpMainLoop();
    EXPECT_EQ(home->mainController().currentDiagramIndex(), 0);
    EXPECT_EQ(chart()->title(), "RADIX");
    EXPECT_EQ(chart()->type(), AstrogramType::radix);
    EXPECT_EQ(chart()->result(), b->result);
    // The synastry left the stepper off, so one toggle has to show it. Had the refused
    // showRadixStepper() above been remembered, this toggle would hide it instead.
    home->toggleRadixStepper();
    EXPECT_TRUE(home->isStepperShown()) << "the round trip leaves the stepper usable";
}

TEST_F(HomeControllerTest, TheStepperBannerHasOneOwner) {
    opened("Anna");
    view.take();
    home->showRadixStepper();
    home->showRadixStepper();  // the chart page's button while F12's banner is shown
    // The second call finds the stepper already shown and does not reach the view, so one entry is
    // logged for two requests.
    EXPECT_EQ(view.take(), std::vector<std::string>{"showStepper"});
    home->toggleRadixStepper();
    EXPECT_FALSE(home->isStepperShown());
    home->toggleRadixStepper();
    EXPECT_EQ(view.take(), (std::vector<std::string>{"removeBanners", "showStepper"}));

    home->closeRadixStepper();
    // Makes the view refuse the stepper. The controller's flag has to follow the view's answer, or
    // the next toggle would try to hide a banner that is not there.
    view.stepperAvailable = false;
    home->showRadixStepper();
    EXPECT_FALSE(home->isStepperShown()) << "a stepper that could not be shown is not remembered";
}

TEST_F(HomeControllerTest, ClosingTheLastHoroscopeEmptiesThePaneAndRemovesTheStepper) {
    auto a = opened("Anna");
    home->showRadixStepper();
    std::vector<FrameRequest> frames;
    auto sub = home->mainController().showFrameListener([&](const FrameRequest& r) { frames.push_back(r); });
    // Drains the log of the opening and of the stepper, so that what follows comes from the close
    // alone.
    view.take();
    HoroscopeManager::close(a);
    pumpMainLoop();
    EXPECT_TRUE(HoroscopeManager::isEmpty());
    EXPECT_EQ(view.take(), std::vector<std::string>{"removeBanners"});
    EXPECT_FALSE(home->isStepperShown());
    ASSERT_EQ(frames.size(), 1u);
    // A request with neither id nor title is how the pane is told to become empty.
    EXPECT_FALSE(frames[0].id);
    EXPECT_FALSE(frames[0].title);
}

TEST_F(HomeControllerTest, AnUnmodifiedHoroscopeClosesWithoutAQuestion) {
    auto a = opened("Anna");
    view.take();
    // The view's counter keeps running, so the test compares against its value just before the
    // close.
    const int redraws = view.redraws;
    HoroscopeManager::close(a);
    // The before-close handler closes it, without a redraw of its own; the
    // close then redraws.
    EXPECT_TRUE(isOpen(a));
    pumpMainLoop();
    EXPECT_FALSE(isOpen(a));
    EXPECT_EQ(view.take(), std::vector<std::string>{"removeBanners"}) << "the last one closed; no question";
    EXPECT_EQ(view.redraws, redraws + 1) << "one redraw, by the close notification";
}

TEST_F(HomeControllerTest, TheUnsavedQuestionDecidesTheCloseOfAModifiedHoroscope) {
    // One row is one answer to the unsaved question. The field stored gives both the expected
    // library count, 0 or 1, and the opposite of the modified flag afterwards: "No" closes the
    // chart, yet leaves it modified and the library empty.
    struct Case {
        const char* name;
        std::optional<bool> answer;
        bool failingSave;
        bool closed;
        bool stored;
        bool errorToast;
    };
    const Case cases[] = {
        {"dismissed (Cancel, tap outside)", std::nullopt, false, false, false, false},
        {"No closes without saving", false, false, true, false, false},
        {"Yes saves, then closes", true, false, true, true, false},
        {"Yes with a failing save keeps it open and modified", true, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The "Yes" row leaves a stored chart behind, and count() below expects to start from an
        // empty library in each row.
        clearLibrary();
        auto a = opened("Anna");
        a->isModified = true;
        if (c.failingSave) a->lifeEvents = {event("wedding"), event("move")};  // same houses, same time
        view.take();
        view.errors.clear();
        testing::internal::CaptureStdout();
        HoroscopeManager::close(a);
        pumpMainLoop();
        EXPECT_EQ(view.take(), std::vector<std::string>{"askUnsaved"});
        // The message about the interrupted close, in Hungarian, is written a little later than
        // the question, so the loop runs on for 80 ms before the captured output is read.
        test_support::runMainLoopFor(80);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("Close esemény megszakítva."), std::string::npos);
        EXPECT_TRUE(isOpen(a)) << "nothing closes before the answer";

        // Plays the user's reply to the question logged above. In the last row the answer is true
        // but the save fails: the chart stays open and modified, nothing is stored and one error
        // names the clash.
        view.unsavedAnswer(c.answer);
        pumpMainLoop();
        EXPECT_EQ(isOpen(a), !c.closed);
        EXPECT_EQ(count("horoscopes"), c.stored ? 1 : 0);
        EXPECT_EQ(a->isModified, !c.stored);
        EXPECT_EQ(view.errors.size(), c.errorToast ? 1u : 0u);
        if (c.errorToast) {
            EXPECT_NE(view.errors[0].find("same houses"), std::string::npos) << view.errors[0];
        }
        // Rows that were dismissed or failed to save leave their chart open; it has to go before
        // the next row opens its own.
        HoroscopeManager::closeAll();
        pumpMainLoop();
    }
}

TEST_F(HomeControllerTest, TheWindowAsksBeforeClosingOnlyWithUnsavedChanges) {
    home->windowCloseRequested();
    EXPECT_EQ(view.take(), std::vector<std::string>{"destroyWindow"}) << "nothing open";
    auto a = opened("Anna");
    home->windowCloseRequested();
    // The afterNextFrame entry is left over from opening Anna, since no frame was drawn; only
    // destroyWindow belongs to the close request.
    EXPECT_EQ(view.take(), (std::vector<std::string>{"afterNextFrame", "destroyWindow"})) << "none modified";

    a->isModified = true;
    home->windowCloseRequested();
    EXPECT_EQ(view.take(), std::vector<std::string>{"confirmExit"});
    view.exitAnswer(false);  // Cancel or the backdrop
    // After a refusal the window must not be destroyed, and the next request has to ask again.
    EXPECT_TRUE(view.take().empty());
    home->windowCloseRequested();
    view.exitAnswer(true);
    EXPECT_EQ(view.take(), (std::vector<std::string>{"confirmExit", "destroyWindow"}));
    EXPECT_TRUE(a->isModified) << "nothing is saved";

    // Anna's flag is cleared so that the synastry is the only possible reason for the question.
    a->isModified = false;
    auto s = std::make_shared<SynastryHoroscope>(*a, *a);
    s->isModified = true;
    HoroscopeManager::add(s);
    pumpMainLoop();
    view.take();
    home->windowCloseRequested();
    EXPECT_EQ(view.take(), std::vector<std::string>{"confirmExit"}) << "a modified synastry asks too";
}

TEST_F(HomeControllerTest, SaveShowsSavedOrTheFailureAndNeverSavesASynastry) {
    // With no horoscope open, saving has nothing to act on and must stay silent.
    home->doSave();
    EXPECT_TRUE(view.toasts.empty());
    auto a = opened("Anna");
    a->isModified = true;
    home->doSave();
    EXPECT_FALSE(a->isModified);
    EXPECT_EQ(count("horoscopes"), 1);
    EXPECT_EQ(view.toasts, std::vector<std::string>{"Saved!"});

    a->isModified = true;
    a->lifeEvents = {event("wedding"), event("move")};
    home->doSave();
    EXPECT_TRUE(a->isModified);
    ASSERT_EQ(view.errors.size(), 1u);
    // The list of toasts is not cleared in between, so a size of 1 is still the first "Saved!" and
    // the failed save added none.
    EXPECT_EQ(view.toasts.size(), 1u);

    // Without the clashing events a save would succeed, so a flag that stays set below proves that
    // none was tried.
    a->lifeEvents.clear();
    HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*a, *a));
    pumpMainLoop();
    home->doSave();
    EXPECT_TRUE(a->isModified) << "Ctrl+S on a synastry saves nothing";
    EXPECT_EQ(view.toasts.size(), 1u);
}

TEST_F(HomeControllerTest, ASyncFailureIsShownNeverDropped) {
    // The error is reported through the queue, so it reaches the view only when the loop runs; the
    // home screen adds the prefix.
    Sync::reportError("Failed to fetch Nembra API");
    pumpMainLoop();
    EXPECT_EQ(view.errors, std::vector<std::string>{"Synchronisation failed: Failed to fetch Nembra API"});
}

TEST_F(HomeControllerTest, ChartsThatFailedToRecalculateAreNamedInAnErrorToast) {
    auto anna = opened("Anna");
    RecalculationReport clean;
    // A report that lists only recalculated charts must not raise a toast; the handler has to look
    // at the failures, not at the mere arrival of a report.
    clean.recalculated = {anna};
    Events::trigger(EventNames::HOROSCOPES_RECALCULATED, std::make_shared<const RecalculationReport>(clean));
    pumpMainLoop();
    EXPECT_TRUE(view.errors.empty()) << "a recalculation without failures tells nothing";

    RecalculationReport failing;
    failing.failed = {{anna, "ephemeris file missing"}};
    Events::trigger(EventNames::HOROSCOPES_RECALCULATED, std::make_shared<const RecalculationReport>(failing));
    pumpMainLoop();
    ASSERT_EQ(view.errors.size(), 1u);
    // The toast carries the report's own message unchanged, and that message has to contain the
    // chart's name.
    EXPECT_EQ(view.errors[0], failing.message());
    EXPECT_NE(view.errors[0].find("Anna"), std::string::npos);
}

TEST_F(HomeControllerTest, ARecentEntryOpensAfreshAndAGoneOneSaysSo) {
    const int id = storedChart("Anna");
    // The list is read once and its entry used twice. By the second use the row is deleted, so the
    // entry stands for one that went stale while it was on display.
    auto entries = HoroscopeManager::getRecentList();
    ASSERT_EQ(entries.size(), 1u);
    home->openRecent(entries[0]);
    pumpMainLoop();
    ASSERT_TRUE(HoroscopeManager::current());
    EXPECT_EQ(HoroscopeManager::current()->getName(), "Anna");
    EXPECT_EQ(App::windowTitle(), "Anna :: Nembrasky");

    HoroscopeManager::closeAll();
    DB::open("horoscopes.db").run("DELETE FROM horoscopes WHERE id = ?", id);
    home->openRecent(entries[0]);
    // Checked without running the loop: a missing entry is noticed and reported within
    // openRecent() itself.
    EXPECT_TRUE(HoroscopeManager::isEmpty());
    EXPECT_EQ(view.errors, std::vector<std::string>{"\"Anna\" is no longer in the library."});
}

TEST_F(HomeControllerTest, BusEventsRedrawAsTheScreenNeeds) {
    // Two of the rows are streams of their own: the chart's and the saves.
    static constexpr const char* CHART_CHANGE = "(the chart's change stream)";
    static constexpr const char* SAVED = "(the manager's save stream)";
    // A row gives the event, whether a horoscope is open, the redraws expected and whether the
    // view is asked for a fit. FRAME_CLOSED appears twice, as it does nothing with no chart open
    // but redraws once and fits with one.
    struct Case {
        const char* event;
        bool open;
        int redraws;
        bool fit;
    };
    const Case cases[] = {
        // (with a horoscope open the recalculation's own change redraws)
        {EventNames::SETTINGS_CHANGED, false, 0, false}, {EventNames::SYNC_STARTED, false, 1, false},
        {EventNames::SYNC_READY, false, 1, false},      {EventNames::FRAME_CLOSED, false, 0, false},
        {EventNames::FRAME_CLOSED, true, 1, true},      {CHART_CHANGE, false, 1, false},
        {EventNames::YEAR_CHANGED, true, 0, false},     {SAVED, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event) + (c.open ? " (open)" : ""));
        HoroscopeManager::closeAll();
        pumpMainLoop();
        if (c.open) opened("Anna");
        // Opening a chart causes redraws and a fit of its own; they are finished and drained
        // before the counter is read.
        view.drawFrame();
        view.take();
        const int before = view.redraws;
        // This compares addresses, not text. It works because the rows hold the very pointers of
        // the two constants.
        if (c.event == CHART_CHANGE) {
            AstrogramController::publishChange();
        } else if (c.event == SAVED) {
            HoroscopeManager::publishSaved(HoroscopeManager::current());
        } else {
            Events::trigger(c.event);
        }
        pumpMainLoop();
        EXPECT_EQ(view.redraws - before, c.redraws);
        // Any logged view call counts as the fit here, so an unexpected banner or question would
        // fail the row too.
        EXPECT_EQ(!view.take().empty(), c.fit);
    }
}

TEST_F(HomeControllerTest, NewSettingsReachTheChartOfASynastryAndOfARadixThatKeptItsResult) {
    auto a = opened("Anna");
    auto b = opened("Béla", DateTime::utc(1970, 1, 2, 3, 4));
    HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*a, *b));
    pumpMainLoop();
    auto synastry = SynastryHoroscope::current();
    // These copies keep the old results alive, so a new result cannot take over an old address and
    // pass for the same object.
    const auto innerBefore = synastry->first->result, outerBefore = synastry->second->result;
    int changes = 0;
    Subscription bus = AstrogramController::onChanged([&](const AstrogramChange&) { ++changes; });
    Events::trigger(EventNames::SETTINGS_CHANGED);
    pumpMainLoop();
    // The settings themselves are untouched; the event alone makes the synastry's charts calculate
    // new result objects, and the chart controller must then point to them and not to the old
    // ones.
    ASSERT_NE(synastry->first->result, innerBefore);
    EXPECT_EQ(chart()->result(), synastry->first->result);
    EXPECT_EQ(chart()->outerResult(), synastry->second->result);
    EXPECT_NE(chart()->outerResult(), outerBefore);
    EXPECT_GE(changes, 1);

    // Settings the calculation cannot use: every chart keeps its result, the
    // user is told, and the chart is drawn again all the same.
    HoroscopeManager::switchTo(a, HoroscopeManager::current());
    pumpMainLoop();
    // App::settings is global, so a copy is kept. It is put back before the checks, because a
    // failing ASSERT returns at once and would leave the emptied orbs to later tests.
    const Settings saved = App::settings;
    App::settings.orbises.planets.clear();
    changes = 0;
    view.errors.clear();
    Events::trigger(EventNames::SETTINGS_CHANGED);
    pumpMainLoop();
    App::settings = saved;
    // No result was replaced, so this single change has to come from the home screen itself;
    // without it the chart would not be redrawn with the new settings.
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_NE(view.errors[0].find("Anna"), std::string::npos) << view.errors[0];
}

TEST_F(HomeControllerTest, TheWindowTitleFollowsTheSynastrysPaintMode) {
    auto a = opened("Anna");
    auto b = opened("Béla");
    auto s = std::make_shared<SynastryHoroscope>(*a, *b);
    HoroscopeManager::add(s);
    pumpMainLoop();
    // Setting the field tells nobody. The title is rebuilt when the chart change below is
    // delivered, and outerInner then puts the second name first.
    s->paintMode = SynastryPaintMode::outerInner;
    AstrogramController::publishChange();
    pumpMainLoop();
    EXPECT_EQ(App::windowTitle(), "Béla - Anna :: Nembrasky");
}

TEST(HomeCaption, RevealInFullScreenByPointerHeight) {
    // Outside full screen the caption stays whatever the height or the old flag. In full screen a
    // height of 10 reveals it, while 0 and 10.5 hide it even if it was shown before.
    const struct {
        bool fullScreen;
        double y;
        bool flag;
        bool after;
    } cases[] = {
        {true, 10, false, true},  {true, 0, true, false},   {true, 10.5, true, false}, {true, 400, false, false},
        {false, 0, false, true},  {false, 400, true, true}, {false, 5, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HomeController::captionAfterPointer(c.fullScreen, c.y, c.flag), c.after)
            << c.fullScreen << " " << c.y << " " << c.flag;
}

TEST_F(HomeControllerTest, FullScreenHidesTheCaptionAfterTheNextFrameAndFitsLater) {
    opened("Anna");
    view.drawFrame();
    view.take();
    home->toggleFullScreen();
    EXPECT_TRUE(home->isFullScreen());
    EXPECT_TRUE(home->captionFlag()) << "unchanged until the window has gone full screen";
    EXPECT_EQ(view.take(), std::vector<std::string>{"fullScreen on"});
    // Plays the window's report that it has gone full screen. The caption is hidden only in the
    // frame drawn after that, so both calls are needed, in this order.
    view.fullScreenDone();
    view.drawFrame();
    EXPECT_FALSE(home->isCaptionShown());
    EXPECT_EQ(view.take(), std::vector<std::string>{"afterNextFrame"});
    // The fit is not part of that frame but follows after a delay, which has passed within 320 ms.
    test_support::runMainLoopFor(320);
    EXPECT_EQ(view.take(), std::vector<std::string>{"fit"});

    home->pointerMoved(4);
    EXPECT_TRUE(home->isCaptionShown());
    home->pointerMoved(60);
    EXPECT_FALSE(home->isCaptionShown());
    // Reveals the caption again, so that frameShown() has something to hide.
    home->pointerMoved(3);
    home->frameShown();
    EXPECT_FALSE(home->isCaptionShown()) << "a new page sends the caption away";

    home->toggleFullScreen();
    view.fullScreenDone();
    view.drawFrame();
    EXPECT_TRUE(home->isCaptionShown());
    home->pointerMoved(400);
    EXPECT_TRUE(home->isCaptionShown()) << "outside full screen the caption stays";
}

TEST_F(HomeControllerTest, QuickActionsCloserThanFiveSecondsCountOnce) {
    EXPECT_TRUE(home->acceptQuickAction(100000));
    EXPECT_FALSE(home->acceptQuickAction(104000));
    // The gap is measured from the last accepted action: 110000 is 10000 ms after 100000. The
    // refused call at 115000 does not move that mark, or 115001 would be only 1 ms later and be
    // refused as well.
    EXPECT_TRUE(home->acceptQuickAction(110000));
    EXPECT_FALSE(home->acceptQuickAction(115000)) << "5000 ms or less after is ignored";
    EXPECT_TRUE(home->acceptQuickAction(115001));
}

TEST_F(HomeControllerTest, TheDesktopEntrysActionIsReadFromTheCommandLine) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::string> action;
    };
    // The option must start the argument and carry its value after "=". An empty value still
    // counts as an action, "", which differs from having none, and a value given as a separate
    // argument is not picked up.
    for (const auto& c : std::vector<Case>{
             {{}, std::nullopt},
             {{"--quick-action=new_horoscope"}, "new_horoscope"},
             {{"--other", "--quick-action=today_transit"}, "today_transit"},
             {{"--quick-action="}, ""},
             {{"--quick-action", "new_horoscope"}, std::nullopt},
             {{"x--quick-action=new_horoscope"}, std::nullopt},
         })
        EXPECT_EQ(HomeController::quickActionOf(c.arguments), c.action)
            << (c.arguments.empty() ? std::string("(none)") : c.arguments.back());
}

TEST_F(HomeControllerTest, QuickActionsOpenTheEditorOrTodaysTransit) {
    view.take();
    home->quickAction("new_horoscope", 100000);
    EXPECT_EQ(view.take(), std::vector<std::string>{"newHoroscope"});
    home->quickAction("today_transit", 104000);
    pumpMainLoop();
    EXPECT_TRUE(HoroscopeManager::isEmpty()) << "within five seconds of the last one: ignored";

    // This is 6000 ms after the accepted action at 100000; the ignored one at 104000 does not
    // count, although it was only 2000 ms ago.
    home->quickAction("today_transit", 106000);
    pumpMainLoop();
    ASSERT_EQ(HoroscopeManager::horoscopes().size(), 1u);
    auto transit = std::dynamic_pointer_cast<RadixHoroscope>(HoroscopeManager::current());
    ASSERT_TRUE(transit);
    // Named in the language in use.
    EXPECT_EQ(transit->name.rfind(Texts::isHungarian() ? "Tranzit - " : "Transit - ", 0), 0u) << transit->name;
    // The transit is not in the library yet, so it has to count as unsaved for the question at
    // closing to come up.
    EXPECT_TRUE(transit->isModified);

    view.take();
    // Accepted, being 6000 ms after 106000, and it moves the mark. The valid action 1000 ms later
    // is therefore ignored and the log stays empty.
    home->quickAction("unknown", 112000);
    home->quickAction("new_horoscope", 113000);
    EXPECT_EQ(view.take(), std::vector<std::string>{}) << "an unknown type is taken, and does nothing";
}

}  // namespace
}  // namespace nb

namespace nb {
namespace {

// A library found damaged at start: after the first frame the user is told
// which file it is and where its copy went (a child process: it has its own
// databases).
TEST(HomeControllerLibrary, ADamagedLibraryIsToldAfterTheFirstFrame) {
    const auto dir = test_support::freshDirectory("damaged-home");
    std::ofstream(dir / DB::GEONAMES_DB).close();
    // 8192 bytes of "x" are no database, so the library has to be treated as damaged when it is
    // opened.
    std::ofstream(dir / DB::HOROSCOPES_DB, std::ios::trunc) << std::string(8192, 'x');
    const int status = test_support::runInChild([&] {
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        // The databases come first: the damage is found here, and the home screen built afterwards
        // only reports it.
        DB::init(dir, Paths::assetsDir());
        HoroscopeManager::resetForTests();
        test_support::useLanguage("en");
        test_support::RecordingHomeView view;
        HomeController home(view, test_support::boxChartController());
        home.firstFrame(1200, 800);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        // ASSERT, because the lines below index the first alert.
        ASSERT_EQ(view.alerts.size(), 1u);
        EXPECT_NE(view.alerts[0].find((dir / DB::HOROSCOPES_DB).string()), std::string::npos) << view.alerts[0];
        EXPECT_NE(view.alerts[0].find(DB::libraryStatus().damagedCopy->string()), std::string::npos);
    });
    // The checks above ran in another process, so their outcome reaches this one only through the
    // exit status.
    EXPECT_EQ(status, 0);
}

TEST_F(HomeControllerTest, AWritableLibraryTellsNothing) {
    // The counterpart of the damaged library: the same first frame must raise no alert when the
    // library is in order.
    home->firstFrame(1200, 800);
    EXPECT_TRUE(view.alerts.empty());
}

}  // namespace
}  // namespace nb
