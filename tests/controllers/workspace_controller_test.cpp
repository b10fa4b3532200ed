// The workspace without its widgets: the events of the frame requests, the
// fit and the narrow-window collapse after a page appears, the silent close
// on a synastry, the flags that follow the paint mode, the ribbon's year and
// the requests that reach nothing once the workspace is gone.
#include "controllers/workspace_controller.h"

#include <gtest/gtest.h>

#include "controllers/controller_fixture.h"
#include "base/event_names.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

using test_support::budapestChart;
using test_support::pumpMainLoop;

// The tests look only at whether a page exists and whether it is a new object, so it needs no
// content.
struct Page : FramePage {};

// Writes down the calls it gets, in order, and holds back the tasks meant for the next frame until
// the test calls drawFrame(). That lets a test look at the state both before and after the frame.
// Redraws are only counted, so they do not appear in the log.
class RecordingWorkspaceView : public WorkspaceView {
public:
    std::vector<std::string> log;
    std::vector<std::function<void()>> frameTasks;
    int width = 1200;
    bool shown = true;
    int redraws = 0;
    WorkspaceController* workspace = nullptr;

    // The split view's part of a redraw: the tabs on the left, the pane on
    // the right while there is a page.
    void redraw() override {
        ++redraws;
        // Only the address is used. Being static, it stays valid after the call and is the same at
        // each redraw, so the left side does not seem to change.
        static const int tabs = 0;
        workspace->splitController().setLeft(&tabs);
        workspace->splitController().setRight(workspace->hasPage() ? workspace->frameController().frame().get()
                                                                   : nullptr);
    }
    void afterNextFrame(std::function<void()> task) override {
        log.push_back("afterNextFrame");
        frameTasks.push_back(std::move(task));
    }
    bool isShown() const override { return shown; }
    int windowWidth() const override { return width; }
    void showPage() override { log.push_back("show page"); }
    void frameShown() override {
        log.push_back("frame shown");
        if (shownHook) shownHook();
    }
    std::function<void()> shownHook;
    void pageNotAvailable() override { log.push_back("not available"); }
    void refreshStrip() override { log.push_back("strip"); }
    void drawFrame() {
        // The list is emptied before the tasks run, so a task that asks for another frame lands in
        // the new list and waits for the next drawFrame() instead of growing the one being walked.
        auto tasks = std::exchange(frameTasks, {});
        for (auto& t : tasks) t();
    }
};

class WorkspaceControllerTest : public test_support::HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // The registered pages are shared by the whole process, so they are cleared here and again
        // in TearDown() to keep them out of other tests.
        FramePages::resetForTests();
        for (const auto& id : FramePages::ids()) {
            if (id == FrameIds::MUNDANE_CORRECTION) continue;  // a page not built in
            FramePages::registerPage(id, [](const auto&) { return std::make_shared<Page>(); });
        }
        anna = budapestChart("Anna");
        HoroscopeManager::open(anna);
        pumpMainLoop();
        workspace = std::make_unique<WorkspaceController>(home->mainController(), wview);
        // redraw() reaches the split through this pointer, so it has to be set before start().
        wview.workspace = workspace.get();
        workspace->start();
        // Set only after start(), so a frame shown during the start is not recorded.
        wview.shownHook = [this] { recordShown(*workspace); };
        events = Events::on([this](const Event& e) {
            if (e.name != EventNames::FRAME_CLOSED) return;
            const Json& d = *e.dataAs<Json>();
            // An absent id or title is written as "none", which keeps it apart from an empty
            // title, written as nothing after the slash.
            auto text = [](const Json& v) { return v.is_null() ? std::string("none") : v.get<std::string>(); };
            published.push_back(e.name + " " + text(d["id"]) + " / " + text(d["title"]));
        });
        pumpMainLoop();
        // What the start itself logged is dropped, so each test's log begins with its own first
        // request.
        wview.log.clear();
    }
    void TearDown() override {
        // The listener captures the fixture and the workspace uses the main controller of the home
        // fixture, so both go before HomeFixture::TearDown().
        events.cancel();
        workspace.reset();
        FramePages::resetForTests();
        HomeFixture::TearDown();
    }
    // Asks through the main controller instead of calling the workspace directly, then runs the
    // main loop so that the request has arrived when this returns.
    void request(std::optional<std::string> id, std::optional<std::string> title = std::nullopt) {
        home->mainController().showFrame(std::move(id), std::move(title));
        pumpMainLoop();
    }
    // The bus's "frame.closed" notices, and the frames the view was told it
    // shows, in their order.
    std::vector<std::string> takePublished() { return std::exchange(published, {}); }
    void recordShown(WorkspaceController& w) {
        shown.push_back("shown " + w.frameId().value_or("none") + " / " + w.frameController().title().value_or("none"));
    }
    std::vector<std::string> takeShown() { return std::exchange(shown, {}); }

    RecordingWorkspaceView wview;
    std::unique_ptr<WorkspaceController> workspace;
    std::shared_ptr<RadixHoroscope> anna;
    Subscription events;
    std::vector<std::string> published, shown;
};

TEST_F(WorkspaceControllerTest, FrameRequestsPublishTheCloseOfTheOldFrameAndShowTheNew) {
    struct Step {
        const char* name;
        std::optional<std::string> id;
        std::optional<std::string> title;
        std::vector<std::string> published;
        std::vector<std::string> shown;
        bool page;
    };
    // The steps build on each other and cannot be reordered. Ids are case sensitive: "Transits" is
    // unknown, yet it is kept as the current id. That is why repeating it publishes nothing and
    // the next known page closes "Transits / Wrong". A request without a title ends up with an
    // empty one, hence "shown personars / ".
    const Step steps[] = {
        {"the first request", "transits", "Transits", {"frame.closed none / none"}, {"shown transits / Transits"}, true},
        {"the same id again: a fresh page, no close", "transits", "Transits", {}, {"shown transits / Transits"}, true},
        {"another page replaces it", "revolutions", "Revolutions", {"frame.closed transits / Transits"},
         {"shown revolutions / Revolutions"}, true},
        {"an unknown id empties the pane", "Transits", "Wrong", {"frame.closed revolutions / Revolutions"}, {}, false},
        {"the unknown id again publishes nothing", "Transits", "Wrong", {}, {}, false},
        {"a known id after it", "personars", std::nullopt, {"frame.closed Transits / Wrong"}, {"shown personars / "},
         true},
        {"closing the pane", std::nullopt, std::nullopt, {"frame.closed personars / "}, {}, false},
    };
    const FramePage* previous = nullptr;
    for (const auto& s : steps) {
        request(s.id, s.title);
        pumpMainLoop();
        EXPECT_EQ(takePublished(), s.published) << s.name;
        EXPECT_EQ(takeShown(), s.shown) << s.name;
        EXPECT_EQ(workspace->hasPage(), s.page) << s.name;
        EXPECT_EQ(workspace->frameId(), s.id) << s.name;
        if (s.page) {
            EXPECT_NE(workspace->frameController().frame().get(), previous) << s.name << ": a new page each time";
            previous = workspace->frameController().frame().get();
        }
    }
}

TEST_F(WorkspaceControllerTest, APageInTheEmptyPaneFitsTheChartAfterTheNextFrameAReplacementDoesNot) {
    request("transits", "Transits");
    // The fit is asked for before the page is shown, but it runs only when the frame is drawn, and
    // this test never draws one.
    EXPECT_EQ(wview.log, (std::vector<std::string>{"afterNextFrame", "show page", "frame shown"}));
    EXPECT_DOUBLE_EQ(workspace->splitController().ratio(), 0.6);
    wview.log.clear();
    request("transits", "Transits");
    EXPECT_EQ(wview.log, (std::vector<std::string>{"show page", "frame shown"})) << "the pane was not empty";
    // Any ratio other than the starting 0.6 would do; it shows that the replacement leaves a split
    // set by hand alone.
    workspace->splitController().setRatio(0.75);
    request("revolutions");
    EXPECT_DOUBLE_EQ(workspace->splitController().ratio(), 0.75) << "a replaced page keeps the split";

    // Closing the pane fits once more; a page after it starts at 60 % again.
    wview.log.clear();
    workspace->closePane();
    pumpMainLoop();
    EXPECT_EQ(wview.log, (std::vector<std::string>{"afterNextFrame"}));
    EXPECT_DOUBLE_EQ(workspace->splitController().ratio(), 1) << "the tabs take the whole width";
    request("personars");
    EXPECT_DOUBLE_EQ(workspace->splitController().ratio(), 0.6);
}

TEST_F(WorkspaceControllerTest, OnANarrowWindowAPageInTheEmptyPaneTakesTheWholeWidth) {
    struct Case {
        int width;
        double ratio;
    };
    // These are the two sides of the narrow-window boundary. A ratio of 0 leaves the tabs no
    // width, so the page fills the window.
    for (const Case c : {Case{600, 0.0}, Case{601, 0.6}}) {
        // The collapse applies only to a page that appears in an empty pane, so each case empties
        // it first. Drawing a frame then runs the task left by that close, before the new width is
        // set.
        request(std::nullopt);
        wview.drawFrame();
        wview.width = c.width;
        request("transits", "Transits");
        EXPECT_DOUBLE_EQ(workspace->splitController().ratio(), 0.6) << c.width << ": until the frame is drawn";
        wview.drawFrame();
        EXPECT_DOUBLE_EQ(workspace->splitController().ratio(), c.ratio) << c.width;
    }
}

TEST_F(WorkspaceControllerTest, AKnownPageThatIsNotBuiltInEmptiesThePaneAndSaysSo) {
    // This id is among the known ones, but SetUp() registered no page for it. The request still
    // replaces the current id, so the close of the empty frame is published as usual.
    request("mundane-correction", "Mundane correction");
    EXPECT_FALSE(workspace->hasPage());
    EXPECT_EQ(wview.log, (std::vector<std::string>{"afterNextFrame", "not available"}));
    EXPECT_EQ(takePublished(), std::vector<std::string>{"frame.closed none / none"});
}

TEST_F(WorkspaceControllerTest, SwitchingToASynastryClosesThePageSilently) {
    request("transits", "Transits");
    // Both records are emptied so that the later checks cover only what the switches cause.
    takePublished();
    takeShown();
    auto bela = budapestChart("Béla", DateTime::utc(1970, 1, 2, 3, 4));
    HoroscopeManager::open(bela);
    pumpMainLoop();
    EXPECT_TRUE(workspace->hasPage()) << "a radix switch keeps the page";
    HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*anna, *bela));
    pumpMainLoop();
    EXPECT_FALSE(workspace->hasPage());
    // The page is gone but its id stays, so hasPage() and frameId() have to be asked separately.
    EXPECT_EQ(workspace->frameId(), std::optional<std::string>("transits"));
    EXPECT_EQ(takePublished(), std::vector<std::string>{});
    // The same frame again: no "frame.closed", the id was kept.
    HoroscopeManager::switchTo(anna);
    pumpMainLoop();
    request("transits", "Transits");
    EXPECT_EQ(takePublished(), std::vector<std::string>{});
    EXPECT_EQ(takeShown(), std::vector<std::string>{"shown transits / Transits"});
}

TEST_F(WorkspaceControllerTest, TheSynastryFlagsFollowThePaintModeOnlyAfterTheChartChanges) {
    using Flags = WorkspaceController::SynastryFlags;
    EXPECT_EQ(*workspace->synastryFlags(), (Flags{false, true, false}));
    home->chart()->setSynastryPaintMode(SynastryPaintMode::separated);
    pumpMainLoop();
    EXPECT_EQ(*workspace->synastryFlags(), (Flags{false, true, false})) << "no event yet";
    // This pointer is taken before the change and read after it, so the test fails if the
    // workspace puts a new object in place of the one others may already hold.
    const auto flags = workspace->synastryFlags();
    const std::pair<const char*, std::function<void()>> publishers[] = {
        {"the chart's change", [] { AstrogramController::publishChange(); }},
        {EventNames::SETTINGS_CHANGED, [] { Events::trigger(EventNames::SETTINGS_CHANGED); }},
    };
    // All three flags are set to true before each event, a combination that is never expected.
    // Without that the second event would pass on the values left by the first, even if it updated
    // nothing.
    for (const auto& [name, publish] : publishers) {
        *flags = Flags{true, true, true};
        home->chart()->setSynastryPaintMode(SynastryPaintMode::separated);
        wview.log.clear();
        publish();
        pumpMainLoop();
        EXPECT_EQ(*flags, (Flags{false, false, true})) << name << ": the same object, changed in place";
        // at() throws on an empty log, so a missing refresh fails the test as well as one that
        // comes late.
        EXPECT_EQ(wview.log.at(0), "strip") << name;
    }
}

TEST_F(WorkspaceControllerTest, TheYearStartsAtTodaysAndFollowsYearChanged) {
    const int today = workspace->year();
    EXPECT_GE(today, 2024);
    Events::trigger(EventNames::YEAR_CHANGED, 1984);
    // The text comes after the number on purpose: if it were accepted, the year would end at 1985
    // instead of 1984.
    Events::trigger(EventNames::YEAR_CHANGED, std::string("1985"));  // not a year: ignored
    pumpMainLoop();
    EXPECT_EQ(workspace->year(), 1984);
}

TEST_F(WorkspaceControllerTest, ARequestAfterTheWorkspaceIsGoneReachesNothingAndANewOneListensAnew) {
    workspace.reset();
    request("transits", "Transits");
    // The fixture's own listener is still active here, so the empty list shows that nobody
    // published a close, not that nobody heard it.
    EXPECT_EQ(takePublished(), std::vector<std::string>{});

    // Declared before the controller that refers to it, so it is destroyed after it.
    RecordingWorkspaceView other;
    WorkspaceController again(home->mainController(), other);
    other.workspace = &again;
    other.shownHook = [&] { recordShown(again); };
    again.start();
    request("transits", "Transits");
    EXPECT_TRUE(again.hasPage());
    // The new workspace does not take over a frame from the old one: its first request closes
    // "none / none" again.
    EXPECT_EQ(takePublished(), (std::vector<std::string>{"frame.closed none / none"}));
    EXPECT_EQ(takeShown(), (std::vector<std::string>{"shown transits / Transits"}));

    // A workspace no longer on screen drops what still arrives.
    other.shown = false;
    request("revolutions");
    // The request is dropped as a whole: the id stays at the last frame shown while the workspace
    // was on screen.
    EXPECT_EQ(again.frameId(), std::optional<std::string>("transits"));
}

}  // namespace
}  // namespace nb
