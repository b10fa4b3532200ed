// The program as the user starts it: its window, its title, its title bar by
// the window manager, separate instances, the arguments handed on and the
// exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "launcher_support.h"
#include "support/test_home.h"

namespace launcher_test {
namespace {

constexpr const char* FULL_TITLE = "Nembrasky :: Nembrasky";

// The window of the process titled `title`, once there is one on screen.
// The limit is generous: two programs starting at once on a loaded machine
// (the checked build compiling beside the suite) took over 15 s each; the
// wait ends as soon as the window shows.
std::optional<Window> waitForWindow(XDisplay& x, pid_t pid, const std::string& title,
                                    std::chrono::milliseconds limit = 45000ms) {
    std::optional<Window> found;
    waitUntil(
        [&] {
            for (Window w : x.windowsTitled(title))
                if (x.pid(w) == pid && x.viewable(w)) found = w;
            return found.has_value();
        },
        limit);
    return found;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(LauncherWindow, IsMaximisedAndTitledOnceTheApplicationHasShownIt) {
    RealWindowManager wm;
    ASSERT_TRUE(wm.running());
    XDisplay x;
    ChildProcess app({program().string()});
    auto window = waitForWindow(x, app.pid(), FULL_TITLE);
    ASSERT_TRUE(window) << "no window titled " << FULL_TITLE;
    // The manager maximises the window to the whole screen.
    ASSERT_TRUE(waitUntil([&] {
        auto g = x.geometry(*window);
        auto root = x.rootGeometry();
        return g.width == root.width && g.height == root.height;
    }));
    auto state = x.atomList(*window, "_NET_WM_STATE");
    EXPECT_TRUE(contains(state, "_NET_WM_STATE_MAXIMIZED_VERT"));
    EXPECT_TRUE(contains(state, "_NET_WM_STATE_MAXIMIZED_HORZ"));
    EXPECT_FALSE(contains(state, "_NET_WM_STATE_FULLSCREEN"));
    EXPECT_FALSE(contains(state, "_NET_WM_STATE_HIDDEN"));
    screenshot("launcher-maximised");
    EXPECT_TRUE(app.alive());
}

TEST(LauncherWindow, TwoStartsGiveTwoIndependentWindows) {
    XDisplay x;
    ChildProcess first({program().string()});
    ChildProcess second({program().string()});
    auto firstWindow = waitForWindow(x, first.pid(), FULL_TITLE);
    auto secondWindow = waitForWindow(x, second.pid(), FULL_TITLE);
    ASSERT_TRUE(firstWindow);
    ASSERT_TRUE(secondWindow);
    EXPECT_NE(*firstWindow, *secondWindow);
    // Ending one leaves the other running with its window.
    first.terminate();
    EXPECT_FALSE(first.alive());
    EXPECT_TRUE(second.alive());
    EXPECT_TRUE(x.viewable(*secondWindow));
    EXPECT_EQ(x.title(*secondWindow), FULL_TITLE);
}

// ---- with the stand-in application library

struct ProbeRun {
    std::filesystem::path report = test_support::freshDirectory("probe") / "report.txt";
    std::map<std::string, std::string> environment() const {
        return {{"NEMBRASKY_APP_LIBRARY", probeLibrary().string()}, {"NEMBRASKY_PROBE_REPORT", report.string()}};
    }
    std::multimap<std::string, std::string> waitForShown(std::chrono::milliseconds limit = 15000ms) const {
        waitUntil([&] { return readReport(report).count("shown") == 1; }, limit);
        return readReport(report);
    }
};

std::string value(const std::multimap<std::string, std::string>& report, const std::string& key) {
    auto it = report.find(key);
    return it == report.end() ? "<missing>" : it->second;
}

TEST(LauncherWindow, ArgumentsAfterTheProgramNameReachTheEntryPoint) {
    ProbeRun probe;
    ChildProcess app({program().string(), "--first", "two words", "ő ű"}, probe.environment());
    auto report = probe.waitForShown();
    ASSERT_EQ(value(report, "shown"), "1");
    EXPECT_EQ(value(report, "argc"), "3");
    std::vector<std::string> args;
    for (auto [it, end] = report.equal_range("arg"); it != end; ++it) args.push_back(it->second);
    EXPECT_EQ(args, (std::vector<std::string>{"--first", "two words", "ő ű"}));
    EXPECT_EQ(value(report, "argv_terminated"), "1");
}

TEST(LauncherWindow, EntryPointFindsTheViewInTheHiddenWindow) {
    ProbeRun probe;
    auto env = probe.environment();
    env["NEMBRASKY_ASSETS"] = "/some/assets";
    ChildProcess app({program().string()}, env);
    auto report = probe.waitForShown();
    EXPECT_EQ(value(report, "view_in_window"), "1");
    EXPECT_EQ(value(report, "view_is_focus"), "1");
    EXPECT_EQ(value(report, "window_visible"), "0");  // until the application shows it
    EXPECT_EQ(value(report, "default_size"), "1280x720");
    EXPECT_EQ(value(report, "assets"), "/some/assets");
    EXPECT_EQ(value(report, "ready"), "1");
}

TEST(LauncherWindow, TabMovesThroughTheApplicationsControlsInsideTheView) {
    ProbeRun probe;
    auto env = probe.environment();
    env["NEMBRASKY_PROBE_TAB"] = "1";
    ChildProcess app({program().string()}, env);
    auto report = probe.waitForShown();
    EXPECT_EQ(value(report, "tab1"), "second");
    EXPECT_EQ(value(report, "tab2"), "first");
}

TEST(LauncherWindow, NoArgumentsGiveAnEmptyList) {
    ProbeRun probe;
    ChildProcess app({program().string()}, probe.environment());
    auto report = probe.waitForShown();
    EXPECT_EQ(value(report, "argc"), "0");
    EXPECT_EQ(report.count("arg"), 0u);
    EXPECT_EQ(value(report, "argv_terminated"), "1");
}

// The title bar by the window manager's name: only an X11 window manager
// other than GNOME Shell gets the plain title.
struct TitleBarCase {
    const char* name;
    const char* windowManager;  // nullptr: none; "openbox": the real one; else pretended
    const char* titlebar;
    const char* windowTitle;
};

void PrintTo(const TitleBarCase& c, std::ostream* os) { *os << c.name; }

class LauncherTitleBar : public testing::TestWithParam<TitleBarCase> {};

TEST_P(LauncherTitleBar, FollowsTheWindowManager) {
    const auto& c = GetParam();
    std::optional<RealWindowManager> real;
    std::optional<PretendedWindowManager> pretended;
    if (c.windowManager && std::string(c.windowManager) == "openbox") {
        real.emplace();
        ASSERT_TRUE(real->running());
    } else if (c.windowManager) {
        pretended.emplace(c.windowManager);
    }
    ProbeRun probe;
    ChildProcess app({program().string()}, probe.environment());
    auto report = probe.waitForShown();
    ASSERT_EQ(value(report, "shown"), "1");
    EXPECT_EQ(value(report, "titlebar"), c.titlebar);
    EXPECT_EQ(value(report, "window_title"), c.windowTitle);
    if (std::string(c.titlebar) == "header") {
        EXPECT_EQ(value(report, "header_title"), "Nembrasky");
        EXPECT_EQ(value(report, "close_button"), "1");
    }
    waitUntil([] { return false; }, 500ms);  // let the window draw
    screenshot(std::string("launcher-titlebar-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(
    ByWindowManager, LauncherTitleBar,
    testing::Values(TitleBarCase{"no_window_manager", nullptr, "plain", "Nembrasky"},
                    TitleBarCase{"openbox", "openbox", "plain", "Nembrasky"},
                    TitleBarCase{"gnome_shell", "GNOME Shell", "header", "Nembrasky"},
                    TitleBarCase{"gnome_shell_lookalike", "GNOME Shell 2", "plain", "Nembrasky"}),
    [](const testing::TestParamInfo<TitleBarCase>& info) { return std::string(info.param.name); });

// ---- how the run ends

TEST(LauncherExit, EndsWithTheStatusTheApplicationAsksFor) {
    ProbeRun probe;
    auto env = probe.environment();
    env["NEMBRASKY_PROBE_EXIT"] = "3";
    ChildProcess app({program().string()}, env);
    EXPECT_EQ(app.waitForExit(15000ms), 3);
}

TEST(LauncherExit, EndsWhenTheEntryPointFails) {
    ProbeRun probe;
    auto env = probe.environment();
    env["NEMBRASKY_PROBE_START_STATUS"] = "4";
    ChildProcess app({program().string()}, env);
    EXPECT_EQ(app.waitForExit(15000ms), 4);
}

// Sends the window manager's close request to a window.
void askToClose(XDisplay& x, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x.get(), window, False, NoEventMask, &event);
    XFlush(x.get());
}

TEST(LauncherExit, AMissingApplicationLibraryIsShownAndEndsWithStatusOne) {
    auto dir = test_support::freshDirectory("nolib");
    XDisplay x;
    ChildProcess app({program().string()}, {{"NEMBRASKY_APP_LIBRARY", (dir / "libnothing.so").string()}});
    // A message window says so; the program's own window stays hidden.
    auto message = waitForWindow(x, app.pid(), "Nembrasky");
    ASSERT_TRUE(message) << "no message window";
    EXPECT_TRUE(x.windowsTitled(FULL_TITLE).empty());
    EXPECT_TRUE(app.alive());
    askToClose(x, *message);
    EXPECT_EQ(app.waitForExit(15000ms), 1);
}

TEST(LauncherExit, AMessageWindowDestroyedFromOutsideEndsTheProgram) {
    // No fonts: the start fails and says so in a message window.
    auto assets = test_support::freshDirectory("no-assets");
    XDisplay x;
    ChildProcess app({program().string()}, {{"NEMBRASKY_ASSETS", assets.string()}});
    auto message = waitForWindow(x, app.pid(), "Nembrasky");
    ASSERT_TRUE(message) << "no message window";
    XDestroyWindow(x.get(), *message);
    XFlush(x.get());
    EXPECT_EQ(app.waitForExit(10000ms), 1);
}

TEST(LauncherExit, TheWindowDestroyedFromOutsideEndsTheProgram) {
    XDisplay x;
    ChildProcess app({program().string()});
    auto window = waitForWindow(x, app.pid(), FULL_TITLE);
    ASSERT_TRUE(window);
    XDestroyWindow(x.get(), *window);
    XFlush(x.get());
    EXPECT_TRUE(app.waitForExit(10000ms).has_value()) << "the program runs on without its window";
}

TEST(LauncherExit, ClosingTheWindowEndsTheProgram) {
    // The application has not refused closing yet: a close request ends the run.
    XDisplay x;
    ChildProcess app({program().string()});
    auto window = waitForWindow(x, app.pid(), FULL_TITLE);
    ASSERT_TRUE(window);
    askToClose(x, *window);
    EXPECT_EQ(app.waitForExit(10000ms), 0);
}

}  // namespace
}  // namespace launcher_test
