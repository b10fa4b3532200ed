// The application's start in its engine: the window is shown, focused and
// titled once window control is ready; a failed start shows its error and
// ends the program with status 1.
#include <gtest/gtest.h>

#include "models/app.h"
#include "hosted_window.h"
#include "support/test_home.h"
#include "ui/platform/startup.h"

#include <cstdlib>

namespace launcher_test {
namespace {

// The message windows on screen with their texts.
std::vector<std::pair<GtkWidget*, std::string>> messageWindows() {
    // The pointers are borrowed from GTK and go stale once a dialog is destroyed, so tests call
    // this again after closing one.
    std::vector<std::pair<GtkWidget*, std::string>> found;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* l = toplevels; l; l = l->next) {
        auto* w = GTK_WIDGET(l->data);
        // A hidden dialog counts as gone, as it does for the user.
        if (!GTK_IS_MESSAGE_DIALOG(w) || !gtk_widget_get_visible(w)) continue;
        gchar* secondary = nullptr;
        // g_object_get returns a copy of the string, to be freed here, or null when the property
        // is unset, which becomes an empty text.
        g_object_get(w, "secondary-text", &secondary, nullptr);
        found.emplace_back(w, secondary ? secondary : "");
        g_free(secondary);
    }
    g_list_free(toplevels);
    return found;
}

TEST(Startup, ShowsFocusesAndTitlesTheWindowThenRunsTheRest) {
    // Declared before the host so that it is destroyed after it: the window goes while its manager
    // still runs.
    RealWindowManager wm;
    HostedWindow host;
    // The ready step waits for a realised window; without this the start would not get past it.
    gtk_widget_realize(host.window);
    int initRuns = 0;
    // A return of 0 means only that the start is under way. The rest happens in the main loop,
    // which has not been pumped yet.
    ASSERT_EQ(nb::Startup::run(&host.messenger.api(), [&] { ++initRuns; }), 0);
    EXPECT_EQ(initRuns, 0);  // after window control has answered, not before
    // The window's title is the application's title, " :: " and the product name. The
    // application's title is itself "Nembrasky" at first, hence the name twice.
    ASSERT_TRUE(pumpUntil([&] {
        const char* t = gtk_window_get_title(GTK_WINDOW(host.window));
        return t && std::string(t) == "Nembrasky :: Nembrasky";
    }));
    EXPECT_EQ(initRuns, 1);
    EXPECT_TRUE(gtk_widget_get_visible(host.window));
    EXPECT_FALSE(gtk_window_get_decorated(GTK_WINDOW(host.window)));
    // Activation is granted by the window manager, so it can come after the title.
    EXPECT_TRUE(pumpUntil([&] { return gtk_window_is_active(GTK_WINDOW(host.window)); }));
    EXPECT_EQ(nb::App::title(), "Nembrasky");
    // Later titles reach the window with the product name after them.
    nb::App::title("Kovács Anna");
    EXPECT_TRUE(pumpUntil([&] {
        return std::string(gtk_window_get_title(GTK_WINDOW(host.window))) == "Kovács Anna :: Nembrasky";
    }));
    EXPECT_TRUE(messageWindows().empty());
    EXPECT_EQ(host.exitStatus, -1);
}

TEST(Startup, AFailingStartShowsItsErrorAndEndsWithStatusOne) {
    RealWindowManager wm;
    HostedWindow host;
    gtk_widget_realize(host.window);
    // The exception is thrown from the main loop, after run has returned 0. It can therefore show
    // only as a message window and an exit status.
    ASSERT_EQ(nb::Startup::run(&host.messenger.api(), [] { throw std::runtime_error("disk full"); }), 0);
    ASSERT_TRUE(pumpUntil([] { return !messageWindows().empty(); }));
    auto windows = messageWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].second, "disk full");
    EXPECT_EQ(host.exitStatus, -1);  // until the user has read it
    // Leaves time for a late show of the main window, which a check made at once would miss.
    pumpFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(gtk_widget_get_visible(host.window));  // no empty window behind it
    ASSERT_TRUE(pumpUntil([&] { return gtk_widget_get_mapped(windows[0].first); }));
    gtk_window_present(GTK_WINDOW(windows[0].first));
    pumpFor(std::chrono::milliseconds(300));  // drawn
    screenshot("startup-error");
    gtk_dialog_response(GTK_DIALOG(windows[0].first), GTK_RESPONSE_CLOSE);
    EXPECT_TRUE(pumpUntil([&] { return host.exitStatus == 1; }));
    EXPECT_TRUE(messageWindows().empty());
}

TEST(Startup, TheMessageWindowOfAFailedStartEndsTheProgramHoweverItGoes) {
    RealWindowManager wm;
    HostedWindow host;
    gtk_widget_realize(host.window);
    ASSERT_EQ(nb::Startup::run(&host.messenger.api(), [] { throw std::runtime_error("no folder"); }), 0);
    ASSERT_TRUE(pumpUntil([] { return !messageWindows().empty(); }));
    // Destroyed from outside (the window manager, another program): GTK
    // destroys it, as here.
    gtk_widget_destroy(messageWindows()[0].first);
    // No response was given, so the exit has to follow from the window's end and not just from its
    // button.
    EXPECT_TRUE(pumpUntil([&] { return host.exitStatus == 1; }));
}

TEST(EngineView, AnApplicationLibraryThatCannotBeLoadedIsShownAndEndsTheRun) {
    ensureGtk();
    const auto missing = test_support::freshDirectory("nolib") / "libnembrasky-app.so";
    const char* saved = std::getenv("NEMBRASKY_APP_LIBRARY");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string savedLibrary = saved ? saved : "";
    setenv("NEMBRASKY_APP_LIBRARY", missing.c_str(), 1);
    NbEngineProject* project = nb_engine_project_new();
    // The variable is put back before the view exists, yet the missing path is still expected in
    // the message: the project must take the path when it is created. An empty saved value is
    // treated as unset.
    if (savedLibrary.empty())
        unsetenv("NEMBRASKY_APP_LIBRARY");
    else
        setenv("NEMBRASKY_APP_LIBRARY", savedLibrary.c_str(), 1);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // GObject sets the variable to null when the window is destroyed, which is how the test sees
    // below that it has gone.
    g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&window));
    NbEngineView* view = nb_engine_view_new(project);
    g_object_unref(project);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    gtk_widget_show_all(window);
    gtk_widget_hide(window);  // as the launcher leaves it for the application
    ASSERT_TRUE(pumpUntil([] { return !messageWindows().empty(); }));
    auto windows = messageWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_NE(windows[0].second.find(missing.string()), std::string::npos) << windows[0].second;
    gchar* primary = nullptr;
    g_object_get(windows[0].first, "text", &primary, nullptr);
    // The heading follows the user's language, so the English and the Hungarian text both count.
    EXPECT_TRUE(primary && (std::string(primary) == "Nembrasky could not start" ||
                            std::string(primary) == "A Nembrasky nem tudott elindulni"))
        << (primary ? primary : "");
    g_free(primary);
    ASSERT_TRUE(pumpUntil([&] { return gtk_widget_get_mapped(windows[0].first); }));
    pumpFor(std::chrono::milliseconds(300));
    screenshot("engine-library-missing");
    EXPECT_EQ(nb_engine_exit_status(), 0);  // until the user has read it
    gtk_dialog_response(GTK_DIALOG(windows[0].first), GTK_RESPONSE_CLOSE);
    // Closing the message has to take the hidden program window with it as well as set the status.
    EXPECT_TRUE(pumpUntil([&] { return window == nullptr; })) << "the program's window stays";
    EXPECT_EQ(nb_engine_exit_status(), 1);
}

TEST(Startup, WithoutWindowControlTheStartFails) {
    ensureGtk();
    nb::engine::Messenger bare;  // no plug-ins at all
    int status = -1;
    // The handler writes to a local variable; -1 stands for no exit asked yet.
    bare.setExitHandler([&](int s) { status = s; });
    int initRuns = 0;
    // Missing window control does not change the return value. It is reported later, in the same
    // way as an exception from the rest of the start.
    ASSERT_EQ(nb::Startup::run(&bare.api(), [&] { ++initRuns; }), 0);
    ASSERT_TRUE(pumpUntil([] { return !messageWindows().empty(); }));
    EXPECT_NE(messageWindows()[0].second.find("Window control"), std::string::npos);
    gtk_dialog_response(GTK_DIALOG(messageWindows()[0].first), GTK_RESPONSE_CLOSE);
    EXPECT_TRUE(pumpUntil([&] { return status == 1; }));
    EXPECT_EQ(initRuns, 0);
    // WindowManager and Engine are reached through static calls and outlast this test, while the
    // messenger is a local. Both are reset before it is destroyed, so that later tests start
    // unattached.
    nb::WindowManager::reset();
    nb::Engine::attach(nullptr);
}

TEST(Startup, RefusesAnEngineOfAnotherInterfaceVersion) {
    ensureGtk();
    nb::engine::Messenger messenger;
    NbEngineApi api = messenger.api();
    api.version = NB_ENGINE_API_VERSION + 1;
    // A version mismatch is refused at once through the return value, unlike the failures above,
    // which return 0 and show a message.
    EXPECT_NE(nb::Startup::run(&api, [] {}), 0);
}

}  // namespace
}  // namespace launcher_test
