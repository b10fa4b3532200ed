/*
 * Pins down what the horoscope manager announces, in which order, and what state it is left in
 * after opening, switching, closing, saving and recalculating charts. A recorder turns the
 * manager's streams and the event bus into one text log, which the tests compare with an exact
 * list. Part of the work is finished by the main loop, so a test has to pump the loop before it
 * looks at the outcome; taking the log does that. The manager is static and shared, so the table
 * of operations restarts it before each case.
 */
#include "session/horoscope_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/app.h"
#include "session/close_manager.h"
#include "base/events.h"
#include "base/texts.h"
#include "base/main_loop.h"
#include "base/sqlite.h"
#include "controllers/astrogram_controller.h"
#include "session/db.h"
#include "base/error.h"
#include "models/time_zone_info.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"
#include "session/core_fixture.h"
#include "base/event_names.h"

using namespace nb;
using test_support::pumpMainLoop;

namespace {

// Every notification of the manager's streams and of the bus, as text, in
// delivery order.
class Recorder {
public:
    // Subscribes to the streams and the bus with handlers that append to the same log, so the
    // order between different streams can be checked too. The handlers copy the local name helper,
    // which ends with the constructor, and hold this, so a recorder must stay where it was built.
    // A null horoscope is written as "-".
    Recorder() {
        auto name = [](const HoroscopePtr& h) { return h ? h->getName() : std::string("-"); };
        subs_.push_back(HoroscopeManager::onOpen([=, this](const HoroscopePtr& h) { log_.push_back("onOpen " + name(h)); }));
        subs_.push_back(HoroscopeManager::onChange([=, this](const HoroscopePtr& h) { log_.push_back("onChange " + name(h)); }));
        subs_.push_back(HoroscopeManager::onClose([=, this](const HoroscopePtr& h) { log_.push_back("onClose " + name(h)); }));
        subs_.push_back(HoroscopeManager::onSwitch([=, this](const SwitchEvent& e) {
            log_.push_back("onSwitch " + name(e.horoscope) + " from " + name(e.previous));
        }));
        subs_.push_back(HoroscopeManager::onSave([=, this](const HoroscopePtr& h) { log_.push_back("onSave " + name(h)); }));
        subs_.push_back(HoroscopeManager::onRecentListRefreshed([this](const bool&) { log_.push_back("onRecent"); }));
        // A bus entry gets a chart's name only if the event carries a HoroscopePtr. The
        // recalculation event carries a report instead, so it is logged as the bare "bus
        // horoscopes.recalculated".
        subs_.push_back(Events::on([=, this](const Event& e) {
            std::string text = "bus " + e.name;
            if (auto h = e.dataAs<HoroscopePtr>()) text += " " + name(*h);
            log_.push_back(text);
        }));
    }
    // Pumps the main loop first, so that notifications still waiting there reach the log, then
    // hands the log over and leaves an empty one. A second call therefore returns only what came
    // after the first, and a call whose result is ignored serves to drop earlier entries.
    std::vector<std::string> take() {
        pumpMainLoop();
        return std::exchange(log_, {});
    }

private:
    // Kept as long as the recorder, because the handlers write into log_ through this.
    std::vector<Subscription> subs_;
    std::vector<std::string> log_;
};

// The charts the manager names ("Tranzit - ...") are named in Hungarian here.
class HoroscopeManagerTest : public test_support::CoreFixture {
protected:
    // The texts are loaded again after the language is set, since the expected names depend on it.
    void SetUp() override {
        CoreFixture::SetUp();
        App::language = "hu";
        Texts::init();
    }
    // Puts the language back and reloads the texts before the base class cleans up, so later tests
    // do not inherit Hungarian.
    void TearDown() override {
        App::language = language_;
        Texts::init();
        CoreFixture::TearDown();
    }
    // Read when the fixture object is built, which is before SetUp overwrites the language.
    std::string language_ = App::language;
};

// One operation with its expected trace. Both functions get the same list, so act can reach by
// index the charts that arrange opened; expected holds only what act causes, and title is the
// window title afterwards.
struct Case {
    std::string name;
    std::function<void(std::vector<HoroscopePtr>&)> arrange;  // opens what the case starts with
    std::function<void(std::vector<HoroscopePtr>&)> act;
    std::vector<std::string> expected;
    std::string title;
};

// Runs each operation from a fresh manager and compares the whole log, so an extra or a reordered
// notification fails as surely as an absent one.
TEST_F(HoroscopeManagerTest, NotificationSequencesAndTitlePerOperation) {
    // Opens a chart and remembers it; the position in the list is the opening order, so hs[0] is
    // "A" when A was opened first.
    auto openNamed = [](std::vector<HoroscopePtr>& hs, const std::string& n) {
        auto h = test_support::budapestChart(n);
        HoroscopeManager::open(h);
        hs.push_back(h);
    };
    // Opening gives onOpen, onSwitch, onChange and onRecent in that order. The first chart has no
    // predecessor and is reported as its own, hence "onSwitch A from A". Closing the current chart
    // switches to a neighbour before onClose is sent, and with nothing open the title is
    // "Nembrasky :: Nembrasky".
    const std::vector<Case> cases = {
        {"open first", [](auto&) {}, [&](auto& hs) { openNamed(hs, "A"); },
         {"onOpen A", "onSwitch A from A", "onChange A", "onRecent"},
         "A :: Nembrasky"},
        {"open second", [&](auto& hs) { openNamed(hs, "A"); }, [&](auto& hs) { openNamed(hs, "B"); },
         {"onOpen B", "onSwitch B from A", "onChange B", "onRecent"},
         "B :: Nembrasky"},
        {"add synastry", [&](auto& hs) { openNamed(hs, "A"); openNamed(hs, "B"); },
         [&](auto& hs) {
             auto s = std::make_shared<SynastryHoroscope>(*std::static_pointer_cast<RadixHoroscope>(hs[0]),
                                                          *std::static_pointer_cast<RadixHoroscope>(hs[1]));
             // Adding, unlike opening, leaves the recent list alone, so no onRecent is expected.
             HoroscopeManager::add(s);
         },
         {"onOpen A - B", "onSwitch A - B from B", "onChange A - B"},
         "A - B :: Nembrasky"},
        {"switch", [&](auto& hs) { openNamed(hs, "A"); openNamed(hs, "B"); },
         [&](auto& hs) { HoroscopeManager::switchTo(hs[0], HoroscopeManager::current()); },
         {"onSwitch A from B", "onChange A"}, "A :: Nembrasky"},
        {"close current of three, forced", [&](auto& hs) { openNamed(hs, "A"); openNamed(hs, "B"); openNamed(hs, "C"); },
         [&](auto& hs) { HoroscopeManager::close(hs[2], true); },
         {"onSwitch B from C", "onChange B", "onClose C"},
         "B :: Nembrasky"},
        {"close a non-current one makes its neighbour current",
         [&](auto& hs) { openNamed(hs, "A"); openNamed(hs, "B"); openNamed(hs, "C");
                         // A is current when C is closed, yet the expected entry is "onSwitch B
                         // from C": the closed chart is named as the previous one, and A loses its
                         // place to C's neighbour B.
                         HoroscopeManager::switchTo(hs[0], hs[2]); },
         [&](auto& hs) { HoroscopeManager::close(hs[2], true); },
         {"onSwitch B from C", "onChange B", "onClose C"},
         "B :: Nembrasky"},
        {"close the last one", [&](auto& hs) { openNamed(hs, "A"); },
         [&](auto& hs) { HoroscopeManager::close(hs[0], true); },
         {"onClose A"}, "Nembrasky :: Nembrasky"},
        {"close with nothing open", [](auto&) {}, [](auto&) { HoroscopeManager::close(); }, {},
         "Nembrasky :: Nembrasky"},
        {"closeAll", [&](auto& hs) { openNamed(hs, "A"); openNamed(hs, "B");
                                     // The edited chart is closed like the other one. closeAll
                                     // sends one onClose per chart in opening order, with no
                                     // switch or change on the way.
                                     std::static_pointer_cast<RadixHoroscope>(hs[0])->isModified = true; },
         [](auto&) { HoroscopeManager::closeAll(); }, {"onClose A", "onClose B"}, "Nembrasky :: Nembrasky"},
        {"reCalculate", [&](auto& hs) { openNamed(hs, "A"); }, [](auto&) { HoroscopeManager::reCalculate(); },
         {"onChange A"}, "A :: Nembrasky"},
        {"triggerChanged", [&](auto& hs) { openNamed(hs, "A"); openNamed(hs, "B"); },
         [&](auto& hs) { HoroscopeManager::triggerChanged(hs[0]); },
         {"onChange A"}, "B :: Nembrasky"},
        {"settings changed", [&](auto& hs) { openNamed(hs, "A"); },
         [](auto&) { Events::trigger("settings.changed"); pumpMainLoop(); },
         {"bus settings.changed", "onChange A", "bus horoscopes.recalculated"},
         "A :: Nembrasky"},
        {"newTransit", [](auto&) {},
         [](auto&) {
             GeoLocation place("Szeged", "HU", GeoPosition(20.1414, 46.253), "Europe/Budapest");
             // A fixed midday keeps the name predictable: 12:00 UTC is 13:00 in Budapest on that
             // day, so the date is 1 March either way.
             HoroscopeManager::newTransit(DateTime::utc(2024, 3, 1, 12), &place);
         },
         {"onOpen Tranzit - 2024. 03. 01.", "onSwitch Tranzit - 2024. 03. 01. from Tranzit - 2024. 03. 01.", "onChange Tranzit - 2024. 03. 01.",
          "onRecent"},
         "Tranzit - 2024. 03. 01. :: Nembrasky"},
        {"settings changed with a synastry current",
         [&](auto& hs) {
             openNamed(hs, "A");
             openNamed(hs, "B");
             // A synastry is current here, and the expected log has no onChange between the two
             // bus events, unlike the same operation with a single chart above.
             HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*std::static_pointer_cast<RadixHoroscope>(hs[0]),
                                                                       *std::static_pointer_cast<RadixHoroscope>(hs[1])));
         },
         [](auto&) { Events::trigger("settings.changed"); pumpMainLoop(); },
         {"bus settings.changed", "bus horoscopes.recalculated"}, "A - B :: Nembrasky"},
        {"a save rereads the recent list", [&](auto& hs) { openNamed(hs, "A"); },
         [](auto&) { HoroscopeManager::publishSaved(HoroscopeManager::current()); pumpMainLoop(); },
         {"onSave A", "onRecent"}, "A :: Nembrasky"},
        {"sync ready rereads the recent list", [&](auto& hs) { openNamed(hs, "A"); },
         [](auto&) { Events::trigger("sync.ready"); pumpMainLoop(); },
         {"bus sync.ready", "onRecent"}, "A :: Nembrasky"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test and so one static manager; without this the charts of one case
        // would still be open in the next.
        resetManager();
        std::vector<HoroscopePtr> hs;
        c.arrange(hs);
        // Subscribes only after arrange, so the openings that prepare a case are not compared.
        Recorder recorder;
        c.act(hs);
        EXPECT_EQ(recorder.take(), c.expected);
        // Read after the log was taken, when the main loop has already run.
        EXPECT_EQ(App::windowTitle(), c.title);
    }
}


// An unforced close only asks. The chart goes when a listener answers by closing it with force,
// and that happens in the main loop, not inside the call.
TEST_F(HoroscopeManagerTest, CloseGoesThroughTheBeforeCloseAnswer) {
    auto a = test_support::budapestChart("A");
    auto b = test_support::budapestChart("B");
    HoroscopeManager::open(a);
    HoroscopeManager::open(b);
    // The home screen's answer: an unmodified horoscope is closed at once.
    auto answer = CloseManager::onBeforeClose([](const std::shared_ptr<BeforeCloseEvent>& e) {
        // The true closes without asking. A plain close here would put the same question again.
        HoroscopeManager::close(e->horoscope, true);
    });
    Recorder recorder;
    HoroscopeManager::close(b);
    // The loop has not run yet, so both charts are still open; the take below pumps it and lets
    // the answer through.
    EXPECT_EQ(HoroscopeManager::horoscopes().size(), 2u) << "closed before the answer";
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"onSwitch A from B", "onChange A", "onClose B"}));
    EXPECT_EQ(HoroscopeManager::horoscopes().size(), 1u);
    EXPECT_EQ(App::windowTitle(), "A :: Nembrasky");
}

// With the close cancelled there must be no notification, and the chart must stay current, even
// after the time the manager waits for an answer has run out.
TEST_F(HoroscopeManagerTest, CancelledCloseKeepsTheHoroscopeOpen) {
    auto a = test_support::budapestChart("A");
    a->isModified = true;
    HoroscopeManager::open(a);
    auto answer = CloseManager::onBeforeClose([](const std::shared_ptr<BeforeCloseEvent>& e) { e->cancel(); });
    Recorder recorder;
    // The interruption is reported as text on standard output, so the capture has to span both the
    // call and the loop run.
    testing::internal::CaptureStdout();
    HoroscopeManager::close();
    // Runs the loop for three times the waiting period, so that a chart closed late by the timeout
    // would be noticed.
    test_support::runMainLoopFor(CloseManager::cancelWaitMilliseconds * 3);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(recorder.take(), std::vector<std::string>{});
    EXPECT_EQ(HoroscopeManager::current(), a);
    EXPECT_NE(out.find("Close esemény megszakítva."), std::string::npos);
}

// Closing the current chart makes the one before it current: from A, B, C the current chart goes
// from C to B and then to A.
TEST_F(HoroscopeManagerTest, ClosingKeepsTheNeighbourOrder) {
    std::vector<RadixHoroscopePtr> hs;
    for (const char* n : {"A", "B", "C"}) {
        hs.push_back(test_support::budapestChart(n));
        HoroscopeManager::open(hs.back());
    }
    HoroscopeManager::close(hs[2], true);
    EXPECT_EQ(HoroscopeManager::current(), hs[1]);
    HoroscopeManager::close(hs[1], true);
    EXPECT_EQ(HoroscopeManager::current(), hs[0]);
    // This chart was built for the call and never opened, so the close finds nothing to remove,
    // and the last open chart must stay current.
    HoroscopeManager::close(test_support::budapestChart("not open"), true);  // left alone
    EXPECT_EQ(HoroscopeManager::horoscopes().size(), 1u);
    EXPECT_EQ(HoroscopeManager::current(), hs[0]);
}

// A stored chart is recognised by its id, not by its object. Opening a second copy read from the
// database switches to the copy already open, so edits made there are not lost.
TEST_F(HoroscopeManagerTest, OpeningAStoredHoroscopeThatIsOpenSwitchesToIt) {
    auto stored = test_support::budapestChart("Tárolt");
    stored->save();
    // Saving gave the chart its id; this reads it back as a separate object, which becomes the
    // open one.
    auto first = RadixHoroscope::open(*stored->id);
    HoroscopeManager::open(first);
    HoroscopeManager::open(test_support::budapestChart("Más"));
    first->note = "unsaved edit";
    pumpMainLoop();  // the save's own notifications
    Recorder recorder;
    // A third object with the same id, read without the unsaved note. If it replaced the open one,
    // the note check below would fail.
    HoroscopeManager::open(RadixHoroscope::open(*stored->id));
    // There is no onOpen, because no chart was added, but the recent list is still refreshed.
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"onSwitch Tárolt from Más", "onChange Tárolt",
                                                         "onRecent"}));
    ASSERT_EQ(HoroscopeManager::horoscopes().size(), 2u);
    EXPECT_EQ(HoroscopeManager::current(), first);
    EXPECT_EQ(first->note, "unsaved edit");
    // Stops the test here if the list is empty, since the next line reads its first element.
    ASSERT_FALSE(HoroscopeManager::recent().empty());
    EXPECT_EQ(HoroscopeManager::recent()[0]->id, stored->id);  // the opening was stored
}

// A chart that was never stored has no id to match, so opening the same object again must be
// recognised by the object itself. It is switched to and recalculated, not listed twice.
TEST_F(HoroscopeManagerTest, OpeningAnOpenRecordAgainSwitchesToIt) {
    auto a = test_support::budapestChart("A");  // never stored
    HoroscopeManager::open(a);
    HoroscopeManager::open(test_support::budapestChart("B"));
    // Kept to be compared by pointer later: a recalculation puts a new result object in the chart.
    const auto oldResult = a->result;
    pumpMainLoop();
    Recorder recorder;
    HoroscopeManager::open(a);
    EXPECT_EQ(recorder.take(),
              (std::vector<std::string>{"onSwitch A from B", "onChange A", "onRecent"}));
    EXPECT_EQ(HoroscopeManager::horoscopes().size(), 2u);
    EXPECT_EQ(HoroscopeManager::current(), a);
    EXPECT_NE(a->result, oldResult);  // recalculated
}

// Covers the charts that are not current as well: B is current, while A and the two charts inside
// the synastry must also get new results.
TEST_F(HoroscopeManagerTest, SettingsChangeRecalculatesEveryOpenChart) {
    auto a = test_support::budapestChart("A");
    auto b = test_support::budapestChart("B", DateTime::utc(1971, 2, 3, 4, 5));
    HoroscopeManager::open(a);
    HoroscopeManager::open(b);
    auto synastry = std::make_shared<SynastryHoroscope>(*a, *b);
    HoroscopeManager::add(synastry);
    // Takes the synastry out of the current place, so its two charts are tested as background
    // ones.
    HoroscopeManager::switchTo(b, synastry);
    pumpMainLoop();
    const auto before = std::vector<CalculationResultPtr>{a->result, b->result, synastry->first->result,
                                                          synastry->second->result};
    Events::trigger("settings.changed");
    pumpMainLoop();
    const auto after = std::vector<CalculationResultPtr>{a->result, b->result, synastry->first->result,
                                                         synastry->second->result};
    for (std::size_t i = 0; i < before.size(); ++i) {
        // A null result would also differ from the old one and pass the next check, so it is ruled
        // out first.
        ASSERT_TRUE(after[i]) << i;
        EXPECT_NE(after[i], before[i]) << "chart " << i << " kept its old result";
    }
}

// A transit made without arguments takes the present time and the default location, is calculated
// at once, and counts as modified with no id because nothing has stored it.
TEST_F(HoroscopeManagerTest, NewTransitOpensAModifiedUnsavedChartOfNow) {
    HoroscopeManager::newTransit();
    // The cast gives null for another kind of horoscope, and the assertion then stops before h is
    // used.
    auto h = std::dynamic_pointer_cast<RadixHoroscope>(HoroscopeManager::current());
    ASSERT_TRUE(h);
    const DateTime reading = h->dateTime;
    EXPECT_EQ(h->name, "Tranzit - " + DateTimeExtension::YYMMDD(reading));
    EXPECT_TRUE(h->isModified);
    EXPECT_FALSE(h->id);
    EXPECT_TRUE(h->result);
    EXPECT_EQ(h->location, App::settings.defaultLocation);
    // The reading is the present moment at the place.
    auto info = DateTimeExtension::toGMT(reading, h->timeZoneType, h->location);
    // The chart holds a local reading, so it is converted to UTC before it is compared with the
    // clock. A lag from 0 up to 60,000 ms passes; a zone mistaken by one hour would shift it by
    // 3,600,000 ms and fail.
    long long lag = DateTime::nowUtc().millisecondsSinceEpoch() - info.utc.millisecondsSinceEpoch();
    EXPECT_GE(lag, 0);
    EXPECT_LT(lag, 60'000);

    GeoLocation place("Szeged", "HU", GeoPosition(20.1414, 46.253), "Europe/Budapest");
    HoroscopeManager::newTransit(DateTime::utc(2024, 3, 1, 12), &place);
    auto second = std::dynamic_pointer_cast<RadixHoroscope>(HoroscopeManager::current());
    EXPECT_EQ(second->name, "Tranzit - 2024. 03. 01.");
    EXPECT_EQ(second->location.city, "Szeged");
    // The second transit is opened beside the first and does not replace it.
    EXPECT_EQ(HoroscopeManager::horoscopes().size(), 2u);
}

// The year 9000 cannot be calculated, so open throws. It must do so before it touches any state:
// no notification, no new entry, the same current chart, and no opening time on the refused chart.
TEST_F(HoroscopeManagerTest, FailingCalculationChangesNothing) {
    HoroscopeManager::open(test_support::budapestChart("A"));
    pumpMainLoop();
    auto bad = test_support::budapestChart("Too far", DateTime::utc(9000, 1, 1));
    Recorder recorder;
    EXPECT_THROW(HoroscopeManager::open(bad), AppError);
    EXPECT_EQ(recorder.take(), std::vector<std::string>{});
    EXPECT_EQ(HoroscopeManager::horoscopes().size(), 1u);
    EXPECT_EQ(HoroscopeManager::current()->getName(), "A");
    EXPECT_FALSE(bad->lastOpened);
}

// One chart that cannot be calculated must not stop the others. Failures are gathered in a report
// that is published on the bus, and the failing charts keep their earlier results.
TEST_F(HoroscopeManagerTest, RecalculationGoesOnPastAFailingChartAndReportsIt) {
    auto a = test_support::budapestChart("A");
    auto b = test_support::budapestChart("B");
    auto c = test_support::budapestChart("C");
    for (const auto& h : {a, b, c}) HoroscopeManager::open(h);
    auto synastry = std::make_shared<SynastryHoroscope>(*a, *b);
    HoroscopeManager::add(synastry);
    // C is made current because it can still be calculated, so exactly one onChange is expected.
    HoroscopeManager::switchTo(c, synastry);
    pumpMainLoop();
    // B and the synastry's second chart cannot be calculated any more.
    b->dateTime = DateTime::utc(9000, 1, 1);
    // Only the second chart is spoiled. The first could be calculated alone, which lets the test
    // show that it is left unchanged too.
    synastry->second->dateTime = DateTime::utc(9000, 1, 1);
    const auto oldA = a->result, oldB = b->result, oldC = c->result;
    const auto oldInner = synastry->first->result, oldOuter = synastry->second->result;

    // Stays null until the event arrives with a report, so the assertion below also proves that
    // one was sent.
    std::shared_ptr<const RecalculationReport> published;
    auto sub = Events::on([&](const Event& e) {
        if (e.name == EventNames::HOROSCOPES_RECALCULATED)
            if (auto r = e.dataAs<std::shared_ptr<const RecalculationReport>>()) published = *r;
    });
    Recorder recorder;
    // The errors are written while the loop is pumped inside take, so the capture must begin
    // before that and end after it.
    testing::internal::CaptureStderr();
    Events::trigger(EventNames::SETTINGS_CHANGED);
    const auto log = recorder.take();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_NE(a->result, oldA);
    EXPECT_NE(c->result, oldC);
    EXPECT_EQ(b->result, oldB);  // kept its earlier chart
    EXPECT_EQ(synastry->first->result, oldInner);  // a synastry changes as a whole or not at all
    EXPECT_EQ(synastry->second->result, oldOuter);
    EXPECT_EQ(log, (std::vector<std::string>{"bus settings.changed", "onChange C", "bus horoscopes.recalculated"}));
    ASSERT_TRUE(published);
    // Charts are listed in opening order, A before C; the failures below follow the same order, B
    // before the synastry.
    EXPECT_EQ(published->recalculated, (std::vector<HoroscopePtr>{a, c}));
    ASSERT_EQ(published->failed.size(), 2u);
    EXPECT_EQ(published->failed[0].horoscope, b);
    EXPECT_EQ(published->failed[1].horoscope, synastry);
    EXPECT_NE(published->message().find("B"), std::string::npos) << published->message();
    EXPECT_NE(err.find("\"B\""), std::string::npos) << err;

    // A failing current chart is reported and not announced as changed.
    HoroscopeManager::switchTo(b, c);
    // Drops what the switch to B announced, so the next log holds only the recalculation.
    recorder.take();
    // Called directly, it returns the report as well as publishing it. A and C succeed, B and the
    // synastry fail again, which gives the two counts of 2.
    auto report = HoroscopeManager::reCalculateAll();
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"bus horoscopes.recalculated"});
    EXPECT_EQ(report.recalculated.size(), 2u);
    EXPECT_EQ(report.failed.size(), 2u);
}

// The manager starts without a chart controller and accepts one; a second call throws, even with a
// different controller.
TEST_F(HoroscopeManagerTest, ChartControllerIsSetOnce) {
    EXPECT_EQ(HoroscopeManager::astrogram(), nullptr);
    HoroscopeManager::setAstrogram(std::make_shared<AstrogramController>(AstrogramContext{}));
    EXPECT_NE(HoroscopeManager::astrogram(), nullptr);
    EXPECT_THROW(HoroscopeManager::setAstrogram(std::make_shared<AstrogramController>(AstrogramContext{})), AppError);
}

// Steps through the answers for the current radix chart: null with nothing open, the chart itself,
// and for a synastry the first chart until a controller is set, after which the paint mode
// decides.
TEST_F(HoroscopeManagerTest, CurrentRadixFollowsTheSynastryPaintMode) {
    EXPECT_EQ(RadixHoroscope::current(), nullptr);
    EXPECT_EQ(SynastryHoroscope::current(), nullptr);
    auto a = test_support::budapestChart("A");
    auto b = test_support::budapestChart("B");
    HoroscopeManager::open(a);
    EXPECT_EQ(RadixHoroscope::current(), a);
    EXPECT_EQ(SynastryHoroscope::current(), nullptr);
    HoroscopeManager::open(b);
    auto synastry = std::make_shared<SynastryHoroscope>(*a, *b);
    HoroscopeManager::add(synastry);
    EXPECT_EQ(SynastryHoroscope::current(), synastry);
    EXPECT_EQ(RadixHoroscope::current(), synastry->first);  // no chart controller yet: inner chart
    // A controller whose painters draw nothing: only its paint mode counts.
    struct BlankPainter : AstrogramPainter {
        BlankPainter() : AstrogramPainter(ThemeColors{}, nullptr) {}
        void paint(Canvas&, Size) override {}
    };
    AstrogramContext context;
    context.theme = [] { return ThemeColors{}; };
    context.buildPainter = [](const AstrogramPainterRequest&) { return std::make_shared<BlankPainter>(); };
    auto chart = std::make_shared<AstrogramController>(context);
    // Only A's result is given to the controller, as the checks below depend on the paint mode and
    // not on what is drawn.
    chart->setResult(a->result);
    HoroscopeManager::setAstrogram(chart);
    EXPECT_EQ(RadixHoroscope::current(), synastry->first);
    chart->setSynastryPaintMode(SynastryPaintMode::outerInner);
    EXPECT_EQ(RadixHoroscope::current(), synastry->second);
    chart->setSynastryPaintMode(SynastryPaintMode::separated);
    EXPECT_EQ(RadixHoroscope::current(), synastry->second);
}

// Six charts are stored but only five come back, so the limit of the list is tested too. Nothing
// is opened or saved after the restart, so the list must have been read by the restart itself.
TEST_F(HoroscopeManagerTest, InitReadsTheRecentList) {
    for (const char* n : {"A", "B", "C", "D", "E", "F"}) test_support::budapestChart(n)->save();
    resetManager();
    EXPECT_EQ(HoroscopeManager::recent().size(), 5u);
}

}  // namespace
