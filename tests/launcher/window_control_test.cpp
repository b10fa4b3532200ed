// Window control end to end in one process: the application's client asks,
// the plug-in acts on a real window managed by a real window manager.
#include <gtest/gtest.h>

// gtkmm before the X11 headers (their macros clash with it).
#include "ui/platform/window_frame.h"

#include <gdk/gdkx.h>

#include "hosted_window.h"
#include "ui/platform/startup.h"

namespace launcher_test {
namespace {

using nb::WindowManager;

// Drives a real window through the WindowManager client and checks what GTK, the window manager
// and the listeners make of it. A request goes to the plug-in, which answers through a Done or an
// Answer; the change itself often comes later from the window manager, so state and events are
// polled with pumpUntil. The manager is a member of the fixture and therefore outlives the
// HostedWindow local to each test. Requests that the typed client cannot express go straight
// through a MethodChannel. The frame's edge calculation is tested alone, without a window.
class WindowControl : public testing::Test {
protected:
    // A failed assertion in SetUp keeps the test body from running, so no test waits for a manager
    // that is not there.
    void SetUp() override { ASSERT_TRUE(wm.running()); }

    // Shows the window and waits until the manager has mapped it.
    void showAndWait(HostedWindow& host) {
        Done shown;
        WindowManager::show(shown.onDone(), shown.onError());
        ASSERT_TRUE(shown.wait());
        // The answer to show does not prove that the window is mapped; that is up to the window
        // manager.
        ASSERT_TRUE(pumpUntil([&] { return gtk_widget_get_mapped(host.window); }));
    }

    RealWindowManager wm;
};

// Keeps the events in the order they came. Listeners are registered by plain pointer, so each test
// removes its recorder before it goes out of scope.
struct Recorder : nb::WindowListener {
    std::vector<std::string> events;
    void onWindowClose() override { events.push_back("close"); }
    void onWindowFocus() override { events.push_back("focus"); }
    void onWindowBlur() override { events.push_back("blur"); }
    void onWindowMaximize() override { events.push_back("maximize"); }
    void onWindowUnmaximize() override { events.push_back("unmaximize"); }
    void onWindowMinimize() override { events.push_back("minimize"); }
    void onWindowRestore() override { events.push_back("restore"); }
    void onWindowEnterFullScreen() override { events.push_back("enter-full-screen"); }
    void onWindowLeaveFullScreen() override { events.push_back("leave-full-screen"); }
    // Finds an event anywhere in the record, however old. To wait for a second one of the same
    // kind, a test must clear the record first.
    bool saw(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
};

TEST_F(WindowControl, ReadyStepLeavesFullScreenAndAppliesTheOptions) {
    HostedWindow host;
    gtk_widget_show(host.window);
    gtk_window_fullscreen(GTK_WINDOW(host.window));
    // The window must really have reached full screen before it is hidden, or leaving it would
    // prove nothing.
    ASSERT_TRUE(pumpUntil([&] { return (host.state() & GDK_WINDOW_STATE_FULLSCREEN) != 0; }));
    gtk_widget_hide(host.window);

    Done ready;
    // Uses the options of the real start, so the checks below follow what the application asks
    // for.
    WindowManager::waitUntilReadyToShow(nb::Startup::windowOptions(), ready.onDone(), ready.onError());
    ASSERT_TRUE(ready.wait());
    showAndWait(host);
    EXPECT_TRUE(pumpUntil([&] { return (host.state() & GDK_WINDOW_STATE_FULLSCREEN) == 0; }));
    // Title bar hidden: the plain-title window loses the manager's decorations.
    EXPECT_FALSE(gtk_window_get_decorated(GTK_WINDOW(host.window)));
    EXPECT_FALSE(gtk_window_get_skip_taskbar_hint(GTK_WINDOW(host.window)));
    GdkRGBA background{};
    GtkStyleContext* style = gtk_widget_get_style_context(host.window);
    // The getter for the background colour is deprecated in GTK 3; the macros silence the warning
    // for this call alone.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_style_context_get_background_color(style, GTK_STATE_FLAG_NORMAL, &background);
    G_GNUC_END_IGNORE_DEPRECATIONS
    EXPECT_EQ(background.alpha, 0.0);
}

TEST_F(WindowControl, ReadyStepHidesTheHeaderBarAndItsButtons) {
    // The argument gives the window a header bar, unlike the plain title bar of the test above.
    HostedWindow host(true);
    gtk_widget_show(host.window);
    gtk_window_iconify(GTK_WINDOW(host.window));
    ASSERT_TRUE(pumpUntil([&] { return (host.state() & GDK_WINDOW_STATE_ICONIFIED) != 0; }));
    Done ready;
    WindowManager::waitUntilReadyToShow(nb::Startup::windowOptions(), ready.onDone(), ready.onError());
    ASSERT_TRUE(ready.wait());
    EXPECT_FALSE(gtk_widget_get_visible(host.headerBar));
    EXPECT_FALSE(gtk_header_bar_get_show_close_button(GTK_HEADER_BAR(host.headerBar)));
    // The ready step also brings back a minimised window, but the manager reports that in its own
    // time.
    EXPECT_TRUE(pumpUntil([&] { return (host.state() & GDK_WINDOW_STATE_ICONIFIED) == 0; }));
}

TEST_F(WindowControl, ReadyStepWaitsForAWindowNotYetRealised) {
    HostedWindow host;
    // Guards the premise: if the host realised its window itself, the wait below would test
    // nothing.
    ASSERT_FALSE(gtk_widget_get_realized(host.window));
    Done ready;
    WindowManager::waitUntilReadyToShow(nb::WindowOptions{}, ready.onDone(), ready.onError());
    // Gives a premature answer time to arrive, so that the check after it means something.
    pumpFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(ready.done);
    gtk_widget_realize(host.window);
    EXPECT_TRUE(ready.wait());
}

TEST_F(WindowControl, ShowFocusAndTitle) {
    HostedWindow host(true);
    Recorder recorder;
    WindowManager::addListener(&recorder);
    showAndWait(host);
    Done focused;
    WindowManager::focus(focused.onDone(), focused.onError());
    ASSERT_TRUE(focused.wait());
    // GTK's own state and the listener's event are separate routes, so each is waited for.
    EXPECT_TRUE(pumpUntil([&] { return gtk_window_is_active(GTK_WINDOW(host.window)); }));
    EXPECT_TRUE(pumpUntil([&] { return recorder.saw("focus"); }));

    Done titled;
    WindowManager::setTitle("Nembrasky :: Nembrasky", titled.onDone(), titled.onError());
    ASSERT_TRUE(titled.wait());
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(host.window)), "Nembrasky :: Nembrasky");
    // With a header bar the title has to be set in two places, since the bar shows its own.
    EXPECT_STREQ(gtk_header_bar_get_title(GTK_HEADER_BAR(host.headerBar)), "Nembrasky :: Nembrasky");
    Answer<std::string> title;
    WindowManager::getTitle(title.onValue(), title.onError());
    ASSERT_TRUE(title.wait());
    EXPECT_EQ(title.value, "Nembrasky :: Nembrasky");
    Answer<bool> visible;
    WindowManager::isVisible(visible.onValue(), visible.onError());
    ASSERT_TRUE(visible.wait());
    EXPECT_EQ(visible.value, true);
    WindowManager::removeListener(&recorder);
}

TEST_F(WindowControl, RefusedCloseOnlyNotifiesTheListeners) {
    HostedWindow host;
    Recorder recorder;
    WindowManager::addListener(&recorder);
    showAndWait(host);
    Done refused;
    WindowManager::setPreventClose(true, refused.onDone(), refused.onError());
    ASSERT_TRUE(refused.wait());
    Answer<bool> prevented;
    WindowManager::isPreventClose(prevented.onValue(), prevented.onError());
    ASSERT_TRUE(prevented.wait());
    EXPECT_EQ(prevented.value, true);

    // As the window manager's close button does.
    gtk_window_close(GTK_WINDOW(host.window));
    ASSERT_TRUE(pumpUntil([&] { return recorder.saw("close"); }));
    // The host's pointer becomes null when the window is destroyed, so this says that the window
    // survived the request.
    EXPECT_NE(host.window, nullptr);

    // Through the client, the same.
    recorder.events.clear();
    Done asked;
    WindowManager::close(asked.onDone(), asked.onError());
    ASSERT_TRUE(asked.wait());
    ASSERT_TRUE(pumpUntil([&] { return recorder.saw("close"); }));
    EXPECT_NE(host.window, nullptr);

    // Once closing is allowed again, a close request closes the window.
    Done allowed;
    WindowManager::setPreventClose(false, allowed.onDone(), allowed.onError());
    ASSERT_TRUE(allowed.wait());
    // Cleared so that the check at the end sees only this request. Listeners hear "close" when
    // closing is refused, not when the window really closes.
    recorder.events.clear();
    gtk_window_close(GTK_WINDOW(host.window));
    EXPECT_TRUE(pumpUntil([&] { return host.window == nullptr; }));
    EXPECT_FALSE(recorder.saw("close"));
    WindowManager::removeListener(&recorder);
}

TEST_F(WindowControl, DestroyClosesTheWindowEvenWhenClosingIsRefused) {
    HostedWindow host;
    showAndWait(host);
    // Sent without callbacks; it is on its way before destroy, which must win over it.
    WindowManager::setPreventClose(true);
    Done destroyed;
    WindowManager::destroy(destroyed.onDone(), destroyed.onError());
    // Only the window's end is awaited. The answer to destroy is not relied on, as the window goes
    // away meanwhile.
    EXPECT_TRUE(pumpUntil([&] { return host.window == nullptr; }));
}

TEST_F(WindowControl, FullScreenInAndOut) {
    HostedWindow host;
    Recorder recorder;
    WindowManager::addListener(&recorder);
    showAndWait(host);
    // No callbacks are given, so the listener's event marks the end of the change. Asking
    // isFullScreen before it could still give the old state.
    WindowManager::setFullScreen(true);
    ASSERT_TRUE(pumpUntil([&] { return recorder.saw("enter-full-screen"); }));
    Answer<bool> full;
    WindowManager::isFullScreen(full.onValue(), full.onError());
    ASSERT_TRUE(full.wait());
    EXPECT_EQ(full.value, true);
    screenshot("window-control-full-screen");

    WindowManager::setFullScreen(false);
    ASSERT_TRUE(pumpUntil([&] { return recorder.saw("leave-full-screen"); }));
    Answer<bool> notFull;
    WindowManager::isFullScreen(notFull.onValue(), notFull.onError());
    ASSERT_TRUE(notFull.wait());
    EXPECT_EQ(notFull.value, false);
    WindowManager::removeListener(&recorder);
}

TEST_F(WindowControl, MaximiseMinimiseAndRestore) {
    HostedWindow host;
    Recorder recorder;
    WindowManager::addListener(&recorder);
    showAndWait(host);
    WindowManager::maximize();
    ASSERT_TRUE(pumpUntil([&] { return recorder.saw("maximize"); }));
    Answer<bool> maximised;
    WindowManager::isMaximized(maximised.onValue(), maximised.onError());
    ASSERT_TRUE(maximised.wait());
    EXPECT_EQ(maximised.value, true);
    // Undone before minimising, so that the later restore starts from an ordinary window.
    WindowManager::unmaximize();
    ASSERT_TRUE(pumpUntil([&] { return recorder.saw("unmaximize"); }));

    WindowManager::minimize();
    ASSERT_TRUE(pumpUntil([&] { return recorder.saw("minimize"); }));
    Answer<bool> minimised;
    WindowManager::isMinimized(minimised.onValue(), minimised.onError());
    ASSERT_TRUE(minimised.wait());
    EXPECT_EQ(minimised.value, true);
    WindowManager::restore();
    // Coming back from minimised is reported as "restore", while leaving the maximised state has
    // its own event, "unmaximize".
    ASSERT_TRUE(pumpUntil([&] { return recorder.saw("restore"); }));
    WindowManager::removeListener(&recorder);
}

TEST_F(WindowControl, CaptionBrightnessFollowsTheTheme) {
    HostedWindow host;
    showAndWait(host);
    // Reads the setting anew at each call. It belongs to GTK's default settings and not to one
    // window, so other windows in the process see it too.
    auto preferDark = [] {
        gboolean dark = FALSE;
        g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
        return dark == TRUE;
    };
    Done dark;
    WindowManager::setBrightness(nb::Brightness::dark, dark.onDone(), dark.onError());
    ASSERT_TRUE(dark.wait());
    EXPECT_TRUE(preferDark());
    // The window manager sees the variant on the window.
    XDisplay x;
    // A window has an X id only once it is realised, which showAndWait has seen to.
    Window xid = gdk_x11_window_get_xid(gtk_widget_get_window(host.window));
    // The property is read back from the X server, which may get it only after the answer has
    // come, hence the polling.
    EXPECT_TRUE(pumpUntil([&] { return x.textProperty(xid, "_GTK_THEME_VARIANT") == std::string("dark"); }));
    Done light;
    WindowManager::setBrightness(nb::Brightness::light, light.onDone(), light.onError());
    ASSERT_TRUE(light.wait());
    EXPECT_FALSE(preferDark());
}

TEST_F(WindowControl, WrongCallsAnswerWithErrors) {
    HostedWindow host;
    // Realised so that waitUntilReadyToShow has no reason to hold back its answer.
    gtk_widget_realize(host.window);
    // The typed client cannot send these mistakes, so the raw channel is used.
    nb::MethodChannel channel(NB_WINDOW_CONTROL_CHANNEL);
    struct Case {
        const char* method;
        nb::Json args;
        const char* code;
    };
    // In turn: an unknown method, a number where text belongs, missing arguments, a name outside
    // the known set, and a bad value nested inside the options.
    for (const Case& c : {Case{"noSuchMethod", nullptr, "not-implemented"},
                          Case{"setTitle", {{"title", 5}}, "bad-arguments"},
                          Case{"setFullScreen", nullptr, "bad-arguments"},
                          Case{"setBrightness", {{"brightness", "grey"}}, "bad-arguments"},
                          Case{"waitUntilReadyToShow", {{"options", {{"backgroundColor", {{"red", 300}}}}}},
                               "bad-arguments"}}) {
        Answer<nb::Json> answer;
        channel.invoke(c.method, c.args, answer.onValue(), answer.onError());
        // True for an error reply too, so the error itself is checked next.
        ASSERT_TRUE(answer.wait()) << c.method;
        ASSERT_TRUE(answer.error) << c.method;
        EXPECT_EQ(answer.error->code, c.code) << c.method;
    }
}

}  // namespace
}  // namespace launcher_test

namespace launcher_test {
namespace {

TEST(WindowFrameEdges, PointsNearTheBorderResizeByTheirEdge) {
    using nb::ResizeEdge;
    // The point (11, 2) is under 6 from the top and under 12 from the left, so it is the top left
    // corner; at (12, 2) the corner has ended and only the top remains. At (190, 97) the far
    // corner applies, since 97 is past 100 - 6 and 190 past 200 - 12. No edge means a point inside
    // the grip or outside the frame: x = 200 is already outside, x = 199 is not.
    struct Case {
        double x, y;
        std::optional<ResizeEdge> edge;
    };
    // A 200 x 100 frame with a 6-pixel grip; corners reach 12 pixels along each side.
    for (const Case& c : {Case{100, 50, std::nullopt}, Case{0, 0, ResizeEdge::topLeft}, Case{11, 2, ResizeEdge::topLeft},
                          Case{2, 11, ResizeEdge::topLeft}, Case{12, 2, ResizeEdge::top},
                          Case{100, 5.9, ResizeEdge::top}, Case{100, 6, std::nullopt},
                          Case{199, 0, ResizeEdge::topRight}, Case{199, 50, ResizeEdge::right},
                          Case{0, 50, ResizeEdge::left}, Case{100, 99, ResizeEdge::bottom},
                          Case{0, 99, ResizeEdge::bottomLeft}, Case{199, 99, ResizeEdge::bottomRight},
                          Case{190, 97, ResizeEdge::bottomRight}, Case{-1, 50, std::nullopt},
                          Case{200, 50, std::nullopt}}) {
        // The point is printed on failure because all cases share this one line.
        EXPECT_EQ(nb::WindowFrame::edgeAt(c.x, c.y, 200, 100), c.edge) << c.x << "," << c.y;
    }
}

TEST_F(WindowControl, FrameDrawsItsBorderOnlyWhileTheWindowIsFree) {
    HostedWindow host;
    // Gtk::manage leaves the frame to its container, so it is destroyed with the host's window and
    // must not be deleted here.
    auto* frame = Gtk::manage(new nb::WindowFrame());
    gtk_container_add(GTK_CONTAINER(host.view), GTK_WIDGET(frame->gobj()));
    // A new widget is hidden until it is shown itself; showing the window around it is not enough.
    frame->show();
    showAndWait(host);
    ASSERT_TRUE(pumpUntil([&] { return frame->framed() && frame->get_border_width() == 1; }));
    WindowManager::maximize();
    // The frame learns of the change from the window's state, so it is polled before its border is
    // read.
    ASSERT_TRUE(pumpUntil([&] { return !frame->framed(); }));
    EXPECT_EQ(frame->get_border_width(), 0u);
    WindowManager::unmaximize();
    ASSERT_TRUE(pumpUntil([&] { return frame->framed(); }));
    EXPECT_EQ(frame->get_border_width(), 1u);
}

TEST_F(WindowControl, ResizingStartsOnlyByAKnownEdge) {
    HostedWindow host;
    showAndWait(host);
    Done resized;
    // No mouse button is held here, so only the answer is checked and not a change of size.
    WindowManager::startResizing(nb::ResizeEdge::bottomRight, resized.onDone(), resized.onError());
    EXPECT_TRUE(resized.wait());
    nb::MethodChannel channel(NB_WINDOW_CONTROL_CHANNEL);
    Answer<nb::Json> wrong;
    // "middle" has no counterpart in ResizeEdge and can be sent only as raw text. It has to be
    // refused, not mapped to some edge.
    channel.invoke("startResizing", {{"resizeEdge", "middle"}}, wrong.onValue(), wrong.onError());
    ASSERT_TRUE(wrong.wait());
    ASSERT_TRUE(wrong.error);
    EXPECT_EQ(wrong.error->code, "bad-arguments");
}

}  // namespace
}  // namespace launcher_test
